#!/usr/bin/env bash
# Runs the benchmarks and prints the performance table of docs/performance.md, each figure
# beside its target, with the machine's load: the stress battle frame (beside the same
# benchmark built from the code before the battle work, run in turn with it), whole levels
# played by their winning bots, what standing and running screens cost a core (the battery),
# the first drawn frame of the menu (with an empty and with a filled raster cache), a drawn
# battle frame with each renderer, a scene change, the peak memory of a battle, and the web
# build: what it downloads, its first drawn frame in a browser from an empty cache and its
# battle frame against the native one. Every figure comes from one run of this script. Times
# are CPU time of the process measured (medians of repetitions), which a loaded machine
# disturbs far less than wall time; the first frames are wall time, the desktop's shown beside
# a bare SDL program's on the same display, run in turn with it, so that a reader sees how
# much of it is the game's.
#
#   tools/perf.sh [--quick] [--no-before] [--no-web]
#     --quick      fewer repetitions
#     --no-before  skips building and timing the stress battle of the code before the battle work
#     --no-web     skips the web build's figures (they build it with tools/web.sh and run
#                  node and the browser test)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
before=1
web=1
for arg in "$@"; do
  case "$arg" in
    --quick) runs=2 ;;
    --no-before) before=0 ;;
    --no-web) web=0 ;;
    *) echo "usage: tools/perf.sh [--quick] [--no-before] [--no-web]" >&2; exit 2 ;;
  esac
done
# The code before the battle frame was halved (docs/performance.md, steps 28-33): the stress
# battle of both is timed side by side.
before_rev=0613fc8
jobs="${GRIDHOLD_PERF_JOBS:-6}"
load_at_start="$(cut -d' ' -f1-3 /proc/loadavg)"

cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target gridhold battle_stress level_bots runtime >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# ---- the stress battle: ms per 1/60 s frame (median of repetitions) -------------------------
# With the code before the battle work built beside it, the two are run in turn, a repetition
# each, so that the machine's load falls on both alike.
stress_filter='enemies:(200/towers:20|2000/towers:200|4000/towers:200|8000/towers:400)/'
if [ "$before" = 1 ]; then
  mkdir -p "$out/before"
  git archive "$before_rev" | tar -x -C "$out/before"
  cmake -S "$out/before" -B "$out/before/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDHOLD_TESTS=OFF >/dev/null
  cmake --build "$out/before/build" -j"$jobs" --target battle_stress >/dev/null
fi
for i in $(seq "$runs"); do
  build/bench/battle_stress --benchmark_filter="$stress_filter" --benchmark_format=json >"$out/stress-$i.json" 2>/dev/null
  if [ "$before" = 1 ]; then
    "$out/before/build/bench/battle_stress" --benchmark_filter="$stress_filter" --benchmark_format=json \
      >"$out/stress-before-$i.json" 2>/dev/null
  fi
done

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

# ---- the battery: what a screen costs a core --------------------------------------------------
# Each screen is set up by a script in a window under Xvfb (software renderer, 1280x720), then
# held for 12 s of the clock with the runner's `play`; the CPU time of all the program's threads
# (/proc/PID/task/*/schedstat) is read over 10 s of that, from the moment the runner answers the
# command before `play`.
third_wave="$(sed -n '1,/^wait 18.5$/p' tests/scenarios/levels/level6_win.txt)"
mkdir -p "$out/battery"
printf 'scene MainMenu\nframes 3\nplay 12\n' >"$out/battery/menu.txt"
printf '%s\nkey escape\nframes 3\nplay 12\n' "$third_wave" >"$out/battery/pause.txt"
printf '%s\nset @GameManagerScr.WaveCount 7\ncall @GameManagerScr.UpdateText\nframes 3\nplay 12\n' \
  "$third_wave" >"$out/battery/victory.txt"
printf '%s\nplay 12\n' "$third_wave" >"$out/battery/battle.txt"
cat >"$out/battery.py" <<'EOF'
import glob, os, statistics, subprocess, sys, time

runs, folder = int(sys.argv[1]), sys.argv[2]
def cpu_ns(pid):
    total = 0
    for f in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            total += int(open(f).read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total
def share(script):
    commands = sum(1 for l in open(script) if l.strip() and not l.lstrip().startswith("#"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_CACHE_HOME=os.path.join(folder, "cache"))
    p = subprocess.Popen(["build/gridhold", "--size", "1280x720", "--renderer", "software", "--prefs",
                          os.path.join(folder, "prefs.json"), "--script", script],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    answers = 0
    for line in p.stdout:
        answers += 1
        if answers == commands - 1:
            break
    else:
        p.wait()
        return None
    time.sleep(0.5)
    a, t = cpu_ns(p.pid), time.monotonic()
    time.sleep(10)
    b, u = cpu_ns(p.pid), time.monotonic()
    p.kill()
    p.wait()
    return 100.0 * (b - a) / ((u - t) * 1e9)
names = ("menu", "pause", "victory", "battle")
rows = {n: [] for n in names}
for _ in range(max(1, runs // 2)):
    for n in names:
        rows[n].append(share(os.path.join(folder, n + ".txt")))
def span(xs):
    xs = [x for x in xs if x is not None]
    return "none" if not xs else "%.1f-%.1f" % (min(xs), max(xs))
print(" ".join(span(rows[n]) for n in names))
EOF
xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$out/battery.py" "$runs" "$out/battery" >"$out/battery.txt" 2>/dev/null ||
    echo "none none none none" >"$out/battery.txt"

# ---- the web build: what it downloads, its first frame, its battle frame against the native one --
# The sizes are gzip -9 of every file of the site, as a web server sends them. The battle frame:
# level 6's winning bot played six times over by the headless game, in node (the page's own
# gridhold.js and gridhold.wasm) and natively, less a run of one play (the start, the loads
# and the first play, in which node compiles the program's busy parts again, as a browser does
# in a player's first minute), CPU time of the whole process, the runs in turn.
if [ "$web" = 1 ]; then
  # GRIDHOLD_WEB_LOCK names a lock file the web build and its test hold (machines shared by
  # several builds).
  web_lock=()
  [ -n "${GRIDHOLD_WEB_LOCK:-}" ] && web_lock=(flock "$GRIDHOLD_WEB_LOCK")
  "${web_lock[@]}" env GRIDHOLD_WEB_JOBS="$jobs" tools/web.sh build >"$out/web-build.log" 2>&1 ||
    { tail -n 20 "$out/web-build.log"; exit 1; }
  (cd build-web/site && for f in $(find . -type f | sort); do echo "$f $(gzip -9c "$f" | wc -c)"; done) >"$out/web-sizes.txt"
  "${web_lock[@]}" tools/web.sh test >"$out/web-test.log" 2>&1 || true
  grep -o 'first drawn frame [0-9.]* s' "$out/web-test.log" | grep -o '[0-9.]* s' | head -n1 >"$out/web-first.txt" || true
  grep -o 'main thread busy [0-9.]* %' "$out/web-test.log" | grep -o '[0-9.]* %' | head -n1 >"$out/web-menu.txt" || true
  for i in 1 2 3 4 5 6; do cat tests/scenarios/levels/level6_win.txt; done >"$out/web-battle.txt"
  cp tests/scenarios/levels/level6_win.txt "$out/web-load.txt"
  cat >"$out/web_ratio.py" <<'EOF'
import json, os, statistics, subprocess, sys

runs, folder = int(sys.argv[1]), sys.argv[2]
# The CPU time of one run; None unless the runner answered every command of the script.
def cpu(cmd, script, cwd):
    commands = sum(1 for l in open(script) if l.strip() and not l.lstrip().startswith("#"))
    with open(script) as stdin:
        p = subprocess.Popen(cmd + ["--headless", "--quiet", "--script", "-"], stdin=stdin, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, cwd=cwd, text=True)
        answers = p.stdout.read().count("\n")
        _, status, usage = os.wait4(p.pid, 0)
    return usage.ru_utime + usage.ru_stime if status == 0 and answers >= commands else None
# The page's program reads its data beside it. emscripten's loader reads the wasm with fetch
# where node has one, which takes no file path.
node = (["node", "--no-experimental-fetch", "gridhold.js"], "build-web/site")
native = ([os.path.abspath("build/gridhold"), "--data", os.path.abspath("assets")], None)
battle, load = os.path.join(folder, "web-battle.txt"), os.path.join(folder, "web-load.txt")
dump = os.path.join(folder, "web-dump.json")
def frames_of(script):
    subprocess.run(native[0] + ["--headless", "--quiet", "--script", script, "--dump-on-exit", dump], stdout=subprocess.DEVNULL)
    return json.load(open(dump))["frame"]
frames = frames_of(battle) - frames_of(load)
rows = {"node": [], "native": []}
for _ in range(max(3, runs)):
    for name, (cmd, cwd) in (("native", native), ("node", node)):
        b, l = cpu(cmd, battle, cwd), cpu(cmd, load, cwd)
        if b is not None and l is not None:
            rows[name].append(b - l)
if rows["node"] and rows["native"]:
    n, c = statistics.median(rows["node"]), statistics.median(rows["native"])
    print("%.4f %.4f %.2f %d" % (1000 * n / frames, 1000 * c / frames, n / c, frames))
else:
    print("none none none 0")
EOF
  python3 "$out/web_ratio.py" "$runs" "$out" >"$out/web-ratio.txt" 2>/dev/null || echo "none none none 0" >"$out/web-ratio.txt"
fi
load_at_end="$(cut -d' ' -f1-3 /proc/loadavg)"
echo "$load_at_start" >"$out/load-start.txt"
echo "$load_at_end" >"$out/load-end.txt"

# ---- the table --------------------------------------------------------------------------------
python3 - "$out" "$runs" "$(nproc)" <<'PY'
import glob, json, os, statistics, sys
out, runs, cores = sys.argv[1], int(sys.argv[2]), sys.argv[3]
read = lambda name: open(os.path.join(out, name)).read().split() if os.path.exists(os.path.join(out, name)) else []
def medians(file):
    rows = {}
    for b in json.load(open(os.path.join(out, file)))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            rows[b["run_name"]] = b
    return rows

# The stress battle: the median CPU time of each size over the repetitions, for this code and
# for the code before the battle work.
def stress(prefix):
    times = {}
    for f in glob.glob(os.path.join(out, prefix + "-[0-9]*.json")):
        for b in json.load(open(f))["benchmarks"]:
            size = b["name"].split("enemies:")[1].split("/iterations")[0]
            times.setdefault(size, []).append(b["cpu_time"])
    return {k: statistics.median(v) for k, v in times.items()}
now, before = stress("stress"), stress("stress-before")
def frame(size, target):
    if size not in now:
        return "| n/a | %s |" % target
    text = "%.4f ms" % now[size]
    if size in before:
        text += " (the code before the battle work, run in turn: %.4f ms; %.2f of it)" % (before[size], now[size] / before[size])
    return "| %s | %s |" % (text, target)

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
cold, warm, gpu, bare_gl, bare_sw, frame_sw, frame_gpu = read("first.txt")
fmt = lambda s: "n/a (no display)" if s == "none" else "%.2f s" % float(s)
fmt_ms = lambda s: "n/a (no display)" if s == "none" else "%.1f ms" % float(s)
menu, pause, victory, battle = read("battery.txt") or ["none"] * 4
pct = lambda s: "n/a (no display)" if s == "none" else s + " %"

print("Load average (1, 5, 15 min) %s at the start, %s at the end, on %s cores; %d repetitions." % (
    ", ".join(read("load-start.txt")), ", ".join(read("load-end.txt")), cores, runs))
print()
print("| what | measured | target |")
print("|---|---|---|")
print("| stress battle `bench/battle_stress`, 2,000 enemies / 200 SMG towers, CPU time per 1/60 s frame %s" % frame("2000/towers:200", "<= 0.04 ms (0.076 before, on a quiet machine)"))
print("| the same at 8,000 / 400 %s" % frame("8000/towers:400", "<= 0.15 ms (0.265 before)"))
print("| the same at 4,000 / 200 %s" % frame("4000/towers:200", "<= 0.8 ms, cost linear in enemies"))
print("| the same at 200 / 20 %s" % frame("200/towers:20", "<= 0.015 ms"))
print("| a whole campaign level played headless by its winning bot: seconds of game time per CPU second, to the end of the battle | slowest level %s: %.0f (%s) | >= 2,000 on every level |" % (slowest[0], slowest[1], per_level))
print("| a standing main menu, CPU of the process over 10 s (Xvfb, software renderer, 1280x720; lowest-highest of the runs) | %s | <= 3 %% |" % pct(menu))
print("| the pause panel over level 6's third wave | %s | <= 3 %% |" % pct(pause))
print("| the victory panel over level 6's third wave, the battle standing still | %s | <= 3 %% |" % pct(victory))
print("| level 6's third wave running at 1x | %s | <= 8 %% |" % pct(battle))
print("| first drawn frame of the menu in a window (Xvfb), warm cache | %s (cold, empty cache: %s; warm with --renderer gpu: %s; a bare SDL window's first frame: %s through SDL's accelerated renderer, %s through its software one) | <= 0.2 s |" % (fmt(warm), fmt(cold), fmt(gpu), fmt(bare_gl), fmt(bare_sw)))
print("| a battle frame drawn at 1280x720 (level 6, third wave; wall time beyond the headless run) | %s with the software renderer, %s with OpenGL | <= 16.7 ms (60 fps) |" % (fmt_ms(frame_sw), fmt_ms(frame_gpu)))
print("| scene change (CPU time) | %s | keep <= 5 ms |" % change)
print("| peak memory of a battle (level 6, headless) | %.0f MB | keep <= 40 MB |" % (rss_kb / 1024))

sizes = [l.split() for l in open(os.path.join(out, "web-sizes.txt"))] if os.path.exists(os.path.join(out, "web-sizes.txt")) else []
if sizes:
    size = {name.lstrip("./"): int(n) for name, n in sizes}
    total = sum(size.values())
    part = lambda name: size.get(name, 0) / 1e6
    print("| the web build over the wire (gzip -9 of every file of the site) | %.2f MB (wasm %.3f, data %.3f, js %.3f, the rest %.3f) | <= 2.0 MB |" % (
        total / 1e6, part("gridhold.wasm"), part("gridhold.data"), part("gridhold.js"),
        total / 1e6 - part("gridhold.wasm") - part("gridhold.data") - part("gridhold.js")))
    first = read("web-first.txt")
    print("| the web build's first drawn frame from an empty browser cache (local server, headless Chromium; `web/test.cjs`) | %s | <= 1.5 s |" % (first[0] + " s" if first else "n/a (the browser test failed)"))
    menu_busy = read("web-menu.txt")
    print("| the web build's standing menu: the page's main thread busy over 3 s (Chromium's count: the animation frame callback steps the game and draws only a changed frame; the page's SDL audio mixes the menu's music on the same thread) | %s | <= 3 %% (as the desktop's) |" % (menu_busy[0] + " %" if menu_busy else "n/a (the browser test failed)"))
    node, native, ratio, frames = read("web-ratio.txt") or ["none"] * 4
    if ratio != "none":
        print("| the web build's battle frame against the native one (level 6's bot five times over after a first play, headless, %s frames; CPU time) | %.2f x (node %.4f ms, native %.4f ms a frame) | <= 2 x |" % (frames, float(ratio), float(node), float(native)))
    else:
        print("| the web build's battle frame against the native one | n/a (node did not run the game) | <= 2 x |")
PY
