#!/usr/bin/env bash
# Installs what is missing, builds the game for the browser and serves its page on this machine only:
# open http://127.0.0.1:8000/aerodrome.html (another port: AERO_WEB_PORT; options in the address, e.g.
# aerodrome.html?fps=12). Ctrl+C stops the server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${AERO_WEB_BUILD_DIR:-$root/build-web}"
port="${AERO_WEB_PORT:-8000}"
source "$root/scripts/packages.sh"

install_missing "${AERO_WEB_PACKAGES[@]}"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target aerodrome
echo "Open http://127.0.0.1:$port/aerodrome.html"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/web"
