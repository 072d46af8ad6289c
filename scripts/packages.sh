# Sourced by the other scripts: installs the Debian/Ubuntu packages a build needs when they are missing.
# install_missing PACKAGE...  (uses sudo when not root; on a system without apt-get it only says what is needed)
install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Please install: ${missing[*]} (or your system's equivalents), then run this again." >&2
        return 1
    fi
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing ${missing[*]} ..."
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The packages every build needs (the test framework is part of every configuration; the window's tests run
# it on a virtual X server, with and without a window manager, typed at with xdotool).
AERO_BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev libsdl2-dev libpng-dev libx11-dev xvfb xauth openbox xdotool)
# The browser front: emscripten (its optimizer needs node's acorn), a C++ compiler for the build's own
# tools, and Python's web server to serve the page.
AERO_WEB_PACKAGES=(cmake ninja-build g++ emscripten node-acorn python3)
# What the fuzz build adds: clang, libFuzzer and the sanitizers' runtime, llvm-symbolizer for readable reports.
AERO_FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)
