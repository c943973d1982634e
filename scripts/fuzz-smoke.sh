#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while (FUZZ_SECONDS, 30 by
# default) on its corpus in fuzz/corpus/<target>/, as many at once as there are cores. A crash,
# leak, sanitizer report or time-out in any of them fails the run; the input that caused it is
# kept in build-fuzz/findings/<target>/. New inputs go to build-fuzz/grown/, not the corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-fuzz
export FUZZ_SECONDS=${FUZZ_SECONDS:-30}
export FINDINGS=$build/findings GROWN=$build/grown CORPUS=$top/fuzz/corpus
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_FUZZ=ON \
  -DVL_BUILD_TESTS=OFF -DVL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers --parallel "$(nproc)"
rm -rf "$FINDINGS" "$GROWN"
mkdir -p "$FINDINGS" "$GROWN"

run_one() {
  local fuzzer=$1 name
  name=$(basename "$fuzzer")
  mkdir -p "$FINDINGS/$name" "$GROWN/$name" "$CORPUS/$name"
  if "$fuzzer" -max_total_time="$FUZZ_SECONDS" -timeout=60 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$FINDINGS/$name/" "$GROWN/$name" "$CORPUS/$name" >"$FINDINGS/$name.log" 2>&1; then
    echo "fuzz $name: clean ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$FINDINGS/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FINDING, see $FINDINGS/$name.log"
    tail -n 40 "$FINDINGS/$name.log"
    return 1
  fi
}
export -f run_one

find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -executable | sort |
  xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {}
