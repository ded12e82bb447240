#!/usr/bin/env python3
"""Moves the runtime out of src/platform/ into folders that show the architecture, and rewrites
every include, build file and path in the documents to match:

    src/platform/*                  -> src/runtime/          objects, scenes, scheduler, reflection,
                                                              UI widgets, services, the Backend interface
    src/platform/sdl/*              -> src/backends/sdl/     the SDL2 backend
    src/platform/headless/*         -> src/backends/headless/
    src/app/<the test bench>        -> src/testbench/        scenario runner, replays, state dump,
                                                              inspector, layout check, the replays'
                                                              SHA-256
    tests/platform/*                -> tests/runtime/
    tests/sdl/*                     -> tests/backends/sdl/
    tests/app/<the bench's tests>   -> tests/testbench/      (tests/layout, the walk of every screen,
                                                              stays: it checks the game, not the bench)

The build gets a library per room: gridhold_runtime (was gridhold_platform), gridhold_game,
gridhold_testbench, gridhold_app, gridhold_sdl.

It can run again at any time: what has moved stays, what is still in an old place moves, and
every include or path that names an old place is rewritten. On a branch made before the move:
commit your work, `git rebase main` (git follows the renames for the files that were there),
then run this script, which moves the files the branch added in the old places and rewrites
their includes; build, and commit that as part of your work.

    python3 tools/move_runtime.py            move (git mv) and rewrite
    python3 tools/move_runtime.py --check    exit 1 when anything still is in an old place
    python3 tools/move_runtime.py --dry-run  say what would move and which files would change
"""

import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The test bench: what drives the game from outside. Its modules leave src/app/.
BENCH_MODULES = ("ScenarioRunner", "Replay", "StateDump", "Inspector", "LayoutCheck", "Sha256")
BENCH_TESTS = ("ScenarioRunnerTest", "ReplayTest", "InspectorTest", "Sha256Test")

# Folders moved whole (the deeper ones first) and single files moved, as (old, new).
FOLDERS = [
    ("src/platform/sdl", "src/backends/sdl"),
    ("src/platform/headless", "src/backends/headless"),
    ("src/platform", "src/runtime"),
    ("tests/platform", "tests/runtime"),
    ("tests/sdl", "tests/backends/sdl"),
]
FILES = [(f"src/app/{m}{ext}", f"src/testbench/{m}{ext}") for m in BENCH_MODULES for ext in (".h", ".cpp")]
FILES += [(f"tests/app/{t}.cpp", f"tests/testbench/{t}.cpp") for t in BENCH_TESTS]

# Text rewrites, in this order, over every tracked text file that can name a source path.
REWRITES = [
    # includes and paths of the backends
    (re.compile(r"(?<![\w.-])(src/)?platform/sdl/"), lambda m: (m.group(1) or "") + "backends/sdl/"),
    (re.compile(r"(?<![\w.-])(src/)?platform/headless/"), lambda m: (m.group(1) or "") + "backends/headless/"),
    # the test bench's modules and their tests
    (re.compile(r"(?<![\w.-])(src/)?app/(" + "|".join(BENCH_MODULES) + r")\b"), lambda m: (m.group(1) or "") + "testbench/" + m.group(2)),
    (re.compile(r"(?<![\w.-])tests/app/(" + "|".join(BENCH_TESTS) + r")\b"), lambda m: "tests/testbench/" + m.group(1)),
    # the runtime: "platform/Name" (a file), "src/platform/" (the folder)
    (re.compile(r"(?<![\w.-])src/platform/"), lambda m: "src/runtime/"),
    (re.compile(r"(?<![\w./-])platform/(?=[A-Z])"), lambda m: "runtime/"),
    (re.compile(r"(?<![\w.-])tests/platform/"), lambda m: "tests/runtime/"),
    (re.compile(r"(?<![\w.-])tests/sdl/"), lambda m: "tests/backends/sdl/"),
    # the build's names
    (re.compile(r"\bgridhold_platform\b"), lambda m: "gridhold_runtime"),
    (re.compile(r"\bPLATFORM_SOURCES\b"), lambda m: "RUNTIME_SOURCES"),
]
TEXT_SUFFIXES = (".h", ".cpp", ".c", ".txt", ".cmake", ".md", ".py", ".sh", ".json", ".gradle", ".html", ".js")
SKIP = ("tools/move_runtime.py",)
# Data (scenes, templates, fixtures, records) names resources, never source files.
DATA_FOLDERS = ("assets/", "tests/data/", "tests/compat/", "tests/levels/golden/")

# The root build file: the bench becomes a library of its own between the game and the program.
APP_BLOCK_OLD = """# Command line, registration of every type, scenario runner, validation.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\\\.cpp$")
add_library(gridhold_app STATIC ${APP_SOURCES})
target_link_libraries(gridhold_app PUBLIC gridhold_game)
"""
APP_BLOCK_NEW = """# The test bench: scenario runner, replays, state dump, inspector. No game room includes it.
file(GLOB TESTBENCH_SOURCES CONFIGURE_DEPENDS src/testbench/*.cpp)
add_library(gridhold_testbench STATIC ${TESTBENCH_SOURCES})
target_link_libraries(gridhold_testbench PUBLIC gridhold_game)

# The program's own parts: command line, registration of every type, validation.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\\\.cpp$")
add_library(gridhold_app STATIC ${APP_SOURCES})
target_link_libraries(gridhold_app PUBLIC gridhold_testbench)
"""

# tests/CMakeLists.txt: one program per folder of tests/ that holds tests, at any depth
# (tests/backends/sdl is test_backends_sdl, label "backends/sdl").
TESTS_LOOP_OLD = re.compile(r"# One test program per folder of tests/, mirroring src/\.\n.*?\nendforeach\(\)\n", re.S)
TESTS_LOOP_NEW = """# One test program per folder of tests/ that holds tests, mirroring src/: tests/runtime is
# test_runtime (ctest label "runtime"), tests/backends/sdl test_backends_sdl ("backends/sdl").
file(GLOB_RECURSE TEST_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
set(TEST_FOLDERS)
foreach(file ${TEST_FILES})
  get_filename_component(folder ${file} DIRECTORY)
  if(folder AND NOT folder MATCHES "^(support|data|scenarios)(/|$)")
    list(APPEND TEST_FOLDERS ${folder})
  endif()
endforeach()
list(REMOVE_DUPLICATES TEST_FOLDERS)
foreach(folder ${TEST_FOLDERS})
  if(folder STREQUAL "backends/sdl" AND NOT TARGET gridhold_sdl)
    continue()
  endif()
  string(REPLACE "/" "_" name ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(test_${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
  target_link_libraries(test_${name} PRIVATE gridhold_app GTest::gtest)
  if(folder STREQUAL "backends/sdl")
    # The desktop backend's own tests drive SDL directly.
    target_link_libraries(test_${name} PRIVATE gridhold_sdl)
  endif()
  # Scenario and bot tests run the game program itself.
  add_dependencies(test_${name} gridhold)
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE
    GRIDHOLD_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    GRIDHOLD_SOURCE_DATA="${CMAKE_SOURCE_DIR}/assets"
    GRIDHOLD_BINARY="$<TARGET_FILE:gridhold>")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${folder})
endforeach()
"""


def git(*args, capture=True):
    r = subprocess.run(["git", "-C", ROOT, *args], capture_output=capture, text=True)
    if r.returncode != 0:
        sys.exit(f"move_runtime: git {' '.join(args)} failed: {r.stderr.strip()}")
    return r.stdout


def tracked(prefix="", others=False):
    """Files git tracks under prefix; with others, also the new files it does not track yet
    (and does not ignore), which a branch may not have committed."""
    args = ["ls-files", "-z"] + (["--cached", "--others", "--exclude-standard"] if others else [])
    out = git(*args, "--", prefix) if prefix else git(*args)
    return sorted(set(f for f in out.split("\0") if f))


def is_tracked(f):
    return subprocess.run(["git", "-C", ROOT, "ls-files", "--error-unmatch", "--", f], capture_output=True).returncode == 0


def planned_moves():
    """Every (old, new) path still to move."""
    moves = []
    taken = set()
    for old, new in FILES:
        if os.path.exists(os.path.join(ROOT, old)):
            moves.append((old, new))
            taken.add(old)
    for old_dir, new_dir in FOLDERS:
        for f in tracked(old_dir + "/", others=True):
            if f in taken or not f.startswith(old_dir + "/"):
                continue
            # The deeper folders come first in FOLDERS: src/platform/sdl/ is taken before src/platform/.
            moves.append((f, new_dir + "/" + f[len(old_dir) + 1:]))
            taken.add(f)
    return moves


def rewrite(text):
    for pattern, replace in REWRITES:
        text = pattern.sub(replace, text)
    return text


def rewritten_files():
    """Every tracked text file whose contents the rewrites change, with its new contents."""
    out = []
    for f in tracked(others=True):
        if f in SKIP or not f.endswith(TEXT_SUFFIXES) or (f.startswith(DATA_FOLDERS) and f.endswith(".json")):
            continue
        path = os.path.join(ROOT, f)
        if not os.path.isfile(path):
            continue
        try:
            old = open(path, encoding="utf-8").read()
        except UnicodeDecodeError:
            continue
        new = rewrite(old)
        if f == "CMakeLists.txt" and APP_BLOCK_OLD in new:
            new = new.replace(APP_BLOCK_OLD, APP_BLOCK_NEW)
        if f == "tests/CMakeLists.txt" and "GLOB_RECURSE TEST_FILES" not in new:
            new, n = TESTS_LOOP_OLD.subn(lambda m: TESTS_LOOP_NEW, new)
            if n != 1:
                sys.exit("move_runtime: tests/CMakeLists.txt has changed; give it the loop of TESTS_LOOP_NEW by hand")
        if new != old:
            out.append((f, new))
    return out


def sort_includes(f):
    """Puts the includes of a rewritten source file back in order (runtime/ sorts elsewhere than
    platform/ did), touching no other line of it."""
    if not f.endswith((".h", ".cpp")):
        return
    lines = open(os.path.join(ROOT, f), encoding="utf-8").read().split("\n")
    ranges, start = [], None
    for i, line in enumerate(lines + [""]):
        if line.startswith("#include") and start is None:
            start = i
        elif not line.startswith("#include") and start is not None:
            ranges.append(f"--lines={start + 1}:{i}")  # a block of includes, sorted as one
            start = None
    if ranges:
        subprocess.run(["clang-format", "-i", *ranges, os.path.join(ROOT, f)], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="exit 1 when anything is still in an old place")
    ap.add_argument("--dry-run", action="store_true", help="say what would change, change nothing")
    args = ap.parse_args()

    moves = planned_moves()
    if args.check or args.dry_run:
        for old, new in moves:
            print(f"move {old} -> {new}")
        for f, _ in rewritten_files() if not moves else []:
            print(f"rewrite {f}")
        if moves:
            print(f"{len(moves)} files to move (the rewrites follow the move)")
        return 1 if args.check and (moves or rewritten_files()) else 0

    for old, new in moves:
        os.makedirs(os.path.join(ROOT, os.path.dirname(new)), exist_ok=True)
        if is_tracked(old):
            git("mv", old, new)
        else:
            os.replace(os.path.join(ROOT, old), os.path.join(ROOT, new))
    changed = rewritten_files()
    for f, text in changed:
        with open(os.path.join(ROOT, f), "w", encoding="utf-8") as out:
            out.write(text)
        sort_includes(f)
    # Folders left empty by the moves.
    for old_dir, _ in FOLDERS:
        path = os.path.join(ROOT, old_dir)
        for dirpath, _, _ in sorted(os.walk(path), reverse=True) if os.path.isdir(path) else []:
            if not os.listdir(dirpath):
                os.rmdir(dirpath)
    print(f"moved {len(moves)} files, rewrote {len(changed)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
