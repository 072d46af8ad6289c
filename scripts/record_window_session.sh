#!/usr/bin/env bash
# Records a short session of the window front under a virtual X server (Xvfb, with openbox as the window
# manager) with real key events (xdotool, through the X server's XTEST): no joystick, EGA, the title, a
# British pilot "WINDOW" enlisted, On Patrol flown for a few seconds (a bank held, a few rounds fired), F10
# and Y, then Esc and Y at the main menu. The timer ticks come from the window front's own tick thread.
#
#   scripts/record_window_session.sh PROGRAM GAME_DIR RECORDING
set -euo pipefail
inside=0
if [ "${1:-}" = "--inside-display" ]; then inside=1; shift; fi
[ $# -eq 3 ] || { sed -n '2,7p' "${BASH_SOURCE[0]}" >&2; exit 2; }
program="$(realpath "$1")" game="$(realpath "$2")" out="$(realpath -m "$3")"
for tool in xvfb-run openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb xauth openbox xdotool)" >&2; exit 2; }
done

# The session, inside the virtual display.
session() {
    openbox >/dev/null 2>&1 &
    local wm=$!
    SDL_AUDIODRIVER=dummy "$program" --dir "$game" --record "$out" --keep-recordings 0 &
    local game_pid=$!
    local window
    window="$(xdotool search --sync --name '^Aerodrome$' | head -1)"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
    press() { xdotool key --delay 150 "$@"; }
    sleep 1
    press n 2
    sleep 10                                   # the title's eight seconds
    press Return                               # the British side
    sleep 0.5
    xdotool type --delay 150 WINDOW
    press Return                               # the name
    sleep 0.5
    press Down Down Return                     # FLY MISSION
    sleep 0.5
    press Return Return                        # the options, On Patrol
    sleep 1
    xdotool keydown Left; sleep 1.5; xdotool keyup Left
    press space space space
    sleep 1
    press F10
    sleep 0.5
    press y                                    # quit the mission
    sleep 1
    press Escape
    sleep 0.5
    press y                                    # exit to DOS
    local status=0
    wait "$game_pid" || status=$?
    kill "$wm" 2>/dev/null || true
    return "$status"
}
if [ "$inside" = 1 ]; then
    session
else
    xvfb-run -a -s "-screen 0 1024x768x24" "${BASH_SOURCE[0]}" --inside-display "$program" "$game" "$out"
fi
