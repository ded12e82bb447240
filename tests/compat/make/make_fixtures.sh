#!/usr/bin/env bash
# Makes the compatibility fixtures of tests/compat/ with a build of version 1.0.0 (d9cf4bb).
#
#   git worktree add --detach /tmp/v100 d9cf4bb
#   cmake -S /tmp/v100 -B /tmp/v100/build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDHOLD_BENCH=OFF
#   cmake --build /tmp/v100/build --target gridhold
#   tests/compat/make/make_fixtures.sh /tmp/v100
#   git worktree remove /tmp/v100
#
# Every fixture comes from play in the 1.0.0 game itself (headless, its own scenario runner and
# recorder); nothing here is written by hand. See tests/compat/README.md.
set -euo pipefail

old=${1:?usage: make_fixtures.sh 1.0.0-SOURCE-TREE (built into its build/)}
game="$old/build/gridhold"
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$here")
[[ "$("$game" --version)" == "gridhold 1.0.0" ]] || { echo "make_fixtures.sh: $game is not version 1.0.0" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() { "$game" --headless --quiet "$@" >"$work/answers.txt" || { grep -v '^ok' "$work/answers.txt" >&2; exit 1; }; }

# ---- preference files --------------------------------------------------------------------------
mkdir -p "$out/prefs"
# A first start in English and in Russian: the menu shown, nothing played.
play --lang en --prefs "$out/prefs/fresh-en.json" --scene MainMenu --frames 5
play --lang ru --prefs "$out/prefs/fresh-ru.json" --scene MainMenu --frames 5

# Mid-campaign: levels 1 and 2 won by their bots from the level buttons, the AI damage upgrade
# and a response unit bought, three scene changes out of a battle (the advert counter), the
# language switched to Russian.
{
    cat "$here/campaign_start.txt"
    sed '/^scene /d' "$old/tests/scenarios/levels/level1_win.txt"
    cat "$here/campaign_middle.txt"
    sed '/^scene /d' "$old/tests/scenarios/levels/level2_win.txt"
    cat "$here/campaign_end.txt"
} >"$work/campaign.txt"
rm -f "$out/prefs/campaign.json"
play --lang en --prefs "$out/prefs/campaign.json" --script "$work/campaign.txt"

# ---- saved editor levels and their share codes -------------------------------------------------
# The levels go into levels/ beside the preference file, as the shelf saves them; the run is
# recorded so that each code, pasted back after Copy, is in the recording as the clipboard read.
rm -rf "$out/editor"
mkdir -p "$out/editor"
python3 "$here/editor_levels.py" >"$work/editor.txt"
play --lang en --prefs "$out/editor/prefs.json" --script "$work/editor.txt" --record "$work/editor-replay.json"
python3 - "$work/editor-replay.json" "$out/codes.txt" <<'EOF'
import json, sys
replay = json.load(open(sys.argv[1], encoding="utf-8"))
codes = [e[2] for e in replay["events"] if e[1] == "clipboard"]
with open(sys.argv[2], "w", encoding="utf-8") as f:
    f.write("# Share codes copied in the 1.0.0 editor, one a line, in the order of tests/compat/make/editor_levels.py.\n")
    f.write("".join(code + "\n" for code in codes))
EOF

# ---- a replay ------------------------------------------------------------------------------------
# From the mid-campaign profile with the saved levels beside it: the menu, level 1 from its
# button, a tower bought, ten seconds of battle, back to the menu through the pause panel.
mkdir -p "$out/replay" "$work/replay"
cp "$out/prefs/campaign.json" "$work/replay/prefs.json"
cp -r "$out/editor/levels" "$work/replay/levels"
play --lang en --prefs "$work/replay/prefs.json" --scene MainMenu --script "$here/replay_level1.txt" --record "$out/replay/level1.json"
echo "fixtures written to $out"
