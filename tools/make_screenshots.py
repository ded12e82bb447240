#!/usr/bin/env python3
"""Screenshots of every screen of Gridhold in both languages, for docs/ and the README.

    python3 tools/make_screenshots.py              # all screens, English and Russian
    python3 tools/make_screenshots.py menu shop    # only these screens
    python3 tools/make_screenshots.py phone-battle # a screen on the reference phone

English pictures go to docs/NAME.png, Russian ones to docs/ru/NAME.png. Each screen is a
short scenario script played in a window at 1920 x 1080 under Xvfb (xvfb-run); the battles
mid-fight are the levels' winning bots cut off where many enemies are on the field, so they
take their game time (run several at once: --parallel). The phone-* screens are played as on
the reference phone (--phone, a 2532 x 1170 window at 460 pixels per inch).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.dirname(__file__))
import make_levels  # noqa: E402  (the bots' scripts and the moments to take them at)

LANGUAGES = {"English": "", "Russian": "ru"}

# name: the script's lines (a window plays them, then the last frame is written)
SCREENS = {
    "menu": ["scene MainMenu", "frames 3"],
    "menu-locked": ["scene MainMenu", "tap Canvas/Levels/Grid/Level4", "frames 3"],
    "lobby-shop": ["prefs set MonInLob 1500", "prefs set DamageOfSMG 1", "prefs set MTF_Nu-7 1",
                   "prefs set MTF-Unit \"MTF_Nu-7\"", "prefs set CountOfBarrelsForTurrets 9", "scene MainMenu",
                   "call Canvas/ShopPanel:MenuPanelScr.Open", "frames 3"],
    "settings": ["scene MainMenu", "call Canvas/SettingsPanel:MenuPanelScr.Open", "frames 3"],
    "levels-page-2": ["prefs set levels 10", "prefs set starsOfLevel7 3", "prefs set starsOfLevel8 2", "prefs set starsOfLevel9 2",
                      "scene MainMenu", "frames 3"],
    "level-page": ["prefs set levels 10", "scene MainMenu", "click Canvas/Levels/Grid2/Level10/PageButton", "frames 3"],
    "hire": ["prefs set levels 6", "scene MainMenu", "call @LevelManagerMainMenu.LoadLevel \"level6\"", "frames 3"],
    "battle-shop": ["scene level2", "tap cell 6 5", "frames 3"],
    "tower-panel": ["prefs set DamageOfSMG 1", "prefs set RangeOfSMG 1", "scene level2", "tap cell 6 5", "click @ShopItemScr#0",
                    "tap cell 6 5", "frames 3"],
    "next-wave-card": ["scene level3", "frames 2", "hover Canvas/NextWave/Panel/Group1/Icon", "frames 3"],
    "pause": ["scene level2", "wait 8", "key escape", "frames 3"],
    "victory": ["scene level2", "wait 2", "set @GameManagerScr.LivesCount 7", "set @GameManagerScr.WaveCount 7",
                "call @GameManagerScr.UpdateText", "frames 3"],
    # the keyboard in use: the focus frame on the shop's first item, the key labels on the
    # controls; the menu's focus on the newest level; a pad's button labels on the tower panel
    "keys-battle": ["scene level2", "key right", "key enter", "frames 3"],
    "keys-menu": ["prefs set levels 3", "scene MainMenu", "key right", "frames 3"],
    "pad-tower-panel": ["prefs set DamageOfSMG 1", "scene level2", "pad right", "pad a", "frames 1", "pad a", "frames 1", "pad a",
                        "frames 3"],
    "statistics": None,  # the level 2 bot's whole battle, then its statistics
    "defeat": ["scene level2", "wait 2", "set @GameManagerScr.LivesCount 1", "call @GameManagerScr.MinusLive", "frames 3"],
}
for n in make_levels.SHOT_AT:
    SCREENS[f"level{n}"] = None  # the level's winning bot, cut off mid-battle

# A road that bends twice with a waypoint only at its end: the route check's case.
BEND_CODE = ("GH1-eNqllj1vgzAQhv9KxNxWYL47du4QdUUMDnaoJcdGxgmKovz3ng1p0xZV0BuQ7uu5F5DPukuw1-ZAbfC8CVoj2LuW7FHyE5fBwyY4cdMLrSAZgafogbu6"
             "F66Yy-40NQwCl6DRsgeDEIgaPTg7iq_gcMVNe3ZuGIbgS3HiPuuc3VFIJlTrApVvAkY4tgArBqsTvPGae2F6-6YpexWKB77GUju-WwhKNzzC4QSHxzg8weEp"
             "Ds9weI7DCxxezuO-mjPX4AdM8nk8ucd73mjFVsmnSD5D8jmSL5B8uez3l9-GNpzHFw99hOQJko-RfILkUySfIfkcyRdIvsTxBHn-CPL8fR0fco9bPXCzlbRZ"
             "xiar2QyhmyF0i_nbchF7d1ekCOEcI_wPOJ6_YNfC_iVW0hlGOkNJlxjpcr10DYGBnjstlPVbZVW52SxrSFT-cRV9Rwe1_ay5QI-j5dPy-GsLnZqOeysUt1Dd"
             "TTast4fzVN7oo7K3waBjv6f0WvtPmoOiv6D6-gGo-22r")
BEND = ["scene LevelEditor", f"call @PlayerLevelsScr.LoadCode \"{BEND_CODE}\"", "frames 2"]
# The editor's own screens: the route check's marks and warning, Trace route's waypoints, the
# questions before the board is cleared or replaced, an editor battle's victory (no lobby money).
EDITOR_SCREENS = {
    "editor-route-check": BEND + ["click LevelEditorUI/Side/Settings/Next", "frames 20"],
    "editor-trace-route": BEND + ["click LevelEditorUI/Side/Settings/Next", "frames 20",
                                  "click LevelEditorUI/WavePanel/OffRoad/Trace", "frames 3"],
    "editor-clear": BEND + ["key escape", "frames 1", "click Canvas/PauseMenu/Window/Restart", "frames 3"],
    "editor-new": BEND + ["click LevelEditorUI/Side/Levels", "frames 1", "click LevelEditorUI/LevelsPanel/Window/New", "frames 3"],
    "editor-victory": BEND + ["click LevelEditorUI/Side/Levels", "frames 1", "click LevelEditorUI/LevelsPanel/Window/Play", "wait 2",
                              "set @GameManagerScr.WaveCount 3", "call @GameManagerScr.UpdateText", "frames 3"],
}
SCREENS.update(EDITOR_SCREENS)

# The phone's layout: the same screens on the reference phone.
EDITOR_CODE = ("GH1-eNqtlsFrgzAUxv-V4nkbxlbT9b7bDmVX8ZDW1AXSRGKqiPR_30u0ZWywDb4dhPdevt-Lkg9fpuRk3Vn4ZLdKGqfqd6vrRy17qZOHVdJL1yl"
               "raJFRZsRZBt2L6MaVs6IOkoMVrqbqlByt7ijIMqo6O4SYra-USCNdM4Y0TVPKteplXA3J4aJ0rUwTCmVsEnrMLSjKKWqVPMaNvR2k22tBWRR44ee3S2mbG5sD"
               "7BZgGUPgDQJzAE7vbPGZPSnX-Tc641dlftwbwzMMX2P4BsNzDC8wnGP4FsOfQdugtgN9x0DjMdB5DLQeA73HQPMx0H0MtB8D_ZeB_sv-7b_HgQHHgQHHkQHHkQHH"
               "kQH3V7iiwiDG1irj49WiLMOZFRUtlPEJiq4Vg9nfNRP1uHi5jLVv83FpOl9eSNyQul1iuuOcx0V-tBfjb-NFzP2e8msVv-g3qPgKVdcPnCnZ4A")
PHONE_SCREENS = {
    "phone-menu": SCREENS["menu"],
    "phone-lobby-shop": SCREENS["lobby-shop"],
    "phone-settings": SCREENS["settings"],
    "phone-battle": ["prefs set CountOfBarrelsForTurrets 3", "prefs set MTF-Unit \"MTF_Nu-7\"", "prefs set MTF_Nu-7 1",
                     "scene level3", "tap cell 10 8", "click @ShopItemScr#3", "frames 3"],
    "phone-battle-shop": SCREENS["battle-shop"],
    "phone-tower-panel": SCREENS["tower-panel"],
    "phone-victory": SCREENS["victory"],
    "phone-tutorial": ["scene level1", "wait 4", "frames 1"],
    "phone-keys-battle": SCREENS["keys-battle"],
    "phone-editor": ["scene LevelEditor", f"call @PlayerLevelsScr.LoadCode \"{EDITOR_CODE}\"", "frames 2",
                     "click LevelEditorUI/Side/Palette/RoadBend", "frames 3"],
    "phone-editor-waves": ["scene LevelEditor", f"call @PlayerLevelsScr.LoadCode \"{EDITOR_CODE}\"", "frames 2",
                           "click LevelEditorUI/Side/Settings/Next", "frames 3"],
    **{"phone-" + name: lines for name, lines in EDITOR_SCREENS.items()},
}
SCREENS.update(PHONE_SCREENS)


def script_for(name):
    if SCREENS[name] is not None:
        return "\n".join(SCREENS[name]) + "\n"
    if name == "statistics":
        lines = make_levels.shot_script(2, 1e9).splitlines()
        at = next((i + 1 for i, line in enumerate(lines) if line.startswith("scene ")), 0)
        return "\n".join(lines[:at] + ["speed 3"] + lines[at:] + ["speed 1", "click Canvas/WinMenu/Window/Statistics", "frames 3"]) + "\n"
    # Three simulation frames a drawn frame: the same battle (scripts count simulation frames),
    # drawn a third as often; the picture is taken back at 1x.
    lines = make_levels.shot_script(int(name[len("level"):]), make_levels.SHOT_AT[int(name[len("level"):])]).splitlines()
    at = next((i + 1 for i, line in enumerate(lines) if line.startswith("scene ")), 0)
    return "\n".join(lines[:at] + ["speed 3"] + lines[at:] + ["speed 1", "frames 1"]) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("screens", nargs="*", help="screens to take (default: all)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "gridhold"))
    ap.add_argument("--parallel", type=int, default=4)
    args = ap.parse_args()
    names = args.screens or list(SCREENS)
    for n in names:
        if n not in SCREENS:
            ap.error(f"no screen {n!r}; screens: {', '.join(SCREENS)}")
    tmp = tempfile.mkdtemp(prefix="gridhold-screens-")
    jobs = []
    for lang, folder in LANGUAGES.items():
        out_dir = os.path.join(ROOT, "docs", folder)
        os.makedirs(out_dir, exist_ok=True)
        for n in names:
            # a folder of its own: the editor keeps its draft beside the preference file
            stem = os.path.join(tmp, f"{n}-{lang}", "run")
            os.makedirs(os.path.dirname(stem))
            with open(stem + ".txt", "w", encoding="utf-8") as f:
                f.write(f"prefs set Language \"{lang}\"\n" + script_for(n))
            size = ["--phone", "--size", "2532x1170"] if n in PHONE_SCREENS else ["--size", "1920x1080"]
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 2560x1200x24", args.binary, "--quiet", *size,
                   "--prefs", stem + ".json", "--script", stem + ".txt", "--screenshot", os.path.join(out_dir, n + ".png")]
            jobs.append((cmd, f"{n} ({lang})"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    running, failed = [], 0
    while jobs or running:
        while jobs and len(running) < args.parallel:
            cmd, what = jobs.pop(0)
            running.append((subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env), what))
        proc, what = running.pop(0)
        ok = proc.wait() == 0
        failed += not ok
        print(f"{what}: " + ("written" if ok else f"failed ({proc.returncode})"))
    shutil.rmtree(tmp, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
