# What the window benchmarks share, sourced by each (bench/start_up.sh, bench/window_cpu.sh) with
# its name in BENCH and the build folder as its first argument: the folders, a fresh Xvfb screen,
# the programs they time, SDL's drivers, a work folder removed at the end, and the renderer row.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
# Always on a fresh Xvfb screen, whatever display the caller has, so the figures compare.
if [[ "${POMELUNE_ON_XVFB:-}" != 1 ]]; then
    POMELUNE_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x1280x24" "$0" "$BUILD"
fi
RENDERERS="${RENDERERS:-default software}"
GAME="$BUILD/host/pomelune"
PLAIN="$BUILD/bench/plain_window"
METER="$BUILD/bench/process_meter"
for f in "$GAME" "$PLAIN" "$METER"; do
    [[ -x "$f" ]] || { echo "$BENCH: $f is not built" >&2; exit 1; }
done
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
SIZE=768x1024
PICTURE="$BUILD/assets/Default.png"

# The renderer the game draws through by its own choice, as the plain window names it.
chosen() {
    local line
    line="$(stdbuf -oL "$GAME" --size $SIZE --assets "$BUILD/assets" --data-dir "$WORK/data" --quit-after-first-frame |
        sed -n 's/.*drawing through \([a-z0-9]*\).*/\1/p' | head -n1)"
    case "$line" in
        software) echo software ;;
        *) echo sdl ;;  # SDL's accelerated renderer (gles2 has no plain form; SDL's is the nearest)
    esac
}

# One renderer row: sets flag (the game's arguments) and plainRenderer.
rendererRow() {
    case "$1" in
        default) flag=(); plainRenderer="$(chosen)" ;;
        software) flag=(--renderer software); plainRenderer=software ;;
        *) echo "$BENCH: no renderer row \"$1\"" >&2; exit 2 ;;
    esac
}
