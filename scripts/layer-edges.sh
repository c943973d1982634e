#!/usr/bin/env bash
# Lists, per layer of game/, the layers its files include, marking those above it:
# layer-edges.sh [--upward]  (with --upward, each upward include instead, one a line).
# Exits with 1 when any include points up.
set -euo pipefail
cd "$(dirname "$0")/.."
# The layers, lowest first: each may include only itself and those before it. The engine's
# folders are the platform's.
grep -rHo --include='*.h' --include='*.cpp' '^#include "[^"]*"' game |
  awk -v upward="${1:-}" '
    BEGIN {
      n = split("platform core data net framework widgets scenes app", order, " ")
      for (i = 1; i <= n; i++) rank[order[i]] = i
      split("engine audio model anim backend", engine, " ")
      for (i in engine) platformDir[engine[i]] = 1
    }
    function layerOf(path,   top) {
      top = path; sub(/\/.*/, "", top)
      return (top in platformDir) ? "platform" : top
    }
    {
      split($0, part, ":#include ")
      file = part[1]; included = part[2]; gsub(/"/, "", included)
      from = layerOf(substr(file, 6)); to = layerOf(included)
      if (!(to in rank) || to == from) next
      seen[from, to] = 1
      if (rank[to] > rank[from]) {
        up = 1
        if (upward == "--upward") print file " -> " included
      }
    }
    END {
      if (upward != "--upward")
        for (i = 1; i <= n; i++) {
          line = order[i] ":"
          for (j = 1; j <= n; j++)
            if ((order[i], order[j]) in seen) line = line " " order[j] (j > i ? "(up)" : "")
          print line
        }
      exit up
    }'
