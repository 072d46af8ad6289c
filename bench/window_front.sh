#!/usr/bin/env bash
# The window front's costs on a virtual X server (Xvfb: no GPU; the front draws the picture with the CPU into
# the window's own pixels), each measured RUNS times and given as min / median / max:
#   1. flying at --fps 10 in a 960 x 720 window: CPU time of all the program's threads, % of one core
#   2. waiting at the first question: the same
#   3. --fps 60 in fullscreen on a 1920 x 1440 display: frames a second, and how late each frame was handed
#      to the desktop against its due time (from --present-log)
#   4. the first picture: ms from just before the program is started to its first picture handed over
# The program runs pinned to one core (all its threads), the X server to another: the two least busy just
# before the runs start, since other builds on a shared machine may keep any fixed core busy.
#   bench/window_front.sh [BUILD_DIR] [RUNS] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-3}"
seconds="${3:-20}"
program="$build/src/aerodrome"
# The cores by their idle time less the time the virtual machine's host took from them (steal: a sleeping
# thread there wakes late however idle the machine) over two seconds, best first.
idlest_cores() {
    local before
    before=$(grep '^cpu[0-9]' /proc/stat)
    sleep 2
    { echo "$before"; grep '^cpu[0-9]' /proc/stat; } |
        awk '{ free = $5 + $6 - $9; if ($1 in seen) print $1, free - seen[$1]; else seen[$1] = free }' |
        sort -k2,2nr | awk '{ sub("cpu", "", $1); print $1 }'
}
read -r program_core server_core <<< "$(idlest_cores | head -2 | tr '\n' ' ')"
server_core=${server_core:-$program_core}
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config/aerodrome"
# Nothing to hold the game while the measuring tools move the focus about.
printf 'pause_on_focus_loss = no\nscreenshot_folder = %s\n' "$work" > "$work/config/aerodrome/aerodrome.conf"
export XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy

start_server() {  # WIDTHxHEIGHT -> sets DISPLAY
    local n
    for n in $(seq $((150 + $$ % 300)) 7 999); do
        [ -e "/tmp/.X11-unix/X$n" ] && continue
        taskset -c "$server_core" Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
        server=$!
        pids+=("$server")
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        if kill -0 "$server" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            return
        fi
    done
    echo "no X server" >&2
    exit 1
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

fresh_game() { rm -rf "$work/game"; cp -r "$root/game" "$work/game"; }
keys() { xdotool key --delay 120 "$@"; }
into_flight() {  # from the first question to the first mission, as the README's example does
    sleep 1; keys n 2; sleep 1; keys Return; sleep 1
    xdotool type --delay 120 JONES; keys Return; sleep 1
    keys Down Down Return; sleep 1; keys Return; sleep 1; keys Return; sleep 2
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system of every thread, in 1/100 s
percent_of_core() {  # PID: over $seconds
    local a b
    a=$(ticks "$1"); sleep "$seconds"; b=$(ticks "$1")
    awk -v t=$((b - a)) -v s="$seconds" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}
# Time the virtual machine's host gave the core's processor to others while it had work (steal), in ticks.
stolen() { awk -v cpu="cpu$1" '$1 == cpu { print $9 }' /proc/stat; }
summary() { sort -g | awk '{ v[NR] = $1 } END { printf "min %s  median %s  max %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "machine: $(nproc) cores; the program on core $program_core, the X server on $server_core; load average before: $(load)"

start_server 1280x1024
flying=() waiting=()
for _ in $(seq "$runs"); do
    fresh_game
    taskset -c "$program_core" "$program" --dir "$work/game" --fps 10 & pid=$!
    sleep 3
    waiting+=("$(percent_of_core "$pid")")
    into_flight
    flying+=("$(percent_of_core "$pid")")
    stop "$pid"
done
echo "flying at --fps 10, 960 x 720 (% of one core, all threads): $(printf '%s\n' "${flying[@]}" | summary)"
echo "waiting at the first question (% of one core, all threads): $(printf '%s\n' "${waiting[@]}" | summary)"
echo "  load average: $(load)"

first=()
for _ in $(seq $((runs + 2))); do
    fresh_game
    t0=$(date +%s%N)
    taskset -c "$program_core" "$program" --dir "$work/game" --present-log "$work/first.log" & pid=$!
    for _ in $(seq 100); do [ -s "$work/first.log" ] && break; sleep 0.05; done
    stop "$pid"
    first+=("$(awk -v t0="$t0" 'NR == 1 { printf "%.1f", ($1 - t0) / 1e6 }' "$work/first.log")")
    rm -f "$work/first.log"
done
echo "first picture after start (ms): $(printf '%s\n' "${first[@]}" | summary)"
echo "  load average: $(load)"
stop "$server"

start_server 1920x1440
rates=() worst=() busy=()
for _ in $(seq "$runs"); do
    fresh_game
    taskset -c "$program_core" "$program" --dir "$work/game" --fps 60 --fullscreen --present-log "$work/p.log" & pid=$!
    into_flight
    lines=$(wc -l < "$work/p.log")
    stolen_before=$(stolen "$program_core")
    busy+=("$(percent_of_core "$pid")")
    stolen_ms=$(( ($(stolen "$program_core") - stolen_before) * 1000 / $(getconf CLK_TCK) ))
    tail -n +"$((lines + 1))" "$work/p.log" | grep ' frame ' > "$work/frames.log" || true
    stop "$pid"
    rates+=("$(awk -v s="$seconds" 'NR == 1 { a = $1 } { b = $1; n++ } END { printf "%.2f", (n - 1) / ((b - a) / 1e9) }' "$work/frames.log")")
    worst+=("$(awk '{ l = $3 < 0 ? -$3 : $3; if (l > m) m = l } END { printf "%.2f", m / 1000 }' "$work/frames.log")")
    awk -v stolen="$stolen_ms" '{ l = $3 < 0 ? -$3 : $3; if (l > 2000) late++ }
        END { printf "  run: %d frames, %d more than 2 ms from their due time; %d ms stolen from the core\n", NR, late, stolen }' "$work/frames.log"
done
echo "--fps 60 fullscreen 1920 x 1440, frames a second: $(printf '%s\n' "${rates[@]}" | summary)"
echo "--fps 60 fullscreen 1920 x 1440, latest frame against its due time (ms): $(printf '%s\n' "${worst[@]}" | summary)"
echo "--fps 60 fullscreen 1920 x 1440 (% of one core, all threads): $(printf '%s\n' "${busy[@]}" | summary)"
echo "  load average: $(load)"
stop "$server"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
