#!/usr/bin/env python3
"""Checks that every folder of src/ includes only the layers below it:

    runtime/         the runtime alone (no backend, no game room, no test bench, no program)
    backends/<name>/ the runtime and its own backend
    game rooms       the runtime and the game rooms (core, battlefield, enemies, towers, battle,
                     editor, localisation, dialogue, menu)
    testbench/       the runtime, the game rooms and the test bench
    app/             anything: it is the program

and that runtime/TreeAccess.h, the tree's bookkeeping, is included by the runtime alone.

Prints one line per include that crosses a layer ("src/towers/ShopScr.cpp:12 includes
testbench/FieldProbe.h: a game room includes the runtime and the game rooms only") and per
folder of src/ that is in no layer, and exits 1 when there is one. ctest runs it (test LayersIncludeOnlyTheLayersBelow).

    python3 tools/check_layers.py [SOURCE_ROOT]
"""

import os
import re
import sys

GAME_ROOMS = ("core", "battlefield", "enemies", "towers", "battle", "editor", "localisation", "dialogue", "menu")

# What each folder of src/ may include, by the include's first folder, and what to call it.
RULES = {
    "runtime": (("runtime",), "the runtime includes the runtime only"),
    "game": (("runtime",) + GAME_ROOMS, "a game room includes the runtime and the game rooms only"),
    "testbench": (("runtime", "testbench") + GAME_ROOMS, "the test bench includes the runtime, the game rooms and itself only"),
}

# Headers of the runtime that only the runtime includes (the tree's bookkeeping).
RUNTIME_PRIVATE = ("runtime/TreeAccess.h",)

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(folder):
    """The rule for a file in src/<folder>/..., None for the program (which may include anything)."""
    top = folder.split("/")[0]
    if top not in GAME_ROOMS + ("runtime", "backends", "testbench", "app", "."):
        return ((), f"src/{top}/ is in no layer (a new room goes into tools/check_layers.py)")
    if top in GAME_ROOMS:
        return RULES["game"]
    if top == "backends":
        backend = "/".join(folder.split("/")[:2])
        return (("runtime", backend), "a backend includes the runtime and itself only")
    return RULES.get(top)


def included_folder(src, folder, name):
    """The folder under src/ that an include names: "runtime/Log.h" is runtime, "backends/sdl/X.h"
    backends/sdl; a name without a folder, or a relative one, is resolved from the including file."""
    path = os.path.normpath(os.path.join(src, name))
    if not os.path.exists(path):
        path = os.path.normpath(os.path.join(src, folder, name))
    rel = os.path.relpath(path, src)
    parts = rel.split(os.sep)[:-1]
    if not parts or parts[0] == "..":
        return None  # outside src/ (a system or library header given in quotes)
    return "/".join(parts[:2]) if parts[0] == "backends" else parts[0]


def check(root):
    src = os.path.join(root, "src")
    faults = []
    for dirpath, _, files in os.walk(src):
        folder = os.path.relpath(dirpath, src).replace(os.sep, "/")
        rule = layer_of(folder)
        if rule is not None and not rule[0]:
            faults.append(rule[1])
            continue
        if rule is None:
            continue
        allowed, why = rule
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = included_folder(src, folder, m.group(1))
                    if target is not None and target not in allowed:
                        faults.append(f"src/{folder}/{name}:{number} includes {m.group(1)}: {why}")
                    elif m.group(1) in RUNTIME_PRIVATE and folder != "runtime":
                        faults.append(f"src/{folder}/{name}:{number} includes {m.group(1)}: the runtime's own bookkeeping")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} fault(s)")
        return 1
    print("check_layers: every include stays within its layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
