#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, both sanitizers) in build-fuzz/ and fuzzes them all:
#   scripts/fuzz.sh [-s SECONDS] [-j JOBS] [-k CORPUS_DIR] [TARGET...]   (tests/fuzz/run.sh's options)
# e.g. scripts/fuzz.sh -s 3600 -k ~/aerodrome-corpora roster   for an hour on the list files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${AERO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
source "$root/scripts/packages.sh"

install_missing "${AERO_BUILD_PACKAGES[@]}" "${AERO_FUZZ_PACKAGES[@]}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAERO_FUZZ=ON \
    -DAERO_BENCH=OFF -DAERO_SDL=OFF
cmake --build "$build" --target fuzz
exec "$root/tests/fuzz/run.sh" -b "$build" "$@"
