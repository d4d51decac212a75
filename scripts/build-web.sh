#!/usr/bin/env bash
# Build Velorane's page for the browser: installs what is missing (Emscripten
# and the JavaScript parser its optimiser needs, from Debian), builds the
# preset web into build-web/ (which fetches freeglut's source for GLUT's
# fonts, scripts/freeglut-source.sh, and installs the page's npm packages of web/package-lock.json with npm ci)
# and writes build-web/dist/velorane.html, one self-contained file (the
# WebAssembly inside) that opens from disk or from any static web host. Its
# checks follow (CTest, test preset web): the page within its size budget,
# every compilation with -ffp-contract=off.
#
#   bash scripts/build-web.sh [-h]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
answer_help "$0" "$@"

bash "$root/scripts/setup.sh" emscripten node-acorn cmake make dpkg-dev
build_tree web ""
run_tests web
