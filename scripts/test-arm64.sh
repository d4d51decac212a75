#!/usr/bin/env bash
# Build Velorane for 64-bit ARM Linux (Debian's arm64, which Raspberry Pi OS
# 64-bit and the Linux of ARM laptops and Chromebooks are) on this amd64
# Debian machine, package it, and run its test suite under emulation:
#   packages   the cross compilers, qemu-user and the arm64 libraries of
#              Debian's multiarch (the architecture is added to dpkg's once),
#              through scripts/setup.sh
#   build      the whole project cross-built into build-arm64/ (preset arm64,
#              cmake/aarch64-linux-gnu.cmake); the program is checked to be an
#              aarch64 one
#   packages   the Debian packages velorane and velorane-dev for arm64,
#              written into build-arm64/ and checked by lintian
#   suite      CTest in build-arm64/ (test preset arm64): every test program
#              and the program under test run under qemu-user, the tests
#              that open windows each on one of two virtual displays of the
#              suite's own; the tests that cannot run under emulation (label
#              no-emulation, each with its reason where it is declared) are
#              left out, and Build.EveryCompilationKeepsFpContractOff checks
#              that every cross compilation keeps -ffp-contract=off
#   native     the end-to-end tests of the program's start, values window and
#              ways to quit, built for amd64 (preset arm64-tests, in
#              build-arm64/native), run against the arm64 program under
#              qemu-user: its values are checked against the figures of the
#              build machine
# With armhf as the first argument, the same for 32-bit ARM (Debian's armhf,
# Raspberry Pi OS for older boards; ARMv7 and later) into build-armhf/
# (presets armhf and armhf-tests, cmake/arm-linux-gnueabihf.cmake). Further
# arguments go to the suite's CTest (e.g. -R ValuesWindow).
#
#   bash scripts/test-arm64.sh [-h] [armhf] [CTEST OPTIONS...]
#
# Run by CI for arm64 (armhf, by hand, would take as long again, some 18
# minutes).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
answer_help "$0" "$@"

arch=arm64 machine="ARM aarch64"
if [ "${1:-}" = armhf ]; then
  arch=armhf machine="ARM, EABI5"
  shift
fi
cross_build="$root/build-$arch"

echo "=== packages ==="
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  # setup.sh updates apt's lists, since the packages below are then missing.
  $sudo dpkg --add-architecture "$arch"
fi
bash "$root/scripts/setup.sh"
bash "$root/scripts/setup.sh" "crossbuild-essential-$arch" qemu-user \
  "freeglut3-dev:$arch" "libglu1-mesa-dev:$arch" "libgl1-mesa-dri:$arch" "libx11-dev:$arch" \
  "libxres-dev:$arch" "libpng-dev:$arch" "zlib1g-dev:$arch" "libgtest-dev:$arch"

echo "=== build ($arch, $cross_build) ==="
build_tree "$arch" ""
program="$cross_build/app/velorane"
description=$(file -b "$program")
echo "$program: $description"
case "$description" in
  "ELF "*"$machine"*) ;;
  *)
    echo "$program is not a program for $arch" >&2
    exit 1
    ;;
esac

echo "=== Debian packages ($arch) ==="
rm -f "$cross_build"/velorane*_"$arch".deb
(cd "$cross_build" && cpack -G DEB -B "$cross_build" >"$cross_build/cpack.log") ||
  { cat "$cross_build/cpack.log"; exit 1; }
debs=("$cross_build/velorane_"*"_$arch.deb" "$cross_build/velorane-dev_"*"_$arch.deb")
for deb in "${debs[@]}"; do
  [ -f "$deb" ] || { echo "CPack wrote no $(basename "$deb")" >&2; exit 1; }
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] ||
    { echo "$deb is not for $arch" >&2; exit 1; }
done
lintian --fail-on error,warning --display-info --pedantic "${debs[@]}"
ls -l "${debs[@]}"

echo "=== suite under qemu-user ($arch) ==="
logs="$(mktemp -d)"
# Two displays, two jobs: the in-process tests run two at a time, the
# end-to-end tests alone.
start_test_displays "$jobs" "$logs/displays.json"
trap 'rm -rf "$logs"; kill "${xvfb_pids[@]}" 2>/dev/null || true' EXIT
# The test preset leaves out the label no-emulation and gives the end-to-end
# tests a longer bound of a wait (VELORANE_WAIT_MS): the program under test
# starts and draws more slowly under qemu than on the machine itself
# (seconds, not a fraction of one), as for the Windows build under Wine. For
# armhf it also chooses Mesa's softpipe: llvmpipe's code for 32-bit ARM,
# which runs under qemu-arm too, draws the lit plate of the diagram nearly
# black there (5 of 255, not the grey of amd64 and arm64).
suite=0
run_tests "$arch" --resource-spec-file "$logs/displays.json" "$@" || suite=$?

# The arm64 program against the amd64 build's end-to-end tests, as the
# Windows build is tested: the values they expect are computed by the build
# machine's own C library and compiler, so the arm64 program's values window
# is checked pixel for pixel against the native figures, at the start and
# after the light keys, and Esc and the other ways to quit end it with 0
# (the test preset names the program and its emulator).
echo "=== the $arch program against the native end-to-end tests ==="
build_tree "$arch-tests" "" -- --target end_to_end_tests >"$logs/native-build.log" ||
  { cat "$logs/native-build.log"; exit 1; }
native_tests=0
run_tests "$arch-tests" --resource-spec-file "$logs/displays.json" || native_tests=$?
if [ "$suite" -ne 0 ] || [ "$native_tests" -ne 0 ]; then
  exit 1
fi
