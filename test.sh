#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DVL_SANITIZE=ON
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$top/build-asan"
ctest --output-on-failure --parallel "$(nproc)" "$@"
