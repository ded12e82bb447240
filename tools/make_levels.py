#!/usr/bin/env python3
"""Writes the battle levels of Gridhold: levels 1 to 6 from the compact descriptions below,
levels 7 on from their level documents (assets/Resources/Levels/Level<N>.json, the editor's files).

    python3 tools/make_levels.py            # (re)writes assets/scenes/level<N>.json, the level files
                                            # assets/Resources/Level2Ground.txt ... and the documents
                                            # of levels 1 to 6
    python3 tools/make_levels.py --check    # only reports what would change (exit 1 if any)
    python3 tools/make_levels.py --show N   # prints level N's grid as text
    python3 tools/make_levels.py --spots N  # ranks level N's build cells for a tower

    python3 tools/make_levels.py --bots [N ...]  # times the winning bots by playing them
    python3 tools/make_levels.py --difficulty [N ...]  # how far each level's waves can grow before
                                                       # one player of every level loses
    python3 tools/make_levels.py --screenshots [N ...]  # docs/menu.png, docs/level<N>.png (with 1:
                                                        # the tutorial's, below, and zoom.png)
    python3 tools/make_levels.py --tutorial-screenshots  # docs/tutorial/ and docs/ru/tutorial/:
                                                         # every tutorial message, window and phone

It also writes the bots of the levels, tests/scenarios/levels/level<N>_lose.txt (a player
who builds nothing) and, with --bots, level<N>_win.txt (a player who builds a defence) and
the tutorials' readers tests/scenarios/tutorial_level<N>.txt; and the tutorials' play-tests
tests/scenarios/tutorial_acts.txt and tutorial_droid_retry.txt.

A level is described by its roads and its waves; everything else is derived so that the
scenes stay consistent:

  * a route is a polyline of cells (col, row): the first cell is the spawn, at the field's
    edge or one cell past it (the enemies then walk in); every further point is a turn,
    and the last point lies one cell past the field's edge: that is the exit, where the
    enemy leaves. Routes may share road.
  * the road pieces are chosen from how each road cell joins its neighbours (straight,
    corner, T, cross). A level file can name five road sprites (digits 1 to 5), so when a
    level needs more, the straight pieces and the most used corners keep their looks and
    the rest become the plain road surface in the file; the scene then lays the right
    piece over each such cell ("RoadPieces"), so every bend and junction has its kerbs.
  * build cells are digit 0 ("Tiles/Build"); a few scattered cells use digit 6
    ("Tiles/Decor"), a second buildable look.
  * waves are lists of groups (route, enemy index, count, seconds between enemies, seconds
    from the wave start); each group walks its route's enemy template from its route's spawn.

Level 1's ground file is kept as it is (it is not written here): its route is described
like the others and checked against the file's road (digits 1 to 5), and its tile sprites
are the ones the file was drawn for.

Grid: 22 columns x 13 rows of 0.8-unit cells, with the camera at (0, 0, -10) and
orthographic size 5.4 in a 16:9 view (the window letterboxes other shapes). The grid builder
puts cell (col, row)'s origin at (-9.6 + 0.8 col, 5.4 - 0.8 row), counted from the view's
top-left corner, and the tile sprites' pivot is their top-left corner, so the whole field
shows: x from -9.6 to 8.0, y from 5.4 down to -5.0. The cell's centre lies 0.4 right of and
below its origin. The battle UI keeps to the room the field leaves: the 1.6-unit column on
the right holds the pause control and the counters.
The output is deterministic: running the script twice gives identical files.
"""

import argparse
import json
import math
import os
import random
import sys

import generated  # the write-or-check step shared with make_editor.py

# ---------------------------------------------------------------------------
# [SECTION] Grid geometry
# ---------------------------------------------------------------------------

COLS, ROWS = 22, 13
CELL = 0.8
LEFT, TOP = -9.6, 5.4  # the view's top-left corner: the origin (top-left corner) of cell (0, 0)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
ASSETS = os.path.join(ROOT, "assets")

STEP = {"L": (-1, 0), "R": (1, 0), "U": (0, -1), "D": (0, 1)}
OPPOSITE = {"L": "R", "R": "L", "U": "D", "D": "U"}


def centre(col, row):
    return [round(LEFT + CELL * (col + 0.5), 4), round(TOP - CELL * (row + 0.5), 4), 0]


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
WATER = "Tiles/Water"


def lay_roads(routes):
    """Cells of every route with the sides each joins: {(col, row): set of sides}."""
    joins = {}
    for route in routes:
        cells = route_cells(route)
        for a, b in zip(cells, cells[1:]):
            d = direction(a, b)
            if inside(*a):
                joins.setdefault(a, set()).add(d)
            if inside(*b):
                joins.setdefault(b, set()).add(OPPOSITE[d])
        # a spawn on the field's edge opens toward that edge
        c0, r0 = cells[0]
        if inside(c0, r0):
            edge = "L" if c0 == 0 else "R" if c0 == COLS - 1 else "U" if r0 == 0 else "D" if r0 == ROWS - 1 else None
            if edge is None:
                raise ValueError(f"route spawn {cells[0]} is not on the field's edge")
            joins[cells[0]].add(edge)
    return joins


def route_cells(route):
    """Every cell a route passes, spawn and exit included, in walking order."""
    pts = [tuple(p) for p in route["path"]]
    if inside(*pts[-1]):
        raise ValueError(f"route exit {pts[-1]} must lie past the field's edge")
    cells = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        d = direction(a, b)
        c = a
        while c != b:
            c = (c[0] + STEP[d][0], c[1] + STEP[d][1])
            cells.append(c)
    return cells


def first_cell(route, rows):
    """Where the route's spawn portal stands: its first road cell inside the field."""
    return next(c for c in route_cells(route) if inside(*c) and rows[c[1]][c[0]] in "12345")


def choose_sprites(joins, slots=5):
    """The level's road sprites (at most `slots`) and each road cell's sprite."""
    wanted = {cell: PIECES[frozenset(sides)] for cell, sides in joins.items()}
    counts = {}
    for spr in wanted.values():
        counts[spr] = counts.get(spr, 0) + 1
    kinds = sorted(counts, key=lambda s: (-counts[s], s))
    if len(kinds) > slots:
        # keep the straights and the most used other pieces; the rest become plain road
        straights = [k for k in kinds if k in ("Tiles/RoadH", "Tiles/RoadV")]
        others = [k for k in kinds if k not in straights]
        keep = straights + others[: slots - 1 - len(straights)]
        kinds = keep + [PLAIN_ROAD]
        wanted = {c: (s if s in keep else PLAIN_ROAD) for c, s in wanted.items()}
    return kinds, wanted


def ground_rows(joins, seed, decor_density=0.06, water=frozenset()):
    """The level file's rows. Water cells (a level document's cells that hold nothing) take one
    of the five road slots: a cell there is no build cell, and it is no road either."""
    kinds, wanted = choose_sprites(joins, 4 if water else 5)
    if water:
        kinds = kinds + [WATER]
    digit = {spr: i + 1 for i, spr in enumerate(kinds)}
    rnd = random.Random(seed)
    rows = []
    for r in range(ROWS):
        line = ""
        for c in range(COLS):
            if (c, r) in wanted:
                line += str(digit[wanted[(c, r)]])
            elif (c, r) in water:
                line += str(digit[WATER])
            elif rnd.random() < decor_density:
                line += "6"
            else:
                line += "0"
        rows.append(line)
    return rows, kinds


def road_pieces(joins, kinds, rows):
    """Road cells whose sprite in the level file is not the piece their joins ask for:
    [((col, row), piece)], in reading order."""
    tiles = tile_sprites(kinds)
    out = []
    for (c, r), sides in sorted(joins.items(), key=lambda item: (item[0][1], item[0][0])):
        piece = PIECES[frozenset(sides)]
        if tiles[int(rows[r][c])] != piece:
            out.append(((c, r), piece))
    return out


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


def check_route_on_road(n, rows, routes):
    """Every cell a route walks inside the field must be road in the level file."""
    for r, route in enumerate(routes):
        for c, row in route_cells(route):
            if inside(c, row) and rows[row][c] not in "12345":
                raise ValueError(f"level {n}: route {r} leaves the road at cell ({c}, {row})")


# ---------------------------------------------------------------------------
# [SECTION] The levels
# ---------------------------------------------------------------------------

# Enemy indices of the catalogue, for reading the waves.
VRK019, BUG, VRK1637_1, VRK1637_2, VRK1637_3A, VRK1637_3B, VRK1637_3C, VRK059, BRDM, BOOMERANG, DROID = range(11)


def group(route, enemy, count, rate, delay=0.0):
    return {"route": route, "enemy": enemy, "count": count, "rate": rate, "delay": delay}


LEVELS = {
    1: {
        "ground": "file",  # Level1Ground.txt as it is; the route must follow its road
        "tiles": ["Tiles/RoadH", "Tiles/RoadV", "Tiles/RoadCornerDL", "Tiles/RoadCornerUR", "Tiles/Road"],
        "routes": [{"path": [(-1, 2), (5, 2), (5, 5), (11, 5), (11, 8), (16, 8), (16, 11), (22, 11)]}],
        "energy": 300, "lives": 10, "mtf": False, "tesla": False,
        "first_countdown": 5, "between": 5,
        "waves": [
            [group(0, VRK019, 8, 1.2)],
            [group(0, VRK019, 14, 0.7)],
            [group(0, VRK019, 8, 0.8), group(0, VRK1637_1, 6, 1.5, 3)],
            [group(0, VRK1637_1, 12, 1.1)],
            [group(0, VRK019, 20, 0.5), group(0, VRK1637_1, 10, 1.0, 3)],
        ],
    },
    2: {
        "routes": [{"path": [(21, 3), (4, 3), (4, 7), (17, 7), (17, 10), (-1, 10)]}],
        "energy": 350, "lives": 10, "mtf": False, "tesla": False,
        "first_countdown": 5, "between": 5,
        "waves": [
            [group(0, VRK019, 10, 1.0)],
            [group(0, BUG, 6, 0.35), group(0, VRK019, 12, 0.8, 2)],
            [group(0, VRK1637_1, 10, 1.2)],
            [group(0, VRK1637_2, 8, 1.5), group(0, BUG, 8, 0.3, 6)],
            [group(0, VRK1637_1, 12, 0.8), group(0, VRK1637_2, 8, 1.2, 5)],
            [group(0, VRK1637_2, 14, 1.0), group(0, BUG, 12, 0.3, 8), group(0, VRK1637_1, 8, 0.8, 4)],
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
            [group(0, VRK1637_3A, 8, 2.0), group(1, BUG, 12, 0.3, 5), group(1, VRK1637_2, 10, 1.2)],
            [group(0, VRK1637_3A, 6, 2.0), group(1, VRK1637_3A, 6, 2.0, 1), group(0, VRK1637_2, 6, 1.0, 3)],
        ],
    },
    4: {
        "routes": [
            {"path": [(14, 12), (14, 8), (8, 8), (8, 3), (-1, 3)]},
            {"path": [(21, 5), (18, 5), (18, 10), (4, 10), (4, 6), (8, 6), (8, 3), (-1, 3)]},
        ],
        "energy": 600, "lives": 10, "mtf": True, "tesla": True,
        "first_countdown": 6, "between": 5,
        "waves": [
            [group(0, VRK1637_1, 6, 1.5), group(1, VRK1637_2, 8, 1.5)],
            [group(0, VRK1637_3A, 4, 2.5), group(1, BUG, 10, 0.3, 3)],
            [group(0, VRK1637_3B, 6, 2.0), group(1, VRK1637_2, 10, 1.2)],
            [group(0, VRK059, 2, 6.0), group(1, VRK1637_3A, 8, 1.8)],
            [group(0, VRK1637_3B, 8, 1.6), group(1, VRK1637_3B, 6, 1.6, 1), group(1, BUG, 12, 0.3, 6)],
            [group(0, VRK1637_3C, 6, 2.5), group(1, VRK1637_3A, 10, 1.3), group(0, VRK059, 2, 5.0, 8)],
        ],
    },
    5: {
        "routes": [
            {"path": [(20, 0), (20, 3), (12, 3), (12, 6), (-1, 6)]},
            {"path": [(21, 10), (16, 10), (16, 6), (-1, 6)]},
            {"path": [(10, 12), (10, 9), (3, 9), (3, 6), (-1, 6)]},
        ],
        "energy": 800, "lives": 10, "mtf": True, "tesla": True,
        "first_countdown": 6, "between": 5,
        "waves": [
            [group(0, VRK1637_1, 8, 1.5), group(2, VRK019, 10, 0.8, 4)],
            [group(1, VRK1637_2, 6, 1.5), group(2, BUG, 10, 0.3, 3), group(0, VRK1637_3A, 4, 2.5, 2)],
            [group(0, VRK1637_3B, 6, 2.0), group(1, BRDM, 2, 5.0, 4), group(2, VRK1637_2, 8, 1.2)],
            [group(0, BOOMERANG, 2, 5.0), group(1, VRK1637_3C, 4, 2.5), group(2, VRK059, 2, 5.0, 4)],
            [group(0, VRK1637_3C, 6, 2.0), group(1, BRDM, 4, 3.5), group(2, BUG, 15, 0.3, 5)],
            [group(0, BOOMERANG, 5, 3.0), group(1, BRDM, 5, 3.0, 1), group(2, VRK1637_3C, 8, 1.8, 2)],
        ],
    },
    6: {
        "routes": [
            {"path": [(21, 2), (3, 2), (3, 6), (10, 6), (10, 10), (-1, 10)]},
            {"path": [(17, 12), (17, 8), (13, 8), (13, 10), (-1, 10)]},
        ],
        "energy": 900, "lives": 10, "mtf": True, "tesla": True,
        # time to build with the energy given before the droid and its wave come
        "first_countdown": 20, "between": 6,
        "waves": [
            # a droid leads the first wave: the tutorial's droid monologue waits for its end
            [group(0, DROID, 1, 1.0), group(0, VRK1637_3A, 8, 1.8, 3), group(1, VRK1637_2, 10, 1.0)],
            [group(0, DROID, 1, 1.0), group(1, VRK1637_3B, 6, 2.0, 2)],
            [group(0, VRK1637_3C, 6, 2.0), group(1, BUG, 12, 0.3, 3)],
            [group(0, DROID, 2, 6.0), group(1, BRDM, 4, 3.0)],
            [group(0, BOOMERANG, 6, 2.5), group(1, VRK059, 4, 3.5, 2), group(0, DROID, 2, 4.0, 6)],
            [group(0, DROID, 4, 4.0), group(1, VRK1637_3C, 10, 1.3), group(1, BRDM, 5, 2.5, 4)],
        ],
    },
}

# The wave that follows the last counted one: its start wins the level, so it never spawns.
CLOSING_WAVE = [group(0, VRK019, 1, 1.0)]

# ---------------------------------------------------------------------------
# [SECTION] Level documents: chapter two, and the editor's copies of chapter one
# ---------------------------------------------------------------------------

# Levels 7 and on are level documents, the files the editor saves and reads
# (assets/Resources/Levels/Level<N>.json, read by the game as "Levels/Level<N>"): a board of
# pieces, each route's waypoints, the spawn points, energy, lives and the waves. They are made
# in the editor or written by hand, and this script builds each into its battle scene:
#
#   * road pieces give the road and its looks; a tower place is a build cell; a cell that holds
#     nothing is water, which takes no tower and no road;
#   * a route walks from its spawn point (on the board's edge) through its waypoints; the last
#     waypoint stands on the edge, and the enemies leave one cell past it, where the exit gate is;
#   * each group walks the road of the route it names (version 2), or of the spawn point of its
#     place; the groups of a wave step out 0, 1 and 2 s after its start, as in the editor;
#   * the shop sells every tower, and the battle keeps the editor's pauses (STAGGER, EDITOR_PAUSES).
#
# Levels 1 to 6 stay described above; their documents are written from the descriptions (for the
# menu's "Open in editor" and for --check-level), with what an editor level cannot hold left out:
# the groups' own delays, a walk-in from off the field, the pauses between waves.
DOCUMENTS = os.path.join(ASSETS, "Resources", "Levels")
STAGGER = (0.0, 1.0, 2.0)  # seconds from a wave's start to its groups, by place
EDITOR_PAUSES = (5, 5)     # seconds before the first wave and between waves, as the editor plays

# The document's pieces and the sides each joins at rotation 0; a rotation turns them
# counterclockwise by quarter turns.
PIECE_SIDES = {"firstRoadLine": "LR", "secondRoadLine": "UD", "rotatedRoad": "DR", "tRoad": "LRD", "xRoad": "UDLR"}
QUARTER_TURN = {"U": "L", "L": "D", "D": "R", "R": "U"}


def document_path(n):
    return os.path.join(DOCUMENTS, f"Level{n}.json")


def piece_sides(piece, rotation):
    sides = PIECE_SIDES[piece]
    for _ in range(rotation // 90):
        sides = "".join(QUARTER_TURN[d] for d in sides)
    return frozenset(sides)


def piece_joining(sides):
    """The document's piece and rotation that join these sides; a road's end runs straight on."""
    if len(sides) == 1:
        sides = sides | {OPPOSITE[next(iter(sides))]}
    for piece in PIECE_SIDES:
        for rotation in (0, 90, 180, 270):
            if piece_sides(piece, rotation) == frozenset(sides):
                return piece, rotation
    raise ValueError(f"no piece joins {sorted(sides)}")


def level_from_document(n, doc):
    """A level document as the description the scene is built from."""
    where = f"{os.path.relpath(document_path(n), ROOT)}"
    if doc.get("format") != "gridhold-level" or doc.get("version") not in (1, 2):
        raise ValueError(f"{where}: not a level document of version 1 or 2")
    if doc["board"] != {"cols": COLS, "rows": ROWS}:
        raise ValueError(f"{where}: a campaign board is {COLS} x {ROWS}")
    road, water = {}, {(c, r) for r in range(ROWS) for c in range(COLS)}
    for b in doc["buildings"]:
        cell = (b["col"], b["row"])
        water.discard(cell)
        if b["piece"] != "towerPlace":
            road[cell] = set(piece_sides(b["piece"], b["rotation"]))
    spawns = {s["route"]: (s["col"], s["row"]) for s in doc["spawnPoints"]}
    if sorted(spawns) != list(range(1, len(spawns) + 1)):
        raise ValueError(f"{where}: the routes of a campaign level are 1, 2 and 3 in turn")
    routes = []
    for r in sorted(spawns):
        points = [spawns[r]] + [tuple(p) for p in doc["waypoints"][r - 1] if tuple(p) != spawns[r]]
        if len(points) < 2:
            raise ValueError(f"{where}: route {r} has no waypoints")
        exit_step = STEP[direction(points[-2], points[-1])]
        beyond = (points[-1][0] + exit_step[0], points[-1][1] + exit_step[1])
        if inside(*beyond):
            raise ValueError(f"{where}: route {r} must end on the board's edge, heading off it")
        routes.append({"path": points + [beyond]})
    order = [s["route"] for s in doc["spawnPoints"]]
    waves = []
    for w, wave in enumerate(doc["waves"]):
        groups = []
        for place, g in enumerate(wave["groups"]):
            route = g.get("route", order[place] if place < len(order) else 0)
            if g["count"] == 0:
                continue
            if g["enemy"] < 0:
                raise ValueError(f"{where}: waves[{w}].groups[{place}] has enemies but no enemy chosen")
            groups.append(group(route - 1, g["enemy"], g["count"], g["rate"], STAGGER[place]))
        waves.append(groups)
    spec = {"name": doc["name"], "routes": routes, "road": road, "water": frozenset(water),
            "energy": doc["energy"], "lives": doc["lives"], "mtf": True, "tesla": True,
            "first_countdown": EDITOR_PAUSES[0], "between": EDITOR_PAUSES[1], "waves": waves}
    check_route_joins(n, spec)
    return spec


def check_route_joins(n, spec):
    """Every step of a route inside the field goes along the road, from piece to joined piece."""
    road = spec["road"]
    for r, route in enumerate(spec["routes"]):
        cells = route_cells(route)
        for a, b in zip(cells, cells[1:]):
            d = direction(a, b)
            for cell, side in ((a, d), (b, OPPOSITE[d])):
                if inside(*cell) and side not in road.get(cell, ()):
                    raise ValueError(f"level {n}: route {r + 1} leaves the road at cell {cell} (toward {side})")


def document_of(n):
    """The editor's copy of a described level (1 to 6) as a level document."""
    spec = LEVELS[n]
    joins = lay_roads(spec["routes"])
    pull_in = lambda c: (min(max(c[0], 0), COLS - 1), min(max(c[1], 0), ROWS - 1))
    buildings = []
    for r in range(ROWS):
        for c in range(COLS):
            piece, rotation = piece_joining(joins[(c, r)]) if (c, r) in joins else ("towerPlace", 0)
            buildings.append({"col": c, "row": r, "piece": piece, "rotation": rotation})
    waypoints = [[list(pull_in(p)) for p in route["path"][1:]] for route in spec["routes"]]
    waypoints += [[]] * (3 - len(waypoints))
    spawn_points = [{"route": i + 1, "col": pull_in(route["path"][0])[0], "row": pull_in(route["path"][0])[1]}
                    for i, route in enumerate(spec["routes"])]
    waves = []
    for w in spec["waves"]:
        groups = []
        for place, g in enumerate(w):
            out = {"enemy": g["enemy"], "count": g["count"], "rate": float(g["rate"])}
            if g["route"] != place:  # the spawn point of route r is the r-th
                out["route"] = g["route"] + 1
            groups.append(out)
        waves.append({"groups": groups})
    version = 2 if any("route" in g for w in waves for g in w["groups"]) else 1
    return {"format": "gridhold-level", "version": version, "name": level_name(n),
            "board": {"cols": COLS, "rows": ROWS}, "energy": spec["energy"], "lives": spec["lives"],
            "buildings": buildings, "waypoints": waypoints, "spawnPoints": spawn_points, "waves": waves}


def level_name(n):
    """The level's English name, from the translation asset (key "level<N>_name")."""
    with open(os.path.join(ASSETS, "Resources", "Translations.json"), encoding="utf-8") as f:
        words = json.load(f)["words"]
    for w in words:
        if w.get("key") == f"level{n}_name":
            return next(p["phrase"] for p in w["phrases"] if p["langName"] == "English")
    return f"Level {n}"


def document_text(doc):
    """A document as the game writes it: the same key order, one piece, wave or route a line."""
    line = lambda v: json.dumps(v, ensure_ascii=False, separators=(",", ":"))
    out = ["{", f'  "format": "{doc["format"]}",', f'  "version": {doc["version"]},',
           f'  "name": {json.dumps(doc["name"], ensure_ascii=False)},',
           f'  "board": {{"cols": {doc["board"]["cols"]}, "rows": {doc["board"]["rows"]}}},',
           f'  "energy": {doc["energy"]},', f'  "lives": {doc["lives"]},']
    for key in ("buildings", "waypoints", "spawnPoints", "waves"):
        items = doc[key]
        body = ",\n    ".join(line(i) for i in items)
        out.append(f'  "{key}": [' + (f"\n    {body}\n  ]" if items else "]") + ("," if key != "waves" else ""))
    return "\n".join(out) + "\n}\n"


def documented_levels():
    """The level numbers that have a document of their own (chapter two)."""
    found = []
    for n in range(max(LEVELS) + 1, 100):
        if not os.path.exists(document_path(n)):
            break
        found.append(n)
    return found


def level(n):
    """Level n's description: the table above, or its level document."""
    if n in LEVELS:
        return LEVELS[n]
    with open(document_path(n), encoding="utf-8") as f:
        return level_from_document(n, json.load(f))


def campaign():
    return sorted(LEVELS) + documented_levels()


def road_of(spec):
    """Each road cell and the sides it joins: a document's pieces, or the routes' own road."""
    return spec["road"] if "road" in spec else lay_roads(spec["routes"])


AD_GAME_ID = "5218437"


# ---------------------------------------------------------------------------
# [SECTION] Scenes
# ---------------------------------------------------------------------------

# The new-wave alarm of the battle UI.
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
    """The last road cell of a route, inside the field, next to the exit, and the turn of the
    exit gate (its chevrons point down the screen) so that they point the way out."""
    a, b = route["path"][-2], route["path"][-1]
    d = direction(a, b)
    return (b[0] - STEP[d][0], b[1] - STEP[d][1]), {"D": 0, "R": 90, "U": 180, "L": -90}[d]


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


def scene(n, spec, routes, kinds, rows):
    last = n == campaign()[-1]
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
        [obj(f"Spawn{r}", centre(*first_cell(route, rows)),
             [{"type": "SpriteRenderer", "sprite": "Tiles/Spawn", "sortingOrder": 1}])
         for r, route in enumerate(routes)] +
        [obj(f"Exit{i}", centre(*cell),
             [{"type": "SpriteRenderer", "sprite": "Tiles/Exit", "sortingOrder": 1}], rotation=turn)
         for i, (cell, turn) in enumerate(sorted({exit_cell(r) for r in routes}))]))
    manager = {"WaveCountToWin": len(spec["waves"]),
               "HowMuchMoney": spec["energy"], "HowMuchLives": spec["lives"],
               "whichSceneNext": "MainMenu" if last else f"level{n + 1}",
               "starKeyName": f"starsOfLevel{n}", "platform": 1}
    spawner = {"type": "EnemySpawnScr", "waves": [wave_record(w) for w in waves],
               "timeBtwWaves": spec["between"], "countDown": spec["first_countdown"],
               "waveIndex": 0, "alarmText": ALARM, "CanStart": True}
    objects = [
        camera(),
        # the battle's words follow the stored language, as in the menu
        obj("Localisation", components=[{"type": "LangsList", "translates": "Translations"},
                                        {"type": "ChangeLanguageScr"}]),
        obj("GameController", components=[{"type": "GameControllerScr", "MTF": spec["mtf"],
                                           "Tesla": spec["tesla"]}]),
        obj("LevelManager", components=[{"type": "LevelManager", "whichLevel": n, "fieldWidth": COLS,
                                         "fieldHeight": ROWS, "cellPref": "Prefabs/Cell",
                                         "cellParent": "Cells", "tileSpr": tile_sprites(kinds)}]),
        obj("Cells"),
        # after the cells, in their sorting order: drawn over the plain road they stand on
        obj("RoadPieces", children=[
            obj(f"Piece{c}_{r}", [round(LEFT + CELL * c, 4), round(TOP - CELL * r, 4), 0],
                [{"type": "SpriteRenderer", "sprite": piece, "sortingOrder": 0}])
            for (c, r), piece in road_pieces(road_of(spec), kinds, rows)]),
        *way_points,
        spawn_points,
        markers,
        obj("EnemySpawner", components=[spawner, {"type": "AudioSource", "clip": "SFX/UI/NewWave", "group": "Effects"}]),
        # the battle UI's root is "Canvas" and carries the battle manager
        {"template": "Prefabs/Battle/BattleUI", "name": "Canvas", "set": {"": {"GameManagerScr": manager}}},
        obj("AdsCore", components=[{"type": "AdsCore", "_gameId": AD_GAME_ID}]),
        # after the grid and the language: the tutorial finds its cell and types in the stored language
        *tutorial(n),
    ]
    # On a phone the view takes a wider screen's letterbox bars for the counter column.
    return {"objects": objects, "aspect": 1.7778, "phone": {"aspect": PHONE_ASPECT}}


# ---------------------------------------------------------------------------
# [SECTION] Camera: drag and zoom over the field
# ---------------------------------------------------------------------------

# The closest zoom shows about 8 x 5 cells; the whole field is the camera's view at the start.
ZOOM_VIEW = (8 * CELL, 5 * CELL)
COUNTER_COLUMN = 160  # canvas units of the battle UI's right column (of 1920)
# The shapes a phone's battle view may take: 16:9 up to a 2.4:1 phone, whose letterbox bars
# hold the counter column (Prefabs/Battle/BattleUI.json's phone values).
PHONE_ASPECT = [1.7778, 2.4]
# On a phone the battle opens this much closer: a whole field's cell is 5 mm on a 6-inch phone,
# 1.4 times that is the 7 mm a fingertip needs (pinch out for the whole field).
PHONE_ZOOM = 1.4


def camera(column="Canvas/CounterBar"):
    """The battle camera: framed on the whole field, dragged by the pointer within the
    limits that its zoom component sets for each zoom (mouse wheel, two-finger pinch); the
    counter column at `column` covers the view's right."""
    return obj("Main Camera", [0, 0, -10], [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": [0.1, 0.12, 0.1, 1]},
        # the zoom sets the drag's limits before the drag runs in the same frame
        {"type": "CameraZoomScr", "FieldMinX": LEFT, "FieldMaxX": round(LEFT + CELL * COLS, 4),
         "FieldMinY": round(TOP - CELL * ROWS, 4), "FieldMaxY": TOP,
         "MinViewWidth": ZOOM_VIEW[0], "MinViewHeight": ZOOM_VIEW[1], "WheelStep": 1.15,
         # the counter column covers the view's right 160 of 1920: zoomed in, the last column of
         # cells can still be brought out from under it
         "CoveredRight": round(COUNTER_COLUMN / 1920, 4), "CoveringColumn": column, "PhoneZoom": PHONE_ZOOM},
        {"type": "CameraControllerScr"}], tag="MainCamera")


# ---------------------------------------------------------------------------
# [SECTION] Tutorials: levels 1 and 6
# ---------------------------------------------------------------------------

# End conditions of a monologue: a reading message waits for Continue (or a press on the
# bubble); one that asks the player to act waits for that act, whatever else is pressed.
ON_CLICK, TIME_UP, DEAD_AMC, SHOP_OPENED, TOWER_BOUGHT, WAVE_STARTED, FINISHED_AMC = range(7)
MTF_UNIT = 3  # the response unit's tower type

# A tutorial: the cell it points at, its step indices, and its monologues in order, each
# (end condition, seconds the whole text stays for TIME_UP, English, Russian[, further
# MonologScr fields]). The last monologue is the closing step: empty, at the step that hides
# the tutorial's UI; once it has ended the tutorial steps aside as a skip leaves it.
TUTORIALS = {
    # "bubble": the screen edge the bubble starts at; it moves on from there to keep clear of
    # the spawn and the first road, the lit cell and an open shop or tower panel
    1: {"type": 0, "cell": (6, 4), "buy": "SMG", "bubble": "bottom", "colour": 2, "default": 4, "spawn": 5, "hide": 8, "pointer": "counters",
        "monologs": [
            (ON_CLICK, 0, "Welcome, commander! Robots are marching on our base along this road. Let me show you how to stop them.",
             "Добро пожаловать, командир! Роботы идут на нашу базу по этой дороге. Я покажу, как их остановить."),
            (ON_CLICK, 0, "On the right: ENERGY buys towers, HP is the lives of the base. Every robot that gets through costs one life.",
             "Справа: ENERGY — энергия, на неё строят башни; HP — жизни базы. Каждый прорвавшийся робот отнимает одну."),
            (SHOP_OPENED, 0, "See the glowing cell by the road? Tap it to open the tower shop.",
             "Видите светящуюся клетку у дороги? Нажмите на неё, чтобы открыть магазин башен."),
            (TOWER_BOUGHT, 0, "Buy the AI Turret for 100 energy. It shoots every robot within its reach.",
             "Купите турель AI за 100 энергии. Она стреляет по каждому роботу в зоне досягаемости."),
            (ON_CLICK, 0, "Well done! Every robot you destroy pays energy. Build more towers along the road when you can afford them.",
             "Отлично! За каждого уничтоженного робота платят энергию. Стройте новые башни вдоль дороги, когда хватает средств."),
            (TIME_UP, 4, "Here they come! Robots attack in waves; the Wave counter shows how far you are. Hold out to the last one to win.",
             "Идут! Роботы нападают волнами, счётчик Wave показывает, сколько пройдено. Продержитесь до последней — и победа за вами."),
            (TIME_UP, 5, "Tap a tower to sell it for half its price, or to upgrade it once its upgrade is bought in the lobby.",
             "Нажмите на башню, чтобы продать её за половину цены — или улучшить, если улучшение куплено в лобби."),
            (TIME_UP, 5, "Need a closer look? Scroll or pinch to zoom, drag to move the view. Pause is at the top right. Good luck!",
             "Нужно рассмотреть поближе? Колесо мыши или два пальца приближают, перетаскивание двигает вид. Пауза — справа вверху. Удачи!"),
            (TIME_UP, 0, "", ""),
        ]},
    # the first wave waits for the countdown that the spawn step starts (LEVELS[6]'s
    # "first_countdown"); the droid step waits for a droid the unit finishes
    6: {"type": 1, "cell": (8, 8), "buy": "MTF", "bubble": "bottom", "colour": 1, "default": 3, "spawn": 4, "hide": 7, "pointer": "droid",
        "monologs": [
            (ON_CLICK, 0, "Commander, this sector is patrolled by undying droids. Towers can beat a droid down, but never destroy it.",
             "Командир, этот сектор патрулируют неубиваемые дроиды. Башни могут сбить дроида с ног, но не уничтожить."),
            (TOWER_BOUGHT, 0, "Only your response unit can finish a downed droid. Tap the glowing cell and place the unit there.",
             "Добить сбитого дроида может только ваш отряд реагирования. Нажмите на светящуюся клетку и разместите отряд там.",
             {"TowerToBuy": MTF_UNIT}),
            (ON_CLICK, 0, "See the unit's monitor at the bottom right? When a droid lies still, press Send: a soldier runs over and finishes it.",
             "Видите монитор отряда справа внизу? Когда дроид замрёт, нажмите «Отправить»: боец добежит и добьёт его."),
            (ON_CLICK, 0, "Your towers handle everything else. Build a few along both roads, then press Continue.",
             "Остальных врагов берут башни. Постройте несколько вдоль обеих дорог, затем нажмите «Далее»."),
            (WAVE_STARTED, 0, "The first wave comes when the countdown on the right ends; a droid leads it. Keep building, or press CALL NOW.",
             "Первая волна придёт, когда закончится отсчёт справа; ведёт её дроид. Стройте дальше или нажмите «ВЫЗВАТЬ»."),
            (FINISHED_AMC, 5, "There it is! Beat it down with your towers, then press Send. This one stays down until your unit comes for it.",
             "Вот он! Собейте его башнями, затем нажмите «Отправить». Этот дроид будет лежать, пока не подоспеет отряд.",
             {"GotThroughKey": "tutorial_droid_got_through"}),
            (TIME_UP, 5, "The droid is gone. The next ones stand up a few seconds after they fall: press Send at once. Good luck, commander!",
             "Дроида больше нет. Следующие встают через несколько секунд после падения — нажимайте «Отправить» сразу. Удачи, командир!"),
            (TIME_UP, 0, "", ""),
        ]},
}

TUTORIAL_UI = "TutorialUI"
BUBBLE = TUTORIAL_UI + "/Bubble"
LETTER_DELAY = 0.033       # seconds per letter: two frames at 60 a second
HIGHLIGHT = [1, 0.78, 0.3, 1]  # the amber of the cell the tutorial points at
BUBBLE_SIZE = (1180, 270)  # canvas units of 1920 x 1080, at the left: clear of the counter column
# On a phone (Prefabs/Battle/BattleUI.json's phone canvas: 0.0598 mm a unit) the bubble holds
# three lines of text at 2 mm and buttons of 7.4 mm.
PHONE_BUBBLE_SIZE = (1320, 330)
PHONE_UNIT_MM = 0.0598
PHONE_CANVAS = [2160, 1080]  # the narrowest phone canvas laid out for: a 2:1 phone
ROAD_AHEAD = 8 * CELL      # world units of the coming wave's road, from its spawn, the bubble keeps clear of


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def label(text, size, key=None, align=0, bold=False, color=None):
    """A plain label (with its dictionary key when it has one)."""
    t = {"type": "Text", "text": text, "fontSize": size, "alignment": align, "bold": bold, "raycastTarget": False}
    if color:
        t["color"] = color
    return [t] + ([{"type": "TextTranslator", "key": key}] if key else [])


def tutorial_pointer(kind):
    """The tutorial's shop object (removed when the cell lights up): an arrow at the counters
    on level 1, a picture of the droid on level 6."""
    if kind == "counters":
        # on a phone it points at the counters' cards from the left of the wider column
        return obj("Pointer", phone={"RectTransform": {"anchoredPosition": [-572, -298]}}, components=[
            rect([1, 1], [1, 1], [1, 0.5], [-172, -212], [84, 84]),
            {"type": "Image", "sprite": "UI/IconNext", "color": [1, 0.78, 0.3, 1], "raycastTarget": False}])
    return obj("Pointer", phone={"RectTransform": {"anchoredPosition": [24, PHONE_BUBBLE_SIZE[1] + 44], "sizeDelta": [420, 340]}},
               components=[
        rect([0, 0], [0, 0], [0, 0], [24, BUBBLE_SIZE[1] + 44], [300, 300]),
        {"type": "Image", "sprite": "UI/Panel", "raycastTarget": False}], children=[
        obj("Droid", components=[rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -24], [180, 180]),
                                 {"type": "Image", "sprite": "EnemySprites/UndyingDroid/Run_000", "raycastTarget": False}]),
        obj("Name", phone={"RectTransform": {"anchoredPosition": [0, 14], "sizeDelta": [-24, 88]}},
            components=[rect([0, 0], [1, 0], [0.5, 0], [0, 22], [-24, 60])] +
            label("UNDYING DROID", 30, "tutorial_undying_droid", align=4, bold=True, color=[1, 0.78, 0.3, 1]))])


def skip_tutorial(n):
    """Script lines of a player who skips level n's tutorial at once (none without one)."""
    return [f"click {BUBBLE}/Skip"] if n in TUTORIALS else []


# A player who reads a tutorial plays this much longer: the enemies came later.
TUTORIAL_EXTRA_PLAY = 40


def typing_time(text):
    """Seconds until a monologue's text shows whole, and a little more: each letter's wait
    ends on a frame of the runner's 1/60 s."""
    return round(len(text) * math.ceil(LETTER_DELAY * 60 - 1e-9) / 60 + 0.3, 2)


def tutorial_intro(n, first_step, language="English", upto=None):
    """Script lines of a player who loads level n and follows its tutorial up to the step that
    lets the enemies loose (or up to step `upto`): reads each text (of `language`) to its end,
    presses Continue where a message waits for it, taps the glowing cell and buys the tower of
    `first_step` (its bot's first purchase, on that cell) when told to."""
    spec = TUTORIALS[n]
    col, row = spec["cell"]
    if first_step[0] != "build" or (first_step[2], first_step[3]) != (col, row) or first_step[1] != spec["buy"]:
        raise ValueError(f"level {n}: the bot's first step {first_step} is not the tutorial's {spec['buy']} on {spec['cell']}")
    lines = [f'prefs set Language "{language}"', f"scene level{n}", "# the tutorial holds the enemies back",
             "expect active EnemySpawner == false"]
    shop_open = False
    for i, (escape, _, english, russian, *_) in enumerate(spec["monologs"]):
        text = russian if language == "Russian" else english
        if i == upto:
            break
        if i == spec["spawn"]:
            # the sequence moves on in the frame after the last message ended
            lines += [f"# step {i}: the enemies come, the continue button goes", "frames 1",
                      "expect active EnemySpawner == true", f"expect active {BUBBLE}/Continue == false"]
            break
        lines += [f"# step {i}", f"wait {typing_time(text):g}", f'expect text {BUBBLE}/Text == "{text}"']
        if i == spec["colour"]:
            lines.append(f"expect @TutorialManagerScr.cell.BaseColor ~= {json.dumps(HIGHLIGHT)}")
        if escape == ON_CLICK:
            lines += [f"expect active {BUBBLE}/Continue == true", f"tap {BUBBLE}/Continue"]
        elif escape in (SHOP_OPENED, TOWER_BOUGHT):
            lines.append(f"expect active {BUBBLE}/Continue == false")
            if not shop_open:
                lines += [f"tap cell {col} {row}", "expect count @ShopScr == 1"]
                shop_open = True
            if escape == TOWER_BOUGHT:
                lines += [f"tap @ShopItemScr#{SHOP[spec['buy']]}", "expect count @ShopScr == 0"]
                shop_open = False
        else:
            raise ValueError(f"level {n}: the bot cannot follow step {i}'s end condition {escape} before the enemies come")
        if i == spec["default"]:
            lines.append("expect @TutorialManagerScr.cell.BaseColor ~= [1, 1, 1, 1]")
        lines.append(f"expect TutorialManager/Monolog{i}:MonologScr.finished == true")
    return lines


def tutorial(n):
    """The tutorial of level n (none for most levels): its UI, a bubble at the top or bottom
    left with the speaker, the typed text, Skip and Continue, drawn under the battle's panels;
    and its manager, whose inactive children are the monologues."""
    spec = TUTORIALS.get(n)
    if not spec:
        return []
    w, h = BUBBLE_SIZE
    edge = 1 if spec["bubble"] == "top" else 0
    button = lambda name, x, width, key, text, calls, phone, keys=(): obj(name, phone={"RectTransform": phone}, components=[
        rect([1, 0], [1, 0], [1, 0], [x, 20], [width, 70]),
        {"type": "Image", "sprite": "UI/Button"},
        {"type": "Button", "onClick": calls}, *keys], children=[
        obj("Label", components=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])] + label(text, 30, key, align=4, bold=True))])
    ui = obj(TUTORIAL_UI, phone={"Canvas": {"unitMillimetres": PHONE_UNIT_MM, "referenceResolution": PHONE_CANVAS}}, components=[
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        {"type": "Canvas", "renderMode": 0, "sortingOrder": -1, "referenceResolution": [1920, 1080]}], children=[
        tutorial_pointer(spec["pointer"]),
        obj("Bubble", phone={"RectTransform": {"sizeDelta": list(PHONE_BUBBLE_SIZE)}},
            components=[rect([0, edge], [0, edge], [0, edge], [24, 24 if edge == 0 else -24], [w, h]),
                                  {"type": "Image", "sprite": "UI/Panel"},
                                  # keeps clear of an open panel, the lit cell and the coming road;
                                  # a press on it is a press on Continue
                                  {"type": "TutorialBubbleScr", "Tutorial": "TutorialManager",
                                   "KeepLeftOf": "Canvas/CounterBar", "RoadAhead": ROAD_AHEAD, "RoadWidth": CELL}], children=[
            obj("Speaker", phone={"RectTransform": {"anchoredPosition": [32, -14], "sizeDelta": [-64, 46]}},
                components=[rect([0, 1], [1, 1], [0, 1], [32, -18], [-64, 44])] +
                label("HQ", 30, "tutorial_speaker", align=0, bold=True, color=[1, 0.78, 0.3, 1])),
            obj("Text", phone={"RectTransform": {"anchoredPosition": [0, 44], "sizeDelta": [-64, -206]}},
                components=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 20], [-64, -150])] + label("", 30, align=0)),
            # shown while the message waits for it; a press on the bubble does the same, and so
            # do Enter and a pad's A, whatever has the focus
            button("Continue", -24, 250, "tutorial_continue", "Continue",
                   [{"target": "TutorialManager", "component": "TutorialManagerScr", "method": "Continue"}],
                   {"anchoredPosition": [-24, 20], "sizeDelta": [300, 124]},
                   keys=[{"type": "Shortcut", "key": "enter", "pad": "a"}]),
            button("Skip", -292, 450, "tutorial_skip", "Skip tutorial",
                   [{"target": "TutorialManager", "component": "TutorialManagerScr", "method": "SkipTutorial"}],
                   {"anchoredPosition": [-344, 20], "sizeDelta": [520, 124]}),
        ]),
    ])
    monologs = []
    for i, (escape, stay, english, russian, *extra) in enumerate(spec["monologs"]):
        monologs.append(obj(f"Monolog{i}", active=False, components=[
            {"type": "MonologScr", "Words": english, "TextBox": BUBBLE + "/Text", "DelayBtwLetters": LETTER_DELAY,
             "DelayBtwLines": stay, "EscapeType": escape, **(extra[0] if extra else {})},
            {"type": "TutorTranslatorTextScr", "EngLang": english, "RusLang": russian}]))
    col, row = spec["cell"]
    manager = obj("TutorialManager", components=[
        {"type": "TutorialManagerScr", "SpawnOfEnemy": "EnemySpawner", "ShopPrefToDestroy": TUTORIAL_UI + "/Pointer",
         "TutorialParentUI": TUTORIAL_UI, "ContBtn": BUBBLE + "/Continue", "cellColumn": col, "cellRow": row,
         "IndexToSpawn": spec["spawn"], "IndexToChangeColorTutorial": spec["colour"],
         "IndexToChangeColorDefault": spec["default"], "IndexToDeactiveTutorial": spec["hide"],
         "TutorialCell": HIGHLIGHT, "DefaultCellColor": [1, 1, 1, 1], "TutorialType": spec["type"]},
        # the typing click of every monologue below
        {"type": "AudioSource", "clip": "SFX/UI/Type", "group": "Effects", "volume": 0.6}], children=monologs)
    return [ui, manager]


# ---------------------------------------------------------------------------
# [SECTION] Bots: the play-tests of each level
# ---------------------------------------------------------------------------

# The unit catalogue as the game reads it: one place for every record's numbers.
with open(os.path.join(ASSETS, "Resources", "Catalogue.json"), encoding="utf-8") as catalogue_file:
    CATALOGUE = json.load(catalogue_file)
TOWER = {("SMG", "GL", "VRK", "MTF", "TESLA")[t["type"]]: t for t in CATALOGUE["towers"]}
# Shop items in the order the catalogue lists its towers (their types, with both flags set).
SHOP = {kind: t["type"] for kind, t in TOWER.items()}
PRICE = {kind: t["Price"] for kind, t in TOWER.items()}
NAME = {"SMG": "AI Turret", "GL": "AT Turret", "VRK": "VRK-489", "MTF": "response unit", "TESLA": "Tesla tower"}
UPGRADE_PRICE = 50  # half an AI Turret, the tower the bots of chapter one upgrade
SEND_BUTTON = "Canvas/monitorMTF/SendButton"

# A sensible player per level: what it buys where, in order. The planner (--bots) plays the
# level through the game and times each purchase: what the energy allows right away is bought
# at once, anything saved up for BUY_DELAY seconds ("buy_delay" of the plan) after the energy is
# there, so the written bot keeps a little slack. Steps:
#   ("build", KIND, col, row)   tap the build cell, buy KIND in the shop
#   ("upgrade", col, row)       tap the cell's tower, press "upgrade" in the tower panel (an AI
#                               Turret's; ("upgrade", col, row, KIND) for another kind of tower)
#   ("wait", seconds)           do nothing for a while before the next step
# "watch_droids": after its first response unit stands, the player presses the send button
# whenever an undying droid is down ("last": whenever the droid that the unit runs to, the last
# one on the field, is down). "prefs" are lobby purchases made before the battle;
# "play" is how long the battle runs before the bot looks for its victory; "idle" how long
# the player who builds nothing waits for its defeat (75 s unless given).
BOTS = {
    1: {"play": 120, "steps": [
        ("build", "SMG", 6, 4), ("build", "SMG", 10, 6), ("build", "SMG", 12, 7), ("build", "SMG", 15, 9),
    ]},
    2: {"play": 175, "steps": [
        ("build", "SMG", 6, 5), ("build", "SMG", 15, 8), ("build", "SMG", 5, 5), ("build", "VRK", 15, 9),
        ("build", "SMG", 16, 8), ("build", "SMG", 7, 8), ("build", "GL", 6, 8),
    ]},
    3: {"play": 160, "steps": [
        ("build", "SMG", 10, 8), ("build", "SMG", 11, 8), ("build", "SMG", 10, 9), ("build", "SMG", 14, 8),
        ("build", "VRK", 11, 9), ("build", "SMG", 9, 8), ("build", "SMG", 14, 9), ("build", "GL", 11, 7),
        ("build", "SMG", 13, 8), ("build", "SMG", 10, 11), ("build", "GL", 8, 8), ("build", "SMG", 13, 9),
    ]},
    4: {"play": 195, "steps": [
        ("build", "SMG", 6, 5), ("build", "SMG", 6, 4), ("build", "SMG", 7, 5), ("build", "SMG", 12, 9),
        ("build", "VRK", 7, 4), ("build", "GL", 13, 9), ("build", "TESLA", 7, 7), ("build", "SMG", 5, 4),
        ("build", "GL", 6, 8), ("build", "GL", 4, 4),
    ]},
    5: {"play": 170, "prefs": {"DamageOfSMG": 1}, "steps": [
        ("build", "SMG", 4, 7), ("build", "SMG", 5, 7), ("build", "SMG", 2, 5), ("build", "SMG", 11, 4),
        ("build", "SMG", 15, 7), ("build", "VRK", 2, 7), ("upgrade", 4, 7), ("upgrade", 5, 7),
        ("build", "SMG", 13, 5), ("upgrade", 2, 5), ("upgrade", 11, 4), ("build", "SMG", 9, 8),
        ("upgrade", 15, 7), ("upgrade", 13, 5), ("build", "GL", 5, 5), ("upgrade", 9, 8),
        ("build", "SMG", 4, 8), ("upgrade", 4, 8), ("build", "SMG", 17, 9), ("upgrade", 17, 9),
        ("build", "GL", 1, 8), ("build", "TESLA", 6, 7), ("build", "GL", 3, 5), ("build", "SMG", 11, 2),
    ]},
    6: {"play": 240, "watch_droids": True,
        "prefs": {"DamageOfSMG": 1, "MTF-Unit": "MTF_Nu-7", "CountOfBarrelsForTurrets": 9}, "steps": [
        ("build", "MTF", 8, 8), ("build", "SMG", 9, 8), ("build", "SMG", 11, 9), ("build", "SMG", 5, 4),
        ("build", "SMG", 11, 8), ("build", "VRK", 8, 9), ("upgrade", 9, 8), ("upgrade", 11, 9),
        ("build", "SMG", 5, 8), ("upgrade", 5, 4), ("upgrade", 11, 8), ("build", "SMG", 4, 8),
        ("upgrade", 5, 8), ("upgrade", 4, 8), ("build", "SMG", 7, 8), ("upgrade", 7, 8),
        ("build", "TESLA", 8, 11), ("build", "GL", 9, 9), ("build", "GL", 6, 8), ("build", "SMG", 12, 9),
        ("upgrade", 12, 9), ("build", "GL", 12, 7), ("build", "SMG", 4, 3), ("upgrade", 4, 3),
    ]},
}

# Moments of each level's winning bot (seconds) with many enemies on the field: where the
# screenshots of docs/ are taken.
SHOT_AT = {1: 90.5, 2: 141, 3: 101.5, 4: 129.5, 5: 106.5, 6: 180}

# Chapter two's players. Each has bought in the lobby what the salaries of the levels before pay
# for (up to 700 $ a won level): at level 7 the response unit Nu-7, the AI Turret's upgrades and
# the AT Turret's damage; from level 8 every upgrade.
LOBBY_7 = {"DamageOfSMG": 1, "RangeOfSMG": 1, "DamageOfGL": 1, "MTF-Unit": "MTF_Nu-7", "CountOfBarrelsForTurrets": 9}
LOBBY_8 = dict(LOBBY_7, RangeOfGL=1, DamageOfTESLA=1)
BOTS.update({
    7: {"play": 185, "buy_delay": 0, "prefs": LOBBY_7, "steps": [
        ("build", "VRK", 12, 4), ("build", "SMG", 11, 4), ("upgrade", 11, 4), ("build", "SMG", 14, 4),
        ("upgrade", 14, 4), ("build", "SMG", 15, 4), ("upgrade", 15, 4), ("build", "SMG", 11, 5), ("upgrade", 11, 5),
        ("build", "SMG", 12, 5), ("upgrade", 12, 5), ("build", "SMG", 14, 5), ("upgrade", 14, 5),
        ("build", "SMG", 15, 5), ("upgrade", 15, 5), ("build", "SMG", 16, 4), ("upgrade", 16, 4),
        ("build", "SMG", 10, 5), ("upgrade", 10, 5), ("build", "SMG", 7, 5), ("upgrade", 7, 5),
        ("build", "SMG", 7, 7), ("upgrade", 7, 7), ("build", "SMG", 7, 4), ("upgrade", 7, 4), ("build", "SMG", 6, 5),
        ("upgrade", 6, 5), ("build", "SMG", 12, 3), ("upgrade", 12, 3), ("build", "SMG", 14, 6), ("upgrade", 14, 6),
        ("build", "SMG", 8, 5), ("upgrade", 8, 5), ("build", "SMG", 6, 7), ("upgrade", 6, 7), ("build", "SMG", 7, 8),
        ("upgrade", 7, 8), ("build", "SMG", 8, 7), ("upgrade", 8, 7),
    ]},
    8: {"play": 240, "buy_delay": 0, "prefs": LOBBY_8, "steps": [
        ("build", "VRK", 17, 3), ("build", "SMG", 16, 2), ("upgrade", 16, 2), ("build", "SMG", 17, 2),
        ("upgrade", 17, 2), ("build", "SMG", 16, 3), ("upgrade", 16, 3), ("build", "SMG", 4, 5), ("upgrade", 4, 5),
        ("build", "SMG", 5, 5), ("upgrade", 5, 5), ("build", "SMG", 4, 6), ("upgrade", 4, 6), ("build", "SMG", 5, 6),
        ("upgrade", 5, 6), ("build", "SMG", 16, 8), ("upgrade", 16, 8), ("build", "SMG", 17, 8), ("upgrade", 17, 8),
        ("build", "SMG", 16, 9), ("upgrade", 16, 9), ("build", "SMG", 17, 9), ("upgrade", 17, 9),
        ("build", "TESLA", 15, 3), ("upgrade", 15, 3, "TESLA"), ("build", "TESLA", 6, 5), ("upgrade", 6, 5, "TESLA"),
        ("build", "TESLA", 6, 6), ("upgrade", 6, 6, "TESLA"), ("build", "TESLA", 15, 8), ("upgrade", 15, 8, "TESLA"),
        ("build", "SMG", 4, 3), ("upgrade", 4, 3), ("build", "SMG", 17, 5), ("upgrade", 17, 5),
        ("build", "SMG", 17, 6), ("upgrade", 17, 6), ("build", "SMG", 4, 8), ("upgrade", 4, 8),
        ("build", "TESLA", 16, 5), ("upgrade", 16, 5, "TESLA"), ("build", "TESLA", 16, 6),
        ("upgrade", 16, 6, "TESLA"), ("build", "SMG", 4, 2), ("upgrade", 4, 2), ("build", "SMG", 5, 2),
        ("upgrade", 5, 2), ("build", "SMG", 6, 2), ("upgrade", 6, 2), ("build", "SMG", 7, 2), ("upgrade", 7, 2),
        ("build", "SMG", 8, 2), ("upgrade", 8, 2), ("build", "SMG", 9, 2), ("upgrade", 9, 2),
    ]},
    9: {"play": 180, "buy_delay": 0, "prefs": LOBBY_8, "steps": [
        ("build", "VRK", 13, 3), ("build", "SMG", 14, 3), ("upgrade", 14, 3), ("build", "SMG", 14, 2),
        ("upgrade", 14, 2), ("build", "SMG", 13, 2), ("upgrade", 13, 2), ("build", "SMG", 15, 3), ("upgrade", 15, 3),
        ("build", "SMG", 15, 2), ("upgrade", 15, 2), ("build", "SMG", 11, 6), ("upgrade", 11, 6),
        ("build", "SMG", 11, 3), ("upgrade", 11, 3), ("build", "SMG", 14, 5), ("upgrade", 14, 5),
        ("build", "TESLA", 13, 5), ("upgrade", 13, 5, "TESLA"), ("build", "SMG", 11, 5), ("upgrade", 11, 5),
        ("build", "SMG", 10, 6), ("upgrade", 10, 6), ("build", "SMG", 10, 7), ("upgrade", 10, 7),
        ("build", "SMG", 14, 6), ("upgrade", 14, 6), ("build", "SMG", 11, 7), ("upgrade", 11, 7),
        ("build", "SMG", 11, 2), ("upgrade", 11, 2), ("build", "SMG", 13, 6), ("upgrade", 13, 6),
        ("build", "TESLA", 15, 5), ("upgrade", 15, 5, "TESLA"), ("build", "SMG", 10, 3), ("upgrade", 10, 3),
        ("build", "SMG", 16, 3), ("upgrade", 16, 3), ("build", "SMG", 10, 5),
    ]},
    10: {"play": 225, "watch_droids": "last", "buy_delay": 0, "prefs": LOBBY_8, "steps": [
        ("build", "MTF", 5, 7), ("build", "VRK", 4, 7), ("build", "SMG", 4, 8), ("upgrade", 4, 8),
        ("build", "SMG", 5, 8), ("upgrade", 5, 8), ("build", "SMG", 7, 8), ("upgrade", 7, 8), ("build", "SMG", 3, 7),
        ("upgrade", 3, 7), ("build", "SMG", 5, 9), ("upgrade", 5, 9), ("build", "SMG", 3, 4), ("upgrade", 3, 4),
        ("build", "SMG", 4, 4), ("upgrade", 4, 4), ("build", "SMG", 4, 5), ("upgrade", 4, 5), ("build", "SMG", 2, 4),
        ("upgrade", 2, 4), ("build", "SMG", 8, 8), ("upgrade", 8, 8), ("build", "SMG", 7, 9), ("upgrade", 7, 9),
        ("build", "SMG", 5, 4), ("upgrade", 5, 4), ("build", "SMG", 2, 5), ("upgrade", 2, 5), ("build", "SMG", 3, 5),
        ("upgrade", 3, 5), ("build", "SMG", 5, 5), ("upgrade", 5, 5), ("build", "SMG", 7, 7), ("upgrade", 7, 7),
        ("build", "SMG", 8, 9), ("upgrade", 8, 9), ("build", "SMG", 3, 8), ("upgrade", 3, 8), ("build", "SMG", 4, 9),
        ("upgrade", 4, 9), ("build", "SMG", 1, 4), ("upgrade", 1, 4), ("build", "TESLA", 3, 9),
        ("upgrade", 3, 9, "TESLA"), ("build", "SMG", 6, 4), ("upgrade", 6, 4), ("build", "SMG", 6, 5),
        ("upgrade", 6, 5), ("build", "SMG", 2, 7), ("upgrade", 2, 7), ("build", "SMG", 1, 5), ("upgrade", 1, 5),
    ]},
    11: {"play": 175, "buy_delay": 0, "prefs": LOBBY_8, "steps": [
        ("build", "SMG", 11, 8), ("upgrade", 11, 8), ("build", "SMG", 11, 9), ("upgrade", 11, 9),
        ("build", "SMG", 12, 8), ("upgrade", 12, 8), ("build", "SMG", 12, 9), ("upgrade", 12, 9),
        ("build", "TESLA", 13, 8), ("upgrade", 13, 8, "TESLA"), ("build", "TESLA", 13, 9),
        ("upgrade", 13, 9, "TESLA"), ("build", "SMG", 8, 8), ("upgrade", 8, 8), ("build", "SMG", 11, 5),
        ("upgrade", 11, 5), ("build", "SMG", 10, 5), ("upgrade", 10, 5), ("build", "SMG", 8, 7), ("upgrade", 8, 7),
        ("build", "SMG", 15, 11), ("upgrade", 15, 11),
    ]},
    12: {"play": 225, "watch_droids": "last", "buy_delay": 0, "prefs": LOBBY_8, "steps": [
        ("build", "MTF", 3, 5), ("build", "VRK", 4, 7), ("build", "SMG", 2, 5), ("upgrade", 2, 5),
        ("build", "SMG", 5, 5), ("upgrade", 5, 5), ("build", "SMG", 6, 5), ("upgrade", 6, 5), ("build", "SMG", 3, 7),
        ("upgrade", 3, 7), ("build", "SMG", 2, 7), ("upgrade", 2, 7), ("build", "SMG", 5, 7), ("upgrade", 5, 7),
        ("build", "SMG", 2, 4), ("upgrade", 2, 4), ("build", "SMG", 3, 4), ("upgrade", 3, 4), ("build", "SMG", 5, 4),
        ("upgrade", 5, 4), ("build", "SMG", 7, 5), ("upgrade", 7, 5), ("build", "SMG", 6, 4), ("upgrade", 6, 4),
        ("build", "SMG", 4, 8), ("upgrade", 4, 8), ("build", "SMG", 1, 5), ("upgrade", 1, 5), ("build", "SMG", 3, 8),
        ("upgrade", 3, 8), ("build", "SMG", 5, 8), ("upgrade", 5, 8), ("build", "SMG", 7, 7), ("upgrade", 7, 7),
        ("build", "SMG", 8, 7), ("upgrade", 8, 7), ("build", "SMG", 7, 4), ("upgrade", 7, 4), ("build", "SMG", 1, 7),
        ("upgrade", 1, 7), ("build", "SMG", 2, 8), ("upgrade", 2, 8), ("build", "TESLA", 8, 5),
        ("upgrade", 8, 5, "TESLA"), ("build", "SMG", 1, 4), ("upgrade", 1, 4), ("build", "SMG", 9, 7),
        ("upgrade", 9, 7), ("build", "SMG", 7, 8), ("upgrade", 7, 8), ("build", "SMG", 8, 8), ("upgrade", 8, 8),
        ("build", "SMG", 9, 8), ("upgrade", 9, 8), ("build", "SMG", 1, 8), ("upgrade", 1, 8), ("build", "SMG", 9, 5),
        ("upgrade", 9, 5), ("build", "SMG", 10, 5), ("upgrade", 10, 5), ("build", "SMG", 11, 5), ("upgrade", 11, 5),
        ("build", "SMG", 12, 5), ("upgrade", 12, 5), ("build", "SMG", 13, 5), ("upgrade", 13, 5),
        ("build", "SMG", 14, 5), ("upgrade", 14, 5), ("build", "SMG", 10, 7), ("upgrade", 10, 7),
    ]},
})
SHOT_AT.update({7: 110.5, 8: 195, 9: 155, 10: 156, 11: 152, 12: 175})

BUY_DELAY = 3.0   # seconds between having the energy and spending it
TICK = 0.5        # how often the planner looks at the battle


class Game:
    """The game binary driven line by line through its scenario runner."""

    def __init__(self, binary, data, options=()):
        import subprocess
        args = [binary, "--headless", "--quiet", *options, "--script", "-"]
        if data:
            args += ["--data", data]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline().strip()

    def do(self, line):
        answer = self.ask(line)
        if not answer.startswith("ok"):
            raise RuntimeError(f"{line}: {answer}")
        return answer[3:]

    def value(self, selector):
        answer = self.ask("get " + selector)
        return json.loads(answer[3:]) if answer.startswith("ok ") else None

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def upgrade_price(step):
    """An upgrade costs half the price of the tower on its cell: ("upgrade", col, row) for an AI
    Turret, ("upgrade", col, row, KIND) for another tower."""
    return PRICE[step[3]] // 2 if len(step) > 3 else UPGRADE_PRICE


def purchase_lines(step):
    kind = step[0]
    if kind == "build":
        _, tower, col, row = step
        guard = "expect @GameManagerScr.vrk489Token >= 1" if tower == "VRK" else \
            f"expect @GameManagerScr.GameMoney >= {PRICE[tower]}"
        return [guard, f"tap cell {col} {row}", f"click @ShopItemScr#{SHOP[tower]}", "expect count @ShopScr == 0"]
    col, row = step[1], step[2]
    return [f"expect @GameManagerScr.GameMoney >= {upgrade_price(step)}", f"tap cell {col} {row}",
            "click Canvas/TowerPanel/Upgrade", "expect count @UpgradeOrDestroyTowerScr == 0"]


def affordable(game, step):
    if step[0] == "build" and step[1] == "VRK":
        return (game.value("@GameManagerScr.vrk489Token") or 0) >= 1
    if step[0] == "build":
        return (game.value("@GameManagerScr.GameMoney") or 0) >= PRICE[step[1]]
    return (game.value("@GameManagerScr.GameMoney") or 0) >= upgrade_price(step)


def last_droid_down(game):
    """The droid a sent unit runs to (the last in the scene) is down: the moment to press Send."""
    count = int(game.do("count @UndyingDroid") or 0)
    speed = game.value(f"@UndyingDroid#{count - 1}:EnemyScr.Speed") if count else None
    return speed is not None and speed <= 0


def droid_down(game):
    for k in range(8):
        speed = game.value(f"@UndyingDroid#{k}:EnemyScr.Speed")
        if speed is None:
            return False
        if speed <= 0:
            return True
    return False


def plan_bot(n, plan, binary, data, read_tutorial=False):
    """Plays the level with the plan's player and returns the timed script lines. With
    read_tutorial the player reads the level's tutorial and follows it (its first purchase
    is the tutorial's) instead of skipping it."""
    spec = level(n)
    for step in plan["steps"]:
        if step[0] == "build" and (step[1] in ("MTF", "TESLA") and not spec["mtf"] or step[1] == "TESLA" and not spec["tesla"]):
            raise ValueError(f"level {n}: the shop of this level sells no {step[1]}")
    who = "reads the tutorial, follows it and wins" if read_tutorial else \
        "builds a sensible defence and wins with at least one star"
    lines = [f"# Level {n}: a player who {who}.",
             "# Timed by tools/make_levels.py --bots from its BOTS table; regenerate rather than edit."]
    game = Game(binary, data)
    setup = [f"prefs set {k} " + (f'"{v}"' if isinstance(v, str) else str(v)) for k, v in plan.get("prefs", {}).items()]
    steps = list(plan["steps"])
    if read_tutorial:
        setup += tutorial_intro(n, steps.pop(0))
    else:
        setup += [f"scene level{n}", *skip_tutorial(n)]
    for line in setup:
        if line.startswith("#"):
            continue  # a comment has no answer
        try:
            game.do(line)
        except RuntimeError as e:
            raise RuntimeError(f"level {n}, before the battle: {e}") from None
    lines += setup
    clock, last_action, ready_since = 0.0, 0.0, None
    sent_at = -100.0
    unit_built = read_tutorial and TUTORIALS[n]["buy"] == "MTF"
    droid_talk = next((i for i, m in enumerate(TUTORIALS[n]["monologs"]) if m[0] == FINISHED_AMC), None) if read_tutorial else None

    def act(comment, commands):
        nonlocal last_action
        gap = round(clock - last_action, 2)
        if gap > 0:
            lines.append(f"wait {gap:g}")
        lines.append(f"# {clock:g} s: {comment}")
        for c in commands:
            try:
                game.do(c)
            except RuntimeError as e:
                state = {k: game.value(f"@GameManagerScr.{k}") for k in ("LivesCount", "WaveCount", "GameMoney", "gameIsPaused")}
                raise RuntimeError(f"level {n} at {clock:g} s ({comment}): {e}; battle: {state}") from None
        lines.extend(commands)
        last_action = clock

    play = plan["play"] + (TUTORIAL_EXTRA_PLAY if read_tutorial else 0)
    while clock < play:
        if steps and steps[0][0] == "wait":
            ready_since = None
            target = clock + steps.pop(0)[1]
            while clock < target:
                game.do(f"wait {TICK}")
                clock += TICK
            continue
        if steps:
            if ready_since is None and affordable(game, steps[0]):
                ready_since = clock
            # what is affordable right after the last purchase is bought at once; what the
            # player had to save up for is bought a little after the energy is there
            at_once = ready_since is not None and ready_since == last_action
            if ready_since is not None and (at_once or clock - ready_since >= plan.get("buy_delay", BUY_DELAY) - 1e-9):
                step = steps.pop(0)
                what = f"{NAME[step[1]]} on cell ({step[2]}, {step[3]})" if step[0] == "build" else \
                    f"upgrade the tower on cell ({step[1]}, {step[2]})"
                act(what, purchase_lines(step))
                unit_built = unit_built or (step[0] == "build" and step[1] == "MTF")
                ready_since = None
                continue
        if plan.get("watch_droids") and unit_built and clock - sent_at >= 1.0 and \
                (last_droid_down(game) if plan["watch_droids"] == "last" else droid_down(game)):
            waiting = [f"expect active TutorialManager/Monolog{droid_talk} == true",
                       f"expect TutorialManager/Monolog{droid_talk}:MonologScr.finished == false"] if droid_talk is not None else []
            droid_talk = None  # checked at the first droid: its monologue waits for the droid's end
            act("a droid is down: send the response unit", waiting + [f"click {SEND_BUTTON}"])
            sent_at = clock
        game.do(f"wait {TICK}")
        clock += TICK
    if steps:
        print(f"level {n}: the battle ended before the bot could afford {steps[0]} and {len(steps) - 1} more steps",
              file=sys.stderr)
    lines.append(f"wait {round(play - last_action, 2):g}")
    result = {k: game.value(f"@GameManagerScr.{k}") for k in ("LivesCount", "WaveCount", "GameMoney")}
    game.close()
    lines += ["# the last counted wave is cleared: the level is won",
              "expect active @GameManagerScr.winMenu == true",
              "expect active @GameManagerScr.gameoverMenu == false",
              "expect @GameManagerScr.LivesCount >= 1",
              "expect active @GameManagerScr.star1 == true",
              f"expect prefs starsOfLevel{n} >= 1",
              f"expect prefs levels >= {n + 1}"]
    if read_tutorial:
        last = len(TUTORIALS[n]["monologs"]) - 1
        lines += ["# the tutorial has run to its end and its UI is gone"] + \
                 [f"expect TutorialManager/Monolog{i}:MonologScr.finished == true" for i in range(last)] + \
                 [f"expect active {TUTORIAL_UI} == false"]
    return lines, result


# ---------------------------------------------------------------------------
# [SECTION] Measuring difficulty: one player for every level
# ---------------------------------------------------------------------------

# The bots above are each written for their level, so their results say little about how hard a
# level is beside another. The measuring player is the same on every level. It has bought every
# lobby upgrade and hired the response unit. It looks at the roads as the next-wave panels show
# them, each weighed by the health that walks it (for the VRK-489, by the bugs alone): it places
# its response unit first where droids come, then its VRK-489 where most bugs pass, then, in
# every half second, buys what adds the most damage on the roads for its price (a tower, or the
# upgrade of one), and saves up for it when it cannot pay yet. It sends its unit whenever the
# droid that the unit runs to is down.
#
# A level's margin is how much stronger its waves can grow before that player loses: every group
# of other enemies than bugs and droids sends `scale` times as many, `scale` times as often (the
# bugs and droids stay, since what stops them is the one VRK-489 and the one unit, not the money).
# The smaller the margin, the harder the level. --difficulty prints the margins (in steps of
# MARGIN_STEP) and what the greedy player of --check-level makes of each level document.
REACH = {kind: t["range"] for kind, t in TOWER.items()}
RANGE_UPGRADE = 0.25  # what the lobby's range upgrade adds to an AI or AT Turret's reach
# A shot's damage over the tower's cooldown, before the battle upgrade; Tesla's area counted as three.
DAMAGE_PER_SECOND = {kind: round(CATALOGUE["projectiles"][TOWER[kind]["type"]]["damage"] / TOWER[kind]["cooldown"] *
                                 (3 if kind == "TESLA" else 1)) for kind in ("SMG", "GL", "TESLA")}
ENEMY_HEALTH = [e["Health"] for e in CATALOGUE["enemies"]]
MEASURE_PREFS = {"DamageOfSMG": 1, "RangeOfSMG": 1, "DamageOfGL": 1, "RangeOfGL": 1, "DamageOfTESLA": 1,
                 "MTF-Unit": "MTF_Nu-7", "CountOfBarrelsForTurrets": 9}
MARGIN_STEP = 0.05
MARGIN_MOST = 4.0
GROUP_FIELDS = (("countFirst", "firstSpawnRate", "enemyIndex"), ("countSecond", "secondSpawnRate", "enemyIndexSec"),
                ("countThird", "thirdSpawnRate", "enemyIndexThird"))


def has_droids(spec):
    return any(g["enemy"] == DROID for w in spec["waves"] for g in w)


def measuring_player(n, scale, binary, data, steps_out=None, prefs=MEASURE_PREFS):
    """Plays level n with the measuring player, its waves grown by `scale`: (won, lives, wave).
    The purchases go to steps_out, as steps of a bot, when it is given; `prefs` are the lobby
    purchases it has made."""
    spec = level(n)
    routes, _, rows, _ = build(n)
    weight, bugs = [0.0] * len(routes), [0.0] * len(routes)
    for w in spec["waves"]:
        for g in w:
            weight[g["route"]] += g["count"] * ENEMY_HEALTH[g["enemy"]]
            bugs[g["route"]] += g["count"] if g["enemy"] == BUG else 0
    samples = [(sx, sy, i) for i, r in enumerate(routes) for sx, sy in route_samples(r, 0.2)]
    free = [(c, r) for r in range(ROWS) for c in range(COLS) if rows[r][c] in "06"]
    kinds = ["SMG", "GL"] + (["TESLA"] if spec["tesla"] else [])
    reach = dict(REACH, SMG=REACH["SMG"] + (RANGE_UPGRADE if prefs.get("RangeOfSMG") else 0),
                 GL=REACH["GL"] + (RANGE_UPGRADE if prefs.get("RangeOfGL") else 0))
    upgrades = {"SMG": "DamageOfSMG", "GL": "DamageOfGL", "TESLA": "DamageOfTESLA"}
    cover = {}
    for cell in free:
        x, y = centre(*cell)[:2]
        for kind, r in reach.items():
            near = [i for sx, sy, i in samples if (sx - x) ** 2 + (sy - y) ** 2 <= r * r]
            cover[cell, kind] = sum((bugs if kind == "VRK" else weight)[i] for i in near)
    game = Game(binary, data)
    for k, v in prefs.items():
        game.do(f"prefs set {k} " + (f'"{v}"' if isinstance(v, str) else str(v)))
    game.do(f"scene level{n}")
    for line in skip_tutorial(n):
        game.do(line)
    for w, wave in enumerate(spec["waves"]):
        for g, (count, rate, enemy) in enumerate(GROUP_FIELDS[:len(wave)]):
            if wave[g]["enemy"] not in (BUG, DROID):
                game.do(f"set @EnemySpawnScr.waves[{w}].{count} {max(1, round(wave[g]['count'] * scale))}")
                game.do(f"set @EnemySpawnScr.waves[{w}].{rate} {wave[g]['rate'] / scale:.4f}")
    unit, vrk = has_droids(spec) and spec["mtf"], any(bugs)
    towers = {}  # cell: [kind, upgraded]
    clock = 0.0
    while clock < 900 and not game.value("@GameManagerScr.gameIsPaused"):
        money = game.value("@GameManagerScr.GameMoney") or 0
        while True:
            if unit:
                best = (0, PRICE["MTF"], ("build", "MTF") + max(free, key=lambda c: cover[c, "MTF"]))
            elif vrk:
                best = (0, 0, ("build", "VRK") + max(free, key=lambda c: cover[c, "VRK"]))
            else:
                options = [(cover[cell, k] * DAMAGE_PER_SECOND[k] / PRICE[k], PRICE[k], ("build", k) + cell)
                           for cell in free for k in kinds]
                # the battle upgrade doubles the damage (the AT Turret's by half) for half the price
                options += [(cover[cell, k] * DAMAGE_PER_SECOND[k] * (0.5 if k == "GL" else 1) / (PRICE[k] // 2), PRICE[k] // 2,
                             ("upgrade",) + cell + (() if k == "SMG" else (k,)))
                            for cell, (k, upgraded) in towers.items() if not upgraded and prefs.get(upgrades[k])]
                if not options:
                    break
                best = max(options, key=lambda o: o[0])
            _, price, step = best
            if price > money:
                break
            for line in purchase_lines(step):
                if not line.startswith("expect"):
                    game.do(line)
            money -= price
            if steps_out is not None:
                steps_out.append(step)
            if step[0] == "upgrade":
                towers[step[1], step[2]][1] = True
                continue
            free.remove((step[2], step[3]))
            if step[1] == "MTF":
                unit = False
            elif step[1] == "VRK":
                vrk = False
            else:
                towers[step[2], step[3]] = [step[1], False]
        if has_droids(spec) and last_droid_down(game):
            game.ask(f"click {SEND_BUTTON}")
        game.do("wait 0.5")
        clock += 0.5
    won = game.ask("expect active @GameManagerScr.winMenu == true").startswith("ok")
    lives, wave = game.value("@GameManagerScr.LivesCount"), game.value("@GameManagerScr.WaveCount")
    game.close()
    return won, lives, wave


def margin(n, binary, data):
    """The largest scale (in steps of MARGIN_STEP, up to MARGIN_MOST) of level n's waves that the
    measuring player still wins, or 0 when it loses the level as it is."""
    if not measuring_player(n, 1.0, binary, data)[0]:
        return 0.0
    lo, hi = round(1 / MARGIN_STEP), round(MARGIN_MOST / MARGIN_STEP) + 1
    while lo + 1 < hi:
        mid = (lo + hi) // 2
        if measuring_player(n, mid * MARGIN_STEP, binary, data)[0]:
            lo = mid
        else:
            hi = mid
    return round(lo * MARGIN_STEP, 2)


def greedy_check(n, binary):
    """What the greedy player of --check-level makes of level n's document."""
    import subprocess
    out = subprocess.run([binary, "--check-level", document_path(n)], capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def shot_script(n, seconds):
    """The level's winning bot cut off after `seconds` of play, without its checks."""
    path = os.path.join(ROOT, "tests", "scenarios", "levels", f"level{n}_win.txt")
    out, clock = [], 0.0
    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith("expect"):
            continue
        if line.startswith("wait "):
            w = float(line.split()[1])
            if clock + w >= seconds:
                out.append(f"wait {round(seconds - clock, 2):g}")
                break
            clock += w
        out.append(line)
    return "\n".join(out) + "\n"


# The battle controls in docs/: the speed control at 2x with the next-wave preview and the
# early-wave button; the shop's reach preview; the tower panel's reach after the upgrade.
CONTROL_SHOTS = {
    "battle-controls": ["scene level3", "tap cell 10 8", "click @ShopItemScr#0", "tap cell 14 8", "click @ShopItemScr#0",
                        "speed 2", "frames 30"],
    "reach-preview": ["scene level1", "click TutorialUI/Bubble/Skip", "tap cell 6 4", "hover @ShopItemScr#1", "frames 2"],
    "upgrade-reach": ["prefs set DamageOfSMG 1", "prefs set RangeOfSMG 1", "scene level1", "click TutorialUI/Bubble/Skip", "tap cell 6 9",
                      "click @ShopItemScr#0", "tap cell 6 9", "frames 2"],
}


def screenshots(binary, levels, parallel=3):
    """docs/level<N>.png mid-battle, docs/menu.png and the battle controls (CONTROL_SHOTS), each
    in its own window under Xvfb. A scripted window plays at the speed of the clock, so the
    battles take their game time."""
    import subprocess
    import tempfile
    docs = os.path.join(ROOT, "docs")
    os.makedirs(docs, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="gridhold-shots-")
    xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"]
    jobs = [(xvfb + [binary, "--size", "1920x1080", "--prefs", os.path.join(tmp, "menu.json"), "--scene", "MainMenu",
                     "--screenshot", os.path.join(docs, "menu.png"), "--frames", "60"], "menu")]
    for n in levels:
        script = os.path.join(tmp, f"level{n}.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(shot_script(n, SHOT_AT[n]))
        jobs.append((xvfb + [binary, "--size", "1920x1080", "--prefs", os.path.join(tmp, f"level{n}.json"),
                             "--script", script, "--screenshot", os.path.join(docs, f"level{n}.png")], f"level {n}"))
    for name, lines in CONTROL_SHOTS.items():
        script = os.path.join(tmp, f"{name}.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        jobs.append((xvfb + [binary, "--size", "1280x720", "--prefs", os.path.join(tmp, f"{name}.json"),
                             "--script", script, "--screenshot", os.path.join(docs, f"{name}.png")], name))
    running = []
    while jobs or running:
        while jobs and len(running) < parallel:
            args, what = jobs.pop(0)
            running.append((subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), what))
        proc, what = running.pop(0)
        print(f"{what}: " + ("written" if proc.wait() == 0 else f"failed ({proc.returncode})"))


def idle_lines(n, plan):
    lines = [f"# Level {n}: a player who builds nothing loses.",
             "# Written by tools/make_levels.py; regenerate rather than edit."]
    for key, value in plan.get("prefs", {}).items():
        lines.append(f"prefs set {key} " + (f'"{value}"' if isinstance(value, str) else str(value)))
    lines += [f"scene level{n}", *skip_tutorial(n), f"wait {plan.get('idle', 75)}",
              "expect active @GameManagerScr.gameoverMenu == true",
              "expect active @GameManagerScr.winMenu == false",
              f"expect prefs starsOfLevel{n} == 0",
              f"expect prefs levels < {n + 1}"]
    return lines


# ---------------------------------------------------------------------------
# [SECTION] Tutorial play-tests and screenshots
# ---------------------------------------------------------------------------

UNIT_PREFS = ['prefs set MTF-Unit "MTF_Nu-7"', "prefs set CountOfBarrelsForTurrets 9"]


def monolog_text(n, i, language="English"):
    escape, stay, english, russian, *_ = TUTORIALS[n]["monologs"][i]
    return russian if language == "Russian" else english


def act_lines():
    """tests/scenarios/tutorial_acts.txt: presses while messages show do what they do in
    battle and move on only the message that asked for them; level 6's wave waits."""
    step3 = monolog_text(6, 3)
    return [
        "# Tutorials wait for what they ask: a press on the field or the shop does what it does in",
        "# battle and moves no reading message on; a press on the bubble while a message types",
        "# shows it whole, and only the next press moves on. Level 6's first wave waits while the",
        "# player builds, then comes after a countdown the player sees.",
        "# Written by tools/make_levels.py; regenerate rather than edit.",
        'prefs set Language "English"', "scene level1",
        "wait 0.5",
        f"tap {BUBBLE}",
        f'expect text {BUBBLE}/Text == "{monolog_text(1, 0)}"',
        "frames 2",
        "expect TutorialManager/Monolog0:MonologScr.finished == false",
        "# building during a message: the shop opens and sells, the message stays",
        "tap cell 10 6", "expect count @ShopScr == 1", "click @ShopItemScr#0", "expect count @TowerScr == 1",
        "wait 1",
        "expect active TutorialManager/Monolog0 == true",
        "expect TutorialManager/Monolog0:MonologScr.finished == false",
        f"tap {BUBBLE}", "frames 1",
        "expect TutorialManager/Monolog0:MonologScr.finished == true",
        "# level 6: the player builds along both roads while asked to, as long as they like",
        *UNIT_PREFS,
        *tutorial_intro(6, BOTS[6]["steps"][0], upto=3),
        f"wait {typing_time(step3):g}",
        f'expect text {BUBBLE}/Text == "{step3}"',
        "tap cell 9 8", "expect count @ShopScr == 1", "click @ShopItemScr#0",
        "tap cell 11 9", "click @ShopItemScr#0",
        "expect count @TowerScr == 11",
        "wait 15",
        "expect active TutorialManager/Monolog3 == true",
        "expect active EnemySpawner == false",
        "expect count @EnemyScr == 0",
        f"tap {BUBBLE}/Continue", "frames 2",
        "# then the countdown shows, long enough to build, before the droid and its wave come",
        "expect active EnemySpawner == true",
        f"expect @EnemySpawnScr.countDown > {LEVELS[6]['first_countdown'] - 1}",
        "expect active Canvas/NextWave/Panel == true",
        f'expect text @NextWavePreviewScr.timeText == "in {LEVELS[6]["first_countdown"]} s"',
        f"wait {LEVELS[6]['first_countdown'] - 2}",
        "expect count @EnemyScr == 0",
        "expect TutorialManager/Monolog4:MonologScr.finished == false",
        "wait 3",
        "expect count @UndyingDroid == 1",
        "expect active TutorialManager/Monolog5 == true",
    ]


# What the player of the droid lesson's second chance does after the tutorial's intro, at
# moments found by playing it: the first droid walks into the base, towers go up along its road,
# the next droid falls and the unit is sent.
RETRY_PLAY = [
    "# no tower yet: the first droid walks into the base, and the robots of its wave with it",
    "set @GameManagerScr.LivesCount 60", "frames 1", "click Canvas/EarlyWave/Button",
    "wait 33",
    f'expect text {BUBBLE}/Text == "The droid got through: next time press Send while it is down"',
    "expect TutorialManager/Monolog5:MonologScr.finished == false",
    "# towers along its road; the lesson begins again with the next droid, which stays down",
    *[line for c in ((9, 8), (11, 9), (11, 8), (9, 9), (7, 8)) for line in (f"tap cell {c[0]} {c[1]}", "click @ShopItemScr#0")],
    "wait 16",
    f'expect text {BUBBLE}/Text == "{monolog_text(6, 5)}"',
    "wait 20",
    "expect @UndyingDroid#0:EnemyScr.Speed == 0",
    "expect @UndyingDroid#0.IsTutorial == true",
    f"click {SEND_BUTTON}",
    "wait 3",
    "expect TutorialManager/Monolog5:MonologScr.finished == true",
    "wait 3",
    f'expect text {BUBBLE}/Text == "{monolog_text(6, 6)}"',
    "wait 7",
    "# read to its end, the tutorial has stepped aside: later droids stand up again",
    "expect active TutorialManager == false",
    f"expect active {TUTORIAL_UI} == false",
    "wait 40",
    "expect @UndyingDroid#0.IsTutorial == false",
]


def retry_lines(language="English"):
    """tests/scenarios/tutorial_droid_retry.txt (in English): level 6's droid lesson when the
    first droid gets through."""
    return ["# Level 6's droid lesson taught again: the droid that walks into the base is told, and the",
            "# lesson starts over with the next droid.",
            "# Written by tools/make_levels.py; regenerate rather than edit.",
            *UNIT_PREFS, *tutorial_intro(6, BOTS[6]["steps"][0], language), *RETRY_PLAY]


def tutorial_reader(n, language):
    """Level n's tutorial reader (tests/scenarios/tutorial_level<n>.txt) reading `language`."""
    path = os.path.join(ROOT, "tests", "scenarios", f"tutorial_level{n}.txt")
    bot = open(path, encoding="utf-8").read().splitlines()
    # after the intro: from the spawn step's last check on
    end = bot.index(f"expect active {BUBBLE}/Continue == false", bot.index(f"# step {TUTORIALS[n]['spawn']}: the enemies come, the continue button goes"))
    prefs = [line for line in bot[:bot.index(f"scene level{n}")] if line.startswith("prefs set") and "Language" not in line]
    return prefs + tutorial_intro(n, BOTS[n]["steps"][0], language) + bot[end + 1:]


def cut_at_texts(binary, data, lines, texts, options=()):
    """Plays `lines` headless and cuts them where each of `texts` first shows whole in the
    bubble, in order: the lines up to each such moment, or None where it never showed."""
    game = Game(binary, data, options)
    played, cuts, pending = [], [], list(texts)

    def look():
        while pending and game.value(f"{BUBBLE}/Text:Text.text") == pending[0]:
            cuts.append(list(played) + ["wait 0.3"])
            pending.pop(0)

    for line in lines:
        if line.startswith(("#", "expect")):
            continue
        if not line.startswith("wait "):
            # A step of the desktop's bot that this screen does not allow (on a phone's closer
            # view a purchase whose cell lay under the bubble) is left out.
            if game.ask(line).startswith("ok"):
                played.append(line)
            look()
            continue
        left = float(line.split()[1])
        while pending and left > 1e-9:
            step = round(min(0.1, left), 4)
            game.do(f"wait {step:g}")
            played.append(f"wait {step:g}")
            left -= step
            look()
        if not pending:
            break
    game.close()
    return cuts + [None] * len(pending)


def tutorial_screenshots(binary, parallel=4):
    """docs/tutorial/level<N>-<step>.png (Russian: docs/ru/tutorial/) at 1280 x 720 and on the
    reference phone (-phone): every message of both tutorials once it shows whole, and level 6's
    words for a droid that got through; docs/zoom.png: level 1 mid-battle, zoomed in."""
    import shutil
    import subprocess
    import tempfile
    tmp = tempfile.mkdtemp(prefix="gridhold-tutorial-shots-")
    sizes = {"": ["--size", "1280x720"], "-phone": ["--phone", "--size", "2532x1170"]}
    jobs = []
    for language, folder in (("English", ""), ("Russian", "ru")):
        out = os.path.join(ROOT, "docs", folder, "tutorial")
        os.makedirs(out, exist_ok=True)
        for suffix, options in sizes.items():
            shots = []
            for n in sorted(TUTORIALS):
                steps = [i for i in range(len(TUTORIALS[n]["monologs"])) if monolog_text(n, i)]
                cuts = cut_at_texts(binary, None, tutorial_reader(n, language), [monolog_text(n, i, language) for i in steps],
                                    options[:1] if suffix else ())
                shots += [(f"level{n}-{i}", cut) for i, cut in zip(steps, cuts)]
            got_through = dictionary_word("tutorial_droid_got_through", language)
            shots += [("level6-got-through", cut_at_texts(binary, None, retry_lines(language), [got_through],
                                                          options[:1] if suffix else ())[0])]
            for name, cut in shots:
                if cut is None:
                    print(f"{name}{suffix} ({language}): its text never showed", file=sys.stderr)
                    continue
                at = next(i + 1 for i, line in enumerate(cut) if line.startswith("scene "))
                script = os.path.join(tmp, f"{name}{suffix}-{language}.txt")
                with open(script, "w", encoding="utf-8") as f:
                    f.write("\n".join(cut[:at] + ["speed 3"] + cut[at:] + ["speed 1", "frames 1"]) + "\n")
                jobs.append((f"{name}{suffix} ({language})",
                             ["xvfb-run", "-a", "-s", "-screen 0 2560x1440x24", binary, "--quiet", *options,
                              "--prefs", script + ".json", "--script", script, "--screenshot", os.path.join(out, name + suffix + ".png")]))
    zoom = os.path.join(tmp, "zoom.txt")
    with open(zoom, "w", encoding="utf-8") as f:
        f.write(shot_script(1, SHOT_AT[1]) + "wheel 4 cell 11 7\nframes 2\n")
    jobs.append(("zoom", ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", binary, "--size", "1920x1080",
                          "--prefs", zoom + ".json", "--script", zoom, "--screenshot", os.path.join(ROOT, "docs", "zoom.png")]))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    running = []
    while jobs or running:
        while jobs and len(running) < parallel:
            what, args = jobs.pop(0)
            running.append((what, subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)))
        what, proc = running.pop(0)
        print(f"{what}: " + ("written" if proc.wait() == 0 else f"failed ({proc.returncode})"))
    shutil.rmtree(tmp, ignore_errors=True)


# What a message of each end condition waits for, in docs/tutorial.md.
ENDS = {ON_CLICK: "Continue", TIME_UP: "{stay} s, or a press", SHOP_OPENED: "the glowing cell tapped",
        TOWER_BOUGHT: "a tower bought", WAVE_STARTED: "the wave begins", FINISHED_AMC: "the unit finishes a droid"}


def tutorial_doc():
    """docs/tutorial.md: every message of both tutorials with its pictures."""
    out = ["# The tutorials, message by message", "",
           "Every message of the two tutorials as a player who reads them through meets it, at",
           "1280 x 720 and on the reference phone (2532 x 1170), in English and in Russian. Written by",
           "`tools/make_levels.py`; the pictures are taken by `python3 tools/make_levels.py --tutorial-screenshots`.", ""]
    for n in sorted(TUTORIALS):
        for language, folder in (("English", "tutorial"), ("Russian", "ru/tutorial")):
            out += [f"## Level {n}" + ("" if language == "English" else " (Russian)"), "",
                    "| Message | Waits for | 1280 x 720 | Phone |", "|---|---|---|---|"]
            shots = [(i, m) for i, m in enumerate(TUTORIALS[n]["monologs"]) if m[2]]
            for i, (escape, stay, *_rest) in shots:
                wait = ENDS[escape].format(stay=stay)
                if escape == TOWER_BOUGHT and len(_rest) > 2 and _rest[2].get("TowerToBuy") == MTF_UNIT:
                    wait = "the response unit placed"
                out.append(f"| {i + 1}. {monolog_text(n, i, language)} | {wait} | "
                           f"![Message {i + 1}]({folder}/level{n}-{i}.png) | ![Message {i + 1} on a phone]({folder}/level{n}-{i}-phone.png) |")
            if any(m[0] == FINISHED_AMC for m in TUTORIALS[n]["monologs"]):
                out.append(f"| When the droid reaches the base instead: {dictionary_word('tutorial_droid_got_through', language)} | "
                           f"the next droid | ![The droid got through]({folder}/level{n}-got-through.png) | ![The droid got through, on a phone]({folder}/level{n}-got-through-phone.png) |")
            out.append("")
    return out


def dictionary_word(key, language):
    """A word of the game's dictionary (assets/Resources/Translations.json)."""
    words = json.load(open(os.path.join(ASSETS, "Resources", "Translations.json"), encoding="utf-8"))["words"]
    entry = next(w for w in words if w["key"] == key)
    return next(p["phrase"] for p in entry["phrases"] if p["langName"] == language)


# ---------------------------------------------------------------------------
# [SECTION] Writing
# ---------------------------------------------------------------------------

def build(n):
    """The level's routes, road sprites, ground rows and ground file text (None when the
    level file is kept as it is)."""
    spec = level(n)
    routes = spec["routes"]
    if spec.get("ground") == "file":
        rows = read_ground(os.path.join(ASSETS, "Resources", f"Level{n}Ground.txt"))
        check_route_on_road(n, rows, routes)
        return routes, spec["tiles"], rows, None
    rows, kinds = ground_rows(road_of(spec), seed=1000 + n, water=spec.get("water", frozenset()))
    return routes, kinds, rows, "".join(r + "!\n" for r in rows)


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
    ap.add_argument("--bots", nargs="*", type=int, metavar="N",
                    help="time the winning bots of these levels (all when none given) by playing them")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "gridhold"), help="game binary for --bots")
    ap.add_argument("--data", help="data folder for --bots (default: the binary's own)")
    ap.add_argument("--difficulty", nargs="*", type=int, metavar="N",
                    help="measure how much stronger these levels' waves (all when none given) can grow before one "
                         "player of every level loses")
    ap.add_argument("--screenshots", nargs="*", type=int, metavar="N",
                    help="take docs/menu.png and docs/level<N>.png (all levels when none given) under Xvfb")
    ap.add_argument("--tutorial-screenshots", action="store_true",
                    help="take every tutorial message's picture in docs/tutorial/ and docs/ru/tutorial/ under Xvfb")
    args = ap.parse_args()
    if args.tutorial_screenshots:
        tutorial_screenshots(args.binary)
        return 0
    if args.difficulty is not None:
        print("level  margin  the greedy player of --check-level")
        for n in args.difficulty or campaign():
            check = greedy_check(n, args.binary)
            said = f"won with {check['lives']} lives" if check["result"] == "won" else \
                f"{check['result']} at wave {check['wave']} of {check['waves']}"
            print(f"{n:5d}  {margin(n, args.binary, args.data):6.2f}  {said}", flush=True)
        return 0
    if args.screenshots is not None:
        screenshots(args.binary, args.screenshots or sorted(BOTS))
        if not args.screenshots or 1 in args.screenshots:
            tutorial_screenshots(args.binary)
        return 0
    if args.bots is not None:
        bots_dir = os.path.join(ROOT, "tests", "scenarios", "levels")
        for n in args.bots or sorted(BOTS):
            lines, result = plan_bot(n, BOTS[n], args.binary, args.data)
            with open(os.path.join(bots_dir, f"level{n}_win.txt"), "w", encoding="utf-8", newline="\n") as f:
                f.write("\n".join(lines) + "\n")
            print(f"level {n}: bot written; at the end lives {result['LivesCount']}, "
                  f"wave {result['WaveCount']}, energy {result['GameMoney']}")
            if n in TUTORIALS:
                lines, result = plan_bot(n, BOTS[n], args.binary, args.data, read_tutorial=True)
                with open(os.path.join(ROOT, "tests", "scenarios", f"tutorial_level{n}.txt"), "w", encoding="utf-8",
                          newline="\n") as f:
                    f.write("\n".join(lines) + "\n")
                print(f"level {n}: tutorial reader written; at the end lives {result['LivesCount']}, "
                      f"wave {result['WaveCount']}, energy {result['GameMoney']}")
        return 0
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
    files = {}
    for n in campaign():
        ground_path = os.path.join(ASSETS, "Resources", f"Level{n}Ground.txt")
        if level(n).get("ground") == "file" and not os.path.exists(ground_path):
            print(f"level {n}: {ground_path} is missing, level skipped", file=sys.stderr)
            continue
        routes, kinds, rows, ground = build(n)
        files[os.path.join(ASSETS, "scenes", f"level{n}.json")] = \
            json.dumps(scene(n, level(n), routes, kinds, rows), indent=1) + "\n"
        if n in LEVELS:
            files[document_path(n)] = document_text(document_of(n))
        if ground is not None:
            files[ground_path] = ground
        if n in BOTS:
            bots_dir = os.path.join(ROOT, "tests", "scenarios", "levels")
            files[os.path.join(bots_dir, f"level{n}_lose.txt")] = "\n".join(idle_lines(n, BOTS[n])) + "\n"
    scenarios = os.path.join(ROOT, "tests", "scenarios")
    files[os.path.join(scenarios, "tutorial_acts.txt")] = "\n".join(act_lines()) + "\n"
    files[os.path.join(scenarios, "tutorial_droid_retry.txt")] = "\n".join(retry_lines()) + "\n"
    files[os.path.join(ROOT, "docs", "tutorial.md")] = "\n".join(tutorial_doc())
    return generated.write_or_check(files, args.check, ROOT)


if __name__ == "__main__":
    sys.exit(main())
