#!/usr/bin/env bash
# Installs what is missing, builds and starts the game (extra arguments go to gridhold).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build build -j"$(nproc)"
exec build/gridhold "$@"
