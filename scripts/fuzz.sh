#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/, replays each seed corpus, then fuzzes
# each target for a while (FUZZ_SECONDS, default 20) from a copy of its corpus. Fails on any crash,
# sanitizer report, leak or time-out; a crashing input is left in build-fuzz/artifacts/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
JOBS="$(nproc 2>/dev/null || echo 2)"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$DIR" -DPOMELUNE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$DIR" -j "$JOBS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$DIR/artifacts"
for target in plist settings png replay; do
  corpus="$ROOT/fuzz/corpus/$target"
  work="$DIR/corpus-$target"
  rm -rf "$work" && mkdir -p "$work" && cp "$corpus"/* "$work"/
  echo "fuzz: $target: replaying $(ls "$corpus" | wc -l) seeds"
  "$DIR/fuzz/${target}_fuzzer" -runs=0 "$corpus"
  echo "fuzz: $target: fuzzing for ${SECONDS_EACH} s"
  log="$DIR/fuzz-$target.log"
  status=0
  "$DIR/fuzz/${target}_fuzzer" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$DIR/artifacts/${target}-" "$work" >"$log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units|runtime error|ERROR|SUMMARY|Test unit written" "$log" || true
  if [ "$status" -ne 0 ] || grep -q "runtime error" "$log"; then
    echo "fuzz: $target FAILED (log: $log)" >&2
    exit 1
  fi
done
echo "fuzz: no crashes"
