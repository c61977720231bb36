#!/usr/bin/env bash
# The rules model's swipe beside its yardstick: one swipe of model::Rules on the 8x8 half-built
# board (BM_ModelSwipe/8) and the same slide and stack on a plain array (BM_PlainSwipe/8),
# measured in one run of the benchmark program, their repetitions interleaved so that the
# machine's noise falls on both. Prints the medians and their ratio, then one JSON line.
#
# Usage: bench/model-figures.sh [BUILD_DIR]   (default: build, the optimised preset)
# CORES=0,1 (the default) pins the run to those cores with taskset; CORES= runs it unpinned.
# Needs jq (scripts/install-deps.sh jq).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench=$build/skystack_bench
cores=${CORES-0,1}

command -v jq >/dev/null || { echo "error: jq is missing (scripts/install-deps.sh jq)" >&2; exit 1; }
[ -x "$bench" ] || { echo "error: build $bench first (make build)" >&2; exit 1; }
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")

model=BM_ModelSwipe/8
plain=BM_PlainSwipe/8
json=$("${pin[@]}" "$bench" --benchmark_filter="^($model|$plain)\$" \
    --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_format=json 2>/dev/null)

# The median's time per swipe in nanoseconds.
median() {
    jq -e --arg run "$1" '.benchmarks[] | select(.run_name == $run and .aggregate_name == "median")
        | .real_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit])' <<<"$json"
}
model_ns=$(median "$model")
plain_ns=$(median "$plain")
cv() {
    jq -e --arg run "$1" '.benchmarks[] | select(.run_name == $run and .aggregate_name == "cv")
        | .real_time' <<<"$json"
}

jq -nr --argjson model "$model_ns" --argjson plain "$plain_ns" \
    --argjson modelCv "$(cv "$model")" --argjson plainCv "$(cv "$plain")" --arg cores "$cores" '
    def ns: (. * 10 | round / 10 | tostring) + " ns";
    def pct: (. * 1000 | round / 10 | tostring) + "%";
    "one swipe, 8x8 board half built (medians of 10, interleaved" +
        (if $cores == "" then "" else ", on cores " + $cores end) + "):",
    "  rules model  \($model | ns)  (cv \($modelCv | pct))",
    "  plain loop   \($plain | ns)  (cv \($plainCv | pct))",
    "  ratio        \($model / $plain * 100 | round / 100)x",
    ({modelSwipeNs: ($model * 10 | round / 10), plainSwipeNs: ($plain * 10 | round / 10),
      ratio: ($model / $plain * 1000 | round / 1000), cores: $cores} | tojson)'
