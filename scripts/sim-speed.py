#!/usr/bin/env python3
"""Simulation speed side by side: `slipstream sim` races and, when it is installed, SuperTuxKart's
headless AI race, each pinned to the same core, a few runs each; prints the medians of the
real-time factors (simulated race seconds per wall second) and ours against the peer's.

    scripts/sim-speed.py                           # race 3, 12 racers, 3 laps, then the peer
    scripts/sim-speed.py --races 0 1 2 3 4 --racers 1 4 8 12 --no-peer
    scripts/sim-speed.py --build build-ci --cpu 5 --runs 5

Two figures a run: "race" counts the wall time of the race alone (ours: `wallSeconds` of the
sim line; the peer: the time its profile mode reports for the race), "process" the whole process,
start-up and loading included. A race asking for more racers than its circuit allows runs with a
copy of the content file whose racer limits are raised (`--content`). SuperTuxKart runs as a black
box: `--no-graphics --profile-laps=N --numkarts=K --track=lighthouse` in a private HOME.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PEER = "/usr/games/supertuxkart"
PEER_TRACK = "lighthouse"


def pinned(cpu, command):
    return ["taskset", "-c", str(cpu)] + command


def timed(command, env):
    start = time.monotonic()
    done = subprocess.run(command, env=env, capture_output=True, text=True)
    return done, time.monotonic() - start


def content_with_room(racers, scratch):
    """The shipped content file with every racer limit raised to `racers`."""
    with open(os.path.join(ROOT, "content", "game.toml"), encoding="utf-8") as shipped:
        text = shipped.read()
    limits = re.search(r"^racerLimit\s*=\s*\[([^\]]*)\]", text, re.M)
    count = len(limits.group(1).split(","))
    raised = "racerLimit = [" + ", ".join([str(racers)] * count) + "]"
    path = os.path.join(scratch, f"game-{racers}.toml")
    with open(path, "w", encoding="utf-8") as copy:
        copy.write(text[: limits.start()] + raised + text[limits.end():])
    return path


def racer_limits():
    with open(os.path.join(ROOT, "content", "game.toml"), encoding="utf-8") as shipped:
        limits = re.search(r"^racerLimit\s*=\s*\[([^\]]*)\]", shipped.read(), re.M)
    return [int(value) for value in limits.group(1).split(",")]


def ours(binary, race, racers, laps, seed, cpu, scratch):
    command = [binary, "--seed", str(seed), "sim", "--race", str(race), "--racers", str(racers), "--laps", str(laps)]
    if racers > racer_limits()[race]:
        command[1:1] = ["--content", content_with_room(racers, scratch)]
    env = dict(os.environ, HOME=tempfile.mkdtemp(dir=scratch))
    done, wall = timed(pinned(cpu, command), env)
    if done.returncode != 0:
        sys.exit(f"sim-speed: {' '.join(command)} failed:\n{done.stderr[-2000:]}")
    line = json.loads(done.stdout.splitlines()[0])
    return line["simulatedSeconds"] / line["wallSeconds"], line["simulatedSeconds"] / wall


def peer(karts, laps, cpu, scratch):
    env = dict(os.environ, HOME=tempfile.mkdtemp(dir=scratch))
    command = [PEER, "--no-graphics", f"--profile-laps={laps}", f"--numkarts={karts}", f"--track={PEER_TRACK}"]
    done, wall = timed(pinned(cpu, command), env)
    text = done.stdout + done.stderr
    frames = re.search(r"Number of frames: \d+ time ([0-9.]+)", text)
    finish = re.search(r"profile: min [0-9.]+\s+max ([0-9.]+)", text)
    if not frames or not finish:
        sys.exit(f"sim-speed: no profile figures from {' '.join(command)}:\n{text[-2000:]}")
    simulated = float(finish.group(1))  # the last kart's race time: the race lasts until it is in
    return simulated / float(frames.group(1)), simulated / wall


def medians(samples):
    return statistics.median(s[0] for s in samples), statistics.median(s[1] for s in samples)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build directory holding slipstream")
    parser.add_argument("--races", type=int, nargs="+", default=[3])
    parser.add_argument("--racers", type=int, nargs="+", default=[12])
    parser.add_argument("--laps", type=int, default=3)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cpu", type=int, default=0, help="the core every run is pinned to")
    parser.add_argument("--no-peer", action="store_true", help="leave SuperTuxKart out")
    args = parser.parse_args()

    binary = os.path.join(os.path.abspath(args.build), "slipstream")
    if not os.access(binary, os.X_OK):
        sys.exit(f"sim-speed: no {binary}; build it first (cmake --preset default && cmake --build build)")
    scratch = tempfile.mkdtemp(prefix="sim-speed-")
    try:
        print(f"core {args.cpu}, {args.laps} laps, seed {args.seed}, median of {args.runs} runs; "
              "real-time factor = simulated race s per wall s (race alone / whole process)")
        ours_by_racers = {}
        for racers in args.racers:
            for race in args.races:
                runs = [ours(binary, race, racers, args.laps, args.seed, args.cpu, scratch) for _ in range(args.runs)]
                in_race, whole = medians(runs)
                ours_by_racers.setdefault(racers, []).append((in_race, whole))
                print(f"slipstream  race {race}  {racers:2d} racers  {in_race:7.1f}x  / {whole:7.1f}x")
        if args.no_peer:
            return
        if not shutil.which(PEER):
            print(f"SuperTuxKart: not installed ({PEER}); no side-by-side figure")
            return
        for racers in args.racers:
            runs = [peer(racers, args.laps, args.cpu, scratch) for _ in range(args.runs)]
            in_race, whole = medians(runs)
            print(f"supertuxkart {PEER_TRACK} {racers:2d} karts   {in_race:7.1f}x  / {whole:7.1f}x")
            ours_in_race, ours_whole = (statistics.median(v) for v in zip(*ours_by_racers[racers]))
            print(f"ratio slipstream / supertuxkart, {racers} racers: {ours_in_race / in_race:.2f} (race alone), "
                  f"{ours_whole / whole:.2f} (whole process)")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
