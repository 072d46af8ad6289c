#!/usr/bin/env bash
# Instructions per frame of the busiest mission (bench_view_frame's Instructions runs: 1,000 frames simulated,
# composed and presented after 50 to warm up), counted by callgrind: the same figure however busy the
# machine is, for judging a change to the drawing code.
#   bench/frame_instructions.sh [BUILD_DIR] [VIEWS]
# VIEWS: a regular expression on the view numbers (0 front, 1 right, 2 back, 3 left, 4-6 outside near to far),
# default all.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
views="${2:-[0-6]}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%-8s %-14s %s\n' adapter view "instructions a frame"
for adapter in 1 2; do
    for view in 0 1 2 3 4 5 6; do
        [[ "$view" =~ ^($views)$ ]] || continue
        valgrind --tool=callgrind --callgrind-out-file="$work/out" --collect-atstart=no \
            --toggle-collect='*counted_frames*' \
            "$build/bench/bench_view_frame" --benchmark_filter="Instructions/adapter:$adapter/view:$view/" \
            >/dev/null 2>"$work/log"
        collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log")
        names=(front right back left "outside near" "outside mid" "outside far")
        printf '%-8s %-14s %s\n' "$([ $adapter = 1 ] && echo CGA || echo EGA)" "${names[$view]}" \
            "$(awk -v c="$collected" 'BEGIN { printf "%.0f", c / 1000 }')"
    done
done
