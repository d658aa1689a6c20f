#!/usr/bin/env bash
# Process start to the first frame on the screen: the windowed game (--quit-after-first-frame)
# against a plain SDL program on the same renderer that decodes one picture (the splash's
# Default.png) and presents it, started in turn RUNS times (default 7), the median of each.
# Builds nothing:
#
#   bench/start_up.sh [BUILD_DIR]        (default build/)
#
# Each time is from just before the process is started until it prints its "first frame shown"
# line (bench/process_meter start). It runs itself on a fresh Xvfb screen (1024 x 1280). RENDERERS
# (default "default software") chooses the rows, as in bench/window_cpu.sh.
BENCH=start_up
source "$(dirname "${BASH_SOURCE[0]}")/window_common.sh"
RUNS="${RUNS:-7}"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
once() { "$METER" start --ready "first frame shown" -- "$@" | sed -n 's/ms=//p'; }

printf '%s\n' "start to first frame, median of $RUNS; $(uptime | sed 's/.*load/load/')"
printf '| %-24s | %-10s | %-10s | %-5s | %-6s |\n' renderer "game ms" "plain ms" ratio goal
printf '| %-24s | %-10s | %-10s | %-5s | %-6s |\n' --- --- --- --- ---
for row in $RENDERERS; do
    rendererRow "$row"
    # One start of each first, so both find their files in the page cache.
    once "$GAME" "${flag[@]}" --size $SIZE --assets "$BUILD/assets" --data-dir "$WORK/data" --quit-after-first-frame >/dev/null
    once "$PLAIN" --renderer "$plainRenderer" --size $SIZE --picture "$PICTURE" --quit-after-first-frame >/dev/null
    : >"$WORK/game"
    : >"$WORK/plain"
    for ((i = 0; i < RUNS; ++i)); do
        once "$GAME" "${flag[@]}" --size $SIZE --assets "$BUILD/assets" --data-dir "$WORK/data" --quit-after-first-frame >>"$WORK/game"
        once "$PLAIN" --renderer "$plainRenderer" --size $SIZE --picture "$PICTURE" --quit-after-first-frame >>"$WORK/plain"
    done
    game="$(median <"$WORK/game")"
    plain="$(median <"$WORK/plain")"
    ratio="$(awk -v g="$game" -v p="$plain" 'BEGIN { printf "%.2f", g / p }')"
    printf '| %-24s | %-10s | %-10s | %-5s | %-6s |\n' "$row ($plainRenderer)" "$game" "$plain" "$ratio" "<=1.1"
done
