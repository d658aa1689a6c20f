#!/usr/bin/env bash
# The windowed game's memory over the whole game: the replay that plays launch to the dress-up's
# success (scripts/replays/whole_game.txt) in a 768 x 1024 window on Xvfb, at 60 frames a second,
# and the most the process was ever resident (VmHWM) once the replay is over, with what it holds
# then, against the plain window's. Builds nothing:
#
#   bench/window_memory.sh [BUILD_DIR]   (default build/; needs bench/plain_window, bench/process_meter)
#
# RENDERERS (default "default software") chooses the rows as in bench/window_cpu.sh; SCRIPT another
# replay.
BENCH=window_memory
source "$(dirname "${BASH_SOURCE[0]}")/window_common.sh"
SCRIPT="${SCRIPT:-$ROOT/scripts/replays/whole_game.txt}"
# The replay's own "state" lines, then one more that says the replay is over.
{ cat "$SCRIPT"; echo state; } >"$WORK/replay.txt"
states="$(grep -c '^state' "$WORK/replay.txt")"

printf '%s\n' "window ${SIZE}, $(basename "$SCRIPT") played at 60 frames a second; $(uptime | sed 's/.*load/load/')"
printf '| %-24s | %-18s | %-14s | %-10s |\n' renderer "game peak (end) MiB" "plain MiB" goal
printf '| %-24s | %-18s | %-14s | %-10s |\n' --- --- --- ---
for row in $RENDERERS; do
    rendererRow "$row"
    read -r plainPeak plainNow < <("$METER" peak --ready "first frame shown" -- \
        "$PLAIN" --renderer "$plainRenderer" --size $SIZE --picture "$PICTURE" |
        sed -n 's/peak_rss_mib=\([0-9.]*\) rss_mib=\([0-9.]*\)/\1 \2/p')
    rm -rf "$WORK/data" "$WORK/shots"
    mkdir -p "$WORK/shots"
    read -r gamePeak gameNow < <(cd "$WORK/shots" && "$METER" peak --ready "whichLevel" --nth "$states" -- \
        stdbuf -oL "$GAME" "${flag[@]}" --size $SIZE --ads sim --assets "$BUILD/assets" --data-dir "$WORK/data" \
        --replay "$WORK/replay.txt" |
        sed -n 's/peak_rss_mib=\([0-9.]*\) rss_mib=\([0-9.]*\)/\1 \2/p')
    printf '| %-24s | %-18s | %-14s | %-10s |\n' "$row ($plainRenderer)" "$gamePeak ($gameNow)" "$plainPeak" "<= 75 MiB"
done
