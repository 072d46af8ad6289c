#!/usr/bin/env python3
"""The kill test: the headless program is killed (SIGKILL) at random moments while it enlists pilots, selects
and deletes them, flies a mission into the ground (booking it into the high scores) and enlists again,
saving the roster and the score table at each step; a third of the kills wait for a save's temporary file
to appear and strike then. After every kill each list file must be one of the versions the program writes
on its way (or the one it started from), never a mixture or a cut-off file, and the next start, with
whatever the kill left behind (a PILOTS.TMP or SCORES.TMP too), must load both lists and save the roster.

    tests/stress/kill_test.py [--kills N] [--build DIR] [--seed S]
"""
import argparse
import os
import pathlib
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
CLOCK = "09:30:00.25"
FRAMES_RAN = re.compile(r"\((\d+) mission frames ran\)")


def record(name, nation=0, kills=0, score=0, medals=0):
    return name.encode().ljust(24, b"\0")[:24] + struct.pack("<BBHB3x", nation, kills, score, medals)


START_ROSTER = record("SMITH", 0, 3, 420, 1) + record("MUELLER", 1, 2, 300, 2) + record("JONES", 0, 0, 0)
START_SCORES = record("SMITH", 0, 3, 420) + record("MUELLER", 1, 2, 300) + bytes(192)

# Up to the flight; the crash's frame is found by flying it once.
BEFORE_THE_CRASH = [
    "type n 1",                          # no joystick, CGA; the title, the main menu
    "type Enter Enter",                  # ENLIST NEW PILOT, British
    'text "KILLA"',
    "type Enter",                        # the roster is saved
    "type Down Enter Down Enter",        # SELECT PILOT, the second: saved
    "type Down Enter Down Down Del",     # SELECT PILOT, the third deleted
    "type Enter",                        # the first chosen: saved
    "type Down Down Enter Enter Enter",  # FLY MISSION, the options, the first mission
    "hold 1 5000 Up",                    # straight down
]
AFTER_THE_CRASH = [
    "type x Enter",                      # the crash booked (scores saved, the dead pilot off the roster)
    "type Enter Right Enter",            # ENLIST NEW PILOT, German
    'text "KILLB"',
    "type Enter",                        # saved
    "type Esc y",                        # exit
]
NEXT_START = ["type n 1", "type Enter Enter", 'text "NEXT"', "type Enter", "type Esc y"]


class Game:
    def __init__(self, program, work):
        self.program, self.work = program, work

    def fresh_dir(self, name, roster=START_ROSTER, scores=START_SCORES):
        d = self.work / name
        shutil.rmtree(d, ignore_errors=True)
        shutil.copytree(ROOT / "game", d)
        (d / "PILOTS.LST").write_bytes(roster)
        (d / "SCORES.LST").write_bytes(scores)
        return d

    def command(self, game_dir, lines, extra=()):
        script = game_dir.parent / (game_dir.name + ".txt")
        script.write_text("\n".join(lines) + "\n")
        return [str(self.program), "--headless", "--clock", CLOCK, "--dir", str(game_dir), "--script", str(script),
                "--max-frames", "20000", *extra]

    def run(self, game_dir, lines, extra=()):
        return subprocess.run(self.command(game_dir, lines, extra), capture_output=True, text=True)


def lists(game_dir):
    return (game_dir / "PILOTS.LST").read_bytes(), (game_dir / "SCORES.LST").read_bytes()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    program = pathlib.Path(args.build).resolve() / "src" / "aerodrome"
    if not program.exists():
        sys.exit("no %s: build first" % program)
    rng = random.Random(args.seed)

    with tempfile.TemporaryDirectory(prefix="aerodrome_kill_") as work:
        game = Game(program, pathlib.Path(work))
        # The frame the dive ends in, then every version of the lists: each prefix of the scenario run
        # whole (the program is the same every time for the same keys and clock).
        flown = game.run(game.fresh_dir("probe"), BEFORE_THE_CRASH)
        crash = FRAMES_RAN.search(flown.stderr)
        if not crash:
            sys.exit("the dive did not end the mission:\n" + flown.stderr)
        last = crash.group(1)
        scenario = BEFORE_THE_CRASH[:-1] + ["hold 1 %s Up" % last, "wait %s" % last] + AFTER_THE_CRASH
        rosters, tables = [START_ROSTER], [START_SCORES]
        for steps in range(1, len(scenario) + 1):
            d = game.fresh_dir("prefix")
            game.run(d, scenario[:steps])
            roster, table = lists(d)
            if roster not in rosters:
                rosters.append(roster)
            if table not in tables:
                tables.append(table)
        whole = game.fresh_dir("whole")
        started = time.perf_counter()
        done = game.run(whole, scenario)
        length = time.perf_counter() - started
        if done.returncode != 0 or lists(whole) != (rosters[-1], tables[-1]) or len(rosters) < 5 or len(tables) < 2:
            sys.exit("the scenario no longer runs as written (status %d, %d roster and %d table versions):\n%s"
                     % (done.returncode, len(rosters), len(tables), done.stderr))

        seen_rosters, seen_tables, leftovers, failures = [0] * len(rosters), [0] * len(tables), 0, []
        for kill in range(args.kills):
            d = game.fresh_dir("killed")
            child = subprocess.Popen(game.command(d, scenario), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            if kill % 3 == 2:  # the worst moment: while a save's temporary file is there
                until = time.perf_counter() + length * 1.5
                temps = [d / "PILOTS.TMP", d / "SCORES.TMP"]
                while time.perf_counter() < until and not any(t.exists() for t in temps):
                    pass
            else:
                time.sleep(rng.uniform(0, length * 1.1))
            child.send_signal(signal.SIGKILL)
            child.wait()
            roster, table = lists(d)
            left = [p.name for p in d.glob("*.TMP")]
            leftovers += bool(left)
            problem = None
            if roster not in rosters:
                problem = "PILOTS.LST is no version the program writes (%d bytes)" % len(roster)
            elif table not in tables:
                problem = "SCORES.LST is no version the program writes (%d bytes)" % len(table)
            else:
                seen_rosters[rosters.index(roster)] += 1
                seen_tables[tables.index(table)] += 1
                if rng.random() < 0.5:  # what an interrupted save may leave, if the kill did not
                    for name in ("PILOTS.TMP", "SCORES.TMP"):
                        if not (d / name).exists():
                            (d / name).write_bytes(os.urandom(rng.randint(0, 300)))
                after = game.run(d, NEXT_START)
                if after.returncode != 0:
                    problem = "the next start failed (status %d): %s" % (after.returncode, after.stderr.strip())
                elif lists(d) != (roster + record("NEXT"), table):
                    problem = "the next start did not keep the lists it loaded and add its pilot"
            if problem:
                kept = pathlib.Path(args.build) / "kill-findings" / ("kill_%d" % kill)
                shutil.rmtree(kept, ignore_errors=True)
                shutil.copytree(d, kept)
                failures.append("kill %d: %s (left %s; the directory is in %s)" % (kill, problem, left, kept))

    print("kill test: %d kills; roster versions seen %s, score table versions seen %s; %d kills left a "
          "temporary file; %d failures" % (args.kills, seen_rosters, seen_tables, leftovers, len(failures)))
    for f in failures[:20]:
        print(f, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
