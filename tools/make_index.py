#!/usr/bin/env python3
"""Writes the index of a Gridhold data folder: index.json beside build.json.

    python3 tools/make_index.py            # (re)writes assets/index.json and tests/data/index.json
    python3 tools/make_index.py DIR ...    # the index of other data folders
    python3 tools/make_index.py --check    # only reports what would change (exit 1 if any)

The index names every object template under Resources/Prefabs (as resource paths, without
".json") and every scene file under scenes/ (by scene name). The game reads its data through
one file reader that also serves an Android package, whose data cannot be listed like a
folder, so `gridhold --validate` takes the templates and scenes to check from this index.
A test compares the index with the folders; run this after adding, renaming or removing a
template or a scene (tools/make_levels.py and tools/make_editor.py run it themselves).
"""

import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_DIRS = [os.path.join(ROOT, "assets"), os.path.join(ROOT, "tests", "data")]


def json_files(folder):
    """Paths of the *.json files under folder, relative to it, '/'-separated, without ".json"."""
    found = []
    for here, dirs, files in os.walk(folder):
        dirs.sort()
        for f in files:
            if f.endswith(".json"):
                rel = os.path.relpath(os.path.join(here, f), folder).replace(os.sep, "/")
                found.append(rel[: -len(".json")])
    return sorted(found)


def index_of(data_dir):
    prefabs = os.path.join(data_dir, "Resources", "Prefabs")
    scenes = os.path.join(data_dir, "scenes")
    return {
        "comment": "Written by tools/make_index.py: the templates under Resources/Prefabs and the scene files, "
        "for gridhold --validate. Run it again after adding, renaming or removing one.",
        "templates": ["Prefabs/" + p for p in json_files(prefabs)] if os.path.isdir(prefabs) else [],
        "scenes": [s for s in json_files(scenes) if "/" not in s] if os.path.isdir(scenes) else [],
    }


def text_of(index):
    return json.dumps(index, indent=2, ensure_ascii=False) + "\n"


def write_index(data_dir, check=False):
    """Writes DIR/index.json; with check, only says whether it would change. True if up to date."""
    target = os.path.join(data_dir, "index.json")
    text = text_of(index_of(data_dir))
    try:
        with open(target, encoding="utf-8") as f:
            current = f.read()
    except OSError:
        current = None
    if current == text:
        return True
    if check:
        print(f"{os.path.relpath(target, ROOT)} is out of date: run python3 tools/make_index.py")
        return False
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(target, ROOT)}")
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("dirs", nargs="*", help="data folders (default: assets and tests/data)")
    ap.add_argument("--check", action="store_true", help="only report what would change")
    args = ap.parse_args()
    ok = True
    for d in args.dirs or DEFAULT_DIRS:
        if not os.path.isfile(os.path.join(d, "build.json")):
            print(f"{d}: no build.json, not a data folder", file=sys.stderr)
            return 2
        ok = write_index(d, args.check) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
