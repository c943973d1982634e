#!/usr/bin/env bash
# Builds one configuration with its tests and runs every test in it:
# run-tests.sh DIR [cmake options...] [-- ctest options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$dir" "${configure[@]}"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$top/$dir"
ctest --output-on-failure --parallel "$(nproc)" "$@"
