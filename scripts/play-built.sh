#!/usr/bin/env bash
# Starts the local game server on a free loopback port and the game pointed at it.
set -euo pipefail
build=$1; shift
args=()
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || args+=(--headless --frames 600)

server_pid=""
if [ -x "$build/tools/devserver/vivlune-devserver" ]; then
  log=$(mktemp)
  # The server's development switches answer only requests with this key (header X-Control-Key).
  control_key=$(mktemp)
  od -An -N24 -tx1 /dev/urandom | tr -d ' \n' >"$control_key"
  "$build/tools/devserver/vivlune-devserver" --port 0 --pack "$build/pack" --control-key "$control_key" >"$log" 2>&1 &
  server_pid=$!
  trap 'kill $server_pid 2>/dev/null || true; rm -f "$log" "$control_key"' EXIT
  for _ in $(seq 100); do
    grep -q '^listening on ' "$log" && break
    sleep 0.05
  done
  address=$(sed -n 's/^listening on //p' "$log" | head -n 1)
  [ -n "$address" ] && args+=(--server "http://$address")
  echo "local game server at $address; its development switches take the key in $control_key" >&2
fi
"$build/host/vivlune" "${args[@]}" "$@"
