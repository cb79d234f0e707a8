#!/usr/bin/env python3
"""Runs two commands alternately, N times each, and prints the median wall time and CPU
time (user + system, of the command and its children) of each: on a shared, loaded
machine the two then see the same load, which sequential runs do not.
    python3 bench/ab.py N 'command A' 'command B' [core]"""
import os
import resource
import shlex
import statistics
import subprocess
import sys
import time


def run(cmd, core):
    args = shlex.split(cmd)
    if core:
        args = ["taskset", "-c", core] + args
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - t0
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    n, a, b = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    core = sys.argv[4] if len(sys.argv) > 4 else ""
    res = {a: [], b: []}
    for _ in range(n):
        for cmd in (a, b):
            res[cmd].append(run(cmd, core))
    for cmd in (a, b):
        walls = [w for w, _ in res[cmd]]
        cpus = [c for _, c in res[cmd]]
        print(f"{statistics.median(walls) * 1e3:8.1f} ms wall (min {min(walls) * 1e3:.1f}), "
              f"{statistics.median(cpus) * 1e3:8.1f} ms cpu  {cmd}")


if __name__ == "__main__":
    main()
