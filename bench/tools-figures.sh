#!/usr/bin/env bash
# What a `skystack` tool run costs beside a program that does nothing: the median wall time of
# /bin/true, `skystack --help`, `check` on the smallest level, `sim` with 20 swipes, `hint`,
# and `render --help` (which goes through the render program), each run RUNS times in turn
# with the others (bench/tools-figures-timer.c), with its ratio to /bin/true and the number of
# shared libraries it has mapped when it exits; then the same figures as one JSON line.
#
# Usage: bench/tools-figures.sh [BUILD_DIR [BASELINE_DIR]]
#   BUILD_DIR       holds the skystack to measure (default: build, the optimised preset)
#   BASELINE_DIR    holds another skystack (an older build, say), whose commands are taken in
#                   turn with the others and shown beside them, "(baseline)" in their names
#   RUNS=N          runs of each command (default 200)
#   taskset -c 0,1 bench/tools-figures.sh   measures on two cores
# Needs a C compiler (cc, which g++ brings).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
baseline=${2:+$(cd "$2" && pwd)}
runs=${RUNS:-200}
skystack=$build/skystack

[ -x "$skystack" ] || { echo "error: build $skystack first (make build)" >&2; exit 1; }
[ -z "$baseline" ] || [ -x "$baseline/skystack" ] ||
    { echo "error: $baseline has no skystack" >&2; exit 1; }
command -v cc >/dev/null || { echo "error: cc is missing (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -Wall -o "$work/timer" "$root/bench/tools-figures-timer.c"

small=$root/content/levels/01-first-steps.json
# A board that no run of these 20 swipes finishes, so that sim plays every one.
board=$root/content/levels/28-labyrinth.json
twenty="R D L U R D L U R D L U R D L U R D L U"

# A line for each command of the skystack in $1, keys prefixed by $2 and labels followed by $3:
# key, label, then the command's words; separated by tabs.
commands_of() {
    local program=$1 key=$2 note=$3
    printf '%shelp\tskystack --help%s\t%s\t--help\n' "$key" "$note" "$program"
    printf '%scheck\tskystack check 01-first-steps%s\t%s\tcheck\t%s\n' "$key" "$note" \
        "$program" "$small"
    printf '%ssim\tskystack sim 28-labyrinth, 20 swipes%s\t%s\tsim\t%s\t--swipes\t%s\n' \
        "$key" "$note" "$program" "$board" "$twenty"
    printf '%shint\tskystack hint 28-labyrinth%s\t%s\thint\t%s\t--swipes\tR D\n' "$key" "$note" \
        "$program" "$board"
    printf '%srender_help\tskystack render --help%s\t%s\trender\t--help\n' "$key" "$note" \
        "$program"
}
{
    printf 'true\t/bin/true\t/bin/true\n'
    commands_of "$skystack" "" ""
    [ -z "$baseline" ] || commands_of "$baseline/skystack" "baseline_" " (baseline)"
} >"$work/commands"
cut -f1,3- "$work/commands" >"$work/timed"

"$work/timer" "$runs" "$work/timed" >"$work/figures"

# The labels beside the figures, then the table and the JSON line.
join -t $'\t' <(cut -f1,2 "$work/commands" | sort) <(sort "$work/figures") |
    awk -F'\t' -v order="$(cut -f1 "$work/commands" | paste -sd' ')" -v runs="$runs" \
        -v build="$build" -v baseline="$baseline" '
    { label[$1] = $2; median[$1] = $3; q1[$1] = $4; q3[$1] = $5; libraries[$1] = $6 }
    END {
        n = split(order, keys, " ")
        base = median["true"]
        printf "%d runs each, interleaved (%s%s)\n", runs, build, baseline == "" ? "" : ", baseline " baseline
        printf "%-49s %10s %16s %9s %10s\n", "command", "median ms", "quartiles ms", "x true", "libraries"
        json = sprintf("{\"runs\":%d,\"commands\":{", runs)
        for (i = 1; i <= n; ++i) {
            k = keys[i]
            printf "%-49s %10.2f %7.2f - %6.2f %9.2f %10d\n", label[k], median[k], q1[k], q3[k],
                median[k] / base, libraries[k]
            json = json sprintf("%s\"%s\":{\"median_ms\":%.3f,\"q1_ms\":%.3f,\"q3_ms\":%.3f," \
                                "\"ratio_to_true\":%.2f,\"libraries\":%d}", i > 1 ? "," : "", k,
                                median[k], q1[k], q3[k], median[k] / base, libraries[k])
        }
        print json "}}"
    }'
