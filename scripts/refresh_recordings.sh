#!/usr/bin/env bash
# Refreshes the state hashes of the recordings in tests/recordings, keeping their input, after a change
# that was meant to change the game's behaviour; says for each recording whether it changed, where, and in
# which field, and keeps the reason in the recordings it refreshed.
#
#   scripts/refresh_recordings.sh [-b BUILD_DIR] "WHY THE BEHAVIOUR CHANGED" [NAME...]
#
# A recording's hashes change only when the game's behaviour does. Refresh them only for a change made on
# purpose (and described in docs/differences.md when it changes the game's rules); a change nobody meant is
# a fault to mend, not a recording to refresh. A recording whose input no longer fits the program cannot
# be refreshed: scripts/make_recordings.sh makes it again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "-b" ]; then build="$(cd "$2" && pwd)"; shift 2; fi
why="${1:-}"
if [ -z "$why" ]; then
    sed -n '2,12p' "${BASH_SOURCE[0]}" >&2
    exit 2
fi
shift
program="$build/src/aerodrome"
[ -x "$program" ] || { echo "no program at $program: build first (or give -b BUILD_DIR)" >&2; exit 2; }
recordings="$root/tests/recordings"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$recordings"/*.aerorec; do names+=("$(basename "$f" .aerorec)"); done
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for name in "${names[@]}"; do
    file="$recordings/$name.aerorec"
    verdict=0
    "$program" --replay "$file" --verify --dir "$root/game" >/dev/null 2>"$work/verify.txt" || verdict=$?
    case "$verdict" in
        0) echo "$name: unchanged"; continue ;;
        1) ;;
        *) echo "$name: not a usable recording:"; sed 's/^/    /' "$work/verify.txt"; status=1; continue ;;
    esac
    echo "$name: changed:"
    sed 's/^aerodrome: [^:]*: /    /' "$work/verify.txt"
    if "$program" --replay "$file" --rehash "$work/$name.aerorec" --note "$why" --dir "$root/game" \
            >/dev/null 2>"$work/rehash.txt" &&
        "$program" --replay "$work/$name.aerorec" --verify --dir "$root/game" >/dev/null 2>&1; then
        mv "$work/$name.aerorec" "$file"
        echo "    refreshed with this build's hashes (kept as its note: $why)"
    else
        echo "    cannot be refreshed: its input no longer fits the program; make it again with"
        echo "    scripts/make_recordings.sh $name"
        status=1
    fi
done
exit $status
