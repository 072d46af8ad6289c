#!/usr/bin/env bash
# Installs what is missing, builds the game, prepares the player's game directory and starts the game in a
# window. Extra arguments go to the program (for example --fullscreen or --fps 12).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${AERO_BUILD_DIR:-$root/build}"
source "$root/scripts/packages.sh"

install_missing "${AERO_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAERO_BENCH=OFF >/dev/null
cmake --build "$build" --target aerodrome

# The player's own directory keeps the roster and the score table between runs: only what is missing
# there is copied from game/, so a roster or a score table is never overwritten.
data="${XDG_DATA_HOME:-$HOME/.local/share}/aerodrome"
mkdir -p "$data"
for file in "$root"/game/*; do
    [ -e "$file" ] || continue
    [ -e "$data/$(basename "$file")" ] || cp "$file" "$data/"
done

exec "$build/src/aerodrome" --dir "$data" "$@"
