#!/usr/bin/env bash
# Makes the game's font: DejaVu Sans Bold (Debian's fonts-dejavu-core) cut down to the
# printable Latin-1 characters and the game's few symbols (the arrows U+2190-2193 and the
# stars U+2605-2606: render::kSymbols), which is all the game's texts use, so that the
# browser build stays small. The result is committed; the build never runs this.
#
# Usage: scripts/subset-font.sh    (needs fonts-dejavu-core and fonttools: pyftsubset)
set -euo pipefail

source_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
out_dir="$(cd "$(dirname "$0")/.." && pwd)/content/fonts"
out="$out_dir/DejaVuSans-Bold-Game.ttf"

if [ ! -f "$source_font" ]; then
    echo "error: $source_font is missing; install fonts-dejavu-core" >&2
    exit 1
fi
if ! command -v pyftsubset >/dev/null 2>&1; then
    echo "error: pyftsubset is missing; install fonttools" >&2
    exit 1
fi

mkdir -p "$out_dir"
# Printable ASCII and Latin-1 and the symbols; kerning kept, hinting dropped (the renderer
# bakes a distance field, which does not use it).
pyftsubset "$source_font" \
    --unicodes="U+0020-007E,U+00A0-00FF,U+2026,U+2190-2193,U+2605-2606" \
    --layout-features="kern" \
    --no-hinting \
    --desubroutinize \
    --name-IDs="*" \
    --output-file="$out"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out_dir/LICENSE-DejaVu.txt"
echo "wrote $out ($(stat -c %s "$out") bytes)"
