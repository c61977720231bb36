#!/usr/bin/env bash
# Frames a second in the window, beside the window's ceiling, in one run under one Xvfb
# with Mesa's software renderer (llvmpipe), at 1280x720, without vsync or frame limit:
#   - the ceiling: a window that only clears and swaps (skystack_clear_swap), its median
#     second and its slowest;
#   - the floor of any picture: the same window drawing one flat triangle over all of it
#     each frame (skystack_clear_swap --fill), what a frame that paints every pixel pays;
#   - the game while the moves of the last level (a board of the largest size) play, its
#     solution found by `skystack solve`: frames a second over the move frames, and over
#     their slowest second (`skystack play --stats`);
#   - optionally the same game from a second build (the one before a change), in turn with
#     the first, so that the machine's load falls on both alike;
# each on all cores and on two (taskset -c 0,1), ROUNDS times in turn; it prints the medians,
# the game's share of the ceiling, and a last line of JSON with every figure.
#
# Usage: bench/frames-figures.sh [BUILD_DIR [BASELINE_BUILD_DIR]]   (default: build)
#        ROUNDS=N (default 3)
#        GAME_ARGS="--scene-scale 1": more options for both builds' windows (the scene's scale
#        is chosen from the frames by default; the figures give its mean during the moves)
# Needs xvfb, xdotool and jq (scripts/install-deps.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
baseline=${2:-}
rounds=${ROUNDS:-3}
level=$root/content/levels/30-summit.json
level_index=29  # 0-based place of that level in the shipped list
size=1280x720

for tool in Xvfb xdotool jq taskset; do
    command -v "$tool" >/dev/null || { echo "error: $tool is missing" >&2; exit 1; }
done
for b in "$build" ${baseline:+"$baseline"}; do
    [ -x "$b/skystack" ] || { echo "error: build $b/skystack first (make build)" >&2; exit 1; }
done
[ -x "$build/skystack_clear_swap" ] || { echo "error: $build/skystack_clear_swap is missing" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy SKYSTACK_ANALYTICS=$work/analytics.jsonl LIBGL_ALWAYS_SOFTWARE=1

solution=$("$build/skystack" solve "$level" | jq -r '.solutions[0].swipes')

# Waits until a line of the automation output satisfies a jq filter; prints that line.
wait_for() {
    local filter=$1 deadline=$(($(date +%s) + 120))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        local line
        line=$(jq -c "select($filter)" "$work/out.jsonl" 2>/dev/null | tail -n 1)
        [ -n "$line" ] && { echo "$line"; return; }
        sleep 0.02
    done
    echo "error: waited in vain for $filter" >&2
    exit 1
}

# Plays the level's solution in the window of `$1/skystack` under the CPU prefix given after
# it; prints the program's --stats line.
play_moves() {
    local binary=$1/skystack
    shift
    printf '{ "Brevant_CurrentLevel": %d, "Brevant_TotalScore": 0 }\n' "$level_index" \
        >"$work/progress.json"
    : >"$work/out.jsonl"
    "$@" "$binary" play --window --automation --size "$size" --no-vsync --fps 0 --stats ${GAME_ARGS:-} \
        --store "$work/progress.json" >"$work/out.jsonl" 2>"$work/err.txt" &
    game_pid=$!
    local start window bx by bw bh
    start=$(wait_for '.view == "TapToStartView"')
    window=$(xdotool search --sync --name '^Skystack$' | head -n 1)
    read -r bx by bw bh < <(echo "$start" | jq -r '.buttons[0] | "\(.x) \(.y) \(.width) \(.height)"')
    xdotool mousemove --window "$window" "$(jq -n "$bx + $bw / 2 | floor")" \
        "$(jq -n "$by + $bh / 2 | floor")" click 1
    wait_for '.view == "InGameView" and (.buildings | length) > 0 and (.moving | not)' >/dev/null
    local letter dx dy count deadline
    for letter in $(echo "$solution" | grep -o .); do
        case $letter in
            R) dx=200 dy=0 ;; L) dx=-200 dy=0 ;; U) dx=0 dy=-200 ;; D) dx=0 dy=200 ;; *) continue ;;
        esac
        count=$(wc -l <"$work/out.jsonl")
        xdotool mousemove --window "$window" 640 360 mousedown 1 \
            mousemove --window "$window" $((640 + dx)) $((360 + dy)) mouseup 1
        deadline=$(($(date +%s) + 120))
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
    tail -n 1 "$work/err.txt"
}

# One JSON object a line per measurement: {"what", "cores", "fps", "slowest", "scale"}.
: >"$work/figures.jsonl"
record() {  # what cores fps slowest [scale]
    jq -nc --arg what "$1" --arg cores "$2" --argjson fps "$3" --argjson slowest "$4" \
        --argjson scale "${5:-1}" \
        '{what: $what, cores: $cores, fps: $fps, slowest: $slowest, scale: $scale}' \
        >>"$work/figures.jsonl"
}
# The scene's mean scale during the moves, from a --stats line (1 from builds before it).
scale_of() { echo "$1" | jq '.moveSceneScale.mean // 1'; }
for round in $(seq "$rounds"); do
    for cores in all 2; do
        prefix=()
        [ "$cores" = 2 ] && prefix=(taskset -c 0,1)
        line=$("${prefix[@]}" "$build/skystack_clear_swap" --size "$size" --seconds 4)
        record ceiling "$cores" "$(echo "$line" | jq '.medianFramesPerSecond')" \
            "$(echo "$line" | jq '.slowestSecondFramesPerSecond')"
        line=$("${prefix[@]}" "$build/skystack_clear_swap" --size "$size" --seconds 4 --fill)
        record fill "$cores" "$(echo "$line" | jq '.medianFramesPerSecond')" \
            "$(echo "$line" | jq '.slowestSecondFramesPerSecond')"
        stats=$(play_moves "$build" "${prefix[@]}")
        record game "$cores" "$(echo "$stats" | jq '.moveFramesPerSecond')" \
            "$(echo "$stats" | jq '.busiestSecondFramesPerSecond')" "$(scale_of "$stats")"
        if [ -n "$baseline" ]; then
            stats=$(play_moves "$baseline" "${prefix[@]}")
            record baseline "$cores" "$(echo "$stats" | jq '.moveFramesPerSecond')" \
                "$(echo "$stats" | jq '.busiestSecondFramesPerSecond')" "$(scale_of "$stats")"
        fi
        echo "round $round, $cores cores: $(jq -sc --arg c "$cores" '[.[-4:][] | select(.cores == $c) | {(.what): .fps}] | add' "$work/figures.jsonl")" >&2
    done
done

summary=$(jq -s '
    def median: sort | if length == 0 then null elif length % 2 == 1 then .[length / 2 | floor]
                       else (.[length / 2 - 1] + .[length / 2]) / 2 end;
    def r2: . * 100 | round / 100;
    group_by(.cores) | map({key: .[0].cores, value: (group_by(.what) | map({key: .[0].what,
        value: {fps: (map(.fps) | median), slowest: (map(.slowest) | median),
                scale: (map(.scale) | median), runs: map(.fps)}}) | from_entries)}) | from_entries
    | with_entries(.value |= (. + {gameShareOfCeiling: (.game.fps / .ceiling.fps | r2),
                                   fillShareOfCeiling: (.fill.fps / .ceiling.fps | r2)}
        + (if .baseline then {baselineShareOfCeiling: (.baseline.fps / .ceiling.fps | r2),
                              gameOverBaseline: (.game.fps / .baseline.fps | r2)} else {} end)))
' "$work/figures.jsonl")

echo "Skystack frames at $size ($(nproc) cores, Mesa llvmpipe under Xvfb, medians of $rounds rounds)"
echo "  moves of $(basename "$level") ($solution)"
for cores in all 2; do
    s=$(echo "$summary" | jq --arg c "$cores" '.[$c]')
    echo "  on $cores cores:"
    echo "    clear and swap:          $(echo "$s" | jq '.ceiling.fps') fps (slowest second $(echo "$s" | jq '.ceiling.slowest'))"
    echo "    one flat layer and swap: $(echo "$s" | jq '.fill.fps') fps (slowest second $(echo "$s" | jq '.fill.slowest')), $(echo "$s" | jq '.fillShareOfCeiling') of the ceiling"
    echo "    the game:                $(echo "$s" | jq '.game.fps') fps (slowest second $(echo "$s" | jq '.game.slowest')), $(echo "$s" | jq '.gameShareOfCeiling') of the ceiling, the scene at $(echo "$s" | jq '.game.scale') of each side"
    if [ -n "$baseline" ]; then
        echo "    the baseline build:      $(echo "$s" | jq '.baseline.fps') fps (slowest second $(echo "$s" | jq '.baseline.slowest')), $(echo "$s" | jq '.baselineShareOfCeiling') of the ceiling, the scene at $(echo "$s" | jq '.baseline.scale') of each side; the game is $(echo "$s" | jq '.gameOverBaseline') times as fast"
    fi
done
echo "$summary" | jq -c --arg size "$size" --arg level "$(basename "$level")" --argjson rounds "$rounds" \
    '{size: $size, level: $level, rounds: $rounds} + .'
