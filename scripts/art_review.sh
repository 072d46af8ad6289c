#!/usr/bin/env bash
# The pictures to judge the artwork by, in OUT (default art-review/): the contact sheets of --dump-art, and
# headless screenshots of the title, the side choice and the views of a first mission for each side (front,
# right, back, left, outside near and far), on both adapters. With ffmpeg on the PATH each picture is also
# written at three times the game's pixels (nearest neighbour) into OUT/3x, the size to look at them at.
#   scripts/art_review.sh [OUT]      (after a build; AERO_BUILD_DIR as for scripts/test.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${AERO_BUILD_DIR:-$root/build}"
game="$build/src/aerodrome"
out="$(realpath -m "${1:-art-review}")"
[ -x "$game" ] || { echo "art_review: build the game first ($game is missing)" >&2; exit 1; }
mkdir -p "$out/sheets" "$out/shots"

"$game" --dir "$root/game" --dump-art "$out/sheets"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs SCRIPT in a fresh game directory: run NAME SCRIPT [OPTIONS...]
run() {
    local name="$1" script="$2"
    shift 2
    rm -rf "$work/game"
    cp -r "$root/game" "$work/game"
    printf '%b' "$script" >"$work/$name.txt"
    (cd "$work" && "$game" --headless --dir game --script "$name.txt" "$@")
}

for adapter in cga ega; do
    key=$([ $adapter = cga ] && echo 1 || echo 2)
    shots="$out/shots/$adapter"
    mkdir -p "$shots"
    # The title is held for some seconds without a key being read: the first presented frame shows it.
    run title "type n $key\n" --max-frames 1 --shot "$shots/title.png"
    run side "type n $key\nshot $shots/side_british.png\ntype Right\nshot $shots/side_german.png\n"
    for side in british german; do
        choose=$([ $side = british ] && echo "Enter" || echo "Right Enter")
        run "$side" "type n $key $choose\ntext \"JONES\"\ntype Enter Down Down Enter Enter Enter\n\
at 20 shot $shots/${side}_front.png\n\
at 21 press d\nat 21 shot $shots/${side}_right.png\n\
at 22 press x\nat 22 shot $shots/${side}_back.png\n\
at 23 press a\nat 23 shot $shots/${side}_left.png\n\
at 24 press F2\nat 24 shot $shots/${side}_outside_near.png\n\
at 25 press F4\nat 25 shot $shots/${side}_outside_far.png\n\
at 26 quit\n"
    done
done

# Three times the game's pixels: the sheets are written at twice, the screenshots at once.
if command -v ffmpeg >/dev/null; then
    find "$out/sheets" "$out/shots" -name '*.png' | while read -r png; do
        relative="${png#"$out"/}"
        factor=$([[ $relative == sheets/* ]] && echo 1.5 || echo 3)
        mkdir -p "$out/3x/$(dirname "$relative")"
        ffmpeg -loglevel error -y -i "$png" -vf "scale=iw*$factor:ih*$factor:flags=neighbor" \
            "$out/3x/$relative" </dev/null
    done
fi
echo "art_review: pictures in $out"
