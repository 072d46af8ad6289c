#!/usr/bin/env python3
"""The real program, headless, as a whole process: its start-up, and 10,000 mission frames of the busiest
mission (the Hornet's Nest, many clouds, the guns firing), on CGA and on EGA.

    bench/headless_flight.py [--build DIR] [--runs N] [--frames N] [--core C]

The flight is the program's own: the questions, a pilot enlisted, FLY MISSION with the cloud cover at
Many, the Hornet's Nest; every 200 frames F10 quits the mission (before the opponents shoot the pilot
down) and the same mission is flown again, until mission frame N ends the run. Each run gets a fresh
player's folder. The figures are CPU time (user + system) of the process, so that other work on the
machine moves them less than wall time; the wall time is given too. Runs of the two adapters and of the
start-up alternate, and each figure is given as min / median / max of its runs.

Start-up: the program started with --max-frames 0, which stops it at the first question it asks (before
anything is drawn), through its exit steps: loading the program, the options, the player's folder (made by
the first run, found by the others, as for a returning player), the PC and the game, the first question,
the exit.
"""
import argparse
import os
import pathlib
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CYCLE = 200  # mission frames flown before F10 quits, well before the pilot is shot down
MISSION_AGAIN = "type Down Down Enter Enter Down Down Down Enter"  # FLY MISSION, the options, the mission


def flight_script(adapter, frames):
    lines = [
        f"type n {adapter} Enter",
        'text "JONES"',
        "type Enter Down Down Enter",
        "type Down" + " Right" * 10 + " Enter",  # the cloud cover at Many
        "type Down Down Down Enter",  # the Hornet's Nest
    ]
    for start in range(0, frames, CYCLE + 1):
        end = min(start + CYCLE, frames)
        lines.append(f"hold {start + 1} {max(start + 1, end - 10)} Space")
        if end < frames:
            lines += [f"wait {end}", "type F10 z y", MISSION_AGAIN]
    lines.append(f"at {frames} quit")
    return "\n".join(lines) + "\n"


def run_once(command, env):
    """CPU seconds (user + system) and wall seconds of one run of the program."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)}: status {done.returncode}\n{done.stderr}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall


def spread(values, fmt):
    ordered = sorted(values)
    return (f"min {fmt(ordered[0])}  median {fmt(statistics.median(ordered))}  max {fmt(ordered[-1])}"
            f"  ({len(ordered)} runs)")


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=root / "build", type=pathlib.Path)
    parser.add_argument("--runs", default=7, type=int)
    parser.add_argument("--frames", default=10000, type=int)
    parser.add_argument("--core", default=os.cpu_count() - 1, type=int, help="the core the program is pinned to")
    args = parser.parse_args()
    program = args.build / "src" / "aerodrome"
    os.sched_setaffinity(0, {args.core})  # the programs started from here run on that core too

    work = pathlib.Path(tempfile.mkdtemp(prefix="aero_flight_"))
    try:
        scripts = {}
        for adapter, name in ((1, "CGA"), (2, "EGA")):
            scripts[name] = work / f"{name}.txt"
            scripts[name].write_text(flight_script(adapter, args.frames))
        env = dict(os.environ)
        flights = {name: [] for name in scripts}
        start_ups = []
        print(f"machine: {os.cpu_count()} cores; load average before: {os.getloadavg()}")
        for run in range(args.runs):
            for name, script in scripts.items():
                env["XDG_DATA_HOME"] = str(work / f"data{run}{name}")
                flights[name].append(run_once([str(program), "--headless", "--script", str(script)], env))
            env["XDG_DATA_HOME"] = str(work / "returning")
            for n in range(10):
                start_ups.append(run_once([str(program), "--headless", "--max-frames", "0"], env))
        print(f"load average after: {os.getloadavg()}")
        for name, runs in flights.items():
            print(f"{args.frames} mission frames, {name}, frames a second of CPU time: "
                  + spread([args.frames / cpu for cpu, _ in runs], lambda v: f"{v:,.0f}"))
            print(f"    wall time, frames a second: " + spread([args.frames / wall for _, wall in runs],
                                                             lambda v: f"{v:,.0f}"))
        print("start-up to the first question and exit, ms of CPU time: "
              + spread([cpu * 1000 for cpu, _ in start_ups], lambda v: f"{v:.2f}"))
        print("    wall time, ms: " + spread([wall * 1000 for _, wall in start_ups], lambda v: f"{v:.2f}"))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
