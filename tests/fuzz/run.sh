#!/usr/bin/env bash
# Fuzzes every target of a fuzz build (-DAERO_FUZZ=ON, clang; scripts/fuzz.sh makes one) for a time budget
# each, starting from the committed seeds, and fails on any crash, leak, hang or property failure. Findings
# go to BUILD_DIR/fuzz-findings/NAME/.
#
#   tests/fuzz/run.sh [-b BUILD_DIR] [-s SECONDS] [-j JOBS] [-k CORPUS_DIR] [TARGET...]
#
#   -b BUILD_DIR   the fuzz build (default build-fuzz)
#   -s SECONDS     per target (default 60, fewer when the targets together would take more than 5 minutes)
#   -j JOBS        targets fuzzed at once (default: the number of cores, at most 4)
#   -k CORPUS_DIR  keep each target's grown corpus in CORPUS_DIR/NAME and start from it next time
#   TARGET         names (roster, picture ...) to fuzz only those
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../../build-fuzz" seconds="" jobs="" keep=""
while getopts "b:s:j:k:" opt; do
    case "$opt" in
        b) build="$OPTARG" ;;
        s) seconds="$OPTARG" ;;
        j) jobs="$OPTARG" ;;
        k) keep="$OPTARG" ;;
        *) sed -n '2,13p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build="$(cd "$build" && pwd)"

targets=()
if [ $# -gt 0 ]; then
    for name in "$@"; do targets+=("$build/tests/fuzz/fuzz_$name"); done
else
    for exe in "$build"/tests/fuzz/fuzz_*; do [ -x "$exe" ] && [ -f "$exe" ] && targets+=("$exe"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz (configure with -DAERO_FUZZ=ON and build the 'fuzz' target)" >&2; exit 1; }
if [ -z "$seconds" ]; then
    seconds=60
    [ $((seconds * ${#targets[@]})) -le 300 ] || seconds=$((300 / ${#targets[@]}))
fi
if [ -z "$jobs" ]; then
    jobs="$(nproc)"
    [ "$jobs" -le 4 ] || jobs=4
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="$build/fuzz-findings"
mkdir -p "$findings"

fuzz_one() {
    local exe="$1" name corpus
    name="${exe##*/fuzz_}"
    corpus="${keep:+$keep/$name}"
    corpus="${corpus:-$work/corpus_$name}"
    mkdir -p "$corpus" "$findings/$name"
    # -timeout: one input taking longer is a hang; -rss_limit_mb: memory running away is a finding too.
    if "$exe" "$corpus" "$here/corpus/$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$name/" >"$work/$name.log" 2>&1; then
        local execs rate size files
        execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")"
        rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$name.log")"
        files="$(find "$corpus" -type f | wc -l)"
        size="$(find "$corpus" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.0f", s / 1024 }')"
        printf '%-10s ok: %s inputs in %s s (%s a second), corpus %s files, %s KB\n' "$name" "$execs" "$seconds" \
            "$rate" "$files" "$size"
    else
        echo "$name FAILED: the input is in $findings/$name/; from its log:" >&2
        grep -m 5 -E "property failed|ERROR:|SUMMARY:|==[0-9]+== " "$work/$name.log" >&2 || true
        tail -n 40 "$work/$name.log" >&2
        return 1
    fi
}

status=0
running=0
for exe in "${targets[@]}"; do
    fuzz_one "$exe" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit "$status"
