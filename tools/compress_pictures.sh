#!/bin/sh
# Makes every PNG in DIR and DIR/web smaller, JOBS processes at a time (one thread each: JOBS is
# the whole share of the machine).
#   compress_pictures.sh DIR JOBS PNGQUANT ZOPFLIPNG PICTURE_EXTENT
# First pngquant turns a picture into a palette of at most 256 colours with alpha, only where its
# own measure of the difference stays within what the eye does not see on our flat pastel art (the
# floor of --quality; 70 for the game's pictures, checked against shots drawn with the pictures as
# drawn). A picture that would need more colours (a soft gradient) keeps its true colours, and so
# does one the palette would make larger, or a small one (a button) whose half-opaque box the
# palette moves by a pixel (PICTURE_EXTENT says: the shape the game lays out is that box). Then zopflipng recompresses the result without loss (a
# few per cent under optipng's best). Every reader of the pictures decodes to 8-bit RGBA, so a
# palette picture reads as any other.
set -eu
DIR="$1" JOBS="$2" PNGQUANT="$3" ZOPFLIPNG="$4" EXTENT="$5"
export PNGQUANT ZOPFLIPNG EXTENT OMP_NUM_THREADS=1
# compress FOLDER [PNGQUANT FLAGS...]: every picture of one folder.
compress() {
  folder="$1"
  shift
  find "$folder" -maxdepth 1 -name '*.png' -type f -print0 |
    xargs -0 -r -n 16 -P "$JOBS" sh -c '
      n="$1"; shift
      flags=""; while [ "$n" -gt 0 ]; do flags="$flags $1"; shift; n=$((n - 1)); done
      for f; do cp "$f" "$f.drawn"; done
      # 98: larger than as drawn, 99: under the quality floor; the picture stays as drawn.
      "$PNGQUANT" --speed 3 --skip-if-larger --strip --force --ext .png $flags -- "$@" || {
        r=$?; [ "$r" -eq 98 ] || [ "$r" -eq 99 ] || { echo "pngquant failed ($r) on $*" >&2; exit 1; }; }
      for f; do
        if "$EXTENT" "$f.drawn" "$f"; then rm "$f.drawn"; else mv "$f.drawn" "$f"; fi
      done
      for f; do
        "$ZOPFLIPNG" -y --iterations=3 --filters=0 "$f" "$f" >/dev/null || { echo "zopflipng failed on $f" >&2; exit 1; }
      done' sh "$#" "$@"
}
compress "$DIR" --quality=70-90
# The site's icons without dithering (a launcher that cuts its own shape out of the maskable icon
# wants the background's rows even, and a dithered gradient is not), so with all the colours they
# need for their glow to stay smooth.
[ ! -d "$DIR/web" ] || compress "$DIR/web" --quality=90-100 --nofs
