#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks it as a Linux desktop would see it: the
# program and the graphics programs it starts for play and render, its content, the launcher
# entry, the icons and the AppStream metainfo in their places; the entry and the metainfo
# valid by their own tools; and the installed program playing and drawing from the content
# installed beside it.
#
# Usage: scripts/check-install.sh BUILD_DIR   (needs desktop-file-utils and appstream)
set -euo pipefail

build=${1:?usage: scripts/check-install.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "error: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/skystack libexec/skystack-play libexec/skystack-render share/skystack/content/scenes/Boot.json \
    share/applications/org.skystack.Skystack.desktop \
    share/metainfo/org.skystack.Skystack.metainfo.xml; do
    [ -e "$prefix/$file" ] || fail "the install has no $file"
done
for size in 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.skystack.Skystack.png"
    [ -e "$icon" ] || fail "the install has no ${size}x${size} icon"
done

desktop-file-validate "$prefix/share/applications/org.skystack.Skystack.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.skystack.Skystack.metainfo.xml" >/dev/null

# From anywhere, without being told where its content is, the program plays...
(cd / && env -u SKYSTACK_CONTENT "$prefix/bin/skystack" sim --levels --swipes R >/dev/null) ||
    fail "the installed program does not play"
# ...and draws, through the render program in libexec...
level="$prefix/level.json"
cp "$prefix/share/skystack/content/levels/01-first-steps.json" "$level"
(cd / && env -u SKYSTACK_CONTENT "$prefix/bin/skystack" render "$level" --size 54x96 \
    --out "$prefix/picture.png" >/dev/null) || fail "the installed program does not draw"
[ -s "$prefix/picture.png" ] || fail "the installed program drew no picture"
# ...and what it plays is the content installed beside it: without its first level it cannot,
# and without its scenes it draws nothing.
rm "$prefix/share/skystack/content/levels/01-first-steps.json"
if (cd / && env -u SKYSTACK_CONTENT "$prefix/bin/skystack" sim --levels --swipes R >/dev/null 2>&1); then
    fail "the installed program read a content folder other than its own"
fi
rm -r "$prefix/share/skystack/content/scenes"
if (cd / && env -u SKYSTACK_CONTENT "$prefix/bin/skystack" render "$level" --size 54x96 \
    --out "$prefix/picture.png" >/dev/null 2>&1); then
    fail "the installed render program read a content folder other than its own"
fi
echo "the install in a scratch prefix is complete and valid"
