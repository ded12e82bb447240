#!/usr/bin/env python3
"""Hours of play in one headless game, to show that memory and open files stay flat.

    tools/soak.sh HOURS [--program build/gridhold] [--out DIR]

One `gridhold --headless --script -` process plays cycle after cycle, fed line by line:

  - every campaign level of the build list (assets/build.json) with its winning and its losing
    bot (tests/scenarios/levels/NAME_win.txt, NAME_lose.txt): headless, as fast as the machine
    goes, the losing bot at the game's 3x (a winning bot's taps are timed to the frame at 1x);
  - the editor's play scripts (tests/scenarios/editor/*.txt: launches, wins, losses, checks);
  - the level shelf: its own script (tests/scenarios/levels_doc/*.txt, with a check in a
    second run of the game), and each 1.0.0 share code of tests/compat/codes.txt pasted, saved,
    loaded back and deleted, on files beside the soak's preference file;
  - every scene of the build list in turn;

and each cycle one replay (a level bot recorded at the start) is played back in a process of
its own, which must end in the same state every time.

Between two scripts, at least once a minute, the game's resident memory (VmRSS) and its open
file descriptors are sampled. The soak fails when either grows by more than 10 % over the
highest value seen in the first cycle, when a script's expectation fails, and when the game
logs an error line that is not in EXPECTED_ERRORS. Samples go to OUT/samples.csv, the game's
log to OUT/game.log; the last line printed is the figure for docs/performance.md.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GROWTH_LIMIT = 0.10
SAMPLE_EVERY = 60.0  # seconds
# Error lines that a cycle causes on purpose: none today. Each entry is a regular expression
# matched against the whole line without its "error: " prefix.
EXPECTED_ERRORS: list[str] = []


def commands(path: Path, speed: bool = False) -> list[str]:
    """The command lines of a script (comments and blank lines dropped); with `speed`, every
    scene it loads plays at the highest speed."""
    out = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        out.append(line)
        if speed and line.startswith("scene "):
            out.append("speed 3")
    return out


def campaign_levels() -> list[str]:
    """The battle scenes of the build list, in build order."""
    scenes = json.loads((ROOT / "assets" / "build.json").read_text(encoding="utf-8"))["scenes"]
    return [s for s in scenes if re.fullmatch(r"level\d+", s)]


def quoted(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def shelf_commands() -> list[str]:
    codes = [line.strip() for line in (ROOT / "tests" / "compat" / "codes.txt").read_text(encoding="utf-8").splitlines()
             if line.strip() and not line.startswith("#")]
    out = ["prefs set Language \"English\"", "scene LevelEditor"]
    for i, code in enumerate(codes):
        name = f"Soak {i}"
        out += [f"call @PlayerLevelsScr.LoadCode {quoted(code)}", "frames 2",
                f"call @PlayerLevelsScr.SaveAs {quoted(name)}", "call @PlayerLevelsScr.New", "frames 2",
                "expect count SpawnPointParent == 0",
                f"call @PlayerLevelsScr.Load {quoted(name)}", "frames 2",
                f'expect text LevelEditorUI/LevelsPanel/Window/Status == "Loaded “{name}”"']
    for i in range(len(codes)):
        out += [f"call @PlayerLevelsScr.Delete {quoted(f'Soak {i}')}", "call @PlayerLevelsScr.ConfirmYes", "frames 1"]
    out += ["expect count LevelEditorUI/LevelsPanel/Window/List == 0"]
    return out


class Game:
    """The long-running game, fed one command at a time."""

    def __init__(self, program: Path, out: Path):
        self.log_path = out / "game.log"
        self.proc = subprocess.Popen(
            [str(program), "--headless", "--quiet", "--script", "-", "--prefs", str(out / "profile" / "prefs.json"),
             "--log", str(self.log_path)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8", bufsize=1)
        self.log_read = 0

    def run(self, name: str, lines: list[str]) -> None:
        for n, line in enumerate(lines, start=1):
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
            answer = self.proc.stdout.readline()
            if not answer:
                raise SoakFailure(f"{name}: the game ended at command {n} ({line})")
            if answer.startswith("error"):
                raise SoakFailure(f"{name}: command {n} `{line}` answered {answer.strip()}")

    def new_errors(self) -> list[str]:
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            f.seek(self.log_read)
            text = f.read()
            self.log_read = f.tell()
        return unexpected_errors(text)

    def sample(self) -> tuple[int, int]:
        """(resident memory in KB, open file descriptors)."""
        pid = self.proc.pid
        with open(f"/proc/{pid}/status") as f:
            rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
        return rss, len(os.listdir(f"/proc/{pid}/fd"))

    def peak(self) -> int:
        with open(f"/proc/{self.proc.pid}/status") as f:
            return next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))

    def close(self) -> None:
        if self.proc.poll() is None:
            self.proc.stdin.close()
            self.proc.wait(timeout=60)


class SoakFailure(Exception):
    pass


def unexpected_errors(log_text: str) -> list[str]:
    out = []
    for line in log_text.splitlines():
        if line.startswith("error: ") and not any(re.fullmatch(p, line[7:]) for p in EXPECTED_ERRORS):
            out.append(line)
    return out


def main() -> int:
    parser = argparse.ArgumentParser(description="hours of headless play; fails when memory or open files grow")
    parser.add_argument("hours", type=float)
    parser.add_argument("--program", default=str(ROOT / "build" / "gridhold"))
    parser.add_argument("--out", help="folder for the samples, logs and the soak's profile (default: a new temporary one)")
    args = parser.parse_args()
    program = Path(args.program).resolve()
    out = Path(args.out or tempfile.mkdtemp(prefix="gridhold-soak-"))
    (out / "profile").mkdir(parents=True, exist_ok=True)

    # ---- what one cycle plays --------------------------------------------------------------
    scenarios = ROOT / "tests" / "scenarios"
    scripts: list[tuple[str, list[str]]] = []
    levels = campaign_levels()
    for level in levels:
        for kind in ("win", "lose"):
            bot = scenarios / "levels" / f"{level}_{kind}.txt"
            if bot.exists():
                # A winning bot's taps are timed to the frame at 1x; the idle bot plays at 3x.
                scripts.append((bot.name, ["prefs clear"] + commands(bot, speed=kind == "lose")))
            else:
                print(f"soak: {level} has no bot {bot.relative_to(ROOT)}; it is left out", flush=True)
    for folder in ("editor", "levels_doc"):
        for script in sorted((scenarios / folder).glob("*.txt")):
            scripts.append((f"{folder}/{script.name}", ["prefs clear"] + commands(script)))
    scripts.append(("shelf with the 1.0.0 codes", ["prefs clear"] + shelf_commands()))
    build = json.loads((ROOT / "assets" / "build.json").read_text(encoding="utf-8"))["scenes"]
    scripts.append(("every scene", [line for s in build for line in (f"scene {s}", "frames 30")]))

    # The replay: the first level's winning bot, recorded once; every playback must end alike.
    first_bot = scenarios / "levels" / f"{levels[0]}_win.txt"
    replay = out / "replay.json"
    subprocess.run([str(program), "--headless", "--quiet", "--script", str(first_bot), "--record", str(replay)], check=True,
                   stdout=subprocess.DEVNULL)

    def play_replay(n: int) -> str:
        dump, log = out / "replay-dump.json", out / "replay.log"
        log.unlink(missing_ok=True)
        done = subprocess.run([str(program), "--headless", "--quiet", "--replay", str(replay), "--dump-on-exit", str(dump), "--log",
                               str(log)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise SoakFailure(f"replay {n}: exit code {done.returncode}: {done.stderr.strip()}")
        errors = unexpected_errors(log.read_text(encoding="utf-8", errors="replace"))
        if errors:
            raise SoakFailure(f"replay {n}: unexpected error lines: {errors[:3]}")
        return dump.read_text(encoding="utf-8")

    reference = play_replay(0)

    # ---- the soak ----------------------------------------------------------------------------
    game = Game(program, out)
    started = time.monotonic()
    end = started + args.hours * 3600.0
    samples: list[tuple[float, int, int, int]] = []  # seconds, cycle, rss KB, fds
    baseline = None  # (rss, fds): the highest of the first cycle
    last_sample = -SAMPLE_EVERY
    cycle = 0
    failure = None
    csv = open(out / "samples.csv", "w", encoding="utf-8")
    csv.write("seconds,cycle,rss_kb,fds\n")

    def sample(always: bool) -> None:
        nonlocal last_sample
        now = time.monotonic() - started
        if not always and now - last_sample < SAMPLE_EVERY:
            return
        rss, fds = game.sample()
        samples.append((now, cycle, rss, fds))
        csv.write(f"{now:.1f},{cycle},{rss},{fds}\n")
        csv.flush()
        if not always or cycle > 1:
            last_sample = now
            print(f"soak: {now / 60:6.1f} min, cycle {cycle}: RSS {rss / 1024:.1f} MB, {fds} open files", flush=True)
        if baseline:
            for what, value, base in (("resident memory", rss, baseline[0]), ("open files", fds, baseline[1])):
                if value > base * (1 + GROWTH_LIMIT):
                    raise SoakFailure(f"{what} grew from {base} to {value} (more than {GROWTH_LIMIT:.0%}) by cycle {cycle}")

    try:
        while cycle < 2 or time.monotonic() < end:
            cycle += 1
            for name, lines in scripts:
                game.run(name, lines)
                # The next script starts from an empty profile, as in a run of its own: its first
                # command clears the preferences, and the saved levels and the editor's draft
                # beside them go once the editor (which writes the draft as it closes) is left.
                game.run(name + " (left)", ["scene MainMenu"])
                (out / "profile" / "editor-draft.json").unlink(missing_ok=True)
                shutil.rmtree(out / "profile" / "levels", ignore_errors=True)
                errors = game.new_errors()
                if errors:
                    raise SoakFailure(f"{name} (cycle {cycle}): unexpected error lines: {errors[:3]}")
                # Every boundary of the first cycle counts towards the baseline; later ones are
                # sampled once a minute.
                sample(always=cycle == 1)
            if play_replay(cycle) != reference:
                raise SoakFailure(f"replay {cycle}: the playback ended in another state than the first")
            if cycle == 1:
                baseline = (max(s[2] for s in samples), max(s[3] for s in samples))
                print(f"soak: after the first cycle: RSS {baseline[0] / 1024:.1f} MB, {baseline[1]} open files "
                      f"({len(scripts)} scripts a cycle)", flush=True)
        sample(always=True)
    except SoakFailure as e:
        failure = str(e)
    finally:
        peak = game.peak() if game.proc.poll() is None else 0
        game.close()
        csv.close()

    hours = (time.monotonic() - started) / 3600.0
    last = samples[-1] if samples else (0, 0, 0, 0)
    if baseline:
        growth = (last[2] - baseline[0]) / baseline[0] * 100.0
        print(f"soak: {hours:.2f} h, {cycle} cycles of {len(levels)} levels x 2 bots + {len(scripts) - 2 * len(levels)} scripts "
              f"and a replay; RSS {baseline[0] / 1024:.1f} MB after the first cycle, {last[2] / 1024:.1f} MB at the end "
              f"({growth:+.1f} %, peak {peak / 1024:.1f} MB); open files {baseline[1]} -> {last[3]}; samples in {out}/samples.csv")
    if failure:
        print(f"soak: FAILED: {failure}", flush=True)
        return 1
    print("soak: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
