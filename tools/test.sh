#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. `tools/test.sh asan` does the same
# under AddressSanitizer and UndefinedBehaviorSanitizer. The window tests run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
# -noreset: the server would otherwise reset whenever its last client leaves, and a window test
# connecting in that moment finds no display.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --preset "$preset" -j"$(nproc)"
