#!/usr/bin/env bash
# Fails unless every compilation of the compile_commands.json $1 (one
# "command" line per compilation, as CMake writes it) has -ffp-contract=off
# and none has -ffast-math; names those that break the rule.
#
#   check_compilations.sh compile_commands.json
set -euo pipefail
file=$1
[ -f "$file" ] || { echo "$file is missing (CMAKE_EXPORT_COMPILE_COMMANDS)" >&2; exit 1; }
commands=$(grep -c '^  "command": ' "$file" || true)
if [ "$commands" -eq 0 ]; then
  echo "$file lists no compilation" >&2
  exit 1
fi
fused=$(grep '^  "command": ' "$file" | grep -v -e ' -ffp-contract=off ' || true)
fast=$(grep '^  "command": ' "$file" | grep -e '-ffast-math' -e '-Ofast' || true)
if [ -n "$fused" ] || [ -n "$fast" ]; then
  echo "compilations without -ffp-contract=off (of $commands): $fused" >&2
  echo "compilations with fast-math: $fast" >&2
  exit 1
fi
echo "all $commands compilations with -ffp-contract=off, none with fast-math"
