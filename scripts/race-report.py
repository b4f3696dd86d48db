#!/usr/bin/env python3
"""The race report: seeded headless races on every circuit, and the figures that say whether
the opponents race (docs/racing.md lists the targets and what the game reaches).

    scripts/race-report.py                       # every circuit at its racer limit, 3 laps, seeds 1-5
    scripts/race-report.py --races 0 2 --seeds 1 2 --laps 2
    scripts/race-report.py --difficulty          # also: the starter car on race 0 on Easy and Hard (full field)
    scripts/race-report.py --cars --seeds 1      # also: every player car alone on every circuit; dearer must lap faster

It runs `slipstream sim` (one process a race, at most --jobs at a time) and reads the first JSON
line of each: the racers' results. Prints one block a circuit and exits 1 when a target is missed.
"""

import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import tempfile
import tomllib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYOUT_VERSION = "1.04"  # prefs_values::layoutVersion

# The targets.
LAST_WITHIN_WINNER = 1.5          # the last finisher's time against the winner's
OVERTAKES_PER_RACER = 1.0         # a circuit's average over the seeds, per racer and race
OVERTAKES_PER_RACER_ANY_RUN = 0.5
TOP_SPEED_CORRELATION = 0.5       # at least
GRID_CORRELATION = 0.4            # at most
CONTACTS_PER_CAR_LAP = 1.0
RESETS_PER_CAR_LAP = 0.2
IDLE_PLAYER_METRES = 5.0
EASY_PODIUMS = 4                  # of 5 seeds, at least
HARD_PODIUMS = 1                  # of 5 seeds, at most


def ranks(values):
    """Ranks from 1, ties sharing their average rank."""
    order = sorted(range(len(values)), key=lambda i: values[i])
    result = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            result[order[k]] = (i + j) / 2.0 + 1.0
        i = j + 1
    return result


def spearman(xs, ys):
    if len(xs) < 2:
        return float("nan")
    rx, ry = ranks(xs), ranks(ys)
    mx, my = sum(rx) / len(rx), sum(ry) / len(ry)
    cov = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    sx = math.sqrt(sum((a - mx) ** 2 for a in rx))
    sy = math.sqrt(sum((b - my) ** 2 for b in ry))
    return cov / (sx * sy) if sx > 0 and sy > 0 else float("nan")


def sim(binary, race, seed, laps, racers, extra=(), profile=None):
    words = [binary, "sim", "--seed", str(seed), "--race", str(race), "--laps", str(laps), "--racers", str(racers), *extra]
    if profile:
        words += ["--profile-dir", profile]
    run = subprocess.run(words, capture_output=True, text=True)
    for line in run.stdout.splitlines():
        if line.startswith("{") and '"cycle"' in line:
            return json.loads(line)
    raise RuntimeError(f"{' '.join(words)}: no report (exit {run.returncode}): {run.stderr.strip()[-400:]}")


def circuit_figures(runs, top_speeds, laps):
    """The targets' figures over the runs of one circuit."""
    f = {"runs": len(runs)}
    f["everyone_finished"] = all(r["finished"] for run in runs for r in run["racersResult"])
    spreads = []
    for run in runs:
        times = [r["finishTime"] for r in run["racersResult"] if r["finished"]]
        spreads.append(max(times) / min(times) if times else float("inf"))
    f["last_vs_winner"] = max(spreads)
    per_racer = [sum(r["overtakes"] for r in run["racersResult"]) / run["racers"] for run in runs]
    f["overtakes_per_racer"] = sum(per_racer) / len(per_racer)
    f["overtakes_per_racer_worst_run"] = min(per_racer)
    speed, ahead, slot, place = [], [], [], []
    for run in runs:
        for r in run["racersResult"]:
            if not r["finished"]:
                continue
            slot.append(r["gridSlot"])
            place.append(r["finalStanding"])
            if r["gridSlot"] > 0:
                speed.append(top_speeds[r["gridSlot"] - 1])
                ahead.append(-r["finalStanding"])
    f["top_speed_correlation"] = spearman(speed, ahead)
    f["grid_correlation"] = spearman(slot, place)
    car_laps = sum(run["racers"] * laps for run in runs)
    f["contacts_per_car_lap"] = sum(r["contacts"] for run in runs for r in run["racersResult"]) / car_laps
    opponent_laps = sum((run["racers"] - 1) * laps for run in runs)
    f["resets_per_car_lap"] = sum(r["resets"] for run in runs for r in run["racersResult"][1:]) / max(1, opponent_laps)
    f["off_road_seconds_per_car"] = sum(r["offRoadSeconds"] for run in runs for r in run["racersResult"]) / sum(run["racers"] for run in runs)
    return f


def misses(f):
    out = []
    if not f["everyone_finished"]:
        out.append("not every racer finished")
    if f["last_vs_winner"] > LAST_WITHIN_WINNER:
        out.append(f"last finisher {f['last_vs_winner']:.2f}x the winner (target <= {LAST_WITHIN_WINNER})")
    if f["overtakes_per_racer"] < OVERTAKES_PER_RACER:
        out.append(f"overtakes {f['overtakes_per_racer']:.2f} per racer (target >= {OVERTAKES_PER_RACER})")
    if f["overtakes_per_racer_worst_run"] < OVERTAKES_PER_RACER_ANY_RUN:
        out.append(f"worst run {f['overtakes_per_racer_worst_run']:.2f} overtakes per racer (target >= {OVERTAKES_PER_RACER_ANY_RUN})")
    if not f["top_speed_correlation"] >= TOP_SPEED_CORRELATION:
        out.append(f"top speed correlation {f['top_speed_correlation']:.2f} (target >= {TOP_SPEED_CORRELATION})")
    if not f["grid_correlation"] <= GRID_CORRELATION:
        out.append(f"grid correlation {f['grid_correlation']:.2f} (target <= {GRID_CORRELATION})")
    if f["contacts_per_car_lap"] > CONTACTS_PER_CAR_LAP:
        out.append(f"contacts {f['contacts_per_car_lap']:.2f} per car and lap (target <= {CONTACTS_PER_CAR_LAP})")
    if f["resets_per_car_lap"] > RESETS_PER_CAR_LAP:
        out.append(f"put-backs {f['resets_per_car_lap']:.2f} per car and lap (target <= {RESETS_PER_CAR_LAP})")
    return out


def difficulty_podiums(binary, seeds, laps, racers, level, jobs):
    """Seeds in which the autopilot's starter car finished top three on race 0 at `level`."""
    def one(seed):
        with tempfile.TemporaryDirectory() as profile:
            # A profile without the layout stamp is cleared by the garage's first start-up.
            for key, kind, value in (("CURRENTVERSION", "string", LAYOUT_VERSION), ("Difficulty", "int", str(level))):
                subprocess.run([binary, "--profile-dir", profile, "prefs", "set", key, kind, value], check=True, capture_output=True)
            run = sim(binary, 0, seed, laps, racers, profile=profile)
            player = run["racersResult"][0]
            return player["finished"] and player["finalStanding"] <= 3

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return sum(pool.map(one, seeds))


def car_laps(binary, races, cars, seeds, laps, jobs):
    """Each player car alone on each circuit, the autopilot driving: its best lap over the seeds."""
    runs = [(race, car, seed) for race in races for car in cars for seed in seeds]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda job: sim(binary, job[0], job[2], laps, 1, ["--car", str(job[1])]), runs))
    best = {}
    for (race, car, _), run in zip(runs, results):
        lap = run["racersResult"][0]["bestLap"]
        if lap > 0:
            best[(race, car)] = min(best.get((race, car), lap), lap)
    return best


def dearer_lap_misses(best, races, cars_by_price):
    """Circuits where a dearer car does not lap faster than every cheaper one."""
    out = []
    for race in races:
        laps = [best.get((race, car), float("inf")) for car in cars_by_price]
        for dearer in range(1, len(laps)):
            if not laps[dearer] < min(laps[: dearer]):
                out.append((race, cars_by_price[dearer], laps[dearer], min(laps[:dearer])))
    return out


def race_name(race_data, race):
    return f"{race}{race_data['raceNames'][race]}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--slipstream", default=os.path.join(ROOT, "build-ci", "slipstream"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content", "game.toml"))
    parser.add_argument("--races", type=int, nargs="*", help="default: every race")
    parser.add_argument("--seeds", type=int, nargs="*", default=[1, 2, 3, 4, 5])
    parser.add_argument("--laps", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--difficulty", action="store_true", help="also race the starter car on race 0 on Easy and Hard")
    parser.add_argument("--idle", action="store_true", help="also race every circuit with the player's car left on the grid")
    parser.add_argument("--cars", action="store_true", help="also lap every player car alone on every circuit (2 laps, the autopilot driving)")
    parser.add_argument("--json", action="store_true", help="print the figures as one JSON object")
    args = parser.parse_args()

    with open(args.content, "rb") as f:
        content = tomllib.load(f)
    race_data = content["RaceData"]
    top_speeds = content["OpponentVehicles"]["topSpeed"]
    races = args.races if args.races is not None else list(range(race_data["numberOfRaces"]))
    limit = lambda race: min(race_data["racerLimit"][race], len(top_speeds) + 1)

    jobs = [(race, seed) for race in races for seed in args.seeds]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda job: sim(args.slipstream, job[0], job[1], args.laps, limit(job[0])), jobs))

    report, failed = {}, False
    for race in races:
        runs = [run for (r, _), run in zip(jobs, results) if r == race]
        figures = circuit_figures(runs, top_speeds, args.laps)
        missed = misses(figures)
        failed |= bool(missed)
        name = runs[0]["scene"]
        report[name] = figures
        if not args.json:
            print(f"{name}: {limit(race)} racers, {args.laps} laps, seeds {args.seeds}")
            for key, value in figures.items():
                print(f"  {key:32} {value:.3f}" if isinstance(value, float) else f"  {key:32} {value}")
            for miss in missed:
                print(f"  MISSED: {miss}")
    if args.idle:
        idle_jobs = [(race, seed) for race in races for seed in args.seeds]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            idle_runs = list(pool.map(lambda job: sim(args.slipstream, job[0], job[1], args.laps, limit(job[0]), ["--player-idle"]), idle_jobs))
        for race in races:
            moved = max(run["racersResult"][0]["movedFromGrid"] for (r, _), run in zip(idle_jobs, idle_runs) if r == race)
            name = race_name(race_data, race)
            report.setdefault(name, {})["idle_player_moved_metres"] = moved
            failed |= moved >= IDLE_PLAYER_METRES
            if not args.json:
                print(f"{name}: idle player's car moved at most {moved:.2f} m by the field (target < {IDLE_PLAYER_METRES})")
    if args.difficulty:
        racers = limit(0)
        easy = difficulty_podiums(args.slipstream, args.seeds, args.laps, racers, 0, args.jobs)
        hard = difficulty_podiums(args.slipstream, args.seeds, args.laps, racers, 2, args.jobs)
        report["difficulty"] = {"easy_podiums": easy, "hard_podiums": hard, "seeds": len(args.seeds)}
        if not args.json:
            print(f"difficulty, race 0, {racers} racers: Easy top three in {easy} of {len(args.seeds)}, Hard in {hard}")
        failed |= easy < EASY_PODIUMS * len(args.seeds) / 5 or hard > HARD_PODIUMS * len(args.seeds) / 5
    if args.cars:
        vehicles = content["PlayableVehicles"]
        cars_by_price = sorted(range(vehicles["numberOfCars"]), key=lambda car: vehicles["price"][car])
        best = car_laps(args.slipstream, races, cars_by_price, args.seeds, 2, args.jobs)
        for race in races:
            name = race_name(race_data, race)
            laps = {vehicles["vehicleNames"][car]: best.get((race, car)) for car in cars_by_price}
            report.setdefault(name, {})["best_lap_by_car"] = laps
            if not args.json:
                print(f"{name}: best laps, cheapest car first: " + ", ".join(f"{car} {lap:.2f}" if lap else f"{car} -" for car, lap in laps.items()))
        for race, car, lap, cheaper in dearer_lap_misses(best, races, cars_by_price):
            failed = True
            if not args.json:
                print(f"  MISSED: {race_name(race_data, race)}: {vehicles['vehicleNames'][car]} laps {lap:.2f} s, a cheaper car {cheaper:.2f} s")
    if args.json:
        print(json.dumps(report, indent=1))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
