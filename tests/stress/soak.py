#!/usr/bin/env python3
"""Soak: the real program, headless, under the sanitizer build (-DAERO_SANITIZE=ON), flown with random keys
and stick movements through all ten missions on CGA and EGA, with and without a joystick, until the missions
have run the chosen number of frames. Each run enlists a pilot in a fresh game directory, sets random
options, picks its mission, flies it with random keys (a pause and a declined quit on the way) and quits it
at a random frame, unless it ends earlier by itself. Any sanitizer report, crash or unexpected exit status
fails the soak; the failing run's script is kept for replaying.

    tests/stress/soak.py [--frames N] [--build DIR] [--jobs J] [--seed S]
"""
import argparse
import concurrent.futures
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
# Flight keys only: P, F10 and Esc wait for an answer, so the script gives those itself. A wild run presses
# any of them and soon meets the ground; a gentle one leaves the stick alone, so its missions run long.
DIVE_KEYS = ["Up", "Home", "PgUp", "Kp8", "Kp7", "Kp9"]
OTHER_KEYS = ["Left", "Right", "Down", "End", "PgDn", "Space", "Enter", "-", "+", "=", "8", "6", "2", "4", "w",
              "d", "x", "a", "F1", "F2", "F3", "F4", "s", "[", "]", "Kp4", "Kp6", "Kp2", "Kp1", "Kp3", "Kp5", "q",
              "Tab", "Backspace"]
WILD_KEYS = DIVE_KEYS + OTHER_KEYS
GENTLE_KEYS = [k for k in OTHER_KEYS if k not in ("Left", "Right", "Down", "End", "PgDn", "Kp4", "Kp6", "Kp2",
                                                  "Kp1", "Kp3")]
SANITIZER_REPORT = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|Sanitizer")
FRAMES_RAN = re.compile(r"\((\d+) mission frames ran\)")
REPORT_STATUS = 86  # what a sanitizer report exits with here


def mission_script(run, rng):
    """The script of one run and the frame it quits at: run % 10 picks the mission (0-4 British, 5-9
    German), run // 10 the adapter, run // 20 the joystick and run // 40 wild or gentle keys."""
    mission, ega, joystick = run % 10, run // 10 % 2 == 1, run // 20 % 2 == 1
    keys = WILD_KEYS if run // 40 % 2 == 0 else GENTLE_KEYS
    end = rng.randint(200, 6000)
    lines = []
    if joystick:
        lines += ["stick 0 0", "type y"]  # centred while the game calibrates
    else:
        lines += ["type n"]
    lines += ["type " + ("2" if ega else "1"), "type " + ("Right Enter" if mission >= 5 else "Enter"),
              'text "SOAK%d"' % run, "type Enter", "type Down Down Enter"]
    options = ["Right"] * rng.randint(0, 20) + ["Down"] + ["Right"] * rng.randint(0, 10)
    lines += ["type " + " ".join(options + ["Enter"])]
    lines += ["type " + " ".join(["Down"] * (mission % 5) + ["Enter"])]
    pause, declined = sorted(rng.sample(range(2, end), 2))
    lines += ["wait %d" % pause, "type p z", "wait %d" % declined, "type F10 z n",
              "wait %d" % end, "type F10 z y", "quit"]
    frame = 1
    while frame < end:
        if rng.random() < 0.05:
            last = min(end - 1, frame + rng.randint(1, 60))
            lines.append("hold %d %d %s" % (frame, last, rng.choice(keys)))
        elif rng.random() < 0.4:
            lines.append("at %d press %s" % (frame, rng.choice(keys)))
        if joystick and rng.random() < 0.1:
            lines.append("at %d stick %d %d" % (frame, rng.randint(-100, 100), rng.randint(-100, 100)))
        if joystick and rng.random() < 0.05:
            lines.append("at %d button %d %s" % (frame, rng.randint(1, 2), rng.choice(["down", "up"])))
        frame += 1
    return "\n".join(lines) + "\n", end


def one_run(program, run, seed, keep):
    rng = random.Random(seed * 1_000_003 + run)
    script, end = mission_script(run, rng)
    clock = "%02d:%02d:%02d.%02d" % (rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59), rng.randint(0, 99))
    with tempfile.TemporaryDirectory(prefix="aerodrome_soak_") as work:
        work = pathlib.Path(work)
        shutil.copytree(ROOT / "game", work / "game")
        (work / "soak.txt").write_text(script)
        env = dict(os.environ, ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:exitcode=%d" % REPORT_STATUS,
                   UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=%d" % REPORT_STATUS)
        done = subprocess.run([str(program), "--headless", "--clock", clock, "--dir", str(work / "game"),
                               "--script", str(work / "soak.txt")], cwd=work, env=env, capture_output=True,
                              text=True, errors="replace")
        err = done.stderr
        ran = FRAMES_RAN.search(err)
        if done.returncode == 0 and not SANITIZER_REPORT.search(err):
            return run, end, None
        if done.returncode == 1 and ran and not SANITIZER_REPORT.search(err):
            return run, int(ran.group(1)), None  # the mission ended before the frame it was to quit at
        kept = keep / ("soak_run_%d" % run)
        kept.mkdir(parents=True, exist_ok=True)
        (kept / "soak.txt").write_text(script)
        (kept / "stderr.txt").write_text(err)
        return run, int(ran.group(1)) if ran else 0, (
            "run %d (clock %s) ended with status %d; script and error output in %s\n%s"
            % (run, clock, done.returncode, kept, err[-3000:]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--frames", type=int, default=100_000, help="mission frames in all (default 100,000)")
    parser.add_argument("--build", default=str(ROOT / "build-sanitize"), help="the sanitizer build")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1), help="runs at once")
    parser.add_argument("--seed", type=int, default=1, help="the random keys' seed")
    args = parser.parse_args()
    program = pathlib.Path(args.build).resolve() / "src" / "aerodrome"
    if not program.exists():
        sys.exit("no %s: build with -DAERO_SANITIZE=ON first" % program)
    keep = program.parent.parent / "soak-findings"

    started, cpu_start = time.time(), os.times()
    frames, runs, failures, next_run = 0, 0, [], 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        pending = set()
        while (frames < args.frames and not failures) or pending:
            while len(pending) < args.jobs and frames < args.frames and not failures:
                pending.add(pool.submit(one_run, program, next_run, args.seed, keep))
                next_run += 1
            finished, pending = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for f in finished:
                run, ran, failure = f.result()
                frames += ran
                runs += 1
                if failure:
                    failures.append(failure)
    cpu = os.times()
    cpu_seconds = cpu.children_user + cpu.children_system - cpu_start.children_user - cpu_start.children_system
    print("soak: %d mission frames in %d runs (all ten missions, CGA and EGA, with and without a joystick), "
          "%.0f s, %.0f s of CPU, %d sanitizer reports or failures" %
          (frames, runs, time.time() - started, cpu_seconds, len(failures)))
    for failure in failures:
        print(failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
