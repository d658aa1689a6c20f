#!/usr/bin/env bash
# The huge-picture attack: pictures swapped for valid 8192 x 8192 PNGs of 16 bits a channel
# (well under the file-size limit, 512 MiB each once decoded). Three asset folders are played
# headless to the main menu (3.5 s of game time, then the end): the built one, one with the
# menu's seven pictures swapped, and one with every picture swapped. For each: the peak resident
# memory of the whole run, and the time from the process's start until the menu has been made
# (its "[scene] replace Main_screen" trace line), the median of RUNS (default 5). Builds nothing:
#
#   bench/huge_pictures.sh [BUILD_DIR]        (default build/; GAME=PROGRAM plays another build)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
GAME="${GAME:-$BUILD/host/pomelune}" METER="$BUILD/bench/process_meter"
RUNS="${RUNS:-5}"
WORK="$BUILD/bench-huge"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
rm -rf "$WORK" && mkdir -p "$WORK"

# One picture of the attack: 8192 x 8192 grey-and-alpha at 16 bits, all zero, deflated.
python3 - "$WORK/huge.png" <<'PY'
import struct, sys, zlib
w = h = 8192
row = b"\0" + b"\0" * (w * 4)  # filter byte, then grey and alpha at 16 bits each
z = zlib.compressobj(9)
data = b"".join(z.compress(row) for _ in range(h)) + z.flush()
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 16, 4, 0, 0, 0)) + chunk(b"IDAT", data) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

MENU=(MS_bg.png MS_girls1.png MS_more-apps.png MS_play.png MS_share.png MS_sound-on.png title.png)
# A folder of links to the built assets, the named pictures (or all) copies of the attack.
swapped() {
    local dir="$WORK/$1"
    shift
    mkdir -p "$dir"
    for f in "$BUILD/assets"/*; do ln -s "$f" "$dir/$(basename "$f")"; done
    for name in "$@"; do
        rm -f "$dir/$name"
        cp "$WORK/huge.png" "$dir/$name"
    done
}
swapped menu "${MENU[@]}"
mapfile -t ALL < <(cd "$BUILD/assets" && ls -- *.png)
swapped every "${ALL[@]}"
printf 'wait 3.5\n' >"$WORK/menu.txt"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
play() { "$GAME" --headless --ads off --trace --assets "$1" --data-dir "$WORK/data" --replay "$WORK/menu.txt"; }

printf 'the huge-picture attack (%s bytes a picture), median of %s; %s\n' "$(stat -c %s "$WORK/huge.png")" "$RUNS" \
    "$(uptime | sed 's/.*load/load/')"
printf '| %-28s | %-13s | %-16s | %-9s |\n' "asset folder" "peak RSS MiB" "to the menu ms" "refused"
printf '| %-28s | %-13s | %-16s | %-9s |\n' --- --- --- ---
for row in "built:$BUILD/assets" "menu's 7 swapped:$WORK/menu" "every picture swapped:$WORK/every"; do
    name="${row%%:*}" dir="${row#*:}"
    : >"$WORK/rss" && : >"$WORK/ms"
    for ((i = 0; i < RUNS; ++i)); do
        /usr/bin/time -f '%M' -o "$WORK/time" bash -c "$(declare -f play); GAME='$GAME' WORK='$WORK' play '$dir'" \
            >"$WORK/out"
        awk '{ printf "%.1f\n", $1 / 1024 }' "$WORK/time" >>"$WORK/rss"
        "$METER" start --ready "[scene] replace Main_screen" -- "$GAME" --headless --ads off --trace --assets "$dir" \
            --data-dir "$WORK/data" --replay "$WORK/menu.txt" | sed -n 's/ms=//p' >>"$WORK/ms"
    done
    refused="$(grep -c 'cannot load picture' "$WORK/out" || true)"
    printf '| %-28s | %-13s | %-16s | %-9s |\n' "$name" "$(median <"$WORK/rss")" "$(median <"$WORK/ms")" "$refused"
done
