#!/usr/bin/env bash
# Renders the picture of every shipped level's start position for docs/levels.md into
# docs/levels/: the board as the player first sees it (the start tapped, nothing swiped),
# drawn by the game's own renderer without a display and cropped to a square around the
# island. The pictures are committed; run this again after a level or the game's look
# changes.
#
# Usage: scripts/level-pictures.sh [path/to/skystack]   (default: build/skystack; needs
#        ImageMagick's convert, which scripts/install-deps.sh installs)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
skystack="${1:-$root/build/skystack}"
out="$root/docs/levels"
if [ ! -x "$skystack" ]; then
    echo "error: $skystack is missing; build it with 'make build' or pass its path" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$out"
levels=("$root"/content/levels/*.json)
count=0
for level in "${levels[@]}"; do
    name="$(basename "$level" .json)"
    count=$((count + 1))
    echo "[$count/${#levels[@]}] $name" >&2
    # A portrait phone's screen; the camera frames the island in its middle, whatever
    # the board's size, between the score at the top and the hint line at the bottom.
    "$skystack" render "$level" --size 540x960 --out "$work/$name.png" >/dev/null
    convert "$work/$name.png" -crop 540x540+0+200 +repage -resize 270x270 -strip \
        "$out/$name.png"
done
du -ch "$out"/*.png | tail -1
