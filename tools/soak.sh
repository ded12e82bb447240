#!/usr/bin/env bash
# Hours of headless play in one game process: tools/soak.sh HOURS [--program FILE] [--out DIR]
# Cycles every campaign level's bots (found from assets/build.json and tests/scenarios/levels/),
# the editor's play scripts, the level shelf, every scene and a replay; samples the game's
# resident memory and open files at least once a minute, and fails when either grows by more than
# 10 % after the first cycle or when the game logs an error the scripts did not cause on purpose.
# Not part of CI; the figure of a 2-hour run is in docs/performance.md. See tools/soak.py.
set -euo pipefail
exec python3 "$(dirname "$0")/soak.py" "$@"
