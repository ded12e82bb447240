#!/usr/bin/env bash
# Runs the benchmarks and prints the performance table of docs/performance.md: the stress
# battle frame, whole levels played by their winning bots, the first drawn frame of the menu
# (with an empty and with a filled raster cache), a scene change and the peak memory of a
# battle, and what a drawn battle frame costs with each renderer. Every figure comes from one
# run of this script. Times are CPU time of the benchmark process (medians of repetitions),
# which a loaded machine disturbs far less than wall time; the first frame is wall time, shown
# beside a bare SDL program's on the same display, run in turn with it, so that a reader sees
# how much of it is the game's.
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

# ---- whole levels: seconds of game time per second of CPU time, to the end of each battle ------
build/bench/level_bots --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/levels.json" 2>/dev/null

# ---- a scene change ----------------------------------------------------------------------------
build/bench/runtime --benchmark_filter=SceneChangeBetween --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/scene.json" 2>/dev/null

# ---- peak memory of a battle: the longest level's winning bot, headless ------------------------
/usr/bin/time -f "%M" -o "$out/rss.txt" build/gridhold --headless --quiet --data assets \
    --script tests/scenarios/levels/level6_win.txt >/dev/null

# ---- the first drawn frame of the menu in a window ---------------------------------------------
# From starting the program to its console line of the first frame drawn, under Xvfb: cold with
# an empty cache folder (no raster cache, no note of the display's renderer: the game looks at
# OpenGL first), warm with what the cold start left there, and warm with the GPU renderer asked
# for. Beside them, the floor: a program that only opens an SDL window and presents one cleared
# frame, through SDL's accelerated renderer and through its software one into the window. The
# five are run in turn, again and again, so that the machine's load falls on all alike.
cat >"$out/bare.c" <<'EOF'
#include <SDL.h>
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
    int software = argc > 1 && strcmp(argv[1], "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, flags) : NULL;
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
# A battle drawn in the window: level 6's winning bot until its third wave is on the field.
sed -n '1,/^wait 18.5$/p' tests/scenarios/levels/level6_win.txt >"$out/battle.txt"
cat >"$out/first_frame.py" <<'EOF'
import json, os, statistics, subprocess, sys, tempfile, time

runs, bare, battle = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def first_frame(cache, program):
    env = dict(os.environ, XDG_CACHE_HOME=cache, SDL_AUDIODRIVER="dummy")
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

def game(cache, *more):
    return ["build/gridhold", "--size", "1280x720", "--prefs", os.path.join(cache, "prefs.json"),
            "--screenshot", os.path.join(cache, "shot.png"), "--frames", "2", *more]

rows = {k: [] for k in ("cold", "warm", "gpu", "bare_gl", "bare_sw")}
for _ in range(runs):
    with tempfile.TemporaryDirectory() as cache:
        rows["cold"].append(first_frame(cache, game(cache)))
        if os.access(bare, os.X_OK):
            rows["bare_gl"].append(first_frame(cache, [bare]))
            rows["bare_sw"].append(first_frame(cache, [bare, "software"]))
        rows["warm"].append(first_frame(cache, game(cache)))
        rows["gpu"].append(first_frame(cache, game(cache, "--renderer", "gpu")))

# What a drawn battle frame costs: the battle played in the window less the same battle played
# headless, over its frames (a script plays a fixed frame time, so both play the same frames).
def wall(program, cache):
    env = dict(os.environ, XDG_CACHE_HOME=cache, SDL_AUDIODRIVER="dummy")
    start = time.monotonic()
    subprocess.run(program, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start
frame_ms = {"software": [], "gpu": []}
with tempfile.TemporaryDirectory() as cache:
    dump = os.path.join(cache, "dump.json")
    base = ["build/gridhold", "--quiet", "--script", battle, "--dump-on-exit", dump, "--size", "1280x720"]
    for _ in range(max(1, runs // 2)):
        headless = wall(base + ["--headless"], cache)
        frames = json.load(open(dump))["frame"]
        for renderer in frame_ms:
            drawn = wall(base + ["--renderer", renderer], cache)
            frame_ms[renderer].append((drawn - headless) * 1000 / frames)

good = lambda xs: [x for x in xs if x is not None]
median = lambda xs: "%.3f" % statistics.median(good(xs)) if good(xs) else "none"
print(" ".join(median(rows[k]) for k in ("cold", "warm", "gpu", "bare_gl", "bare_sw")),
      " ".join(median(frame_ms[k]) for k in ("software", "gpu")))
EOF
xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$out/first_frame.py" "$runs" "$out/bare" "$out/battle.txt" >"$out/first.txt" 2>/dev/null ||
    echo "none none none none none none none" >"$out/first.txt"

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
    speeds.append((level, b["game s per CPU s"]))
slowest = min(speeds, key=lambda s: s[1]) if speeds else ("?", 0)
per_level = ", ".join("%s: %.0f x" % s for s in speeds)

scene = medians("scene.json")
change = next(("%.2f ms" % b["cpu_time"] for n, b in scene.items() if "SceneChangeBetween" in n), "n/a")
rss_kb = int(open(os.path.join(out, "rss.txt")).read().split()[-1])
cold, warm, gpu, bare_gl, bare_sw, frame_sw, frame_gpu = open(os.path.join(out, "first.txt")).read().split()
fmt = lambda s: "n/a (no display)" if s == "none" else "%.2f s" % float(s)
fmt_ms = lambda s: "n/a (no display)" if s == "none" else "%.1f ms" % float(s)

print("| what | measured | target |")
print("|---|---|---|")
print("| stress battle `bench/battle_stress`, 2,000 enemies / 200 SMG towers, CPU time per 1/60 s frame | %s | <= 0.4 ms |" % frame(2000, 200))
print("| the same at 4,000 / 200 | %s | <= 0.8 ms, cost linear in enemies |" % frame(4000, 200))
print("| the same at 200 / 20 | %s | <= 0.015 ms |" % frame(200, 20))
print("| a whole campaign level played headless by its winning bot: seconds of game time per CPU second, to the end of the battle | slowest level %s: %.0f (%s) | >= 2,000 on every level |" % (slowest[0], slowest[1], per_level))
print("| first drawn frame of the menu in a window (Xvfb), warm cache | %s (cold, empty cache: %s; warm with --renderer gpu: %s; a bare SDL window's first frame: %s through SDL's accelerated renderer, %s through its software one) | <= 0.2 s |" % (fmt(warm), fmt(cold), fmt(gpu), fmt(bare_gl), fmt(bare_sw)))
print("| a battle frame drawn at 1280x720 (level 6, third wave; wall time beyond the headless run) | %s with the software renderer, %s with OpenGL | <= 16.7 ms (60 fps) |" % (fmt_ms(frame_sw), fmt_ms(frame_gpu)))
print("| scene change (CPU time) | %s | keep <= 5 ms |" % change)
print("| peak memory of a battle (level 6, headless) | %.0f MB | keep <= 40 MB |" % (rss_kb / 1024))
EOF
