#!/usr/bin/env bash
# Writes again the records of how each level's bots play (tests/levels/golden/), after levels,
# bots or rules changed on purpose. Review the difference before committing it: a change that
# only meant to make the game faster must leave every record as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -d "$build" ]; then cmake --preset default >/dev/null; fi
cmake --build "$build" --target gridhold test_levels
GRIDHOLD_WRITE_GOLDEN=1 "$build/tests/test_levels" --gtest_filter='Levels/GoldenBattle.*' --gtest_brief=1
git status --short tests/levels/golden
