#!/usr/bin/env bash
# Makes the recordings of tests/recordings again from their sources: each NAME.script is played headless
# from a fresh game directory into NAME.aerorec, and window_session.aerorec is the session that the window
# test WindowRecording plays in the window front under a virtual X server with real key events (xdotool).
# Only for a recording that can no longer be refreshed (scripts/refresh_recordings.sh says which): a
# recording made again is another session.
#
#   scripts/make_recordings.sh [-b BUILD_DIR] [NAME...]     (default: all of them)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "-b" ]; then build="$(cd "$2" && pwd)"; shift 2; fi
program="$build/src/aerodrome"
[ -x "$program" ] || { echo "no program at $program: build first (or give -b BUILD_DIR)" >&2; exit 2; }
recordings="$root/tests/recordings"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$recordings"/*.script; do names+=("$(basename "$f" .script)"); done
    names+=(window_session)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for name in "${names[@]}"; do
    rm -rf "$work/game" && cp -r "$root/game" "$work/game"
    if [ "$name" = window_session ]; then
        AERO_KEEP_RECORDING="$recordings/$name.aerorec" "$build/tests/window/test_window" \
            --gtest_filter='WindowRecording.*' >/dev/null
    else
        [ -f "$recordings/$name.script" ] || { echo "no $recordings/$name.script" >&2; exit 2; }
        "$program" --headless --dir "$work/game" --clock 12:00:00.00 --script "$recordings/$name.script" \
            --record "$recordings/$name.aerorec"
    fi
    "$program" --replay "$recordings/$name.aerorec" --verify --dir "$root/game"
    echo "$name.aerorec: made, $(stat -c %s "$recordings/$name.aerorec") bytes"
done
