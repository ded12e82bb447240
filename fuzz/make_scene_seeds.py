#!/usr/bin/env python3
"""Writes the generated seed scenes of the scene fuzz target: fuzz/seeds/scene/types-*.json.

    python3 fuzz/make_scene_seeds.py build/gridhold

Small scenes (a few kilobytes) that together carry every registered component type with every
field it has, so the fuzzer starts from inputs that reach each type's loading code and each
field's codec without loading a whole battle. For each type the field values are those of the
richest use of the type in the shipped scenes and templates, the rest the type's defaults as
the game's state dump writes them (read from a headless run of the given gridhold program).
A reference that names an object of the shipped file is pointed at a stand-in object of the
seed carrying the same component types, so the reference resolves. The types are grouped by
the folder of their source (battle, editor, platform, ...), one seed scene per group, or
several where one would be longer than MAX_SEED bytes.

The hand-written seeds beside them (grammar-*.json) are kept by hand. Run this after adding a
component type or a field; the fuzzer takes the seeds as they are, so nothing checks them.
"""

import glob
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "seeds", "scene")
ASSETS = os.path.join(ROOT, "assets")
# Fields that are state the game fills in, whose defaults are large: left to the fuzzer.
SKIP_FIELDS = {"allCells"}
# A default longer than this (in JSON) is left out; the loader keeps the default.
MAX_DEFAULT = 240
# Each seed stays below the scene target's -max_len in long runs (tools/fuzz.sh): a group of
# types that would not fit is split over several seeds.
MAX_SEED = 3800


def registered_types():
    """Type name -> source folder, from the registration calls."""
    types = {}
    for path in glob.glob(os.path.join(ROOT, "src", "*", "*Types.cpp")):
        folder = os.path.basename(os.path.dirname(path))
        for name in re.findall(r'registerType<[^>]+>\(\s*\w+\s*,\s*"(\w+)"', open(path).read()):
            types[name] = folder
    return types


def defaults_of(gridhold, types):
    """Type name -> {field: default value}, from a state dump of one object per type."""
    scene = {"objects": [{"name": "T_" + t, "components": [{"type": t}]} for t in sorted(types)]}
    with tempfile.TemporaryDirectory() as tmp:
        scene_file = os.path.join(tmp, "types.json")
        dump_file = os.path.join(tmp, "dump.json")
        json.dump(scene, open(scene_file, "w"))
        subprocess.run([gridhold, "--headless", "--data", ASSETS, "--scene-file", scene_file, "--frames", "1",
                        "--dump-on-exit", dump_file, "--quiet"], check=False, capture_output=True)
        dump = json.load(open(dump_file))
    out = {}
    for o in dump["objects"]:
        name = o["path"][2:] if o["path"].startswith("T_") else None
        if name in types and name in o["components"]:
            out[name] = o["components"][name]
    return out


def child_named(children, segment):
    m = re.fullmatch(r"(.*)#(\d+)", segment)
    name, k = (m.group(1), int(m.group(2))) if m else (segment, 0)
    same = [c for c in children if c.get("name") == name]
    return same[k] if k < len(same) else None


def resolve(path, roots):
    """The object of a shipped file at an object path, or None."""
    if not isinstance(path, str) or not path or path.startswith("@") or '"' in path:
        return None
    node, level = None, roots
    for seg in path.split("/"):
        node = child_named(level, seg)
        if node is None or "template" in node:
            return None
        level = node.get("children", [])
    return node


class Seed:
    def __init__(self):
        self.targets = []  # stand-ins for referenced objects, children of "Targets"

    def stand_in(self, original):
        """A path to a stand-in of the shipped object: same name and component types."""
        name = original.get("name", "Target")
        k = sum(1 for t in self.targets if t["name"] == name)
        comps = [{"type": c["type"]} for c in original.get("components", []) if "type" in c]
        self.targets.append({"name": name, "components": comps})
        return "Targets/" + (name if k == 0 else "%s#%d" % (name, k))

    def remap(self, value, roots, reference):
        """The value with its object references pointed at stand-ins. `reference`: the field
        holds a reference (its default is none), so a path that names nothing of the shipped
        file (an object of a template instance) gets a stand-in of that name too."""
        if isinstance(value, str):
            target = resolve(value, roots)
            if target is None and not is_resource(value) and (reference or "/" in value):
                target = {"name": value.split("/")[-1]}
            return self.stand_in(target) if target is not None else value
        if isinstance(value, list):
            return [self.remap(v, roots, reference) for v in value]
        if isinstance(value, dict):
            return {k: self.remap(v, roots, False) for k, v in value.items()}
        return value


def is_resource(path):
    return bool(path) and bool(glob.glob(glob.escape(os.path.join(ASSETS, "Resources", path)) + ".*"))


def local_refs(value, seed_paths):
    """A default that names an object of the defaults run ("T_Type") names the seed's object
    of that type, or none."""
    if isinstance(value, str) and value.startswith("T_"):
        return seed_paths.get(value[2:])
    if isinstance(value, list):
        return [local_refs(v, seed_paths) for v in value]
    if isinstance(value, dict):
        return {k: local_refs(v, seed_paths) for k, v in value.items()}
    return value


def shipped_uses():
    """Type name -> (component, sibling component types, object roots of its file) of its richest use."""
    best = {}

    def walk(obj, roots):
        comps = obj.get("components", [])
        for c in comps:
            t = c.get("type")
            if t and (t not in best or len(c) > len(best[t][0])):
                best[t] = (c, [s for s in comps if s is not c], roots)
        for ch in obj.get("children", []):
            walk(ch, roots)

    for f in sorted(glob.glob(os.path.join(ASSETS, "scenes", "*.json"))):
        doc = json.load(open(f))
        for o in doc["objects"]:
            walk(o, doc["objects"])
    for f in sorted(glob.glob(os.path.join(ASSETS, "Resources", "Prefabs", "**", "*.json"), recursive=True)):
        doc = json.load(open(f))
        walk(doc, doc.get("children", []))
    return best


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    types = registered_types()
    defaults = defaults_of(sys.argv[1], types)
    uses = shipped_uses()
    groups = {}
    for t, folder in types.items():
        groups.setdefault(folder, []).append(t)
    os.makedirs(OUT, exist_ok=True)
    for old in glob.glob(os.path.join(OUT, "types-*.json")):
        os.remove(old)
    for folder, names in sorted(groups.items()):
        parts = [sorted(names)]
        while True:
            seeds = [seed_of(part, defaults, uses) for part in parts]
            big = [i for i, text in enumerate(seeds) if len(text) > MAX_SEED and len(parts[i]) > 1]
            if not big:
                break
            i = big[0]
            half = len(parts[i]) // 2
            parts[i:i + 1] = [parts[i][:half], parts[i][half:]]
        for k, (part, text) in enumerate(zip(parts, seeds)):
            path = os.path.join(OUT, "types-%s%s.json" % (folder, "" if len(parts) == 1 else "-%d" % (k + 1)))
            with open(path, "w") as f:
                f.write(text)
            print("%s: %s, %d bytes" % (os.path.relpath(path, ROOT), " ".join(part), len(text)))


def seed_of(names, defaults, uses):
    """The text of one seed scene holding one object per type (with stand-ins for its references)."""
    seed = Seed()
    world, ui = [], []
    is_ui = {t: t == "RectTransform" or (t in uses and any(s.get("type") == "RectTransform" for s in uses[t][1])) for t in names}
    seed_paths = {t: ("Canvas/" if is_ui[t] else "") + t for t in names}
    for t in names:
        fields = {k: local_refs(v, seed_paths) for k, v in defaults.get(t, {}).items()
                  if k not in SKIP_FIELDS and len(json.dumps(v)) <= MAX_DEFAULT}
        siblings = []
        if t in uses:
            comp, siblings, roots = uses[t]
            for k, v in comp.items():
                if k != "type":
                    if isinstance(v, list) and len(v) > 2 and all(isinstance(e, dict) for e in v):
                        v = v[:2]  # two records show the shape (a spawner's waves)
                    fields[k] = seed.remap(v, roots, defaults.get(t, {}).get(k, 0) is None)
            siblings = [{"type": s["type"], **({k: v for k, v in s.items() if k == "sizeDelta"})} for s in siblings if "type" in s]
        obj = {"name": t, "components": siblings + [{"type": t, **fields}]}
        (ui if is_ui[t] else world).append(obj)
    objects = [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "orthographicSize": 5.4}]}]
    objects += world
    if ui:
        objects.append({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": ui})
    if seed.targets:
        objects.append({"name": "Targets", "children": seed.targets})
    return json.dumps({"objects": objects}, separators=(",", ":")) + "\n"


if __name__ == "__main__":
    main()
