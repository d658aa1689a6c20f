#!/usr/bin/env bash
# What the windowed game costs besides drawing, thread by thread, against the plain window:
#
#   bench/window_floor.sh [BUILD_DIR]      (default build/)
#
# Each scene (SCENES, default "menu") is reached by its replay in bench/replays/ (with --ads sim),
# as bench/window_cpu.sh does, twice: drawn as ever, and with --draw-nothing (after the first
# frame the game plays on, the loop, its logic and its music, but draws and shows nothing). Each
# thread's time on a core comes from the kernel's own count (/proc/PID/task/*/schedstat, in
# nanoseconds) over SIT_SECONDS (default 20) after SETTLE seconds (default 2): the mixer's thread
# (SDL's SDLAudioP2, on SDL's dummy driver, which mixes in real time) and the main thread apart.
BENCH=window_floor
source "$(dirname "${BASH_SOURCE[0]}")/window_common.sh"
SIT="${SIT_SECONDS:-20}"
SETTLE="${SETTLE:-2}"

# Each thread's nanoseconds on a core so far, one "name ns" a line.
threadTimes() {
    local t
    for t in /proc/"$1"/task/*; do
        printf '%s %s\n' "$(tr ' ' _ <"$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")"
    done 2>/dev/null
}

# sit LABEL READY PROGRAM ARGS...: the row of one run.
sit() {
    local label="$1" ready="$2"
    shift 2
    rm -rf "$WORK/data"
    "$@" >"$WORK/log" 2>&1 &
    local pid=$! i
    for ((i = 0; i < 300; ++i)); do
        grep -q "$ready" "$WORK/log" && break
        sleep 0.1
    done
    sleep "$SETTLE"
    threadTimes $pid >"$WORK/before"
    sleep "$SIT"
    threadTimes $pid >"$WORK/after"
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v label="$label" -v s="$SIT" '
        NR == FNR { before[$1] += $2; next }
        { after[$1] += $2 }
        END {
            for (k in after) { d = (after[k] - before[k]) / 1e7 / s; total += d; if (d >= 0.005) parts = parts sprintf(" %s %.2f;", k, d) }
            printf "| %-22s | %5.2f | %s\n", label, total, parts
        }' "$WORK/before" "$WORK/after"
}

printf '%s\n' "window ${SIZE}, % of one core over ${SIT} s, by thread; $(uptime | sed 's/.*load/load/')"
printf '| %-22s | %-5s | %s\n' run total threads
sit "plain window" "first frame shown" "$PLAIN" --renderer software --size $SIZE --picture "$PICTURE"
for scene in ${SCENES:-menu}; do
    { cat "$ROOT/bench/replays/$scene.txt"; echo state; } >"$WORK/$scene.txt"
    for mode in drawn nothing; do
        extra=()
        [[ $mode == nothing ]] && extra=(--draw-nothing)
        sit "$scene, $mode" whichLevel stdbuf -oL "$GAME" "${extra[@]}" --size $SIZE --ads sim \
            --assets "$BUILD/assets" --data-dir "$WORK/data" --replay "$WORK/$scene.txt"
    done
done
