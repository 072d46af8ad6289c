#!/usr/bin/env bash
# The real program in a window under ThreadSanitizer (-DAERO_TSAN=ON): the main thread, the timer tick's
# thread and the sound callback, through start-up, enlisting and a few seconds of a mission, with keys typed
# into a virtual X server. Fails on any report (nothing is suppressed) or when the keys did not get the
# program as far as enlisting its pilot.
#   tests/stress/tsan_window.sh [BUILD_DIR]   (default build-tsan)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build-tsan}" && pwd)"
if [ -z "${AERO_INSIDE_XVFB:-}" ]; then
    exec env AERO_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "${BASH_SOURCE[0]}" "$build"
fi

work="$(mktemp -d)"
program=""
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$root/game" "$work/game"
SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1" \
    "$build/src/aerodrome" --dir "$work/game" 2>"$work/stderr.txt" &
program=$!

keys() {
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
    done
}
window="$(timeout 30 xdotool search --sync --pid "$program" | head -n 1)"
xdotool mousemove --window "$window" 100 100
keys n 2                                          # no joystick, EGA
sleep 10                                          # the title's eight seconds
keys Return J O Return                            # British, the name, enlisted
for _ in $(seq 60); do [ -s "$work/game/PILOTS.LST" ] && break; sleep 0.5; done
keys Down Down Return Return Return               # FLY MISSION, the options, the first mission
sleep 3
keys Left Left space space Up Up minus plus F2 F1 s s
sleep 2
kill -TERM "$program"
status=0
wait "$program" || status=$?

if grep -q "ThreadSanitizer" "$work/stderr.txt" || [ "$status" -ne 0 ]; then
    cat "$work/stderr.txt" >&2
    echo "tsan_window: ThreadSanitizer reported, or the program ended with status $status" >&2
    exit 1
fi
[ -s "$work/game/PILOTS.LST" ] || { echo "tsan_window: the keys did not reach the program" >&2; exit 1; }
echo "tsan_window: start-up, enlisting and a mission in the window, no ThreadSanitizer reports"
