#!/usr/bin/env bash
# Builds the game and plays it against the local game server with the sample pack.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_BUILD_TESTS=OFF -DVL_BUILD_BENCH=OFF
exec "$top/scripts/play-built.sh" "$top/build" "$@"
