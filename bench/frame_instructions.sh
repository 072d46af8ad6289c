#!/usr/bin/env bash
# Instructions per frame of the busiest mission (bench_view_frame's Instructions runs: 1,000 frames simulated,
# composed and presented after 50 to warm up), counted by callgrind: the same figure however busy the
# machine is, for judging a change to the drawing code. Each view as flown, and aimed ahead (the same
# scene through each view, bench/view_frame.cpp). Callgrind counts each byte a string copy moves as an
# instruction: the presentation's copy of the back buffer counts about 16,000 (CGA) and 33,000 (EGA).
#   bench/frame_instructions.sh [BUILD_DIR] [VIEWS]
# VIEWS: a regular expression on the view numbers (0 front, 1 right, 2 back, 3 left, 4-6 outside near to far),
# default all.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
views="${2:-[0-6]}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

per_frame() {  # ADAPTER VIEW AIMED
    valgrind --tool=callgrind --callgrind-out-file="$work/out" --collect-atstart=no \
        --toggle-collect='*counted_frames*' "$build/bench/bench_view_frame" \
        --benchmark_filter="Instructions/adapter:$1/view:$2/aimed:$3/" >/dev/null 2>"$work/log"
    awk -v c="$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log")" 'BEGIN { printf "%.0f", c / 1000 }'
}

names=(front right back left "outside near" "outside mid" "outside far")
printf '%-8s %-14s %12s %12s\n' adapter view "as flown" "aimed ahead"
for adapter in 1 2; do
    for view in 0 1 2 3 4 5 6; do
        [[ "$view" =~ ^($views)$ ]] || continue
        aimed="-"
        [ "$view" = 0 ] || aimed="$(per_frame $adapter $view 1)"
        printf '%-8s %-14s %12s %12s\n' "$([ $adapter = 1 ] && echo CGA || echo EGA)" "${names[$view]}" \
            "$(per_frame $adapter $view 0)" "$aimed"
    done
done
