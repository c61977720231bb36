#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each for SECONDS seconds, on a
# working copy of its seed corpus from fuzz/corpus/ (what the fuzzer adds stays in the
# build folder; the repository's seeds are not touched). Crashes are written to
# build-fuzz/crashes/<target>/ and reported; the status is 1 when any target found one.
# Usage: scripts/fuzz.sh [SECONDS] [JOBS]
set -uo pipefail

seconds="${1:-60}"
jobs="${2:-4}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 2

scripts/install-deps.sh clang || exit 2
cmake --preset fuzz >/dev/null || exit 2
cmake --build --preset fuzz -j "$jobs" --target skystack_fuzz_level skystack_fuzz_content \
    skystack_fuzz_store skystack_fuzz_code || exit 2

status=0
printf '%-8s %8s %12s %10s %8s  %s\n' target seconds runs coverage corpus found
for target in level content store code; do
    work="build-fuzz/corpus/$target"
    crashes="build-fuzz/crashes/$target"
    mkdir -p "$work" "$crashes"
    log="build-fuzz/fuzz-$target.log"
    start=$(date +%s)
    "build-fuzz/skystack_fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes/" \
        "$work" "fuzz/corpus/$target" >"$log" 2>&1
    result=$?
    ran=$(($(date +%s) - start))
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
    found=$(find "$crashes" -type f | wc -l)
    corpus=$(find "$work" -type f | wc -l)
    what="nothing"
    if [ "$result" -ne 0 ] || [ "$found" -gt 0 ]; then
        what="$found input(s) in $crashes (see $log)"
        status=1
    fi
    printf '%-8s %8s %12s %10s %8s  %s\n' "$target" "$ran" "${runs:-?}" "${coverage:-?}" \
        "$corpus" "$what"
done
exit $status
