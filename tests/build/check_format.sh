#!/usr/bin/env bash
# Fails when clang-format (the repository's .clang-format) would change any C
# or C++ file of the source tree $1: those git tracks in a checkout, every
# one outside build trees in a source archive.
#
#   check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
else
  find . \( -path './build*' -o -path './dist*' -o -name node_modules \) -prune -o \
    \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
fi
echo "every C and C++ file is formatted"
