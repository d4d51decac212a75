#!/usr/bin/env bash
# Fails unless the file $1 exists and is at most $2 bytes; prints its size.
#
#   check_size.sh FILE BYTES
set -euo pipefail
size=$(stat -c %s "$1")
if [ "$size" -gt "$2" ]; then
  echo "$1 is $size bytes, more than $2" >&2
  exit 1
fi
echo "$1: $size bytes (at most $2)"
