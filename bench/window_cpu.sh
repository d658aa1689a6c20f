#!/usr/bin/env bash
# The windowed game's CPU at 60 frames a second, per scene, against a plain SDL window presenting
# one fixed picture at 60 frames a second with the same renderer, all in one run. Builds nothing:
#
#   bench/window_cpu.sh [BUILD_DIR]      (default build/; needs bench/plain_window, bench/process_meter)
#
# Each scene is reached by a replay script (bench/replays/, with --ads sim), then the game sits:
# its process's CPU time (all threads) over SIT_SECONDS (default 20) after SETTLE seconds (default 2),
# read from /proc. Audio goes through SDL_mixer on SDL's dummy driver, which mixes in real time
# and throws the sound away, so the mixing is in the figure. It runs itself on a fresh Xvfb
# screen (1024 x 1280). SCENES (default "menu spa makeup dressup") chooses the scenes, RENDERERS
# (default "default software") the rows:
#   default       the game's own choice (no --renderer); the plain window takes the renderer the
#                 game says it drew through
#   software      --renderer software on both; both show SDL's software renderer's pixels straight
#                 in the window (X's shared memory), not through an OpenGL texture
BENCH=window_cpu
source "$(dirname "${BASH_SOURCE[0]}")/window_common.sh"
SECONDS_OF_SITTING="${SIT_SECONDS:-20}"
SETTLE="${SETTLE:-2}"

printf '%s\n' "window ${SIZE}, 60 presents a second, CPU of one core over ${SECONDS_OF_SITTING} s; $(uptime | sed 's/.*load/load/')"
printf '| %-24s | %-8s | %-14s | %-14s | %-5s | %-9s |\n' renderer scene "game % (MiB)" "plain % (MiB)" ratio goal
printf '| %-24s | %-8s | %-14s | %-14s | %-5s | %-9s |\n' --- --- --- --- --- ---
for row in $RENDERERS; do
    rendererRow "$row"
    read -r plainCpu plainMiB < <("$METER" cpu --ready "first frame shown" --settle "$SETTLE" \
        --seconds "$SECONDS_OF_SITTING" -- "$PLAIN" --renderer "$plainRenderer" --size $SIZE --picture "$PICTURE" |
        sed -n 's/cpu_percent=\([0-9.]*\) rss_mib=\([0-9.]*\)/\1 \2/p')
    for scene in ${SCENES:-menu spa makeup dressup}; do
        # The replay, then one "state" whose first line says the replay is over.
        { cat "$ROOT/bench/replays/$scene.txt"; echo state; } >"$WORK/$scene.txt"
        rm -rf "$WORK/data"
        read -r gameCpu gameMiB < <("$METER" cpu --ready "whichLevel" --settle "$SETTLE" \
            --seconds "$SECONDS_OF_SITTING" -- stdbuf -oL "$GAME" "${flag[@]}" --size $SIZE --ads sim \
            --assets "$BUILD/assets" --data-dir "$WORK/data" --replay "$WORK/$scene.txt" |
            sed -n 's/cpu_percent=\([0-9.]*\) rss_mib=\([0-9.]*\)/\1 \2/p')
        case "$scene" in menu) goal="<=10%, 2x" ;; spa | makeup) goal="<=15%, 2x" ;; *) goal="2x" ;; esac
        ratio="$(awk -v g="$gameCpu" -v p="$plainCpu" 'BEGIN { if (p > 0) printf "%.1f", g / p; else print "-" }')"
        printf '| %-24s | %-8s | %-14s | %-14s | %-5s | %-9s |\n' "$row ($plainRenderer)" "$scene" \
            "$gameCpu ($gameMiB)" "$plainCpu ($plainMiB)" "$ratio" "$goal"
    done
done
