#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/, replays each seed corpus, then fuzzes
# each target for a while (FUZZ_SECONDS, default 20) from a copy of its corpus. Fails on any crash,
# sanitizer report, leak or time-out; a crashing input is left in build-fuzz/artifacts/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$DIR" -DPOMELUNE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$DIR" -j "$JOBS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$DIR/artifacts"
TARGETS=(plist settings png replay)
# Every seed corpus first, then all the targets fuzzed side by side for the same while.
for target in "${TARGETS[@]}"; do
  corpus="$ROOT/fuzz/corpus/$target"
  echo "fuzz: $target: replaying $(ls "$corpus" | wc -l) seeds"
  "$DIR/fuzz/${target}_fuzzer" -runs=0 "$corpus"
done
echo "fuzz: ${TARGETS[*]}: fuzzing for ${SECONDS_EACH} s each, side by side"
pids=()
for target in "${TARGETS[@]}"; do
  work="$DIR/corpus-$target"
  rm -rf "$work" && mkdir -p "$work" && cp "$ROOT/fuzz/corpus/$target"/* "$work"/
  "$DIR/fuzz/${target}_fuzzer" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$DIR/artifacts/${target}-" "$work" >"$DIR/fuzz-$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!TARGETS[@]}"; do
  target="${TARGETS[$i]}"
  log="$DIR/fuzz-$target.log"
  status=0
  wait "${pids[$i]}" || status=$?
  echo "fuzz: $target:"
  grep -E "^stat::number_of_executed_units|runtime error|ERROR|SUMMARY|Test unit written" "$log" || true
  if [ "$status" -ne 0 ] || grep -q "runtime error" "$log"; then
    echo "fuzz: $target FAILED (log: $log)" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no crashes"
