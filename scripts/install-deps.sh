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
    libstb-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libsdl2-dev xvfb xauth xdotool imagemagick
)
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

if [ ${#missing[@]} -eq 0 ]; then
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
