#!/usr/bin/env bash
# Build Velorane and run its whole test suite through CTest twice, on virtual
# displays of its own (one per parallel job), from the presets of
# CMakePresets.json (their CI twins under CI, where warnings are errors):
#   1. the plain way (preset default): the default compiler (gcc), in build/,
#      with the API reference (build/docs/html), the formatting check and the
#      checks of the build;
#   2. the sanitizer way (preset sanitize): clang with AddressSanitizer and
#      UndefinedBehaviorSanitizer, the libFuzzer targets included, in
#      build-sanitize/, with the run-time settings of tests/sanitizers/env.sh.
# Arguments go to both CTest runs (e.g. -R Vector, -L fuzz, -LE display).
# Fails when either run fails; the output ends with CTest's summary, of the
# failing run if only one failed. With VELORANE_WINDOWS=1, the Windows build
# and its tests under Wine (scripts/test-windows.sh) follow, and count too.
#
#   bash scripts/test.sh [-h] [CTEST OPTIONS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
answer_help "$0" "$@"

bash "$root/scripts/setup.sh"
build_tree default ""
build_tree sanitize ""

logs="$(mktemp -d)"
start_test_displays "$jobs" "$logs/displays.json"
trap 'rm -rf "$logs"; kill "${xvfb_pids[@]}" 2>/dev/null || true' EXIT

# Run the test preset $1 with a title $2, keeping its output in
# $logs/$2.log as well; its status.
run_suite() {
  local preset=$1 title=$2
  shift 2
  echo "=== $title ==="
  local status=0
  run_tests "$preset" --resource-spec-file "$logs/displays.json" "$@" 2>&1 |
    tee "$logs/$title.log" || status=$?
  return "$status"
}

plain=0
run_suite default plain "$@" || plain=$?
sanitize=0
(
  source "$root/tests/sanitizers/env.sh"
  run_suite sanitize sanitize "$@"
) || sanitize=$?

# The last lines shown are CTest's summary: repeat the plain run's when only
# it failed, since the sanitizer run's summary came last.
if [ "$plain" -ne 0 ] && [ "$sanitize" -eq 0 ]; then
  echo "=== plain (summary repeated: this run failed) ==="
  sed -n '/tests passed, /,$p' "$logs/plain.log"
fi
windows=0
if [ "${VELORANE_WINDOWS:-}" = 1 ]; then
  echo "=== windows ==="
  bash "$root/scripts/test-windows.sh" || windows=$?
fi
if [ "$plain" -ne 0 ] || [ "$sanitize" -ne 0 ] || [ "$windows" -ne 0 ]; then
  exit 1
fi
