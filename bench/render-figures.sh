#!/usr/bin/env bash
# The time `skystack render` takes for one picture, as a person or a script waits for it:
# the whole process, from exec to exit, median of RUNS runs (default 15), the sizes
# interleaved so that the machine's noise falls on all alike:
#   - a portrait phone's picture, 1080x1920 (the default size), of the largest level;
#   - the same at 64x64: what every picture costs whatever its size (the driver, the
#     shaders, the game booted and played);
#   - both again on 2 cores (taskset -c 0,1), as the smallest machines we build on have.
#
# Usage: bench/render-figures.sh [BUILD_DIR] [RUNS]   (default: build, the optimised preset)
# Prints a table, then one JSON line with every figure.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
skystack=$build/skystack
level=$root/content/levels/30-summit.json
[ -x "$skystack" ] || { echo "error: build $skystack first (make build)" >&2; exit 1; }
command -v taskset >/dev/null || { echo "error: taskset (util-linux) is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds of wall time of one command.
wall_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cases=("phone 1080x1920" "fixed 64x64" "phone-2cores 1080x1920" "fixed-2cores 64x64")
# The shader cache warmed, as it is after a picture or a game on this machine.
"$skystack" render "$level" --out "$work/warm.png" >/dev/null
for ((run = 1; run <= runs; run++)); do
    printf '\r%s: run %d of %d' "$(basename "$0")" "$run" "$runs" >&2
    for c in "${cases[@]}"; do
        read -r name size <<<"$c"
        pin=()
        [[ $name == *2cores ]] && pin=(taskset -c 0,1)
        wall_ms "${pin[@]}" "$skystack" render "$level" --size "$size" --out "$work/$name.png" \
            >>"$work/$name.ms"
    done
done
printf '\r\033[K' >&2

json="{"
printf '%-14s %-10s %10s\n' "picture" "size" "median ms"
for c in "${cases[@]}"; do
    read -r name size <<<"$c"
    ms=$(median <"$work/$name.ms")
    printf '%-14s %-10s %10s\n' "$name" "$size" "$ms"
    json+="\"${name//-/_}_ms\": $ms, "
done
echo "${json}\"runs\": $runs, \"date\": \"$(date +%F)\", \"cores\": $(nproc)}"
