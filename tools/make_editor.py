#!/usr/bin/env python3
"""Writes the level editor of Gridhold: its scene and the templates it places.

    python3 tools/make_editor.py            # (re)writes assets/scenes/LevelEditor.json,
                                            # assets/Resources/Prefabs/Editor/*.json, the
                                            # editor's words in Translations.json, the build
                                            # list and the play scripts tests/scenarios/editor/
    python3 tools/make_editor.py --check    # only reports what would change (exit 1 if any)

The board is the battle levels' grid (tools/make_levels.py: 22 x 13 cells of 0.8 units, the
same camera), so an edited level looks and plays like a campaign one. The editor's UI sits in
the screen strips that the field leaves free (the palette along the bottom, the level
settings on the right) and its wave panel along the top once the settings are handed over.

The battle UI of the editor is derived from Prefabs/Battle/BattleUI: the same canvas and
battle manager, with every element that a battle shows from its start (the counters, the
pause button, ...) gathered under one child "Hud", hidden until the edited level is launched.
Re-run this script after changing BattleUI.json; the editor's scene test checks that the
written files are up to date.

The output is deterministic: running the script twice gives identical files.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402  (the write-or-check step shared with make_levels.py)
import make_levels  # noqa: E402  (grid geometry and scene helpers shared with the levels)

from make_levels import COLS, ROWS, AD_GAME_ID, camera, centre, obj  # noqa: E402

ROOT = make_levels.ROOT
ASSETS = make_levels.ASSETS
PREFABS = "Prefabs/Editor"

# ---------------------------------------------------------------------------
# [SECTION] Level limits and wave records
# ---------------------------------------------------------------------------

# The counters' lowest values are one step below these (100 energy, 1 wave, 0 lives), and
# every reachable value makes a playable level.
MIN_ENERGY, MAX_ENERGY = 200, 2000
MIN_WAVES, MAX_WAVES = 2, 20
# The victory comes when the wave after the last counted one starts, so the last edited wave
# needs one more record behind it.
WAVE_RECORDS = MAX_WAVES + 1
# Seconds from a wave's start to the first enemy of groups 1, 2 and 3: the groups of one wave
# do not all step out at the same moment.
GROUP_DELAYS = (0.0, 1.0, 2.0)
FIRST_WAVE_DELAY = 5.0   # seconds from the launch to the first wave
BETWEEN_WAVES = 5.0      # seconds between a cleared wave and the next

# The catalogue's enemies in order (drop-down entry v is enemy v - 1) with their pictures.
ENEMIES = [
    ("VRK-019", "EnemySprites/VRK-019-2/Run_000"),
    ("VRK-831", "EnemySprites/VRK-831/Run_000"),
    ("VRK-1637-1", "EnemySprites/VRK-1637/VRK-1637-1/Run_000"),
    ("VRK-1637-2", "EnemySprites/VRK-1637/VRK-1637-2/Run_000"),
    ("VRK-1637-3A", "EnemySprites/VRK-1637/VRK-1637-3A/Run_000"),
    ("VRK-1637-3B", "EnemySprites/VRK-1637/VRK-1637-3B/Run_000"),
    ("VRK-1637-3C", "EnemySprites/VRK-1637/VRK-1637-3C/Run_000"),
    ("VRK-059", "EnemySprites/VRK-059/Run_000"),
    ("BRDM", "EnemySprites/BRDM/BRDM"),
    ("Boomerang", "EnemySprites/Boomerang/Boomerang"),
    ("Droid", "EnemySprites/UndyingDroid/Run_000"),
]
NO_ENEMY = ("\u2014", "UI/IconNone")
ROUTE_ENEMIES = [f"Prefabs/Enemies/Enemy_Route{r}" for r in range(3)]

# Cell tints: resting, under the pointer on an empty cell, over a building (or locked).
BASE = [1, 1, 1, 1]
CURR = [0.75, 1, 0.75, 1]
DESTROY = [1, 0.7, 0.7, 1]

# ---------------------------------------------------------------------------
# [SECTION] UI helpers (canvas units of the 1920 x 1080 reference, y up)
# ---------------------------------------------------------------------------

UI_ROOT = "LevelEditorUI"
WHITE = [0.96, 0.97, 0.98, 1]
AMBER = [1, 0.82, 0.3, 1]
DIM = [0.78, 0.82, 0.86, 1]
WARN = [1, 0.62, 0.45, 1]
STRIP = [0.05, 0.06, 0.08, 0.86]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0, inset_y=None):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * (inset if inset_y is None else inset_y)]}


def top_left(x, y, w, h):
    """A rectangle whose upper-left corner is (x, y) below and right of its parent's."""
    return rect((x, -y), (w, h), (0, 1))


def image(sprite=None, color=None, raycast=True, preserve=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if preserve:
        c["preserveAspect"] = True
    return c


def text(value, size=26, align=4, bold=False, color=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if bold:
        c["bold"] = True
    if color:
        c["color"] = color
    return c


def words(key):
    return {"type": "TextTranslator", "key": key}


def ui(name, rt, components=(), children=(), **extra):
    return obj(name, components=[rt, *components], children=children, **extra)


def on_phone(rt, **more):
    """An object's "phone" values: its rectangle on a phone (and any other component's values)."""
    return {"RectTransform": {k: v for k, v in rt.items() if k != "type"}, **more}


def phrase(key):
    """The English words of a key: the editor's own, or those the dictionary already has."""
    if key in PHRASES:
        return PHRASES[key][0]
    with open(os.path.join(ASSETS, "Resources", "Translations.json"), encoding="utf-8") as f:
        for w in json.load(f)["words"]:
            if w.get("key") == key:
                return w["phrases"][0]["phrase"]
    raise KeyError(f"no words for the key {key!r}")


def label(name, rt, key, size=26, align=4, bold=False, color=None, phone=None):
    """A label whose text comes from the dictionary (`phone`: its rectangle on a phone)."""
    return ui(name, rt, [text(phrase(key), size, align, bold, color), words(key)], **({"phone": on_phone(phone)} if phone else {}))


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


# Room between a button's label and its rim, canvas units: a long label is drawn smaller
# rather than touching the rim ("Копировать код" on a small screen).
BUTTON_TEXT_INSET = (16, 6)


def button(name, rt, calls, key, size=30, phone=None):
    """A wide button with a translated label (`phone`: its rectangle on a phone, where the
    label keeps half the room from the rim: its words are larger there)."""
    return ui(name, rt, [image("UI/Button"), {"type": "Button", "onClick": list(calls)}],
              [label("Label", stretch(*BUTTON_TEXT_INSET), key, size, bold=True, color=WHITE,
                     phone=stretch(BUTTON_TEXT_INSET[0] // 2, BUTTON_TEXT_INSET[1]) if phone else None)],
              **({"phone": on_phone(phone)} if phone else {}))


def with_keys(obj, **keys):
    """The object with a Shortcut: the key and pad button that press it, and their labels
    (`pad="b"` closes its panel)."""
    obj["components"].append({"type": "Shortcut", **keys})
    return obj


def sign_button(name, rt, calls, sign, phone=None):
    """A small + or - button: the sign needs no translation (`phone`: its rectangle on a phone)."""
    return ui(name, rt, [image("UI/EditorSlot"), {"type": "Button", "onClick": list(calls)}],
              [ui("Sign", stretch(), [text(sign, 40, 4, True, WHITE)])], **({"phone": on_phone(phone)} if phone else {}))


# ---------------------------------------------------------------------------
# [SECTION] Words (English, Russian): merged into assets/Resources/Translations.json
# ---------------------------------------------------------------------------

PHRASES = {
    "editor_levels": ("Levels", "Уровни"),
    "editor_levels_title": ("MY LEVELS", "МОИ УРОВНИ"),
    "editor_levels_name": ("Level name", "Название уровня"),
    "editor_levels_save": ("Save", "Сохранить"),
    "editor_levels_new": ("New", "Новый"),
    "editor_levels_copy": ("Copy code", "Копировать код"),
    "editor_levels_copy_link": ("Copy link", "Копировать ссылку"),
    "editor_levels_paste": ("Paste code", "Вставить код"),
    "editor_levels_check": ("Check level", "Проверить уровень"),
    "editor_levels_play": ("Play", "Играть"),
    "editor_levels_load": ("Load", "Загрузить"),
    "editor_levels_delete": ("Delete", "Удалить"),
    "editor_levels_close": ("Close", "Закрыть"),
    "editor_levels_yes": ("Yes", "Да"),
    "editor_levels_no": ("No", "Нет"),
    "editor_levels_none": ("Saved levels appear here.", "Здесь появятся сохранённые уровни."),
    "menu_level_editor": ("LEVEL EDITOR", "РЕДАКТОР"),
    "editor_menu": ("Menu", "Меню"),
    "editor_next": ("Next", "Далее"),
    "editor_back": ("Back", "Назад"),
    "editor_waves_hint": ("Choose each group's enemy, count and rate. Next stores the wave; after the last one the battle starts.",
                          "Выберите врага, число и темп каждой группы. «Далее» сохраняет волну, после последней начинается бой."),
    "editor_wave": ("WAVE", "ВОЛНА"),
    "editor_launch_hint": ("Next on the last wave starts the battle", "«Далее» на последней волне начинает бой"),
    "editor_group1": ("GROUP 1", "ГРУППА 1"),
    "editor_group2": ("GROUP 2", "ГРУППА 2"),
    "editor_group3": ("GROUP 3", "ГРУППА 3"),
    "editor_no_spawn": ("No spawn point on the board: place one on a road piece.",
                        "На поле нет точки появления: поставьте её на дорогу."),
    "editor_no_waypoints": ("These routes need waypoints:", "Этим маршрутам нужны точки маршрута:"),
    "editor_check": ("Check again", "Проверить"),
    "editor_trace_route": ("Trace route", "Проложить маршрут"),
    "editor_clear_title": ("CLEAR THE BOARD?", "ОЧИСТИТЬ ПОЛЕ?"),
    "editor_clear_text": ("Every road, tower place and flag is removed. Your saved levels are kept.",
                          "Все дороги, места для башен и флаги будут убраны. Сохранённые уровни останутся."),
    "editor_no_salary": ("Levels made in the editor pay no lobby money.", "Уровни из редактора не приносят денег лобби."),
    "editor_clear_yes": ("CLEAR", "ОЧИСТИТЬ"),
    "editor_piece": ("PIECE", "ДЕТАЛЬ"),
    "editor_rotate": ("Rotate", "Повернуть"),
    "editor_remove": ("Remove", "Убрать"),
    "editor_remove_flag": ("Remove flags", "Убрать флаги"),
    "editor_pick_none": ("Nothing chosen: tap a piece to rotate or remove it", "Ничего: нажмите на деталь, чтобы повернуть или убрать её"),
    "editor_pick_tower": ("Tower place: towers are built here", "Место для башни: здесь строят башни"),
    "editor_pick_road_h": ("Road: straight, left to right", "Дорога: прямая, слева направо"),
    "editor_pick_road_v": ("Road: straight, top to bottom", "Дорога: прямая, сверху вниз"),
    "editor_pick_corner": ("Road: bend", "Дорога: поворот"),
    "editor_pick_t": ("Road: T junction", "Дорога: развилка"),
    "editor_pick_x": ("Road: crossroads", "Дорога: перекрёсток"),
    "editor_pick_wp1": ("Waypoint of route 1: tap pieces in walking order", "Точка маршрута 1: нажимайте детали по ходу движения"),
    "editor_pick_wp2": ("Waypoint of route 2: tap pieces in walking order", "Точка маршрута 2: нажимайте детали по ходу движения"),
    "editor_pick_wp3": ("Waypoint of route 3: tap pieces in walking order", "Точка маршрута 3: нажимайте детали по ходу движения"),
    "editor_pick_sp1": ("Spawn point of route 1: where its enemies appear", "Точка появления маршрута 1: здесь появляются враги"),
    "editor_pick_sp2": ("Spawn point of route 2: where its enemies appear", "Точка появления маршрута 2: здесь появляются враги"),
    "editor_pick_sp3": ("Spawn point of route 3: where its enemies appear", "Точка появления маршрута 3: здесь появляются враги"),
}


def merged_translations(path):
    """The translation asset with the editor's words added or brought up to date, in place of
    the earlier entries of the same keys; other words keep their order and text."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    # the editor's own keys are all written here: one it no longer uses goes
    words_ = [w for w in doc["words"] if not str(w.get("key", "")).startswith("editor_") or w["key"] in PHRASES]
    keys = {w.get("key") for w in words_}
    for key, (en, ru) in PHRASES.items():
        entry = {"key": key, "hide": True, "phrases": [{"langName": "English", "phrase": en},
                                                        {"langName": "Russian", "phrase": ru}]}
        if key in keys:
            words_ = [entry if w.get("key") == key else w for w in words_]
        else:
            words_.append(entry)
    doc["words"] = words_
    return write_translations(doc)


def write_translations(doc):
    """The asset's own layout: one word over three lines."""
    out = ["{", '  "languages": ' + json.dumps(doc["languages"], ensure_ascii=False) + ",", '  "words": [']
    items = []
    for w in doc["words"]:
        head = {k: v for k, v in w.items() if k != "phrases"}
        lines = ["    " + json.dumps(head, ensure_ascii=False)[:-1] + ', "phrases": [']
        lines.append(",\n".join("      " + json.dumps(p, ensure_ascii=False) for p in w["phrases"]) + "]}")
        items.append("\n".join(lines))
    out.append(",\n".join(items))
    out += ["  ]", "}"]
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------
# [SECTION] Templates: the placeable pieces, the board's cell, the rotate panel
# ---------------------------------------------------------------------------

def piece(name, sprite, comment):
    """A road piece. The battle's tiles hang from their top-left corner, so the tile sits on a
    child half a cell up and left, and the piece turns about the cell's middle."""
    half = make_levels.CELL / 2
    return {"name": name, "comment": comment,
            "children": [{"name": "Tile", "position": [-half, half, 0],
                          "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1}]}]}


def templates():
    t = {}
    t["TowerPlace"] = {
        "template": "Prefabs/Cell", "name": "TowerPlace",
        "comment": "A tower place of the level editor: a build cell that stays in editor mode until the launch, "
                   "so a press on it reaches the editor cell beneath; then towers are bought on it.",
        "set": {"": {"SpriteRenderer": {"sprite": "Tiles/EditorTowerPlace", "sortingOrder": 1},
                     "CellScr": {"isGround": False, "IsLevelEditor": True}}},
    }
    # Straight, bend, T and cross: the battle's road tiles, which join when turned by 90 degrees.
    t["FirstRoadLine"] = piece("FirstRoadLine", "Tiles/RoadH", "Straight road, left to right.")
    t["SecondRoadLine"] = piece("SecondRoadLine", "Tiles/RoadV", "Straight road, top to bottom.")
    t["RotatedRoad"] = piece("RotatedRoad", "Tiles/RoadCornerDR", "A bend joining the bottom and the right side.")
    t["TRoad"] = piece("TRoad", "Tiles/RoadTD", "A T junction: a road left to right with a branch down.")
    t["XRoad"] = piece("XRoad", "Tiles/RoadCross", "Crossroads.")
    t["WayPoint"] = {
        "name": "WayPoint",
        "comment": "A waypoint: the editor puts it under WayPoints0..2 in walking order; routes 1 and 3 turn it to 25 and 60 degrees. Its picture shows the route and stands upright.",
        "components": [{"type": "RouteFlagScr", "RouteSprites": [f"UI/EditorWaypoint{r}" for r in (1, 2, 3)], "Picture": "Picture"}],
        "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "Tiles/EditorWaypoint", "sortingOrder": 3}]}],
    }
    t["SpawnPoint"] = {
        "name": "SpawnPoint",
        "comment": "A spawn point: its name gets the route's digit (0..2) when placed; enemies of the group start here.",
        "components": [{"type": "RouteFlagScr", "RouteSprites": [f"UI/EditorSpawn{r}" for r in (1, 2, 3)], "Picture": "Picture"}],
        "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "Tiles/Spawn", "sortingOrder": 2}]}],
    }
    t["EditorCell"] = {
        "name": "EditorCell",
        "comment": "One square of the editor's board: a press places the palette's choice.",
        "components": [
            {"type": "SpriteRenderer", "sprite": "Tiles/EditorGround", "sortingOrder": 0},
            {"type": "BoxCollider"},
            {"type": "CellLevelEditorScr", "BaseColor": BASE, "CurrColor": CURR, "DestroyColor": DESTROY,
             "SelfFlag": [None, None, None, None], "RotateOrDestroyBuildingPref": f"{PREFABS}/RotatePanel"},
        ],
    }
    t["RouteMark"] = {
        "name": "RouteMark",
        "comment": "Laid by RouteCheckScr on each cell that a route's enemies would cross off the road.",
        "components": [{"type": "SpriteRenderer", "sprite": "Tiles/EditorOffRoad", "sortingOrder": 4}],
    }
    t["CellMark"] = {
        "name": "CellMark",
        "comment": "Laid on the cell that the rotate-or-remove bar acts on while the bar is open.",
        "components": [{"type": "SpriteRenderer", "sprite": "Tiles/EditorCellMark", "sortingOrder": 5}],
    }
    t["RotatePanel"] = rotate_panel()
    t["LevelRow"] = level_row()
    return t


def rotate_panel():
    bw, bh, gap = 280, 84, 14
    names = [("Rotate", "RotateBuilding", "editor_rotate", "UI/IconRotate"),
             ("Remove", "RemoveBuilding", "editor_remove", "UI/IconTrash"),
             ("RemoveFlag", "RemoveFlag", "editor_remove_flag", "UI/IconNone"),
             ("Cancel", "Cancel", "battle_cancel", "UI/IconClose")]
    x0 = 176
    w, h = x0 + len(names) * (bw + gap) + 6, 124
    # On a phone: a bar along the top of the board, clear of the column, of 7 mm buttons.
    p_bw, p_gap, p_x0 = 330, 20, 196
    p_w, p_h = p_x0 + len(names) * (p_bw + p_gap), 150
    kids = [label("Title", rect((22, 0), (150, 60), (0, 0.5)), "editor_piece", 30, 3, True, AMBER,
                  phone=rect((16, 0), (170, 60), (0, 0.5)))]
    for i, (name, method, key, icon) in enumerate(names):
        kids.append(ui(name, rect((x0 + i * (bw + gap), 0), (bw, bh), (0, 0.5)),
                       [image("UI/Button"), {"type": "Button", "onClick": [call("", "RotateOrRemoveBuildingScr", method)]}],
                       [ui("Icon", rect((16, 0), (44, 44), (0, 0.5)), [image(icon, raycast=False, preserve=True)],
                           phone=on_phone(rect((14, 0), (52, 52), (0, 0.5)))),
                        ui("Label", rect((30, 0), (-76, 0), (0, 0), (1, 1), (0.5, 0.5)),
                           [text(phrase(key), 26, 4, True, WHITE), words(key)])],
                       phone=on_phone(rect((p_x0 + i * (p_bw + p_gap), 0), (p_bw, 124), (0, 0.5)))))
    with_keys(kids[-1], pad="b")  # Cancel
    return {
        "name": "RotatePanel",
        "comment": "The editor's rotate-or-remove panel, opened under \"Canvas\" for the pressed cell; every cell "
                   "ignores presses while it is open.",
        "components": [rect((0, -16), (w, h), (0.5, 1)), image("UI/Panel", [1, 1, 1, 0.96]),
                       {"type": "RotateOrRemoveBuildingScr", "RemoveFlagBtn": "RemoveFlag", "CellMarkPrefab": f"{PREFABS}/CellMark"}],
        "phone": on_phone(rect((8, -8), (p_w, p_h), (0, 1))),
        "children": kids,
    }


# ---------------------------------------------------------------------------
# [SECTION] The battle UI of the editor
# ---------------------------------------------------------------------------

def battle_ui():
    """Prefabs/Battle/BattleUI with the elements shown from a battle's start under "Hud"."""
    with open(os.path.join(ASSETS, "Resources", "Prefabs", "Battle", "BattleUI.json"), encoding="utf-8") as f:
        doc = json.load(f)
    shown = [c for c in doc.get("children", []) if c.get("active", True)]
    moved = {c["name"] for c in shown}

    def rewrite(v):
        if isinstance(v, str) and v.split("/")[0] in moved:
            return "Hud/" + v
        if isinstance(v, list):
            return [rewrite(x) for x in v]
        if isinstance(v, dict):
            return {k: rewrite(x) for k, x in v.items()}
        return v

    def walk(o):
        # References sit in component fields; names, texts and sprites are never object paths
        # of the template, but a text could read like one, so only fields are rewritten.
        for c in o.get("components", []):
            for k in list(c):
                if k not in ("type", "text", "sprite", "key", "comment"):
                    c[k] = rewrite(c[k])
        for ch in o.get("children", []):
            walk(ch)

    walk(doc)
    editor_battle_ends(doc)
    no_salary_note(doc)
    hud = {"name": "Hud", "active": False,
           "components": [stretch()],
           "children": [c for c in doc["children"] if c.get("name") in moved]}
    doc["children"] = [hud] + [c for c in doc["children"] if c.get("name") not in moved]
    doc["comment"] = ("The level editor's battle UI, written by tools/make_editor.py from Prefabs/Battle/BattleUI: "
                      "the same canvas and battle manager, with the counters and controls under \"Hud\", which "
                      "the wave panel shows at the launch. Edit BattleUI.json and re-run the script.")
    return doc


def find_child(o, path):
    for name in path.split("/"):
        o = next((c for c in o.get("children", []) if c.get("name") == name), None)
        if o is None:
            return None
    return o


def rect_of(o):
    return next(c for c in o["components"] if c["type"] == "RectTransform")


def editor_battle_ends(doc):
    """An editor battle ends in the editor: Restart and Menu of the pause, defeat and victory
    panels go through the draft (LevelDraftScr, on the canvas before the battle manager), which
    plays the same battle again or brings the board back; before the launch Restart asks to
    clear the board and Menu leaves for the main menu. The victory panel has no next level:
    its Next goes, and Restart and Menu close up."""
    doc["components"].insert([c["type"] for c in doc["components"]].index("GameManagerScr"),
                             {"type": "LevelDraftScr", "SaveEvery": 1.0})
    rebound = {"Restart": "Restart", "LoadMenu": "Menu"}

    def walk(o):
        for c in o.get("components", []):
            if c["type"] == "Button":
                for b in c.get("onClick", []):
                    if b.get("component") == "GameManagerScr" and b.get("method") in rebound:
                        b["component"], b["method"] = "LevelDraftScr", rebound[b["method"]]
        for ch in o.get("children", []):
            walk(ch)

    walk(doc)
    window = find_child(doc, "WinMenu/Window")
    buttons = [find_child(window, n) for n in ("Next", "Restart", "Menu")]
    if None in buttons:
        raise SystemExit("make_editor.py: BattleUI's WinMenu/Window has no Next, Restart and Menu to rearrange")
    buttons[0]["active"] = False
    # the desktop's rectangles and the phone's
    for rects in ([rect_of(b) for b in buttons], [b.get("phone", {}).get("RectTransform") for b in buttons]):
        if None in rects:
            continue
        xs = [r["anchoredPosition"][0] for r in rects]
        rects[1]["anchoredPosition"][0] = (xs[0] + xs[1]) / 2
        rects[2]["anchoredPosition"][0] = (xs[1] + xs[2]) / 2


def no_salary_note(doc):
    """Editor battles pay no lobby money: the victory panel's salary line gives way to a note
    saying so, where the salary stood."""
    gm = next(c for c in doc["components"] if c["type"] == "GameManagerScr")
    salary_path = gm["resultSalaryText"].split("/")
    window = find_child(doc, "/".join(salary_path[:-1]))
    salary = find_child(window, salary_path[-1])
    for c in window["children"]:
        keys = [k.get("key") for k in c.get("components", []) if k["type"] == "TextTranslator"]
        if c is salary or "battle_salary" in keys:
            c["active"] = False
    # Between the stars and Statistics, with room for two lines (the Russian note wraps on a phone).
    y = rect_of(salary)["anchoredPosition"][1]
    window["children"].append(label("NoSalary", rect((0, y - 26), (860, 120)), "editor_no_salary", 30, 4, False, WHITE))


# ---------------------------------------------------------------------------
# [SECTION] The editor's UI
# ---------------------------------------------------------------------------

INV = "BuildManager"   # the object with the build state and the palette's operations

# (object name, operation, argument, icon, template it chooses, route, spawn button, caption key)
NOTHING = ("Nothing", "PurchaseNull", None, "UI/IconNone", None, 0, False, "editor_pick_none")
TOWER = ("TowerPlace", "PurchaseTowerPlacement", None, "Tiles/EditorTowerPlace", "TowerPlace", 0, False, "editor_pick_tower")
# The straight-road operations are crossed: the first-line button places the second straight
# piece and the second-line button the first.
ROAD_ACROSS = ("RoadAcross", "PurchaseSecondLineRoad", None, "Tiles/RoadH", "FirstRoadLine", 0, False, "editor_pick_road_h")
ROAD_DOWN = ("RoadDown", "PurchaseFirstLineRoad", None, "Tiles/RoadV", "SecondRoadLine", 0, False, "editor_pick_road_v")
BEND = ("RoadBend", "PurchaseRotatedRoad", None, "Tiles/RoadCornerDR", "RotatedRoad", 0, False, "editor_pick_corner")
T_ROAD = ("RoadT", "PurchaseTRoad", None, "Tiles/RoadTD", "TRoad", 0, False, "editor_pick_t")
X_ROAD = ("RoadX", "PurchaseXRoad", None, "Tiles/RoadCross", "XRoad", 0, False, "editor_pick_x")
CLEAR = "ClearBoard"


def way_button(r):
    return (f"WayPoint{r}", "PurchaseWayPointsForEnemy", r, f"UI/EditorWaypoint{r}", "WayPoint", r, False, f"editor_pick_wp{r}")


def spawn_button(r):
    # Each spawn-point button passes its own route's number.
    return (f"SpawnPoint{r}", f"Purchase{['First', 'Second', 'Third'][r - 1]}SpawnPointsForEnemy", r,
            f"UI/EditorSpawn{r}", "SpawnPoint", r, True, f"editor_pick_sp{r}")


# Two buttons a row; each route's waypoint and spawn point side by side.
PALETTE = [[NOTHING, TOWER], [ROAD_ACROSS, ROAD_DOWN], [BEND, T_ROAD], [X_ROAD, CLEAR],
           [way_button(1), spawn_button(1)], [way_button(2), spawn_button(2)], [way_button(3), spawn_button(3)]]

# The editor's column is the battle's counter column: the field leaves 160 units on the right
# and a 40-unit strip below it.
SIDE_W, STRIP_H, FIELD_W = 160, 40, 1760
SLOT, ROW_STEP, PAL_Y = 66, 72, 72
SLOT_X = (10, 84)

# On a phone (the battle UI's phone canvas, 0.0598 mm a unit) the column is 580 units wide,
# what a 2532 x 1170 phone leaves beside the board: four controls of 126 x 118 (7 mm) a row,
# 18 and 17 units (1 mm) apart; the rows, top to bottom: Menu and Levels, the palette in four
# rows (the last with Next), the three counters.
P_SIDE_W, P_SLOT_W, P_SLOT_H, P_GAP_X, P_GAP_Y, P_TOP = 580, 126, 118, 18, 17, 8
P_STRIP_H = 48
P_PALETTE = [[NOTHING, TOWER, ROAD_ACROSS, ROAD_DOWN], [BEND, T_ROAD, X_ROAD, CLEAR],
             [way_button(1), spawn_button(1), way_button(2), spawn_button(2)], [way_button(3), spawn_button(3)]]


def p_slot(col, row, span=1):
    """The rectangle of a phone's column slot: `col` from the left, `row` from the top."""
    return top_left(11 + col * (P_SLOT_W + P_GAP_X), P_TOP + row * (P_SLOT_H + P_GAP_Y),
                    span * P_SLOT_W + (span - 1) * P_GAP_X, P_SLOT_H)


def p_counter(row):
    """The phone's rectangles of a counter's label, - and + in a row of the column: the label
    as wide as the Russian words need, the signs at 7 mm."""
    y = P_TOP + row * (P_SLOT_H + P_GAP_Y)
    return top_left(4, y, 302, P_SLOT_H), top_left(323, y, 118, P_SLOT_H), top_left(458, y, 118, P_SLOT_H)


def p_place(name):
    """The phone's slot of a palette entry (rows 1 to 4 of the column)."""
    for row, entries in enumerate(P_PALETTE):
        for col, entry in enumerate(entries):
            if (entry if entry == CLEAR else entry[0]) == name:
                return col, row + 1
    raise KeyError(name)


PAL = f"{UI_ROOT}/Side/Palette"
SIDE = f"{UI_ROOT}/Side"
SET = f"{SIDE}/Settings"
WAVES = f"{UI_ROOT}/WavePanel"


def palette_button(entry, x, y):
    name, method, arg, icon, choice, route, spawn, caption = entry
    # The caption of the active choice reads along the strip under the field.
    cx, cy = 1920 - SIDE_W + x + SLOT / 2, 1080 - (PAL_Y + y + SLOT / 2)
    # On a phone the strip ends at the column and the caption keeps to its right end (the
    # column's place depends on the phone's width, the caption's distance to it does not).
    pc, pr = p_place(name)
    pslot = p_slot(pc, pr)
    pbx = pslot["anchoredPosition"][0] + P_SLOT_W / 2
    pby = 1080 + pslot["anchoredPosition"][1] - P_SLOT_H / 2
    caption_phone = on_phone(rect((-16 - pbx, P_STRIP_H / 2 - pby), (FIELD_W - 32, P_STRIP_H), pivot=(1, 0.5)), Text={"alignment": 5})
    marker = ui("Active", rect(size=(SLOT + 8, SLOT + 8)), [image("UI/EditorSelected", raycast=False)],
                [ui("Caption", rect((16 - cx, STRIP_H / 2 - cy), (FIELD_W - 32, STRIP_H), pivot=(0, 0.5)),
                    [text(phrase(caption), 24, 3, True, AMBER), words(caption)], phone=caption_phone)],
                active=name == "Nothing", phone=on_phone(rect(size=(P_SLOT_W + 8, P_SLOT_H + 8))))
    scr = {"type": "PaletteButtonScr", "Route": route, "SpawnRoute": spawn, "ActiveMarker": f"{PAL}/{name}/Active"}
    if choice:
        scr["Choice"] = f"{PREFABS}/{choice}"
    extra = [marker]
    if spawn:
        extra.append(ui("Placed", rect((SLOT / 2 - 6, SLOT / 2 - 6), (28, 28)), [image("UI/EditorPlaced", raycast=False)],
                        active=False))
        scr["PlacedMarker"] = f"{PAL}/{name}/Placed"
    return ui(name, top_left(x, y, SLOT, SLOT),
              [image("UI/EditorSlot"), {"type": "Button", "onClick": [call(INV, "InventoryLevelEditorScr", method, arg)]}, scr],
              [ui("Icon", rect(size=(48, 48)), [image(icon, raycast=False, preserve=True)], phone=on_phone(rect(size=(80, 80))))] + extra,
              phone=on_phone(pslot))


def palette():
    kids = []
    for row, entries in enumerate(PALETTE):
        for col, entry in enumerate(entries):
            x, y = SLOT_X[col], row * ROW_STEP
            if entry == CLEAR:
                kids.append(ui(CLEAR, top_left(x, y, SLOT, SLOT),
                               [image("UI/EditorSlot"),
                                {"type": "Button", "onClick": [call(f"{UI_ROOT}/ConfirmClear", "MenuPanelScr", "Open")]}],
                               [ui("Icon", rect(size=(44, 44)), [image("UI/IconTrash", raycast=False, preserve=True)],
                                   phone=on_phone(rect(size=(72, 72))))],
                               phone=on_phone(p_slot(*p_place(CLEAR)))))
            else:
                kids.append(palette_button(entry, x, y))
    return ui("Palette", top_left(0, PAL_Y, SIDE_W, len(PALETTE) * ROW_STEP), [], kids, phone=on_phone(top_left(0, 0, P_SIDE_W, 1080)))


def counter(name, y, shown, minus, plus, row):
    """A counter of the settings: the component writes its label. On a phone it takes a row of
    the column (`row`): its two lines, then - and +."""
    shown_rt, minus_rt, plus_rt = p_counter(row)
    return [ui(f"{name}Text", top_left(10, y, SIDE_W - 20, 50), [text(shown, 19, 4, False, WHITE)], phone=on_phone(shown_rt)),
            sign_button(f"{name}Minus", top_left(12, y + 52, 64, 44), [call(SET, "GameStatsLevelEditorScr", minus)], "\u2212",
                        phone=minus_rt),
            sign_button(f"{name}Plus", top_left(84, y + 52, 64, 44), [call(SET, "GameStatsLevelEditorScr", plus)], "+",
                        phone=plus_rt)]


def side_panel():
    y0 = PAL_Y + len(PALETTE) * ROW_STEP + 12
    settings = ui("Settings", stretch(), [
        {"type": "GameStatsLevelEditorScr", "EnergyCountText": f"{SET}/EnergyText", "WaveCountText": f"{SET}/WavesText",
         "LiveCountText": f"{SET}/LivesText", "MinEnergyValue": MIN_ENERGY, "MaxEnergyValue": MAX_ENERGY,
         "MinWaveValue": MIN_WAVES, "MaxWaveValue": MAX_WAVES, "_wsps": WAVES},
        {"type": "MenuPanelScr", "closeOnEscape": False}],
        [ui("Rule", top_left(12, y0 - 8, SIDE_W - 24, 2), [image(color=[0.55, 0.6, 0.66, 0.5], raycast=False)],
            phone=on_phone(top_left(12, P_TOP + 5 * (P_SLOT_H + P_GAP_Y) - 9, P_SIDE_W - 24, 2))),
         *counter("Energy", y0, "Energy count:\n100", "EnergyDecrement", "EnergyIncrement", 5),
         *counter("Waves", y0 + 104, "Wave count:\n5", "WaveDecrement", "WaveIncrement", 6),
         *counter("Lives", y0 + 208, "HP count:\n10", "HPDecrement", "HPIncrement", 7),
         button("Next", top_left(10, y0 + 314, SIDE_W - 20, 64),
                [call(SET, "GameStatsLevelEditorScr", "SendDataToGameManager"),
                 # the battle's counters show the handed-over numbers when they appear
                 call("Canvas", "GameManagerScr", "UpdateText"),
                 call(SET, "MenuPanelScr", "Close"),
                 call(f"{SIDE}/WavesHint", "MenuPanelScr", "Open"),
                 call(WAVES, "MenuPanelScr", "Open")], key="editor_next", size=30, phone=p_slot(2, 4, 2))])
    p_hint_y = P_TOP + 5 * (P_SLOT_H + P_GAP_Y)
    waves_hint = ui("WavesHint", stretch(), [{"type": "MenuPanelScr", "closeOnEscape": False}],
                    [label("Hint", top_left(6, y0, SIDE_W - 12, 1080 - y0 - 12), "editor_waves_hint", 19, 1, False, DIM,
                           phone=top_left(11, p_hint_y, P_SIDE_W - 22, 1080 - p_hint_y - 12))],
                    active=False)
    menu = button("Menu", top_left(10, 8, SIDE_W - 20, 56), [call("Canvas", "GameManagerScr", "LoadMenu")],
                  key="editor_menu", size=28, phone=p_slot(0, 0, 2))
    levels = button("Levels", rect((0, 12), (SIDE_W - 20, 60), (0.5, 0)), [call(LEVELS, "MenuPanelScr", "Open")],
                    key="editor_levels", size=28, phone=p_slot(2, 0, 2))
    return ui("Side", rect((0, 0), (SIDE_W, 0), (1, 0), (1, 1), (1, 0.5)), [image(color=STRIP)],
              [menu, palette(), settings, waves_hint, levels], phone=on_phone(rect((0, 0), (P_SIDE_W, 0), (1, 0), (1, 1), (1, 0.5))))


def caption_strip():
    # On a phone the strip ends where the column begins, whatever the phone's width.
    return ui("Strip", rect((0, 0), (FIELD_W, STRIP_H), (0, 0)), [image(color=STRIP)],
              phone=on_phone(rect((-P_SIDE_W, 0), (FIELD_W, P_STRIP_H), (1, 0))))


GROUP_W, GROUP_H, GROUP_STEP = 420, 300, 432
# On a phone the groups share the board's width left of the column (1600 units on a 2:1
# phone), each with its list, count and rate in rows of 7 mm controls; the wave's navigation
# lies under them.
P_BOARD_W, P_GROUP_W, P_GROUP_H, P_GROUP_STEP, P_NAV_H = 1600, 520, 518, 534, 150
# The groups, and the route check's box under them.
WAVE_PANEL_H = GROUP_H + 24 + 112 + 12


def group_panel(i):
    g = f"{WAVES}/Group{i + 1}"
    dropdown = ui("EnemyChoice", top_left(118, 66, 286, 54),
                  [image("UI/EditorField"),
                   {"type": "Dropdown", "options": [NO_ENEMY[0]] + [n for n, _ in ENEMIES],
                    "optionSprites": [NO_ENEMY[1]] + [s for _, s in ENEMIES],
                    "captionText": f"{g}/EnemyChoice/Caption", "listWidth": 560,
                    "onValueChanged": [call(g, "DropDownMenuScr", "InputData")]}],
                  [ui("Caption", rect((16, 0), (-86, 0), (0, 0), (1, 1), (0, 0.5)), [text(NO_ENEMY[0], 24, 3, True, WHITE)])],
                  phone=on_phone(top_left(8, 118, P_GROUP_W - 16, 118), Dropdown={"listWidth": 840}))
    kids = [label("Title", top_left(16, 10, 300, 44), f"editor_group{i + 1}", 28, 3, True, AMBER, phone=top_left(16, 10, 380, 46)),
            ui("Picture", top_left(16, 52, 92, 92), [image(NO_ENEMY[1], raycast=False, preserve=True)],
               phone=on_phone(top_left(P_GROUP_W - 110, 8, 100, 100))),
            dropdown,
            ui("CountText", top_left(10, 152, 196, 62), [text("Count:\n0", 22, 4, True, WHITE)], phone=on_phone(top_left(4, 253, 254, 118))),
            sign_button("CountMinus", top_left(24, 220, 80, 60), [call(WAVES, "WaveStatsPanelScr", "EnemyCountDecrement", i)], "\u2212",
                        phone=top_left(262, 253, 118, 118)),
            sign_button("CountPlus", top_left(112, 220, 80, 60), [call(WAVES, "WaveStatsPanelScr", "EnemyCountIncrement", i)], "+",
                        phone=top_left(397, 253, 118, 118)),
            ui("RateText", top_left(214, 152, 196, 62), [text("Spawn rate:\n0.5", 22, 4, True, WHITE)],
               phone=on_phone(top_left(4, 388, 254, 118))),
            sign_button("RateMinus", top_left(228, 220, 80, 60), [call(WAVES, "WaveStatsPanelScr", "SpawnRateDecrement", i)], "\u2212",
                        phone=top_left(262, 388, 118, 118)),
            sign_button("RatePlus", top_left(316, 220, 80, 60), [call(WAVES, "WaveStatsPanelScr", "SpawnRateIncrement", i)], "+",
                        phone=top_left(397, 388, 118, 118))]
    if i == 0:
        # The wave's navigation belongs to the first group: it shows only while groups are open.
        # On a phone: a strip under the three groups.
        kids.append(ui("Waves", top_left(3 * GROUP_STEP, 0, 400, GROUP_H), [image("UI/Panel", [1, 1, 1, 0.96])], [
            label("Title", top_left(0, 10, 400, 36), "editor_wave", 28, 4, True, AMBER, phone=top_left(16, 14, 280, 46)),
            ui("WaveCountText", top_left(0, 46, 400, 60), [text("1 / 5", 46, 4, True, WHITE)], phone=on_phone(top_left(16, 64, 280, 70))),
            button("Back", top_left(22, 112, 170, 64), [call(WAVES, "WaveStatsPanelScr", "ShowDataOfWave")], key="editor_back",
                   phone=top_left(312, 16, 230, 118)),
            button("Next", top_left(208, 112, 170, 64),
                   [call(WAVES, "WaveStatsPanelScr", "SetDataForWave"), call(INV, "InventoryLevelEditorScr", "PurchaseNull")],
                   key="editor_next", phone=top_left(560, 16, 230, 118)),
            label("Hint", top_left(24, 180, 352, 48), "editor_launch_hint", 18, 4, False, DIM, phone=top_left(808, 10, 480, 130)),
            # the board can still change: a spawn point added later opens its group on a check
            button("Check", top_left(70, 232, 260, 56), [call(WAVES, "WaveStatsPanelScr", "SetPanelsActiveOnClick")],
                   key="editor_check", size=24, phone=top_left(1304, 16, 270, 118))],
            phone=on_phone(top_left(0, P_GROUP_H + 12, P_BOARD_W - 8, P_NAV_H), Image={"sprite": "UI/PanelStrip"})))
    return ui(f"Group{i + 1}", top_left(12 + i * GROUP_STEP, 12, GROUP_W, GROUP_H),
              [image("UI/Panel", [1, 1, 1, 0.96]),
               {"type": "DropDownMenuScr", "_enemyImage": f"{g}/Picture", "_imagesOfEnemies": [NO_ENEMY[1]] + [s for _, s in ENEMIES],
                "_dropDown": f"{g}/EnemyChoice", "indexOfCustomWave": 0, "Enemy": ROUTE_ENEMIES[i], "Group": i}], kids,
              phone=on_phone(top_left(4 + i * P_GROUP_STEP, 12, P_GROUP_W, P_GROUP_H)))


def message(name, key, numbers=False):
    """A board-check message of the wave panel, with a button that checks the board again (a
    strip of a panel: the square panel's corners would stretch out of shape at this height).
    The panel appends the numbers of the routes that lack waypoints to the own text of
    NoWayPointsText, so the translated words beside them are a label of their own."""
    # On a phone the box spans the board and holds its buttons.
    check = button("Check", rect((14, 0), (240, 64), (1, 0.5), pivot=(0, 0.5)),
                   [call(WAVES, "WaveStatsPanelScr", "SetPanelsActiveOnClick")], key="editor_check", size=26,
                   phone=rect((-16, 0), (300, 124), (1, 0.5)))
    box = top_left(12, 12, 860, 80)
    p_box = on_phone(top_left(4, 12, P_BOARD_W - 8, 150))
    if not numbers:
        return ui(name, box, [image("UI/PanelStrip", [1, 1, 1, 0.96]), text(phrase(key), 26, 4, True, WARN), words(key)],
                  [check], active=False, phone={**p_box, "Text": {"alignment": 3}})
    words_rt = rect((24, 0), (-140, 0), (0, 0), (1, 1), (0, 0.5))
    # The routes that lack waypoints can be traced along their roads.
    trace = button("Trace", rect((268, 0), (280, 64), (1, 0.5), pivot=(0, 0.5)),
                   [call(ROUTES, "RouteCheckScr", "TraceMissing"), call(WAVES, "WaveStatsPanelScr", "SetPanelsActiveOnClick")],
                   key="editor_trace_route", size=26, phone=rect((-336, 0), (320, 124), (1, 0.5)))
    return ui(name, box, [image("UI/PanelStrip", [1, 1, 1, 0.96]), text("", 36, 5, True, AMBER)],
              [label("Words", words_rt, key, 26, 3, True, WARN, phone=rect((24, 0), (-720, -16), (0, 0), (1, 1), (0, 0.5))), check, trace],
              active=False, phone=p_box)


ROUTES = "RouteMarks"  # the object with RouteCheckScr; the marks are laid under it


def off_road_box():
    """The route check's words under the groups: the stretches that leave the road (a warning,
    the level plays all the same) and what Trace route did. RouteCheckScr shows it."""
    return ui("OffRoad", top_left(12, GROUP_H + 24, 3 * GROUP_STEP - 12, 112), [image("UI/PanelStrip", [1, 1, 1, 0.96])], [
        ui("Words", rect((20, 0), (-340, -16), (0, 0), (1, 1), (0, 0.5)), [text("", 22, 3, True, WARN)],
           phone=on_phone(rect((20, 0), (-380, -16), (0, 0), (1, 1), (0, 0.5)))),
        button("Trace", rect((-16, 0), (290, 64), (1, 0.5)), [call(ROUTES, "RouteCheckScr", "TraceLeaking")],
               key="editor_trace_route", size=26, phone=rect((-16, 0), (330, 124), (1, 0.5)))],
              active=False, phone=on_phone(top_left(4, P_GROUP_H + 12 + 12 + P_NAV_H + 12, P_BOARD_W - 8, 160)))


def wave_panel():
    kids = [group_panel(i) for i in range(3)]
    kids += [message("NoSpawnPointText", "editor_no_spawn"), message("NoWayPointsText", "editor_no_waypoints", True),
             off_road_box()]
    return ui("WavePanel", rect((0, 0), (1720, WAVE_PANEL_H), (0, 1)), [
        {"type": "WaveStatsPanelScr", "_waveIndex": 0,
         "EnemyCountTextFirst": f"{WAVES}/Group1/CountText", "EnemyCountTextSecond": f"{WAVES}/Group2/CountText",
         "EnemyCountTextThird": f"{WAVES}/Group3/CountText",
         "SpawnRateTextFirst": f"{WAVES}/Group1/RateText", "SpawnRateTextSecond": f"{WAVES}/Group2/RateText",
         "SpawnRateTextThird": f"{WAVES}/Group3/RateText",
         "WaveCountText": f"{WAVES}/Group1/Waves/WaveCountText",
         "NoSpawnPointText": f"{WAVES}/NoSpawnPointText", "NoWayPointsText": f"{WAVES}/NoWayPointsText",
         "_enemyCountFirst": 0, "_enemyCountSecond": 0, "_enemyCountThird": 0,
         "_spawnRateValueFirst": 0.5, "_spawnRateValueSecond": 0.5, "_spawnRateValueThird": 0.5,
         "_panels": [f"{WAVES}/Group{i + 1}" for i in range(3)], "_countOfActivatedPanels": 0,
         "SpawnPointParent": "SpawnPointParent", "FirstWP": "WayPoints0", "SecondWP": "WayPoints1", "ThirdWP": "WayPoints2",
         "_uiParent": "Canvas/Hud", "_uiOfLevelEditor": UI_ROOT},
        {"type": "GroupRouteScr", "_panels": [f"{WAVES}/Group{i + 1}" for i in range(3)],
         "SpawnPointParent": "SpawnPointParent", "RouteEnemies": ROUTE_ENEMIES},
        {"type": "MenuPanelScr", "closeOnEscape": False},
        # Over a spawn point it edits, the panel goes down to the caption strip, and back up.
        {"type": "KeepClearScr", "Watched": "SpawnPointParent", "TopPosition": [0, 0], "BottomPosition": [0, STRIP_H + 12]}],
        kids, active=False, phone={"KeepClearScr": {"BottomPosition": [0, P_STRIP_H + 12]}})


def confirm_clear():
    panel = f"{UI_ROOT}/ConfirmClear"
    window = ui("Window", rect(size=(760, 380)), [image("UI/Panel")], [
        label("Title", top_left(0, 30, 760, 70), "editor_clear_title", 46, 4, True, AMBER, phone=top_left(0, 26, 1000, 70)),
        label("Body", top_left(50, 110, 660, 110), "editor_clear_text", 28, 4, False, WHITE, phone=top_left(40, 104, 920, 140)),
        button("Yes", rect((-170, 60), (300, 90), (0.5, 0)),
               [call(INV, "InventoryLevelEditorScr", "RemoveAllBuildings"), call(panel, "MenuPanelScr", "Close")],
               key="editor_clear_yes", size=34, phone=rect((-200, 36), (360, 124), (0.5, 0))),
        with_keys(button("No", rect((170, 60), (300, 90), (0.5, 0)), [call(panel, "MenuPanelScr", "Close")], key="common_no", size=34,
                         phone=rect((200, 36), (360, 124), (0.5, 0))), pad="b", focusFirst=True)], phone=on_phone(rect(size=(1000, 440))))
    # Escape pauses the editor as it does a battle; the pause panel then lies over this one.
    return ui("ConfirmClear", stretch(), [image(color=[0, 0, 0, 0.6]), {"type": "MenuPanelScr", "closeOnEscape": False}], [window],
              active=False)


# ---------------------------------------------------------------------------
# [SECTION] The level shelf: save, load, delete, share codes, the check
# ---------------------------------------------------------------------------

LEVELS = f"{UI_ROOT}/LevelsPanel"
SHELF = "LevelShelf"   # the object with PlayerLevelsScr
SHELF_W, SHELF_H, ROW_H = 1180, 1000, 56
# The list shows nine rows at a time and scrolls by whole rows (the wheel, a drag, its bar).
LIST_ROWS, ROW_STEP_Y, BAR_W = 9, ROW_H + 6, 22
LIST_W = SHELF_W - 80 - BAR_W - 14
# On a phone: a window of nearly the screen's height, rows of 7 mm controls, four of them in view.
P_SHELF_W, P_SHELF_H, P_ROW_H, P_LIST_ROWS, P_BAR_W = 1700, 1064, 124, 4, 40
P_ROW_STEP = P_ROW_H + 17
P_LIST_W = P_SHELF_W - 80 - P_BAR_W - 14
P_LIST_Y, P_ACTION_W, P_ACTION_STEP = 356, 260, 278


def level_row():
    """One saved level in the shelf's list; PlayerLevelsScr fills the labels and binds the buttons."""
    return {
        "name": "LevelRow",
        "comment": "A saved level in the editor's level shelf: its name, its size, Load and Delete.",
        "components": [rect(size=(LIST_W, ROW_H)), image(color=[0.16, 0.19, 0.23, 0.95])],
        "phone": on_phone(rect(size=(P_LIST_W, P_ROW_H))),
        "children": [
            ui("Name", rect((20, 0), (-640, 0), (0, 0), (1, 1), (0, 0.5)), [text("", 26, 3, True, WHITE)],
               phone=on_phone(rect((20, 0), (-976, 0), (0, 0), (1, 1), (0, 0.5)))),
            ui("Size", rect((-372, 0), (250, 0), (1, 0), (1, 1), (1, 0.5)), [text("", 22, 5, False, DIM)],
               phone=on_phone(rect((-531, 0), (420, 0), (1, 0), (1, 1), (1, 0.5)))),
            button("Load", rect((-190, 0), (170, ROW_H - 10), (1, 0.5)), [], key="editor_levels_load", size=24,
                   phone=rect((-267, 0), (240, 118), (1, 0.5))),
            button("Delete", rect((-10, 0), (170, ROW_H - 10), (1, 0.5)), [], key="editor_levels_delete", size=24,
                   phone=rect((-10, 0), (240, 118), (1, 0.5))),
        ],
    }


def levels_panel():
    scr = "PlayerLevelsScr"
    btn_w, gap = 200, 14
    actions = [("New", "New", "editor_levels_new"), ("Copy", "CopyCode", "editor_levels_copy"),
               ("Paste", "PasteCode", "editor_levels_paste"), ("Check", "CheckLevel", "editor_levels_check"),
               ("Play", "PlayLevel", "editor_levels_play")]
    # On a phone the actions and Close make one row under the name.
    row = [button(name, top_left(40 + i * (btn_w + gap + 12), 178, btn_w + 12, 64), [call(SHELF, scr, method)], key=key, size=24,
                  phone=top_left(40 + i * P_ACTION_STEP, 221, P_ACTION_W, 118))
           for i, (name, method, key) in enumerate(actions)]
    field = ui("NameField", top_left(40, 96, SHELF_W - 330, 66), [image(color=[0.03, 0.04, 0.05, 1]),
               {"type": "TextInput", "textLabel": f"{LEVELS}/Window/NameField/Text", "maxBytes": 64,
                "onSubmit": [call(SHELF, scr, "Save")]}],
               [ui("Text", rect((18, 0), (-36, 0), (0, 0), (1, 1), (0, 0.5)), [text("", 28, 3, False, WHITE)])],
               phone=on_phone(top_left(40, 86, P_SHELF_W - 460, 118)))
    confirm = ui("Confirm", stretch(), [image(color=[0, 0, 0, 0.6])], [
        ui("Box", rect(size=(900, 300)), [image("UI/Panel")], [
            ui("Question", top_left(30, 36, 840, 120), [text("", 30, 4, True, WHITE)], phone=on_phone(top_left(30, 30, 940, 200))),
            button("Yes", rect((-170, 50), (300, 84), (0.5, 0)), [call(SHELF, scr, "ConfirmYes")], key="editor_levels_yes", size=32,
                   phone=rect((-200, 36), (360, 124), (0.5, 0))),
            button("No", rect((170, 50), (300, 84), (0.5, 0)), [call(SHELF, scr, "ConfirmNo")], key="editor_levels_no", size=32,
                   phone=rect((200, 36), (360, 124), (0.5, 0)))], phone=on_phone(rect(size=(1000, 420))))],
        active=False)
    p_list_h = P_LIST_ROWS * P_ROW_STEP - 17
    # Solid: on a phone the shelf lies over the side column's words, which would show through.
    window = ui("Window", rect(size=(SHELF_W, SHELF_H)), [image("UI/PanelSolid")], [
        label("Title", top_left(0, 24, SHELF_W, 60), "editor_levels_title", 42, 4, True, AMBER, phone=top_left(0, 14, P_SHELF_W, 60)),
        field,
        button("Save", top_left(SHELF_W - 270, 96, 230, 66), [call(SHELF, scr, "Save")], key="editor_levels_save", size=28,
               phone=top_left(P_SHELF_W - 400, 86, 360, 118)),
        *row,
        label("Empty", top_left(40, 280, SHELF_W - 80, 60), "editor_levels_none", 24, 4, False, DIM,
              phone=top_left(40, P_LIST_Y + 10, P_SHELF_W - 80, 60)),
        ui("List", top_left(40, 270, LIST_W, LIST_ROWS * ROW_STEP_Y),
           [{"type": "GridLayout", "cellSize": [LIST_W, ROW_H], "spacing": [0, 6], "constraintCount": 1},
            {"type": "ScrollList", "visibleRows": LIST_ROWS, "scrollBar": f"{LEVELS}/Window/ScrollBar",
             "thumb": f"{LEVELS}/Window/ScrollBar/Thumb"}],
           phone=on_phone(top_left(40, P_LIST_Y, P_LIST_W, p_list_h),
                          GridLayout={"cellSize": [P_LIST_W, P_ROW_H], "spacing": [0, 17]}, ScrollList={"visibleRows": P_LIST_ROWS})),
        ui("ScrollBar", top_left(SHELF_W - 40 - BAR_W, 270, BAR_W, LIST_ROWS * ROW_STEP_Y - 6),
           [image(color=[0.16, 0.19, 0.23, 0.95])],
           [ui("Thumb", stretch(), [image(color=AMBER, raycast=False)])], active=False,
           phone=on_phone(top_left(P_SHELF_W - 40 - P_BAR_W, P_LIST_Y, P_BAR_W, p_list_h))),
        ui("Status", top_left(40, SHELF_H - 166, SHELF_W - 80, 48), [text("", 26, 4, True, AMBER)],
           phone=on_phone(top_left(40, P_LIST_Y + p_list_h + 14, P_SHELF_W - 80, 60))),
        with_keys(button("Close", rect((0, 36), (300, 76), (0.5, 0)), [call(LEVELS, "MenuPanelScr", "Close")], key="editor_levels_close",
                         size=30, phone=top_left(40 + len(actions) * P_ACTION_STEP, 221, P_ACTION_W, 118)), keyLabel="Esc", pad="b"),
        confirm], phone=on_phone(rect(size=(P_SHELF_W, P_SHELF_H))))
    return ui("LevelsPanel", stretch(), [image(color=[0, 0, 0, 0.6]), {"type": "MenuPanelScr"}], [window], active=False)


def level_shelf():
    """The shelf's component lives on an object that is always active: a level carried over a
    reload of the scene is laid out by it whether the panel is open or not."""
    return obj(SHELF, components=[
        {"type": "PlayerLevelsScr", "NameField": f"{LEVELS}/Window/NameField", "StatusText": f"{LEVELS}/Window/Status",
         "ListParent": f"{LEVELS}/Window/List", "RowTemplate": f"{PREFABS}/LevelRow",
         "EmptyText": f"{LEVELS}/Window/Empty", "NamePlaceholder": ["Level name", "Название уровня"],
         "CopyLabel": f"{LEVELS}/Window/Copy/Label", "ConfirmPanel": f"{LEVELS}/Window/Confirm",
         "ConfirmText": f"{LEVELS}/Window/Confirm/Box/Question"}])


def editor_ui():
    return ui(UI_ROOT, stretch(), [{"type": "Canvas", "renderMode": 0, "referenceResolution": [1920, 1080]}],
              [caption_strip(), side_panel(), wave_panel(), confirm_clear(), levels_panel()],
              phone={"Canvas": {"unitMillimetres": make_levels.PHONE_UNIT_MM, "referenceResolution": make_levels.PHONE_CANVAS}})


# ---------------------------------------------------------------------------
# [SECTION] The scene
# ---------------------------------------------------------------------------

def wave_records():
    keys = [("enemyFir", "countFirst", "firstSpawnRate", "firstCountDown", "enemyIndex", "startPosFir"),
            ("enemySec", "countSecond", "secondSpawnRate", "secondCountDown", "enemyIndexSec", "startPosSec"),
            ("enemyThird", "countThird", "thirdSpawnRate", "thirdCountDown", "enemyIndexThird", "startPosThird")]
    out = []
    for _ in range(WAVE_RECORDS):
        w = {}
        for (tmpl, count, rate, delay, index, start), d in zip(keys, GROUP_DELAYS):
            w[count] = 0
            w[rate] = 0.5
            w[delay] = d
            w[index] = -1
        out.append(w)
    return out


def scene():
    cells = [{"template": f"{PREFABS}/EditorCell", "name": f"Cell_{c}_{r}", "position": centre(c, r)}
             for r in range(ROWS) for c in range(COLS)]
    manager = {"WaveCountToWin": 5, "HowMuchMoney": 100, "HowMuchLives": 10, "whichSceneNext": "MainMenu",
               "starKeyName": "starsOfLevelEditor", "platform": 1}
    objects = [
        # the battle levels' camera: dragged and zoomed over the board
        camera("Canvas/Hud/CounterBar"),
        obj("Localisation", components=[{"type": "LangsList", "translates": "Translations"}, {"type": "ChangeLanguageScr"}]),
        # Every tower of the campaign can be bought on an edited level.
        obj("GameController", components=[{"type": "GameControllerScr", "MTF": True, "Tesla": True}]),
        obj(INV, components=[
            {"type": "BuildManagerScr", "TowerPlacementPrefab": f"{PREFABS}/TowerPlace",
             "FirstRoadLinePrefab": f"{PREFABS}/FirstRoadLine", "SecondRoadLinePrefab": f"{PREFABS}/SecondRoadLine",
             "RotatedRoadPrefab": f"{PREFABS}/RotatedRoad", "TRoadPrefab": f"{PREFABS}/TRoad", "XRoadPrefab": f"{PREFABS}/XRoad",
             "SpawnPointPrefab": f"{PREFABS}/SpawnPoint", "WayPointPrefab": f"{PREFABS}/WayPoint"},
            {"type": "InventoryLevelEditorScr", "FirstWayPointParent": "WayPoints0", "SecondWayPointParent": "WayPoints1",
             "ThirdWayPointParent": "WayPoints2", "SpawnPointParent": "SpawnPointParent"}]),
        # Placed things stand at their cell's position relative to this object: it stays at the origin.
        obj("Board", [0, 0, 0], children=cells),
        obj("WayPoints0"), obj("WayPoints1"), obj("WayPoints2"), obj("SpawnPointParent"),
        # Marks each cell that a route crosses off the road; its words go in the wave panel.
        obj(ROUTES, [0, 0, 0], components=[
            {"type": "RouteCheckScr", "MarkPrefab": f"{PREFABS}/RouteMark", "MessageBox": f"{WAVES}/OffRoad",
             "MessageText": f"{WAVES}/OffRoad/Words", "TraceButton": f"{WAVES}/OffRoad/Trace",
             "WarnColor": WARN, "DoneColor": WHITE}]),
        obj("EnemySpawner", components=[
            {"type": "EnemySpawnScr", "waves": wave_records(), "timeBtwWaves": BETWEEN_WAVES, "countDown": FIRST_WAVE_DELAY,
             "waveIndex": 0, "alarmText": make_levels.ALARM, "CanStart": False},
            {"type": "AudioSource", "clip": "SFX/UI/NewWave", "group": "Effects"}]),
        editor_ui(),
        level_shelf(),
        # The battle UI comes after the editor's, so its pause and end panels cover it.
        {"template": f"{PREFABS}/BattleUI", "name": "Canvas",
         "set": {"": {"GameManagerScr": manager,
                      "LevelDraftScr": {"ClearPanel": f"{UI_ROOT}/ConfirmClear", "HandOverButton": f"{SET}/Next"}}}},
        obj("AdsCore", components=[{"type": "AdsCore", "_gameId": AD_GAME_ID}]),
    ]
    return {"objects": objects, "aspect": 1.7778, "phone": {"aspect": make_levels.PHONE_ASPECT}}


# ---------------------------------------------------------------------------
# [SECTION] Play scripts: tests/scenarios/editor/*.txt
# ---------------------------------------------------------------------------

def tap_cell(lines, c, r):
    lines.append(f"tap Board/Cell_{c}_{r}")


def pick(lines, name):
    lines.append(f"click {PAL}/{name}")


def turn(lines, c, r, quarters, piece):
    """Nothing chosen: a tap on the piece opens the rotate-or-remove bar, which marks the cell;
    turn, then close (the mark goes with the bar)."""
    tap_cell(lines, c, r)
    lines += ["expect count @RotateOrRemoveBuildingScr == 1", "frames 1", f"expect active Board/Cell_{c}_{r}/CellMark == true"]
    lines.extend(["click Canvas/RotatePanel/Rotate"] * quarters)
    lines += [f"expect Board/Cell_{c}_{r}/{piece}.rotation ~= {90 * quarters}", "click Canvas/RotatePanel/Cancel", "frames 1",
              f"expect count Board/Cell_{c}_{r} == 1"]


def lay_board(lines):
    """Two routes: route 1 comes in from the left, turns down and then right to the exit;
    route 2 comes down from the top and joins it at a T junction. Five tower places."""
    lines.append("# route 1 comes in from the left, turns down and then right to the exit;")
    lines.append("# route 2 comes down from the top and joins it at a T junction")
    pick(lines, "RoadAcross")
    for c in range(1, 8):
        tap_cell(lines, c, 3)
    for c in list(range(9, 15)) + list(range(16, 22)):
        tap_cell(lines, c, 9)
    pick(lines, "RoadDown")
    for r in range(4, 9):
        tap_cell(lines, 8, r)
    for r in range(2, 9):
        tap_cell(lines, 15, r)
    pick(lines, "RoadBend")
    tap_cell(lines, 8, 3)
    tap_cell(lines, 8, 9)
    pick(lines, "RoadT")
    tap_cell(lines, 15, 9)
    lines.append("# nothing chosen: a tap on a piece opens the rotate-or-remove bar")
    pick(lines, "Nothing")
    turn(lines, 8, 3, 3, "RotatedRoad")
    turn(lines, 8, 9, 1, "RotatedRoad")
    turn(lines, 15, 9, 2, "TRoad")
    lines.append("# tower places beside the roads")
    pick(lines, "TowerPlace")
    for c, r in WIN_TOWER_PLACES:
        tap_cell(lines, c, r)
    lines.append(f"expect count @CellScr == {len(WIN_TOWER_PLACES)}")
    lines.append("# waypoints in walking order, the last one is the exit; then the spawn points")
    pick(lines, "WayPoint1")
    for c, r in ((8, 3), (8, 9), (21, 9)):
        tap_cell(lines, c, r)
    pick(lines, "WayPoint2")
    for c, r in ((15, 9), (21, 9)):
        tap_cell(lines, c, r)
    lines += ["expect count WayPoints0 == 3", "expect count WayPoints1 == 2"]
    pick(lines, "SpawnPoint1")
    tap_cell(lines, 1, 3)
    pick(lines, "SpawnPoint2")
    tap_cell(lines, 15, 2)
    lines += ["expect count SpawnPointParent == 2", f"expect active {PAL}/SpawnPoint1/Placed == true",
              f"expect {PAL}/SpawnPoint1:Button.interactable == false"]


def straight_board(lines, row):
    lines.append(f"# one straight road along row {row}")
    pick(lines, "RoadAcross")
    for c in range(1, 22):
        tap_cell(lines, c, row)


def set_up(lines, energy_steps, wave_steps, lives_steps):
    """Presses of the counters' buttons: + for a positive number of steps, - for a negative one."""
    for name, n in (("Energy", energy_steps), ("Waves", wave_steps), ("Lives", lives_steps)):
        lines.extend([f"click {SET}/{name}{'Plus' if n > 0 else 'Minus'}"] * abs(n))


def fill_group(lines, g, enemy, count, rate_steps):
    """Group g's enemy (drop-down entry, None: as it is), `count` more or fewer enemies and
    `rate_steps` half seconds more or fewer between two of them. A new wave starts as a copy
    of the one before, so the steps are changes to what the panel shows."""
    if enemy is not None:
        lines.append(f"dropdown {WAVES}/Group{g}/EnemyChoice {enemy}")
    for button, n in (("Count", count), ("Rate", rate_steps)):
        lines.extend([f"click {WAVES}/Group{g}/{button}{'Plus' if n > 0 else 'Minus'}"] * abs(n))


WIN_TOWER_PLACES = ((9, 8), (14, 8), (16, 8), (9, 4), (12, 10))
WIN_TURRETS = ((9, 8), (14, 8), (16, 8), (12, 10))


def win_script():
    w = ["# The level editor played as a player plays it, by taps and clicks only: a board with two",
         "# routes, tower places, waypoints and spawn points; 400 energy, 2 waves, 8 lives; both waves",
         "# filled in; the launch; four AI Turrets on the tower places; the victory. An editor win",
         "# pays no lobby money, unlocks no campaign level and leaves the campaign's stars alone;",
         "# Menu brings the board back to the editor as it was launched.",
         "# Written by tools/make_editor.py; regenerate rather than edit.",
         'prefs set Language "English"', "prefs set levels 1", "prefs set starsOfLevel1 2", "prefs set MonInLob 250",
         "scene MainMenu",
         "# the main menu's Level editor button", 'expect text Canvas/Actions/EditorButton/Label == "LEVEL EDITOR"',
         "click Canvas/Actions/EditorButton", "frames 1", "expect count @BuildManagerScr == 1",
         'expect @GameManagerScr.starKeyName == "starsOfLevelEditor"']
    lay_board(w)
    w.append("# the level settings: 100 + 3 x 100 energy, 5 - 3 waves, 10 - 2 lives, then the hand-over")
    set_up(w, 3, -3, -2)
    w += [f'expect text {SET}/EnergyText == "Energy count:\\n400"', f'expect text {SET}/WavesText == "Wave count:\\n2"',
          f'expect text {SET}/LivesText == "HP count:\\n8"', f"click {SET}/Next", "frames 2",
          "expect @GameManagerScr.GameMoney == 400", "expect @GameManagerScr.LivesCount == 8",
          "expect @GameManagerScr.WaveCountToWin == 2", 'expect log "ENERGY: 100 WAVE: 2 HP: 10"',
          f"expect active {WAVES} == true", f"expect active {SET} == false",
          f"expect active {WAVES}/Group1 == true", f"expect active {WAVES}/Group2 == true",
          f"expect active {WAVES}/Group3 == false", f"expect active {WAVES}/NoWayPointsText == false",
          f"expect active {WAVES}/NoSpawnPointText == false", f'expect text {WAVES}/Group1/Waves/WaveCountText == "1 / 2"',
          "# wave 1: three VRK-019 a second apart on route 1, two on route 2"]
    fill_group(w, 1, 1, 3, 1)
    fill_group(w, 2, 1, 2, 1)
    w += [f'expect text {WAVES}/Group1/CountText == "Count:\\n3"', f'expect text {WAVES}/Group1/RateText == "Spawn rate:\\n1"',
          f"click {WAVES}/Group1/Waves/Next",
          "expect @EnemySpawnScr.waves[0].countFirst == 3", "expect @EnemySpawnScr.waves[0].firstSpawnRate ~= 1",
          "expect @EnemySpawnScr.waves[0].enemyIndex == 0",
          'expect @EnemySpawnScr.waves[0].enemyFir == "Prefabs/Enemies/Enemy_Route0"',
          'expect @EnemySpawnScr.waves[0].startPosFir == "SpawnPointParent/SpawnPoint0"',
          "expect @EnemySpawnScr.waves[0].countSecond == 2",
          'expect @EnemySpawnScr.waves[0].enemySec == "Prefabs/Enemies/Enemy_Route1"',
          'expect @EnemySpawnScr.waves[0].startPosSec == "SpawnPointParent/SpawnPoint1"',
          f'expect text {WAVES}/Group1/Waves/WaveCountText == "2 / 2"',
          "# wave 2 starts as wave 1: VRK-831 bugs in place of route 1's VRK-019, one more on route 2",
          f'expect text {WAVES}/Group1/CountText == "Count:\\n3"', f"expect {WAVES}/Group2/EnemyChoice:Dropdown.value == 1"]
    fill_group(w, 1, 2, 0, 0)
    fill_group(w, 2, None, 1, 0)
    w += [f"click {WAVES}/Group1/Waves/Next", "frames 1",
          "expect @EnemySpawnScr.waves[1].countFirst == 3", "expect @EnemySpawnScr.waves[1].enemyIndex == 1",
          "expect @EnemySpawnScr.waves[1].countSecond == 3",
          "# the launch: the battle's counters replace the editor",
          "expect @EnemySpawnScr.CanStart == true", "expect active Canvas/Hud == true", f"expect active {UI_ROOT} == false",
          'expect text Canvas/Hud/CounterBar/MoneyText == "ENERGY: 400"',
          "# four AI Turrets on the tower places"]
    for c, r in WIN_TURRETS:
        w += ["expect @GameManagerScr.GameMoney >= 100", f"tap Board/Cell_{c}_{r}/TowerPlace", "click @ShopItemScr#0",
              "expect count @ShopScr == 0"]
    w += [f"expect count @TowerScr == {len(WIN_TURRETS)}", "expect @GameManagerScr.GameMoney == 0",
          "# the controls of every battle: the coming wave's groups, its early call, the speed (here 3x)",
          "expect active Canvas/Hud/NextWave/Panel == true", 'expect text Canvas/Hud/NextWave/Panel/Title == "Wave 1"',
          'expect text Canvas/Hud/NextWave/Panel/Group1/Count == "x3"',
          'expect text Canvas/Hud/NextWave/Panel/Group2/Count == "x2"', "expect active Canvas/Hud/EarlyWave/Button == true",
          'expect text Canvas/Hud/SpeedButton/Label == "1x"', "click Canvas/Hud/SpeedButton", "click Canvas/Hud/SpeedButton",
          'expect text Canvas/Hud/SpeedButton/Label == "3x"',
          "wait 75", "expect active @GameManagerScr.winMenu == true", "expect active @GameManagerScr.gameoverMenu == false",
          "expect @GameManagerScr.LivesCount >= 1", "expect prefs starsOfLevelEditor >= 1",
          "# no lobby money, and the panel says why; no campaign level opens and the campaign's stars stay",
          "expect prefs MonInLob == 250",
          'expect text Canvas/WinMenu/Window/SalaryText == "0$"', "expect active Canvas/WinMenu/Window/SalaryText == false",
          'expect text Canvas/WinMenu/Window/NoSalary == "Levels made in the editor pay no lobby money."',
          "expect active Canvas/WinMenu/Window/Next == false", "expect prefs levels == 1", "expect prefs starsOfLevel1 == 2",
          "# Menu on the victory panel: the editor again, with the board, the settings and the waves as launched",
          "click Canvas/WinMenu/Window/Menu", "frames 3", "expect count @BuildManagerScr == 1",
          "expect active Canvas/Hud == false", f"expect active {UI_ROOT} == true",
          f"expect count @CellScr == {len(WIN_TOWER_PLACES)}", "expect count @TowerScr == 0",
          "expect count WayPoints0 == 3", "expect count WayPoints1 == 2", "expect count SpawnPointParent == 2",
          "expect @GameManagerScr.GameMoney == 400", "expect @GameManagerScr.WaveCountToWin == 2",
          f"expect active {WAVES} == true", f'expect text {WAVES}/Group1/Waves/WaveCountText == "2 / 2"',
          f'expect text {WAVES}/Group1/CountText == "Count:\\n3"', f"expect {WAVES}/Group1/EnemyChoice:Dropdown.value == 2",
          "expect @EnemySpawnScr.waves[0].countFirst == 3", "expect @EnemySpawnScr.CanStart == false",
          "# the editor's own Menu leaves for the main menu, the lobby money as it was",
          f"click {SIDE}/Menu", "frames 1", "expect count @LevelManagerMainMenu == 1",
          "expect @LevelManagerMainMenu.moneyInLobby == 250"]
    return w


def lose_script():
    w = ["# The level editor: a player who lays a road, sets the lives to 0 (the counter stops there),",
         "# fills in two waves, launches and builds nothing loses at the first enemy that gets through.",
         "# Written by tools/make_editor.py; regenerate rather than edit.",
         'prefs set Language "English"', "prefs set levels 3", "prefs set starsOfLevel2 1", "scene LevelEditor"]
    straight_board(w, 6)
    pick(w, "WayPoint1")
    tap_cell(w, 21, 6)
    pick(w, "SpawnPoint1")
    tap_cell(w, 1, 6)
    w.append("# 11 presses: the tenth reaches 0 and the eleventh changes nothing")
    set_up(w, 0, -3, -11)
    w += [f'expect text {SET}/LivesText == "HP count:\\n0"', f"click {SET}/Next", "frames 2",
          "expect @GameManagerScr.LivesCount == 0", f"expect active {WAVES}/Group1 == true",
          f"expect active {WAVES}/Group2 == false"]
    fill_group(w, 1, 1, 3, 0)
    w.append(f"click {WAVES}/Group1/Waves/Next")
    fill_group(w, 1, None, -1, 0)
    w += [f"click {WAVES}/Group1/Waves/Next", "frames 1", "expect @EnemySpawnScr.CanStart == true",
          "# after the launch the board is locked: a tap places nothing", "tap Board/Cell_5_2",
          "expect count Board/Cell_5_2 == 0",
          "wait 40", "expect active @GameManagerScr.gameoverMenu == true", "expect active @GameManagerScr.winMenu == false",
          "expect prefs starsOfLevelEditor == 0", "expect prefs levels == 3", "expect prefs starsOfLevel2 == 1",
          "# Restart plays the same battle again: the board, its two waves, no lives to spare",
          "click Canvas/GameOverMenu/Window/Restart", "frames 2", "expect active @GameManagerScr.gameoverMenu == false",
          "expect active Canvas/Hud == true", "expect @EnemySpawnScr.CanStart == true", "expect @GameManagerScr.LivesCount == 0",
          "expect @GameManagerScr.WaveCountToWin == 2", "expect count Board/Cell_5_6 == 1", "expect count SpawnPointParent == 1",
          "expect @EnemySpawnScr.waves[1].countFirst == 2", "wait 40", "expect active @GameManagerScr.gameoverMenu == true",
          "# Menu after the defeat: the editor again, with the board",
          "click Canvas/GameOverMenu/Window/Menu", "frames 3", "expect count @BuildManagerScr == 1",
          f"expect active {UI_ROOT} == true", "expect active Canvas/Hud == false", "expect count Board/Cell_5_6 == 1",
          "expect count WayPoints0 == 1", "expect @GameManagerScr.LivesCount == 0", "expect @EnemySpawnScr.CanStart == false",
          f'expect text {WAVES}/Group1/Waves/WaveCountText == "2 / 2"',
          "# the pause panel's Restart, before a launch, asks before it clears the board; No keeps it",
          "key escape", "frames 1", "click Canvas/PauseMenu/Window/Restart", "frames 1",
          f"expect active {UI_ROOT}/ConfirmClear == true", "expect active Canvas/PauseMenu == false",
          f"click {UI_ROOT}/ConfirmClear/Window/No", "frames 1", f"expect active {UI_ROOT}/ConfirmClear == false",
          "expect count Board/Cell_5_6 == 1", "expect count SpawnPointParent == 1",
          "# the pause panel's Menu, before a launch, leaves for the main menu",
          "key escape", "frames 1", "click Canvas/PauseMenu/Window/Menu", "frames 1", "expect count @LevelManagerMainMenu == 1"]
    return w


def board_checks_script():
    w = ["# The level editor's board checks, in Russian: without a spawn point the wave panel says so;",
         "# with spawn points of routes 1 and 3 and no waypoints it names both routes; each waypoint",
         "# added takes its route off the list, and with both routes laid the group panels open;",
         "# the counters' limits; the bin clears the board after asking.",
         "# Written by tools/make_editor.py; regenerate rather than edit.",
         'prefs set Language "Russian"', "scene LevelEditor",
         f'expect text {SET}/EnergyText == "Кол-во энергии:\\n100"', f'expect text {SET}/WavesText == "Кол-во волн:\\n5"',
         f'expect text {SET}/LivesText == "Кол-во HP:\\n10"', f'expect text {SET}/Next/Label == "Далее"']
    w.append(f"# the counters stop at the scene's limits: {MAX_ENERGY} energy, {MAX_WAVES} waves, and the spawner holds a "
             "record more than the most waves")
    w += [f"click {SET}/EnergyPlus"] * ((MAX_ENERGY - 100) // 100 + 1)
    w += [f"click {SET}/WavesPlus"] * (MAX_WAVES - 5 + 1)
    w += [f'expect text {SET}/EnergyText == "Кол-во энергии:\\n{MAX_ENERGY}"',
          f'expect text {SET}/WavesText == "Кол-во волн:\\n{MAX_WAVES}"', f"expect count @EnemySpawnScr.waves == {WAVE_RECORDS}"]
    straight_board(w, 6)
    straight_board(w, 10)
    w += ["# the hand-over with no spawn point on the board", f"click {SET}/Next", "frames 2",
          f"expect active {WAVES}/NoSpawnPointText == true", f"expect active {WAVES}/NoWayPointsText == false",
          f"expect active {WAVES}/Group1 == false", "expect @WaveStatsPanelScr._countOfActivatedPanels == 0",
          f'expect text {WAVES}/NoSpawnPointText == "{PHRASES["editor_no_spawn"][1]}"', 'expect log "CHILD - 0"',
          "# spawn points of routes 1 and 3, no waypoints"]
    pick(w, "SpawnPoint1")
    tap_cell(w, 1, 6)
    pick(w, "SpawnPoint3")
    tap_cell(w, 1, 10)
    w += [f"click {WAVES}/NoSpawnPointText/Check", 'expect log "CHILD - 2"',
          f"expect active {WAVES}/NoSpawnPointText == false", f"expect active {WAVES}/NoWayPointsText == true",
          f'expect text {WAVES}/NoWayPointsText == " 1  3 "',
          f'expect text {WAVES}/NoWayPointsText/Words == "{PHRASES["editor_no_waypoints"][1]}"',
          f"expect active {WAVES}/Group1 == false",
          "# route 1 gets its waypoint: only route 3 is left on the list"]
    pick(w, "WayPoint1")
    tap_cell(w, 21, 6)
    w += [f"click {WAVES}/NoWayPointsText/Check", f'expect text {WAVES}/NoWayPointsText == " 3 "',
          f"expect active {WAVES}/Group1 == false",
          "# a spawn point taken off the board frees its route's button again"]
    pick(w, "Nothing")
    tap_cell(w, 1, 10)
    w += ["click Canvas/RotatePanel/RemoveFlag", "frames 1",
          "expect count SpawnPointParent == 1", "expect @BuildManagerScr.ThirdSpawnPointSpawned == false",
          f"expect active {PAL}/SpawnPoint3/Placed == false", f"expect {PAL}/SpawnPoint3:Button.interactable == true",
          f"click {WAVES}/NoWayPointsText/Check", f"expect active {WAVES}/NoWayPointsText == false",
          f"expect active {WAVES}/Group1 == true", f"expect active {WAVES}/Group2 == false",
          "# route 3 comes back with its waypoint: two group panels"]
    pick(w, "SpawnPoint3")
    tap_cell(w, 1, 10)
    pick(w, "WayPoint3")
    tap_cell(w, 21, 10)
    w += [f"click {WAVES}/Group1/Waves/Check", f"expect active {WAVES}/Group1 == true",
          f"expect active {WAVES}/Group2 == true", f"expect active {WAVES}/Group3 == false",
          "expect @WaveStatsPanelScr._countOfActivatedPanels == 2",
          "# the Russian labels of the wave panel and its enemy list", f"click {WAVES}/Group1/CountPlus",
          f'expect {WAVES}/Group1/EnemyChoice:Dropdown.options[10] == "Бумеранг"',
          f'expect {WAVES}/Group1/EnemyChoice:Dropdown.optionDetails[10] == "HP 350 \u00b7 Скорость 1.3 \u00b7 Награда 25"',
          f'expect text {WAVES}/Group1/CountText == "Количество:\\n1"',
          f'expect text {WAVES}/Group1/RateText == "Спаун рейт:\\n0.5"',
          "# the bin clears the board after asking: No keeps it, Yes takes every piece and flag away",
          f"click {PAL}/{CLEAR}", f"expect active {UI_ROOT}/ConfirmClear == true",
          f"click {UI_ROOT}/ConfirmClear/Window/No", "expect count Board/Cell_5_6 == 1",
          f"click {PAL}/{CLEAR}", f"click {UI_ROOT}/ConfirmClear/Window/Yes", "frames 1",
          f"expect active {UI_ROOT}/ConfirmClear == false", "expect count Board/Cell_5_6 == 0",
          "expect count SpawnPointParent == 0", "expect count WayPoints0 == 0", "expect count WayPoints2 == 0",
          f"expect active {PAL}/SpawnPoint1/Placed == false",
          "# the editor's own Menu button leaves for the main menu", f'expect text {SIDE}/Menu/Label == "Меню"',
          f"click {SIDE}/Menu", "frames 1", "expect count @LevelManagerMainMenu == 1"]
    return w


def zoom_script():
    w = ["# The board zoomed in and at the whole field: a tap places the chosen piece, also when the",
         "# finger wobbles a little; a press that pans the view or becomes a pinch places nothing, and",
         "# a pan that starts on a placed tower place opens no rotate-or-remove bar.",
         "# Written by tools/make_editor.py; regenerate rather than edit.",
         'prefs set Language "English"', "scene LevelEditor",
         "# four notches in over the board's left half", "wheel 4 screen 700 600",
         "expect @CameraZoomScr.zoom ~= 1.749"]
    pick(w, "RoadAcross")
    tap_cell(w, 6, 6)
    w += ["expect count Board/Cell_6_6 == 1",
          "# a wobble of about ten pixels, less than 2 % of the screen's height, is still a tap",
          "press Board/Cell_5_6", "hover world -5.15 0.23", "release", "expect count Board/Cell_5_6 == 1",
          "# a drag that starts on a cell pans the view and leaves no piece where it began or ended",
          "press Board/Cell_7_6", "hover world -2 0.4", "release",
          "expect @CameraControllerScr:Transform.position ~= [-2.7634, 0.0269, -10]",
          "expect count Board/Cell_7_6 == 0", "expect count Board/Cell_3_6 == 0",
          "# a second finger makes the press a pinch: nothing placed either",
          "press Board/Cell_8_6", "pinch 1.05", "release", "expect count Board/Cell_8_6 == 0",
          "# a placed tower place: a pan from it opens no bar, a tap does"]
    pick(w, "TowerPlace")
    tap_cell(w, 8, 8)
    pick(w, "Nothing")
    w += ["press Board/Cell_8_8", "hover world -2 -3", "release", "expect count @RotateOrRemoveBuildingScr == 0"]
    tap_cell(w, 8, 8)
    w += ["expect count @RotateOrRemoveBuildingScr == 1", "click Canvas/RotatePanel/Cancel",
          "# back at the whole field the camera stands still; a drag still places nothing, a tap does",
          "pinch 0.25 screen 700 600", "expect @CameraZoomScr.zoom ~= 1"]
    pick(w, "RoadAcross")
    w += ["press Board/Cell_10_6", "hover world -1 1", "release", "expect count Board/Cell_10_6 == 0"]
    tap_cell(w, 10, 6)
    w.append("expect count Board/Cell_10_6 == 1")
    return w


def one_level_script():
    w = ["# One level, whatever it goes through: the waves as the panel shows them, the last one never",
         "# confirmed with Next, are what Check level plays, what Save and Copy code keep and what Play",
         "# plays. A road with no tower places: every enemy of both waves costs a life (10 - 2 - 3 = 5).",
         "# Written by tools/make_editor.py; regenerate rather than edit.",
         'prefs set Language "English"', "scene LevelEditor"]
    straight_board(w, 6)
    pick(w, "WayPoint1")
    tap_cell(w, 21, 6)
    pick(w, "SpawnPoint1")
    tap_cell(w, 1, 6)
    set_up(w, 0, -3, 0)
    w += [f"click {SET}/Next", "frames 2", "# the enemy list names each enemy with its health, speed and bounty",
          f'expect {WAVES}/Group1/EnemyChoice:Dropdown.options[11] == "Undying droid"',
          f'expect {WAVES}/Group1/EnemyChoice:Dropdown.optionDetails[1] == "HP 6 \u00b7 Speed 1.5 \u00b7 Bounty 3"',
          "# wave 1: two VRK-019"]
    fill_group(w, 1, 1, 2, 0)
    w += [f"click {WAVES}/Group1/Waves/Next", "# wave 2, not confirmed: three VRK-831 bugs"]
    fill_group(w, 1, 2, 1, 0)
    w += ["expect @EnemySpawnScr.waves[1].countFirst == 2", f'expect text {WAVES}/Group1/CountText == "Count:\\n3"',
          f"click {UI_ROOT}/Side/Levels", "call @PlayerLevelsScr.CheckLevel", "call @PlayerLevelsScr.WaitForCheck",
          f'expect text {LEVELS}/Window/Status == "Check: won with 5 lives"',
          f"call {LEVELS}/Window/NameField:TextInput.Insert \"Unconfirmed\"", f"click {LEVELS}/Window/Save",
          "call @PlayerLevelsScr.CopyCode",
          "# Play: the second wave's bugs come",
          f"click {LEVELS}/Window/Play", "expect @EnemySpawnScr.CanStart == true", "wait 30",
          "expect @GameManagerScr.WaveCount == 2", "expect count @BugComp == 3", "wait 30",
          "expect active @GameManagerScr.winMenu == true", "expect @GameManagerScr.LivesCount == 5",
          "# Restart on the victory panel plays the same battle again, to the same end",
          "click Canvas/WinMenu/Window/Restart", "frames 2", "expect active @GameManagerScr.winMenu == false",
          "expect active Canvas/Hud == true", "expect @EnemySpawnScr.CanStart == true", "expect count @BugComp == 0",
          "wait 60", "expect active @GameManagerScr.winMenu == true", "expect @GameManagerScr.LivesCount == 5",
          "# back in the editor, the saved level and the copied code hold the same second wave",
          "click Canvas/WinMenu/Window/Menu", "frames 3", f'expect text {WAVES}/Group1/CountText == "Count:\\n3"',
          "call @PlayerLevelsScr.New", "frames 2", "expect count SpawnPointParent == 0",
          'call @PlayerLevelsScr.Load "Unconfirmed"', "frames 2", "expect @EnemySpawnScr.waves[1].countFirst == 3",
          "expect @EnemySpawnScr.waves[1].enemyIndex == 1", "call @PlayerLevelsScr.New", "frames 2",
          "call @PlayerLevelsScr.PasteCode", "frames 2", "expect @EnemySpawnScr.waves[1].countFirst == 3",
          "expect @EnemySpawnScr.waves[1].enemyIndex == 1"]
    return w


def bend_board(lines):
    """A road along row 6 that bends down at column 8 to the exit at (8, 10), its spawn point at
    (1, 6) and one waypoint, at the exit: no waypoint on the bend."""
    lines.append("# a road that bends, with a waypoint at its end and none on the bend")
    pick(lines, "RoadAcross")
    for c in range(1, 8):
        tap_cell(lines, c, 6)
    pick(lines, "RoadDown")
    for r in range(7, 11):
        tap_cell(lines, 8, r)
    pick(lines, "RoadBend")
    tap_cell(lines, 8, 6)
    pick(lines, "Nothing")
    turn(lines, 8, 6, 3, "RotatedRoad")
    pick(lines, "WayPoint1")
    tap_cell(lines, 8, 10)
    pick(lines, "SpawnPoint1")
    tap_cell(lines, 1, 6)


def routes_script():
    leak = "Route 1 leaves the road between (1, 6) and (8, 10) at (2, 6), (2, 7), (3, 7) and 8 more cells"
    w = ["# The route check: enemies walk straight from waypoint to waypoint, so a bend with no waypoint",
         "# sends them over the grass. The board marks the cells they would cross, the wave panel and",
         "# Check level say so, the level can be played all the same, and Trace route lays waypoints",
         "# on the bends; where the road forks it says so and lays none.",
         "# Written by tools/make_editor.py; regenerate rather than edit.",
         'prefs set Language "English"', "scene LevelEditor"]
    bend_board(w)
    w += ["frames 20", "# eleven cells marked before any check", "expect count RouteMarks == 11",
          "# the second at (2, 7), where the line to the exit leaves the row of the road",
          "expect RouteMarks/RouteMark#1:Transform.position ~= [-7.6, -0.6, 0]"]
    set_up(w, 0, -4, 0)
    w += [f"click {SET}/Next", "frames 2", f"expect active {WAVES}/OffRoad == true",
          f'expect text {WAVES}/OffRoad/Words == "{leak}"', "# a warning: the groups open all the same",
          f"expect active {WAVES}/Group1 == true"]
    fill_group(w, 1, 1, 2, 0)
    w += [f"click {UI_ROOT}/Side/Levels", "call @PlayerLevelsScr.CheckLevel", "call @PlayerLevelsScr.WaitForCheck",
          f'expect text {LEVELS}/Window/Status == "Check: won with 8 lives; route 1 leaves the road at 11 cells (marked on the board)"',
          "# Play plays it with its enemies off the road; Menu brings the board back",
          f"click {LEVELS}/Window/Play", "expect @EnemySpawnScr.CanStart == true", "frames 2", "expect count RouteMarks == 0",
          "key escape", "frames 1", "click Canvas/PauseMenu/Window/Menu", "wait 0.5", f"expect active {WAVES}/OffRoad == true",
          "expect count RouteMarks == 11",
          "# Trace route: waypoints on the bend and at the end, the marks and the warning gone",
          f"click {WAVES}/OffRoad/Trace", "frames 1", "expect count WayPoints0 == 2",
          "expect WayPoints0/WayPoint:Transform.position ~= [-2.8, 0.2, 0]",
          "expect count RouteMarks == 0", f'expect text {WAVES}/OffRoad/Words == "Route 1: 2 waypoints laid along its road"',
          f"expect active {WAVES}/OffRoad/Trace == false",
          "# words that only say what was laid are no warning",
          f"expect {WAVES}/OffRoad/Words:Text.color ~= {WHITE}",
          "# a second road that forks: its spawn point has no waypoints, and the trace says why it lays none"]
    pick(w, "RoadAcross")
    for c in list(range(12, 16)) + list(range(17, 22)):
        tap_cell(w, c, 11)
    pick(w, "RoadT")
    tap_cell(w, 16, 11)
    pick(w, "RoadDown")
    tap_cell(w, 16, 12)
    pick(w, "SpawnPoint2")
    tap_cell(w, 12, 11)
    w += [f"click {WAVES}/Group1/Waves/Check", f'expect text {WAVES}/NoWayPointsText == " 2 "',
          f"click {WAVES}/NoWayPointsText/Trace", "expect count WayPoints1 == 0",
          f'expect text {WAVES}/OffRoad/Words == "The road of route 2 forks at (16, 11): lay its waypoints by hand"',
          f"expect {WAVES}/OffRoad/Words:Text.color ~= {WARN}",
          f"expect active {WAVES}/NoWayPointsText == true"]
    return w


def panel_aside_script():
    w = ["# The wave panel keeps clear of the spawn points it edits: over one it goes down to the caption",
         "# strip, and back up when the spawn point is gone.",
         "# Written by tools/make_editor.py; regenerate rather than edit.",
         'prefs set Language "English"', "scene LevelEditor"]
    straight_board(w, 1)
    pick(w, "WayPoint1")
    tap_cell(w, 21, 1)
    pick(w, "SpawnPoint1")
    tap_cell(w, 1, 1)
    w += [f"click {SET}/Next", "frames 2", "expect @KeepClearScr._atBottom == true",
          f"expect {WAVES}:RectTransform.anchorMin == [0, 0]", f"expect active {WAVES}/Group1 == true",
          "# the top row is free to tap: the spawn point's piece opens its bar"]
    pick(w, "Nothing")
    tap_cell(w, 1, 1)
    w += ["expect count @RotateOrRemoveBuildingScr == 1", "click Canvas/RotatePanel/RemoveFlag", "frames 2",
          "expect count SpawnPointParent == 0", "expect @KeepClearScr._atBottom == false",
          f"expect {WAVES}:RectTransform.anchorMin == [0, 1]"]
    return w


SCRIPTS = {"editor_one_level.txt": one_level_script, "editor_routes.txt": routes_script,
           "editor_panel_aside.txt": panel_aside_script, "editor_win.txt": win_script, "editor_lose.txt": lose_script, "editor_board_checks.txt": board_checks_script,
           "editor_zoom.txt": zoom_script}


# ---------------------------------------------------------------------------
# [SECTION] Writing
# ---------------------------------------------------------------------------

def pretty(doc):
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def outputs():
    files = {os.path.join(ASSETS, "scenes", "LevelEditor.json"): pretty(scene())}
    prefabs = os.path.join(ASSETS, "Resources", *PREFABS.split("/"))
    for name, doc in templates().items():
        files[os.path.join(prefabs, name + ".json")] = pretty(doc)
    files[os.path.join(prefabs, "BattleUI.json")] = pretty(battle_ui())
    tr = os.path.join(ASSETS, "Resources", "Translations.json")
    files[tr] = merged_translations(tr)
    build = os.path.join(ASSETS, "build.json")
    with open(build, encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    scenes = [s for s in scenes if s != "LevelEditor"] + ["LevelEditor"]
    files[build] = '{\n  "scenes": ' + json.dumps(scenes) + "\n}\n"
    for name, script in SCRIPTS.items():
        files[os.path.join(ROOT, "tests", "scenarios", "editor", name)] = "\n".join(script()) + "\n"
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="report what would change, write nothing")
    args = ap.parse_args()
    return generated.write_or_check(outputs(), args.check, ROOT)


if __name__ == "__main__":
    sys.exit(main())
