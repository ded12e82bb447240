#!/usr/bin/env bash
# Runs the benchmarks and prints the performance table of docs/performance.md: the stress
# battle frame, whole levels played by their winning bots, the first drawn frame of the menu
# (with an empty and with a filled raster cache), a scene change and the peak memory of a
# battle. Every figure comes from one run of this script; on a loaded machine compare runs of
# it, not single numbers.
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
# From starting the program to its log line of the first frame drawn, under Xvfb; cold with an
# empty raster cache, warm with the cache the cold start filled.
cat >"$out/first_frame.py" <<'EOF'
import os, re, statistics, subprocess, sys, tempfile, time

runs = int(sys.argv[1])
def first_frame(cache):
    env = dict(os.environ, XDG_CACHE_HOME=cache)
    start = time.monotonic()
    p = subprocess.Popen(["build/gridhold", "--size", "1280x720", "--prefs", os.path.join(cache, "prefs.json"),
                          "--screenshot", os.path.join(cache, "shot.png"), "--frames", "2"],
                         stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
    seen = None
    for line in p.stderr:
        if "first frame drawn" in line:
            seen = time.monotonic() - start
            break
    p.kill()
    p.wait()
    return seen

cold, warm = [], []
for _ in range(runs):
    with tempfile.TemporaryDirectory() as cache:
        cold.append(first_frame(cache))
        warm.append(first_frame(cache))
good = lambda xs: [x for x in xs if x is not None]
if not good(cold) or not good(warm):
    print("none none")
else:
    print("%.3f %.3f" % (statistics.median(good(cold)), statistics.median(good(warm))))
EOF
xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$out/first_frame.py" "$runs" >"$out/first.txt" 2>/dev/null || echo "none none" >"$out/first.txt"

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
            return "%.3f ms" % b["real_time"]
    return "n/a"

levels = medians("levels.json")
speeds = []
for name, b in sorted(levels.items()):
    level = name.split("level:")[1].split("/")[0]
    speeds.append((level, b["x real time"]))
slowest = min(speeds, key=lambda s: s[1]) if speeds else ("?", 0)
per_level = ", ".join("%s: %.0f x" % s for s in speeds)

scene = medians("scene.json")
change = next(("%.2f ms" % b["real_time"] for n, b in scene.items() if "SceneChangeBetween" in n), "n/a")
rss_kb = int(open(os.path.join(out, "rss.txt")).read().split()[-1])
cold, warm = open(os.path.join(out, "first.txt")).read().split()
fmt = lambda s: "n/a (no display)" if s == "none" else "%.2f s" % float(s)

print("| what | measured | target |")
print("|---|---|---|")
print("| stress battle `bench/battle_stress`, 2,000 enemies / 200 SMG towers, per 1/60 s frame | %s | <= 0.4 ms |" % frame(2000, 200))
print("| the same at 4,000 / 200 | %s | <= 0.8 ms, cost linear in enemies |" % frame(4000, 200))
print("| the same at 200 / 20 | %s | <= 0.015 ms |" % frame(200, 20))
print("| a whole campaign level run headless by its winning bot (CPU time) | slowest level %s: %.0f x real time (%s) | >= 2,000 x real time on every level |" % (slowest[0], slowest[1], per_level))
print("| first drawn frame of the menu in a window (Xvfb), warm raster cache | %s (cold, empty cache: %s) | <= 0.2 s |" % (fmt(warm), fmt(cold)))
print("| scene change | %s | keep <= 5 ms |" % change)
print("| peak memory of a battle (level 6, headless) | %.0f MB | keep <= 40 MB |" % (rss_kb / 1024))
EOF
