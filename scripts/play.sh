#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. The game keeps the player's roster
# and score table in $XDG_DATA_HOME/aerodrome (else ~/.local/share/aerodrome) and reads the picture files
# from the source tree. Extra arguments go to the program (for example --fullscreen or --fps 12).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${AERO_BUILD_DIR:-$root/build}"
source "$root/scripts/packages.sh"

install_missing "${AERO_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAERO_BENCH=OFF >/dev/null
cmake --build "$build" --target aerodrome picture_files

exec "$build/src/aerodrome" "$@"
