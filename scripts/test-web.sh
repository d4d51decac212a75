#!/usr/bin/env bash
# Build Velorane's page (scripts/build-web.sh) and test it in real browsers:
# installs what is missing (Debian's Chromium, Firefox ESR and WebKitGTK with
# its WebDriver, zbar-tools, the test's npm packages, the native build's
# packages), builds the preset web-tests into build-web/native (the native
# program, the reference), and runs its tests (test preset web-tests: label
# browser) on a virtual display of its own when there is no usable one: the
# page against the native program in each of the three engines
# (WebPage.chromium, WebPage.firefox, WebPage.webkit), and the toolkit's
# package for other projects, both ways (CTest builds the consumer project
# against each). Arguments go to CTest (-R WebPage.firefox: one engine).
#
#   bash scripts/test-web.sh [-h] [CTEST OPTIONS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
answer_help "$0" "$@"

bash "$root/scripts/build-web.sh"
bash "$root/scripts/setup.sh"
bash "$root/scripts/setup.sh" chromium firefox-esr webkit2gtk-driver
# zbarimg reads the share panel's QR code back.
bash "$root/scripts/setup.sh" zbar-tools
install_web_test_packages
build_tree web-tests ""

if ! display_usable; then
  start_virtual_display
fi
# WebKit's MiniBrowser is a window: on a display of its own, where it hides
# none of the native program's windows from their captures.
native_display="$DISPLAY"
start_virtual_display
export VELORANE_BROWSER_DISPLAY="$DISPLAY"
export DISPLAY="$native_display"
echo "test-web: the page in Chromium $(chromium --version 2>/dev/null | awk '{print $2}')," \
  "Firefox ESR $(firefox-esr --version 2>/dev/null | awk '{print $3}') and WebKitGTK" \
  "$(dpkg-query -W -f='${Version}' webkit2gtk-driver)"
run_tests web-tests "$@"
