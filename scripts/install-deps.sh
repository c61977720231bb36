#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Usage: scripts/install-deps.sh [extra-package ...]
# The extra "clang" brings clang's runtime too (libclang-rt-14-dev: libFuzzer and the
# sanitizers for clang), which the clang and fuzz presets need.
set -euo pipefail

packages=(
    cmake ninja-build g++
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev
    clang-format
    libstb-dev zlib1g-dev libegl-dev libgles-dev libegl-mesa0 libglx-mesa0 libgl1-mesa-dri
    libsdl2-dev xvfb xauth xdotool imagemagick zopfli desktop-file-utils appstream
    emscripten nodejs chromium
)
# npm comes with some builds of nodejs; Debian's own is a package of its own.
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi
for extra in "$@"; do
    packages+=("$extra")
    if [ "$extra" = clang ]; then packages+=(libclang-rt-14-dev); fi
done

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

# The npm packages, as package-lock.json pins them: the browser tests' (playwright-core, which
# drives Debian's chromium and never downloads a browser) and the web build's closure compiler.
install_node_packages() {
    local root
    root="$(cd "$(dirname "$0")/.." && pwd)"
    local stamp="$root/node_modules/.package-lock.json"
    if [ -f "$stamp" ] && [ "$stamp" -nt "$root/package-lock.json" ]; then return 0; fi
    echo "Installing the npm packages (npm ci)"
    (cd "$root" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}

if [ ${#missing[@]} -eq 0 ]; then
    install_node_packages
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: packages ${missing[*]} are missing and neither root nor sudo is available" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_node_packages
