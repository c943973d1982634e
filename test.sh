#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
exec "$top/scripts/run-tests.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DVL_SANITIZE=ON -- "$@"
