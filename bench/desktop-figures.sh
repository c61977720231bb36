#!/usr/bin/env bash
# The desktop window's figures, measured on the real program under its own Xvfb with Mesa's
# software renderer:
#   - time from launch to the first frame shown (the first automation line follows the
#     first swap), and the start-up steps the program reports;
#   - CPU use and frames drawn while the start view sits idle;
#   - frames per second while the moves of the last level (a board of the largest size)
#     play (its solution, found by `skystack solve`), at 1280x720, without vsync or frame
#     limit;
#   - the slowest frame while the board's search (the hint and the dead-end proof, a slice
#     a frame) ran, after every swipe;
#   - peak memory (/usr/bin/time -v).
#
# Usage: bench/desktop-figures.sh [BUILD_DIR]   (default: build, the optimised preset)
# Needs xvfb and xdotool (scripts/install-deps.sh), and jq and time
# (scripts/install-deps.sh jq time).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
skystack=$build/skystack
level=$root/content/levels/30-summit.json
level_index=29  # 0-based place of that level in the shipped list
idle_seconds=5

for tool in Xvfb xdotool jq /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "error: $tool is missing" >&2; exit 1; }
done
[ -x "$skystack" ] || { echo "error: build $skystack first (make build)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# An X server of its own, on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy SKYSTACK_ANALYTICS=$work/analytics.jsonl

# Start on that level: the progress file says so.
printf '{ "Brevant_CurrentLevel": %d, "Brevant_TotalScore": 0 }\n' "$level_index" >"$work/progress.json"
solution=$("$skystack" solve "$level" | jq -r '.solutions[0].swipes')

now_ms() { date +%s%3N; }
# Waits until a line of the automation output satisfies a jq filter; prints that line.
wait_for() {
    local filter=$1 deadline=$(($(date +%s) + 60))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        local line
        line=$(jq -c "select($filter)" "$work/out.jsonl" 2>/dev/null | tail -n 1)
        [ -n "$line" ] && { echo "$line"; return; }
        sleep 0.02
    done
    echo "error: waited in vain for $filter" >&2
    exit 1
}
lines() { wc -l <"$work/out.jsonl"; }

launched=$(now_ms)
: >"$work/out.jsonl"
/usr/bin/time -v -o "$work/time.txt" \
    "$skystack" play --window --automation --size 1280x720 --no-vsync --fps 0 --stats \
    --store "$work/progress.json" >"$work/out.jsonl" 2>"$work/err.txt" &
game_pid=$!
wait_for 'true' >/dev/null
first_line=$(now_ms)
start=$(wait_for '.view == "TapToStartView"')
pid=$(pgrep -P "$game_pid" skystack || echo "$game_pid")

# Idle: the start view is up and nothing moves.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before_ticks=$(cpu_ticks)
before_lines=$(lines)
sleep "$idle_seconds"
idle_ticks=$(($(cpu_ticks) - before_ticks))
idle_lines=$(($(lines) - before_lines))
ticks_per_second=$(getconf CLK_TCK)
last_frame=$(echo "$start" | jq '.frame')

window=$(xdotool search --sync --name '^Skystack$' | head -n 1)
read -r bx by bw bh < <(echo "$start" | jq -r '.buttons[0] | "\(.x) \(.y) \(.width) \(.height)"')
xdotool mousemove --window "$window" "$(jq -n "$bx + $bw / 2 | floor")" \
    "$(jq -n "$by + $bh / 2 | floor")" click 1
first_after_idle=$(wait_for ".frame > $last_frame" | jq '.frame')
wait_for '.view == "InGameView" and (.buildings | length) > 0 and (.moving | not)' >/dev/null

# The moves: drags of 200 units from the window's middle.
for letter in $(echo "$solution" | grep -o .); do
    case $letter in
        R) dx=200 dy=0 ;; L) dx=-200 dy=0 ;; U) dx=0 dy=-200 ;; D) dx=0 dy=200 ;; *) continue ;;
    esac
    count=$(lines)
    xdotool mousemove --window "$window" 640 360 mousedown 1 \
        mousemove --window "$window" $((640 + dx)) $((360 + dy)) mouseup 1
    # The move has begun once a line says so, and ends once a later line says it rests.
    deadline=$(($(date +%s) + 60))
    until tail -n +"$((count + 1))" "$work/out.jsonl" | jq -e -s \
        'map(.moving) | (index(true) // -1) as $i | $i >= 0 and (.[$i:] | index(false)) != null' \
        >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$deadline" ] || { echo "error: the move $letter never ended" >&2; exit 1; }
        sleep 0.02
    done
done
wait_for '.view == "WinView"' >/dev/null

xdotool windowfocus --sync "$window" key --window "$window" q
wait "$game_pid" || true
game_pid=""

stats=$(tail -n 1 "$work/err.txt")
echo "Skystack desktop figures ($(nproc) cores, Mesa llvmpipe under Xvfb, $(basename "$build"))"
echo "  launch to first frame:     $((first_line - launched)) ms (measured outside; the program: $(echo "$stats" | jq '.firstFrameMilliseconds') ms)"
echo "  start-up steps (ms):       $(echo "$stats" | jq -c '.startupMilliseconds')"
echo "  idle for ${idle_seconds} s:           $(jq -n "$idle_ticks / $ticks_per_second / $idle_seconds * 100 | . * 10 | round / 10")% of a core, ${idle_lines} state lines, $((first_after_idle - last_frame - 1)) frames drawn"
echo "  moves of $(basename "$level") at 1280x720 ($solution):"
echo "    frames per second:       $(echo "$stats" | jq '.moveFramesPerSecond') (the slowest second: $(echo "$stats" | jq '.busiestSecondFramesPerSecond'))"
echo "    frame time (ms):         $(echo "$stats" | jq -c '.moveFrameMilliseconds')"
echo "    of which (mean ms):      $(echo "$stats" | jq -c '.moveFramePartsMilliseconds')"
echo "    draw calls per frame:    at most $(echo "$stats" | jq '.moveDrawCallsMax')"
echo "  frames while the board's search ran: $(echo "$stats" | jq '.searchFrames'), the slowest $(echo "$stats" | jq '.searchFrameMillisecondsMax // 0') ms"
echo "  peak memory:               $(awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}' "$work/time.txt") KiB"
