#!/usr/bin/env python3
"""Every view's frame of the busiest mission beside the cost of writing the page once, in one run.

    bench/view_frames.py [--build DIR] [--repetitions N] [--core C] [--filter REGEX]

bench_view_frame pinned to one core, its benchmarks' repetitions interleaved at random (so that a slow
phase of the machine falls on all of them alike), each figure given as min / median / max of the
repetitions' CPU time, with the median frame's cost as a multiple of the median cost of writing every
pixel once (FillEveryPixelOnce) on the same adapter in the same run. The load average before and after is
printed too: the machine is shared, and its slow phases move every figure.
"""
import argparse
import collections
import json
import os
import pathlib
import statistics
import subprocess


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=root / "build", type=pathlib.Path)
    parser.add_argument("--repetitions", default=9, type=int)
    parser.add_argument("--core", default=os.cpu_count() - 1, type=int, help="the core the benchmark is pinned to")
    parser.add_argument("--filter", default="ViewFrame|FillEveryPixelOnce|Memset",
                        help="which of bench_view_frame's benchmarks (the Instructions runs are callgrind's)")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    print(f"machine: {os.cpu_count()} cores; load average before: {os.getloadavg()}")
    done = subprocess.run(
        [str(args.build / "bench" / "bench_view_frame"), f"--benchmark_filter={args.filter}",
         f"--benchmark_repetitions={args.repetitions}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_min_time=0.2", "--benchmark_format=json"],
        check=True, stdout=subprocess.PIPE, text=True)
    print(f"load average after: {os.getloadavg()}")
    times = collections.defaultdict(list)
    for b in json.loads(done.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            times[b["run_name"]].append(b["cpu_time"] / 1000)  # µs
    medians = {name: statistics.median(values) for name, values in times.items()}
    print(f"{'benchmark':42} {'min':>7} {'median':>7} {'max':>7}  {'a second':>9}  {'× once':>6}")
    for name, values in sorted(times.items()):
        adapter = name.split("adapter:")[1][0]
        once = medians.get(f"BM_FillEveryPixelOnce/adapter:{adapter}")
        ratio = f"{medians[name] / once:6.1f}" if once else ""
        print(f"{name:42} {min(values):7.2f} {medians[name]:7.2f} {max(values):7.2f}  "
              f"{1e6 / medians[name]:9,.0f}  {ratio}")


if __name__ == "__main__":
    main()
