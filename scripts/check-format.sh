#!/usr/bin/env bash
# Checks that the tracked C++ sources are formatted as .clang-format says; changes nothing.
# Exits 77 (a skip for ctest) when clang-format is not installed. `make format` fixes.
# Usage: scripts/check-format.sh [source-folder]   (CLANG_FORMAT picks another binary)
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "skipped: $clang_format is not installed, so formatting is not checked" \
         "(scripts/install-deps.sh installs it)"
    exit 77
fi

# The tracked files in a clone; every C++ file of the source folders otherwise (an export).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t tracked < <(git ls-files -- '*.h' '*.cpp')
    files=()
    for f in "${tracked[@]}"; do
        if [ -f "$f" ]; then files+=("$f"); fi  # skips files deleted but not yet committed
    done
else
    mapfile -t files < <(find src tests bench tools -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ sources found under $root"
    exit 0
fi

report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if "$clang_format" --dry-run -Werror "${files[@]}" 2>"$report"; then
    echo "${#files[@]} files are formatted"
    exit 0
fi
# One line per file, then the first few places, rather than every place in every file.
mapfile -t unformatted < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning)' "$report" | cut -d: -f1 | uniq)
echo "${#unformatted[@]} of ${#files[@]} files are not formatted:" >&2
printf '  %s\n' "${unformatted[@]}" >&2
echo "first differences:" >&2
head -n 30 "$report" >&2
echo "run 'make format' and review the changes" >&2
exit 1
