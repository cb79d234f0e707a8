#!/usr/bin/env python3
"""Medians of bench/look/ab_window.sh's lines: fps and CPU milliseconds per frame for each
build and benchmark, and the after/before ratio of the fps medians."""
import re
import statistics
import sys
from collections import defaultdict

runs = defaultdict(lambda: defaultdict(list))
loads = []
for line in (open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin):
    m = re.match(r"(\w+) round=\d+ load=([\d.]+) (BM_\S+)", line)
    if not m:
        continue
    build, load, name = m.group(1), float(m.group(2)), re.sub(r"/iterations:\d+", "", m.group(3))
    loads.append(load)
    for key in ("fps", "cpu_ms_per_frame", "renderScale", "maxDrawCalls"):
        v = re.search(key + r"=([\d.]+)(k?)", line)
        if v:
            runs[name][(build, key)].append(float(v.group(1)) * (1000 if v.group(2) else 1))
for name, by in runs.items():
    med = {k: statistics.median(v) for k, v in by.items()}
    b, a = med.get(("before", "fps")), med.get(("after", "fps"))
    ratio = f"{a / b:.2f}x" if a and b else "-"
    print(f"{name}: fps before {b or 0:.1f} (scale {med.get(('before', 'renderScale'), 0):.2f}, "
          f"{med.get(('before', 'cpu_ms_per_frame'), 0):.1f} CPU ms/frame), after {a or 0:.1f} "
          f"(scale {med.get(('after', 'renderScale'), 0):.2f}, {med.get(('after', 'cpu_ms_per_frame'), 0):.1f} CPU ms/frame), "
          f"after/before {ratio}; runs {len(by.get(('before', 'fps'), []))}+{len(by.get(('after', 'fps'), []))}")
if loads:
    print(f"load average over the runs: {min(loads):.1f}-{max(loads):.1f}")
