#!/usr/bin/env python3
"""Writes the six battle levels of Gridhold from the compact descriptions below.

    python3 tools/make_levels.py            # (re)writes assets/scenes/level1..6.json and
                                            # assets/Resources/Level2Ground..Level6Ground.txt
    python3 tools/make_levels.py --check    # only reports what would change (exit 1 if any)
    python3 tools/make_levels.py --show N   # prints level N's grid as text

A level is described by its roads and its waves; everything else is derived so that the
six scenes stay consistent:

  * a route is a polyline of cells (col, row): the first cell is the spawn, at the field's
    edge; every further point is a turn, and the last point lies one cell past the field's
    edge: that is the exit, where the enemy leaves. Routes may share road.
  * the road pieces are chosen from how each road cell joins its neighbours (straight,
    corner, T, cross). A level file can name five road sprites (digits 1 to 5), so when a
    level needs more, the straight pieces and the most used corners keep their looks and
    the rest become the plain road surface, which fits beside any piece.
  * build cells are digit 0 ("Tiles/Build"); the cut-off top row and left column and a few
    scattered cells use digit 6 ("Tiles/Decor"), a second buildable look.
  * waves are lists of groups (route, enemy index, count, seconds between enemies, seconds
    from the wave start); each group walks its route's enemy template from its route's spawn.

Level 1's ground file belongs to the battle manager's owner; its road is read from the
file (digits 1 to 5 are road) and traced from the field's edge, so its scene follows the
file as it is.

Grid: 22 columns x 13 rows of 0.8-unit cells, the centre of cell (col, row) at
(-9.6 + 0.8 col, 5.4 - 0.8 row), with the camera at (0, 0, -10) and orthographic size 5.4.
The output is deterministic: running the script twice gives identical files.
"""

import argparse
import json
import os
import random
import sys

# ---------------------------------------------------------------------------
# [SECTION] Grid geometry
# ---------------------------------------------------------------------------

COLS, ROWS = 22, 13
CELL = 0.8
LEFT, TOP = -9.6, 5.4

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
ASSETS = os.path.join(ROOT, "assets")

STEP = {"L": (-1, 0), "R": (1, 0), "U": (0, -1), "D": (0, 1)}
OPPOSITE = {"L": "R", "R": "L", "U": "D", "D": "U"}


def centre(col, row):
    return [round(LEFT + CELL * col, 4), round(TOP - CELL * row, 4), 0]


def inside(col, row):
    return 0 <= col < COLS and 0 <= row < ROWS


def direction(a, b):
    dc, dr = b[0] - a[0], b[1] - a[1]
    if dc and dr:
        raise ValueError(f"route segment {a} -> {b} is not straight")
    if not dc and not dr:
        raise ValueError(f"route repeats the point {a}")
    if dc:
        return "R" if dc > 0 else "L"
    return "D" if dr > 0 else "U"


# ---------------------------------------------------------------------------
# [SECTION] Road pieces
# ---------------------------------------------------------------------------

# Which sprite joins which sides (U = up the screen, toward row 0).
PIECES = {
    frozenset("LR"): "Tiles/RoadH",
    frozenset("UD"): "Tiles/RoadV",
    frozenset("UL"): "Tiles/RoadCornerUL",
    frozenset("UR"): "Tiles/RoadCornerUR",
    frozenset("DL"): "Tiles/RoadCornerDL",
    frozenset("DR"): "Tiles/RoadCornerDR",
    frozenset("LRU"): "Tiles/RoadTU",
    frozenset("LRD"): "Tiles/RoadTD",
    frozenset("UDL"): "Tiles/RoadTL",
    frozenset("UDR"): "Tiles/RoadTR",
    frozenset("UDLR"): "Tiles/RoadCross",
    frozenset("L"): "Tiles/RoadEndL",
    frozenset("R"): "Tiles/RoadEndR",
    frozenset("U"): "Tiles/RoadEndU",
    frozenset("D"): "Tiles/RoadEndD",
}
PLAIN_ROAD = "Tiles/Road"
BUILD = "Tiles/Build"
DECOR = "Tiles/Decor"


def lay_roads(routes):
    """Cells of every route with the sides each joins: {(col, row): set of sides}."""
    joins = {}
    for route in routes:
        pts = route["path"]
        if not inside(*pts[0]):
            raise ValueError(f"route starts outside the field at {pts[0]}")
        cells = [pts[0]]
        for a, b in zip(pts, pts[1:]):
            d = direction(a, b)
            c = a
            while c != tuple(b):
                n = (c[0] + STEP[d][0], c[1] + STEP[d][1])
                cells.append(n)
                c = n
        for a, b in zip(cells, cells[1:]):
            d = direction(a, b)
            if inside(*a):
                joins.setdefault(a, set()).add(d)
            if inside(*b):
                joins.setdefault(b, set()).add(OPPOSITE[d])
        # the spawn cell opens toward the field's edge it stands on
        c0, r0 = pts[0]
        edge = "L" if c0 == 0 else "R" if c0 == COLS - 1 else "U" if r0 == 0 else "D" if r0 == ROWS - 1 else None
        if edge is None:
            raise ValueError(f"route spawn {pts[0]} is not on the field's edge")
        joins[pts[0]].add(edge)
        last = pts[-1]
        if inside(*last):
            raise ValueError(f"route exit {last} must lie past the field's edge")
    return joins


def choose_sprites(joins):
    """The five road sprites of the level and each road cell's sprite."""
    wanted = {cell: PIECES[frozenset(sides)] for cell, sides in joins.items()}
    counts = {}
    for spr in wanted.values():
        counts[spr] = counts.get(spr, 0) + 1
    kinds = sorted(counts, key=lambda s: (-counts[s], s))
    if len(kinds) > 5:
        # keep the straights and the most used other pieces; the rest become plain road
        straights = [k for k in kinds if k in ("Tiles/RoadH", "Tiles/RoadV")]
        others = [k for k in kinds if k not in straights]
        keep = straights + others[: 4 - len(straights)]
        kinds = keep + [PLAIN_ROAD]
        wanted = {c: (s if s in keep else PLAIN_ROAD) for c, s in wanted.items()}
    return kinds, wanted


def ground_rows(joins, seed, decor_density=0.06):
    kinds, wanted = choose_sprites(joins)
    digit = {spr: i + 1 for i, spr in enumerate(kinds)}
    rnd = random.Random(seed)
    rows = []
    for r in range(ROWS):
        line = ""
        for c in range(COLS):
            if (c, r) in wanted:
                line += str(digit[wanted[(c, r)]])
            elif r == 0 or c == 0 or rnd.random() < decor_density:
                line += "6"
            else:
                line += "0"
        rows.append(line)
    return rows, kinds


def tile_sprites(kinds):
    """tileSpr: 0 build, 1..5 road pieces (unused slots repeat the first piece), 6 decor."""
    road = list(kinds) + [kinds[0]] * (5 - len(kinds))
    return [BUILD] + road + [DECOR]


# ---------------------------------------------------------------------------
# [SECTION] Reading an existing level file (level 1)
# ---------------------------------------------------------------------------

def read_ground(path):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("\n", "")
    rows = text.split("!")
    return [r[:COLS] for r in rows[:ROWS]]


def trace_routes(rows, road_digits="12345"):
    """Walks each road from its cell on the field's edge until it leaves the field again: the
    turn cells and the exit one cell past the edge. For roads without junctions."""
    road = {(c, r) for r in range(ROWS) for c in range(COLS) if rows[r][c] in road_digits}
    ends = [cell for cell in sorted(road, key=lambda x: (x[1], x[0]))
            if cell[0] in (0, COLS - 1) or cell[1] in (0, ROWS - 1)]
    seen, routes = set(), []
    for start in ends:
        if start in seen:
            continue
        path, prev, cur, heading = [start], None, start, None
        while True:
            seen.add(cur)
            nxt = [(d, (cur[0] + dc, cur[1] + dr)) for d, (dc, dr) in STEP.items()
                   if (cur[0] + dc, cur[1] + dr) in road and (cur[0] + dc, cur[1] + dr) != prev]
            if not nxt:
                break
            d, n = nxt[0]
            if heading is not None and d != heading:
                path.append(cur)
            heading, prev, cur = d, cur, n
        seen.add(cur)
        out = (cur[0] + STEP[heading][0], cur[1] + STEP[heading][1])
        if inside(*out):
            raise ValueError(f"road from {start} ends inside the field at {cur}")
        path.append(out)
        routes.append({"path": path})
    return routes


# ---------------------------------------------------------------------------
# [SECTION] The levels
# ---------------------------------------------------------------------------

# Enemy indices of the catalogue, for reading the waves.
VRK019, BUG, VRK1637_1, VRK1637_2, VRK1637_3A, VRK1637_3B, VRK1637_3C, VRK059, BRDM, BOOMERANG, DROID = range(11)


def group(route, enemy, count, rate, delay=0.0):
    return {"route": route, "enemy": enemy, "count": count, "rate": rate, "delay": delay}


LEVELS = {
    1: {
        "ground": "file",  # Level1Ground.txt as it is
        "energy": 300, "lives": 10, "mtf": False, "tesla": False,
        "first_countdown": 5, "between": 5,
        "waves": [
            [group(0, VRK019, 8, 1.2)],
            [group(0, VRK019, 12, 0.9)],
            [group(0, VRK019, 6, 1.0), group(0, VRK1637_1, 4, 2.0, 3)],
            [group(0, VRK1637_1, 10, 1.5)],
            [group(0, VRK019, 15, 0.6), group(0, VRK1637_1, 8, 1.5, 4)],
        ],
    },
    2: {
        "routes": [{"path": [(21, 3), (4, 3), (4, 7), (17, 7), (17, 10), (-1, 10)]}],
        "energy": 350, "lives": 10, "mtf": False, "tesla": False,
        "first_countdown": 5, "between": 5,
        "waves": [
            [group(0, VRK019, 10, 1.0)],
            [group(0, BUG, 6, 0.35), group(0, VRK019, 8, 1.0, 2)],
            [group(0, VRK1637_1, 8, 1.5)],
            [group(0, VRK1637_2, 6, 2.0), group(0, BUG, 8, 0.3, 6)],
            [group(0, VRK1637_1, 10, 1.0), group(0, VRK1637_2, 6, 1.5, 5)],
            [group(0, VRK1637_2, 12, 1.2), group(0, BUG, 10, 0.3, 8)],
        ],
    },
    3: {
        "routes": [
            {"path": [(6, 0), (6, 6), (12, 6), (12, 10), (-1, 10)]},
            {"path": [(21, 4), (16, 4), (16, 10), (-1, 10)]},
        ],
        "energy": 450, "lives": 10, "mtf": True, "tesla": False,
        "first_countdown": 6, "between": 5,
        "waves": [
            [group(0, VRK1637_1, 8, 1.2), group(1, VRK019, 10, 0.8)],
            [group(1, VRK1637_2, 8, 1.5), group(0, BUG, 8, 0.3, 4)],
            [group(0, VRK1637_3A, 4, 3.0), group(1, VRK1637_1, 10, 1.0)],
            [group(0, VRK1637_2, 10, 1.2), group(1, VRK1637_2, 10, 1.2, 2)],
            [group(0, VRK1637_3A, 6, 2.5), group(1, BUG, 10, 0.3, 5), group(1, VRK1637_2, 8, 1.5)],
            [group(0, VRK1637_3A, 8, 2.0), group(1, VRK1637_3A, 8, 2.0, 1)],
        ],
    },
    4: {
        "routes": [
            {"path": [(14, 12), (14, 8), (8, 8), (8, 3), (-1, 3)]},
            {"path": [(21, 5), (18, 5), (18, 10), (4, 10), (4, 6), (8, 6), (8, 3), (-1, 3)]},
        ],
        "energy": 550, "lives": 10, "mtf": True, "tesla": True,
        "first_countdown": 6, "between": 5,
        "waves": [
            [group(0, VRK1637_2, 10, 1.2), group(1, VRK1637_1, 10, 1.0)],
            [group(0, VRK1637_3A, 6, 2.0), group(1, BUG, 10, 0.3, 3)],
            [group(0, VRK1637_3B, 6, 2.0), group(1, VRK1637_2, 12, 1.0)],
            [group(0, VRK059, 2, 6.0), group(1, VRK1637_3A, 8, 1.5)],
            [group(0, VRK1637_3B, 8, 1.5), group(1, VRK1637_3B, 8, 1.5, 1), group(1, BUG, 12, 0.3, 6)],
            [group(0, VRK1637_3C, 6, 2.5), group(1, VRK1637_3A, 10, 1.2), group(0, VRK059, 2, 5.0, 8)],
        ],
    },
    5: {
        "routes": [
            {"path": [(20, 0), (20, 3), (12, 3), (12, 6), (-1, 6)]},
            {"path": [(21, 10), (16, 10), (16, 6), (-1, 6)]},
            {"path": [(10, 12), (10, 9), (3, 9), (3, 6), (-1, 6)]},
        ],
        "energy": 650, "lives": 10, "mtf": True, "tesla": True,
        "first_countdown": 6, "between": 5,
        "waves": [
            [group(0, VRK1637_2, 10, 1.0), group(1, VRK1637_2, 10, 1.0, 1), group(2, VRK019, 12, 0.6)],
            [group(0, VRK1637_3A, 6, 2.0), group(2, BUG, 12, 0.3, 3), group(1, VRK1637_3A, 6, 2.0, 1)],
            [group(0, VRK1637_3B, 8, 1.5), group(1, BRDM, 3, 4.0, 4), group(2, VRK1637_2, 10, 1.0)],
            [group(0, BOOMERANG, 3, 4.0), group(1, VRK1637_3C, 6, 2.0), group(2, VRK059, 3, 4.0, 4)],
            [group(0, VRK1637_3C, 8, 1.8), group(1, BRDM, 5, 3.0), group(2, BUG, 15, 0.3, 5)],
            [group(0, BOOMERANG, 5, 3.0), group(1, BRDM, 5, 3.0, 1), group(2, VRK1637_3C, 8, 1.5, 2)],
        ],
    },
    6: {
        "routes": [
            {"path": [(21, 3), (6, 3), (6, 9), (-1, 9)]},
            {"path": [(14, 12), (14, 9), (-1, 9)]},
        ],
        "energy": 700, "lives": 10, "mtf": True, "tesla": True,
        "first_countdown": 6, "between": 6,
        "waves": [
            [group(0, VRK1637_3A, 8, 1.5), group(1, VRK1637_2, 10, 1.0)],
            [group(0, DROID, 1, 1.0), group(1, VRK1637_3B, 6, 2.0, 2)],
            [group(0, VRK1637_3C, 6, 2.0), group(1, BUG, 12, 0.3, 3)],
            [group(0, DROID, 2, 6.0), group(1, BRDM, 4, 3.0)],
            [group(0, BOOMERANG, 5, 2.5), group(1, VRK059, 3, 4.0, 2), group(0, DROID, 1, 1.0, 6)],
            [group(0, DROID, 3, 5.0), group(1, VRK1637_3C, 8, 1.5), group(0, BRDM, 4, 3.0, 3)],
        ],
    },
}

# The wave that follows the last counted one: its start wins the level, so it never spawns.
CLOSING_WAVE = [group(0, VRK019, 1, 1.0)]

AD_GAME_ID = "5218437"


# ---------------------------------------------------------------------------
# [SECTION] Scenes
# ---------------------------------------------------------------------------

# Where the battle UI template keeps what the battle manager and the spawner point at,
# relative to the scene's "Canvas".
UI = {
    "pauseMenu": "Canvas/PauseMenu",
    "gameoverMenu": "Canvas/GameOverMenu",
    "winMenu": "Canvas/WinMenu",
    "star1": "Canvas/WinMenu/Star1",
    "star2": "Canvas/WinMenu/Star2",
    "star3": "Canvas/WinMenu/Star3",
    "UI_mobile": "Canvas/UI_mobile",
    "MoneyText": "Canvas/TopBar/MoneyText",
    "LivesText": "Canvas/TopBar/LivesText",
    "WaveText": "Canvas/TopBar/WaveText",
    "vrkTokenText": "Canvas/TopBar/vrkTokenText",
    "resultSalaryText": "Canvas/WinMenu/resultSalaryText",
}
ALARM = "Canvas/Alarm"


def obj(name, position=None, components=(), children=(), **extra):
    o = {"name": name}
    if position is not None:
        o["position"] = position
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def exit_cell(route):
    """The last road cell of a route, inside the field, next to the exit."""
    a, b = route["path"][-2], route["path"][-1]
    d = direction(a, b)
    return (b[0] - STEP[d][0], b[1] - STEP[d][1])


def wave_record(groups):
    keys = [("enemyFir", "countFirst", "firstSpawnRate", "firstCountDown", "enemyIndex", "startPosFir"),
            ("enemySec", "countSecond", "secondSpawnRate", "secondCountDown", "enemyIndexSec", "startPosSec"),
            ("enemyThird", "countThird", "thirdSpawnRate", "thirdCountDown", "enemyIndexThird", "startPosThird")]
    if not 1 <= len(groups) <= 3:
        raise ValueError("a wave has one to three groups")
    w = {}
    for g, (tmpl, count, rate, delay, index, start) in zip(groups, keys):
        w[tmpl] = f"Prefabs/Enemies/Enemy_Route{g['route']}"
        w[count] = g["count"]
        w[rate] = g["rate"]
        w[delay] = g["delay"]
        w[index] = g["enemy"]
        w[start] = f"SpawnPoints/SpawnPoint{g['route']}"
    return w


def scene(n, spec, routes, kinds):
    last = n == max(LEVELS)
    waves = spec["waves"] + [CLOSING_WAVE]
    for w in waves:
        for g in w:
            if not 0 <= g["route"] < len(routes):
                raise ValueError(f"level {n}: a group walks route {g['route']}, which the level lacks")
    way_points = [
        obj(f"WayPoints{r}", children=[
            obj(f"Point{i}", centre(*p)) for i, p in enumerate(route["path"][1:])])
        for r, route in enumerate(routes)]
    spawn_points = obj("SpawnPoints", children=[
        obj(f"SpawnPoint{r}", centre(*route["path"][0])) for r, route in enumerate(routes)])
    markers = obj("Markers", children=(
        [obj(f"Spawn{r}", centre(*route["path"][0]),
             [{"type": "SpriteRenderer", "sprite": "Tiles/Spawn", "sortingOrder": 1}])
         for r, route in enumerate(routes)] +
        [obj(f"Exit{i}", centre(*cell),
             [{"type": "SpriteRenderer", "sprite": "Tiles/Exit", "sortingOrder": 1}])
         for i, cell in enumerate(sorted({exit_cell(r) for r in routes}))]))
    manager = {"type": "GameManagerScr", **UI,
               "WaveCountToWin": len(spec["waves"]),
               "HowMuchMoney": spec["energy"], "HowMuchLives": spec["lives"],
               "whichSceneNext": "MainMenu" if last else f"level{n + 1}",
               "starKeyName": f"starsOfLevel{n}", "platform": 1}
    spawner = {"type": "EnemySpawnScr", "waves": [wave_record(w) for w in waves],
               "timeBtwWaves": spec["between"], "countDown": spec["first_countdown"],
               "waveIndex": 0, "alarmText": ALARM, "CanStart": True}
    objects = [
        obj("Main Camera", [0, 0, -10], [{"type": "Camera", "orthographicSize": 5.4,
                                         "backgroundColor": [0.1, 0.12, 0.1, 1]}], tag="MainCamera"),
        obj("GameController", components=[{"type": "GameControllerScr", "MTF": spec["mtf"],
                                           "Tesla": spec["tesla"]}]),
        obj("LevelManager", components=[{"type": "LevelManager", "whichLevel": n, "fieldWidth": COLS,
                                         "fieldHeight": ROWS, "cellPref": "Prefabs/Cell",
                                         "cellParent": "Cells", "tileSpr": tile_sprites(kinds)}]),
        obj("Cells"),
        *way_points,
        spawn_points,
        markers,
        obj("EnemySpawner", components=[spawner, {"type": "AudioSource", "clip": "SFX/UI/NewWave"}]),
        obj("GameManager", components=[manager]),
        {"template": "Prefabs/Battle/BattleUI"},
        obj("AdsCore", components=[{"type": "AdsCore", "_gameId": AD_GAME_ID}]),
    ]
    return {"objects": objects, "aspect": 1.7778}


# ---------------------------------------------------------------------------
# [SECTION] Writing
# ---------------------------------------------------------------------------

def build(n):
    spec = LEVELS[n]
    ground_path = os.path.join(ASSETS, "Resources", f"Level{n}Ground.txt")
    if spec.get("ground") == "file":
        rows = read_ground(ground_path)
        routes = trace_routes(rows)
        kinds = None
        ground = None
    else:
        routes = spec["routes"]
        joins = lay_roads(routes)
        rows, kinds = ground_rows(joins, seed=1000 + n)
        ground = "".join(r + "!\n" for r in rows)
    return routes, kinds, rows, ground


def level1_tiles():
    """Level 1's tile sprites: the file's road digits in the order of its own scene data."""
    return ["Tiles/RoadH", "Tiles/RoadV", "Tiles/RoadCornerDL", "Tiles/RoadCornerUR", "Tiles/RoadCornerUL"]


def render(rows):
    return "\n".join(rows)


def route_samples(route, step=0.1):
    """Points every `step` world units along a route, from its spawn to its exit."""
    pts = [centre(*p)[:2] for p in route["path"]]
    out = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        n = max(1, int(round(max(abs(x1 - x0), abs(y1 - y0)) / step)))
        out += [(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n) for k in range(n)]
    return out


def spots(n, reach, count=12):
    """Build cells ranked by how much road (over all routes) lies within `reach`: where a
    tower of that reach does the most work. For designing defences and bots."""
    routes, _, rows, _ = build(n)
    samples = [s for r in routes for s in route_samples(r)]
    scored = []
    for r in range(1, ROWS):
        for c in range(1, COLS):
            if rows[r][c] not in "06":
                continue
            x, y = centre(c, r)[:2]
            k = sum(1 for sx, sy in samples if (sx - x) ** 2 + (sy - y) ** 2 <= reach * reach)
            scored.append((-k, c, r))
    return [(c, r, -k / 10) for k, c, r in sorted(scored)[:count]]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="report what would change, write nothing")
    ap.add_argument("--show", type=int, help="print this level's grid and routes")
    ap.add_argument("--spots", type=int, help="rank this level's build cells for a tower")
    ap.add_argument("--reach", type=float, default=2.25, help="tower reach for --spots (world units)")
    args = ap.parse_args()
    if args.spots:
        for c, r, length in spots(args.spots, args.reach):
            print(f"cell {c:2d} {r:2d}: {length:5.1f} units of road in reach")
        return 0
    if args.show:
        routes, kinds, rows, _ = build(args.show)
        print(render(rows))
        for r, route in enumerate(routes):
            print(f"route {r}: {route['path']}")
        print("tiles:", kinds)
        return 0
    changed = []
    for n in sorted(LEVELS):
        ground_path = os.path.join(ASSETS, "Resources", f"Level{n}Ground.txt")
        if LEVELS[n].get("ground") == "file" and not os.path.exists(ground_path):
            print(f"level {n}: {ground_path} is missing, level skipped", file=sys.stderr)
            continue
        routes, kinds, rows, ground = build(n)
        if kinds is None:
            kinds = level1_tiles()
        files = {os.path.join(ASSETS, "scenes", f"level{n}.json"):
                 json.dumps(scene(n, LEVELS[n], routes, kinds), indent=1) + "\n"}
        if ground is not None:
            files[ground_path] = ground
        for path, text in files.items():
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old == text:
                continue
            changed.append(path)
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    for p in changed:
        print(("would change " if args.check else "wrote ") + os.path.relpath(p, ROOT))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
