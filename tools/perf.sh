#!/usr/bin/env bash
# Runs the benchmarks and prints the performance table of docs/performance.md: the stress
# battle frame, whole levels played by their winning bots, the first drawn frame of the menu
# (with an empty and with a filled raster cache), a scene change and the peak memory of a
# battle. Every figure comes from one run of this script. Times are CPU time of the benchmark
# process (medians of repetitions), which a loaded machine disturbs far less than wall time;
# the first frame is wall time, shown beside a bare SDL program's on the same display, run in
# turn with it, so that a reader sees how much of it is the game's.
#
#   tools/perf.sh            build (release with debug info) and measure
#   tools/perf.sh --quick    fewer repetitions
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
[ "${1:-}" = "--quick" ] && runs=2

cmake --preset default >/dev/null
cmake --build --preset default --target gridhold battle_stress level_bots runtime >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# ---- the stress battle: ms per 1/60 s frame (median of repetitions) -------------------------
build/bench/battle_stress --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/stress.json" 2>/dev/null

# ---- whole levels: seconds of play per second of CPU time -----------------------------------
build/bench/level_bots --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/levels.json" 2>/dev/null

# ---- a scene change ----------------------------------------------------------------------------
build/bench/runtime --benchmark_filter=SceneChangeBetween --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/scene.json" 2>/dev/null

# ---- peak memory of a battle: the longest level's winning bot, headless ------------------------
/usr/bin/time -f "%M" -o "$out/rss.txt" build/gridhold --headless --quiet --data assets \
    --script tests/scenarios/levels/level6_win.txt >/dev/null

# ---- the first drawn frame of the menu in a window ---------------------------------------------
# From starting the program to its console line of the first frame drawn, under Xvfb; cold with
# an empty raster cache, warm with the cache the cold start filled. Beside it, the floor: a
# program that only opens an SDL window with the same renderer and presents one cleared frame.
cat >"$out/bare.c" <<'EOF'
#include <SDL.h>
#include <stdio.h>
int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE) : NULL;
    if (!r) return 1;
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    printf("first frame drawn\n");
    fflush(stdout);
    SDL_Quit();
    return 0;
}
EOF
cc -O2 "$out/bare.c" $(sdl2-config --cflags --libs) -o "$out/bare" 2>/dev/null || true
cat >"$out/first_frame.py" <<'EOF'
import os, re, statistics, subprocess, sys, tempfile, time

runs, bare = int(sys.argv[1]), sys.argv[2]
def first_frame(cache, program):
    env = dict(os.environ, XDG_CACHE_HOME=cache)
    start = time.monotonic()
    p = subprocess.Popen(program, stderr=subprocess.STDOUT, stdout=subprocess.PIPE, env=env, text=True)
    seen = None
    for line in p.stdout:
        if "first frame drawn" in line:
            seen = time.monotonic() - start
            break
    p.kill()
    p.wait()
    return seen

def game(cache):
    return ["build/gridhold", "--size", "1280x720", "--prefs", os.path.join(cache, "prefs.json"),
            "--screenshot", os.path.join(cache, "shot.png"), "--frames", "2"]

cold, warm, floor = [], [], []
for _ in range(runs):
    with tempfile.TemporaryDirectory() as cache:
        cold.append(first_frame(cache, game(cache)))
        if os.access(bare, os.X_OK):
            floor.append(first_frame(cache, [bare]))
        warm.append(first_frame(cache, game(cache)))
good = lambda xs: [x for x in xs if x is not None]
median = lambda xs: "%.3f" % statistics.median(good(xs)) if good(xs) else "none"
print(median(cold), median(warm), median(floor))
EOF
xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$out/first_frame.py" "$runs" "$out/bare" >"$out/first.txt" 2>/dev/null ||
    echo "none none none" >"$out/first.txt"

# ---- the table --------------------------------------------------------------------------------
python3 - "$out" <<'EOF'
import json, sys, os
out = sys.argv[1]
def medians(file):
    rows = {}
    for b in json.load(open(os.path.join(out, file)))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            rows[b["run_name"]] = b
    return rows

stress = medians("stress.json")
def frame(enemies, towers):
    for name, b in stress.items():
        if f"enemies:{enemies}/towers:{towers}/" in name:
            return "%.3f ms" % b["cpu_time"]
    return "n/a"

levels = medians("levels.json")
speeds = []
for name, b in sorted(levels.items()):
    level = name.split("level:")[1].split("/")[0]
    speeds.append((level, b["x real time"]))
slowest = min(speeds, key=lambda s: s[1]) if speeds else ("?", 0)
per_level = ", ".join("%s: %.0f x" % s for s in speeds)

scene = medians("scene.json")
change = next(("%.2f ms" % b["cpu_time"] for n, b in scene.items() if "SceneChangeBetween" in n), "n/a")
rss_kb = int(open(os.path.join(out, "rss.txt")).read().split()[-1])
cold, warm, floor = open(os.path.join(out, "first.txt")).read().split()
fmt = lambda s: "n/a (no display)" if s == "none" else "%.2f s" % float(s)

print("| what | measured | target |")
print("|---|---|---|")
print("| stress battle `bench/battle_stress`, 2,000 enemies / 200 SMG towers, CPU time per 1/60 s frame | %s | <= 0.4 ms |" % frame(2000, 200))
print("| the same at 4,000 / 200 | %s | <= 0.8 ms, cost linear in enemies |" % frame(4000, 200))
print("| the same at 200 / 20 | %s | <= 0.015 ms |" % frame(200, 20))
print("| a whole campaign level run headless by its winning bot (CPU time) | slowest level %s: %.0f x real time (%s) | >= 2,000 x real time on every level |" % (slowest[0], slowest[1], per_level))
print("| first drawn frame of the menu in a window (Xvfb), warm raster cache | %s (cold, empty cache: %s; a bare SDL window's first frame: %s) | <= 0.2 s |" % (fmt(warm), fmt(cold), fmt(floor)))
print("| scene change (CPU time) | %s | keep <= 5 ms |" % change)
print("| peak memory of a battle (level 6, headless) | %.0f MB | keep <= 40 MB |" % (rss_kb / 1024))
EOF
