#!/usr/bin/env bash
# Keeps every core busy for a while, to show that the tests and headless runs do not depend on
# the machine's load: load.sh SECONDS [PROCESSES] (one busy process per core by default).
set -euo pipefail
seconds=${1:?usage: load.sh SECONDS [PROCESSES]}
processes=${2:-$(nproc)}
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT INT TERM
for _ in $(seq "$processes"); do
  timeout "$seconds" sh -c 'while :; do :; done' &
  pids+=($!)
done
wait
