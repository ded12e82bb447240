#!/usr/bin/env python3
"""Writes the scenario script that lays out, saves and copies the compatibility levels in the
level editor of a 1.0.0 build, by taps and clicks as a player makes them.

    python3 tests/compat/make/editor_levels.py > editor_levels.txt

Run by make_fixtures.sh; see tests/compat/README.md. Between them the levels hold every piece
in every rotation, all three routes with several waypoints each, a spawn point on each route,
one to three groups a wave, every enemy of the catalogue, counts and rates away from their
defaults, 1 and 20 waves, the lowest and highest energy, 0 and 25 lives, a wave left without
an enemy, a board never handed over to the wave panel, and names in Russian and with
characters a file name cannot hold.
"""

PALETTE = {
    "towerPlace": "TowerPlace",
    "across": "RoadAcross",
    "down": "RoadDown",
    "bend": "RoadBend",
    "t": "RoadT",
    "x": "RoadX",
}
PLACED = {  # the object a piece places on its cell
    "towerPlace": "TowerPlace",
    "across": "FirstRoadLine",
    "down": "SecondRoadLine",
    "bend": "RotatedRoad",
    "t": "TRoad",
    "x": "XRoad",
}

out = []


def say(line=""):
    out.append(line)


def cell(c, r):
    return f"Board/Cell_{c}_{r}"


def lay(pieces):
    """pieces: (kind, col, row, quarter turns). Placed kind by kind, then turned."""
    for kind in PALETTE:
        cells = [(c, r) for k, c, r, _ in pieces if k == kind]
        if not cells:
            continue
        say(f"click LevelEditorUI/Side/Palette/{PALETTE[kind]}")
        for c, r in cells:
            say(f"tap {cell(c, r)}")
    say("click LevelEditorUI/Side/Palette/Nothing")
    for kind, c, r, turns in pieces:
        if turns:
            say(f"tap {cell(c, r)}")
            for _ in range(turns):
                say("click Canvas/RotatePanel/Rotate")
            say("click Canvas/RotatePanel/Cancel")
    say(f"expect count Board == {22 * 13}")


def flags(routes, spawns):
    """routes: {route: [(col, row), ...]} in walking order; spawns: [(route, col, row)] in order."""
    for route, points in routes.items():
        say(f"click LevelEditorUI/Side/Palette/WayPoint{route}")
        for c, r in points:
            say(f"tap {cell(c, r)}")
    for route, c, r in spawns:
        say(f"click LevelEditorUI/Side/Palette/SpawnPoint{route}")
        say(f"tap {cell(c, r)}")
    say(f"expect count SpawnPointParent == {len(spawns)}")


def settings(energy, waves, lives):
    """From the editor's 100 energy, 5 waves and 10 lives, by the plus and minus buttons."""
    for name, start, value, step in (("Energy", 100, energy, 100), ("Waves", 5, waves, 1), ("Lives", 10, lives, 1)):
        clicks = (value - start) // step
        for _ in range(abs(clicks)):
            say(f"click LevelEditorUI/Side/Settings/{name}{'Plus' if clicks > 0 else 'Minus'}")
    say(f'expect text LevelEditorUI/Side/Settings/EnergyText == "Energy count:\\n{energy}"')
    say(f'expect text LevelEditorUI/Side/Settings/WavesText == "Wave count:\\n{waves}"')
    say(f'expect text LevelEditorUI/Side/Settings/LivesText == "HP count:\\n{lives}"')


def wave(groups, store):
    """groups: (drop-down entry, count, rate) per group, entry 0 = no enemy; the rate starts at
    0.5 and moves in steps of 0.5. `store`: Next keeps the wave and opens the next one."""
    for i, (entry, count, rate) in enumerate(groups, start=1):
        g = f"LevelEditorUI/WavePanel/Group{i}"
        say(f"dropdown {g}/EnemyChoice {entry}")
        for _ in range(count):
            say(f"click {g}/CountPlus")
        for _ in range(round((rate - 0.5) / 0.5)):
            say(f"click {g}/RatePlus")
    if store:
        say("click LevelEditorUI/WavePanel/Group1/Waves/Next")


def save_and_copy(name):
    """Saves under `name` from the shelf, copies its code and pastes it back (so that a
    recording of the run holds the code as the clipboard read), then starts a new board."""
    say("click LevelEditorUI/Side/Levels")
    say(f'call LevelEditorUI/LevelsPanel/Window/NameField:TextInput.Insert "{name}"')
    say("click LevelEditorUI/LevelsPanel/Window/Save")
    say("click LevelEditorUI/LevelsPanel/Window/Copy")
    say("click LevelEditorUI/LevelsPanel/Window/Paste")
    say("frames 2")
    say("call @PlayerLevelsScr.New")
    say("frames 2")
    say("expect count SpawnPointParent == 0")


say("# Written by tests/compat/make/editor_levels.py for a 1.0.0 build; see tests/compat/README.md.")
say('prefs set Language "English"')
say("scene MainMenu")
say("click Canvas/Actions/EditorButton")
say("frames 1")

# ---- 1: every piece in every rotation, three routes, three groups a wave --------------------
say()
say("# Crossroads: every piece in its four rotations; routes 1 and 2 across, route 3 down")
pieces = []
for c in range(22):
    if c != 10:
        pieces.append(("across", c, 2, 0))
        pieces.append(("across", c, 10, 0) if c != 15 else ("t", c, 10, 0))
for r in range(13):
    if r not in (2, 10):
        pieces.append(("down", 10, r, 0))
pieces += [("x", 10, 2, 0), ("x", 10, 10, 1)]
pieces += [("x", 12, 6, 2), ("x", 13, 6, 3)]
pieces += [("t", 6, 6, 1), ("t", 7, 6, 2), ("t", 8, 6, 3)]
pieces += [("bend", 2, 5, 0), ("bend", 3, 5, 1), ("bend", 4, 5, 2), ("bend", 5, 5, 3)]
pieces += [("across", 16, 5, 1), ("across", 17, 5, 2), ("across", 18, 5, 3)]
pieces += [("down", 16, 7, 1), ("down", 17, 7, 2), ("down", 18, 7, 3)]
pieces += [("towerPlace", 4, 3, 0), ("towerPlace", 8, 3, 1), ("towerPlace", 12, 3, 2), ("towerPlace", 14, 9, 3)]
pieces += [("towerPlace", c, 11, 0) for c in (3, 6, 13, 18)] + [("towerPlace", 11, r, 0) for r in (5, 7)]
lay(pieces)
flags({1: [(5, 2), (10, 2), (21, 2)], 2: [(15, 10), (21, 10)], 3: [(10, 6), (10, 12)]},
      [(1, 0, 2), (2, 0, 10), (3, 10, 0)])
settings(2000, 3, 25)
say("click LevelEditorUI/Side/Settings/Next")
say("frames 2")
wave([(1, 5, 1.5), (2, 3, 0.5), (3, 2, 2.0)], store=True)
wave([(4, 4, 1.0), (5, 6, 3.0), (6, 1, 0.5)], store=True)
# the last wave as it stands on the panel when the level is saved
wave([(7, 8, 1.0), (8, 2, 2.5), (9, 3, 1.5)], store=False)
save_and_copy("Crossroads")

# ---- 2: twenty waves on one winding route ----------------------------------------------------
say()
say("# Long march: twenty waves of every enemy, one winding route, 100 energy, 1 life")
snake = [("across", c, 1, 0) for c in range(0, 20)] + [("bend", 20, 1, 0)]
snake += [("down", 20, r, 0) for r in range(2, 6)] + [("bend", 20, 6, 1)]
snake += [("across", c, 6, 0) for c in range(3, 20)] + [("bend", 2, 6, 3)]
snake += [("down", 2, r, 0) for r in range(7, 11)] + [("bend", 2, 11, 2)]
snake += [("across", c, 11, 0) for c in range(3, 22)]
snake += [("towerPlace", c, 3, 0) for c in (4, 9, 14)] + [("towerPlace", c, 9, 0) for c in (5, 11, 17)]
lay(snake)
flags({1: [(20, 1), (20, 6), (2, 6), (2, 11), (21, 11)]}, [(1, 0, 1)])
settings(100, 20, 1)
say("click LevelEditorUI/Side/Settings/Next")
say("frames 2")
for w in range(20):
    wave([(1 + w % 11, 1 + w, 0.5 + 0.5 * (w % 5))], store=w < 19)
save_and_copy("Long march")

# ---- 3: a board never handed over, with a Russian name that a file name cannot hold ----------
say()
say("# A draft: two routes laid, waypoints on one, no spawn point; the settings never handed over")
draft = [("across", c, 4, 0) for c in range(0, 8)] + [("t", 8, 4, 2)]
draft += [("down", 8, r, 0) for r in range(5, 9)] + [("x", 8, 9, 0)]
draft += [("across", c, 9, 0) for c in range(9, 14)] + [("towerPlace", 6, 6, 0)]
lay(draft)
flags({2: [(8, 4), (8, 9), (13, 9)]}, [])
settings(700, 1, 0)
save_and_copy("Черновик: мост/река")

# ---- 4: a wave whose group has no enemy chosen ----------------------------------------------
say()
say("# Pause: two spawn points, the first wave with no enemy on its second group")
two = [("across", c, 7, 0) for c in range(0, 22)] + [("down", 14, r, 0) for r in range(0, 7)]
two[14] = ("t", 14, 7, 2)
two += [("towerPlace", 12, 5, 0), ("towerPlace", 16, 9, 0)]
lay(two)
flags({1: [(21, 7)], 2: [(14, 7), (21, 7)]}, [(1, 0, 7), (2, 14, 0)])
settings(300, 2, 10)
say("click LevelEditorUI/Side/Settings/Next")
say("frames 2")
wave([(10, 2, 1.0), (0, 0, 0.5)], store=True)
wave([(11, 1, 0.5), (2, 12, 0.5)], store=False)
save_and_copy("Pause (1 of 2)")

print("\n".join(out))
