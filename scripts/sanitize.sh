#!/usr/bin/env bash
# Builds the whole game with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/,
# runs every test there with leak checking, then a short monkey; then builds the engine's
# main-thread queue, picture worker and writer thread checks with ThreadSanitizer (clang) into
# build-tsan/ and runs them. Any report fails the run.
#   scripts/sanitize.sh [asan|tsan]: only one of the two (default: both, one after the other).
#   ASAN_BUILD_DIR, TSAN_BUILD_DIR: other build folders; MONKEY_EVENTS: length of the monkey run;
#   ASSETS_FROM: a finished asset folder to test with instead of generating one in build-asan/;
#   ASSETS_READY: a file that appears once that folder is complete (waited for before testing).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ASAN_DIR="${ASAN_BUILD_DIR:-$ROOT/build-asan}"
TSAN_DIR="${TSAN_BUILD_DIR:-$ROOT/build-tsan}"
PART="${1:-both}"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"

if [ "$PART" = both ] || [ "$PART" = asan ]; then
  # Without ASSETS_FROM the build runs the picture and sound generators, built with the sanitizers
  # too.
  extra="-DPOMELUNE_SANITIZE=ON"
  [ -n "${ASSETS_FROM:-}" ] && extra="$extra -DPOMELUNE_ASSETS_FROM=$ASSETS_FROM"
  BUILD_DIR="$ASAN_DIR" CMAKE_EXTRA_ARGS="$extra" source "$ROOT/scripts/setup.sh"
  # A finished asset folder from another build may still be on its way (scripts/test builds both
  # at once): wait for its stamp.
  if [ -n "${ASSETS_READY:-}" ]; then
    for _ in $(seq 1 900); do [ -e "$ASSETS_READY" ] && break; sleep 1; done
    [ -e "$ASSETS_READY" ] || { echo "sanitize: the assets in $ASSETS_FROM were never finished" >&2; exit 1; }
  fi

  # The Java check is left out: a JVM cannot load a library built with the address sanitizer
  # unless the sanitizer's runtime is preloaded into the JVM itself. The plain build runs it.
  ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$JOBS" --timeout 1800 -E '^host_jni$'

  "$ASAN_DIR/tests/pomelune_monkey" --seed "${MONKEY_SEED:-424242}" --events "${MONKEY_EVENTS:-20000}" --quiet
fi

if [ "$PART" = both ] || [ "$PART" = tsan ]; then
  JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
  CC=clang CXX=clang++ cmake -S "$ROOT/tests/tsan" -B "$TSAN_DIR" >/dev/null
  cmake --build "$TSAN_DIR" -j "$JOBS"
  for check in main_queue_tsan prefetch_tsan saves_tsan; do
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" "$TSAN_DIR/$check"
  done
fi
echo "sanitize ($PART): no reports"
