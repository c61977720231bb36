#!/usr/bin/env bash
# Renders the game's icons with its own renderer: the "Tall order" board after its first swipe
# down, with a three-floor tower, cropped to the board. They go to the web app (web/icons/),
# with the two screenshots its manifest shows (web/screenshots/), and to the desktop install
# (packaging/icons/, the hicolor theme's sizes). All are committed: the browser build makes no
# native tool (it is emscripten only), and they change only when the game's look does. Run
# this again after a change of the renderer's look.
#
# Usage: scripts/render-icons.sh [path/to/skystack]   (default: build/skystack; needs
#        ImageMagick's convert and zopflipng, which scripts/install-deps.sh installs)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
skystack="${1:-$root/build/skystack}"
out="$root/web/icons"
if [ ! -x "$skystack" ]; then
    echo "error: $skystack is missing; build it with 'make build' or pass its path" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A portrait phone picture; the board fills the middle, between the score and the hint.
"$skystack" render "$root/content/levels/11-tall-order.json" --swipes D --size 1080x1920 \
    --out "$work/board.png" >/dev/null
mkdir -p "$out"
# "any" icons: the board fills the square.
convert "$work/board.png" -crop 980x980+50+620 +repage "$work/any.png"
# "maskable": the launcher may cut away everything outside a circle of 80 % of the icon's
# width, so the board's corners must stand inside it: the square's half-diagonal within 40 %
# of the width, the rest the sky's colour.
sky="$(convert "$work/board.png" -format '%[pixel:p{4,4}]' info:)"
convert "$work/any.png" -background "$sky" -gravity center -extent 1760x1760 "$work/maskable.png"
# 48: the page's favicon, the one icon a first visit fetches; 192 and 512: the manifest's.
for size in 48 192 512; do
    convert "$work/any.png" -resize ${size}x${size} -strip -colors 128 "PNG8:$out/icon-$size.png"
done
convert "$work/maskable.png" -resize 512x512 -strip -colors 128 "PNG8:$out/icon-maskable-512.png"
# The same pixels, deflated harder: they are part of a first visit of the page.
for icon in "$out"/icon-*.png; do
    zopflipng -y --iterations=15 --filters=01234mepb "$icon" "$icon" >/dev/null
done
ls -l "$out"

# The desktop's icons, in the sizes of the hicolor theme.
desktop="$root/packaging/icons"
mkdir -p "$desktop"
for size in 48 64 128 256 512; do
    convert "$work/any.png" -resize ${size}x${size} -strip "$desktop/skystack-$size.png"
done
ls -l "$desktop"

# The manifest's screenshots: a phone in portrait, and a wide screen.
shots="$root/web/screenshots"
mkdir -p "$shots"
"$skystack" render "$root/content/levels/30-summit.json" --swipes "D R D L" --size 1080x1920 \
    --out "$work/narrow.png" >/dev/null
convert "$work/narrow.png" -resize 540x960 -strip -colors 256 "PNG8:$shots/narrow.png"
"$skystack" render "$root/content/levels/30-summit.json" --swipes "D R D L" --size 1280x720 \
    --out "$shots/wide.png" >/dev/null
convert "$shots/wide.png" -strip -colors 256 "PNG8:$shots/wide.png"
ls -l "$shots"
