#!/usr/bin/env python3
"""Reads what bench/figures.sh wrote into a folder and prints the budget table's figures:
medians over the repeated runs, with the range in brackets."""
import glob
import json
import os
import re
import statistics
import sys

out = sys.argv[1]


def runs(pattern):
    res = []
    for f in sorted(glob.glob(os.path.join(out, pattern))):
        try:
            res.append(json.load(open(f))["benchmarks"])
        except Exception:
            pass
    return res


def values(benches, name_re, key):
    vals = []
    for run in benches:
        for b in run:
            if re.search(name_re, b["name"]) and key in b:
                vals.append(b[key])
    return vals


def fmt(vals, digits=2):
    if not vals:
        return "n/a"
    m = statistics.median(vals)
    return f"{m:.{digits}f} ({min(vals):.{digits}f}–{max(vals):.{digits}f})"


print(f"# figures in {out}")
print(open(os.path.join(out, "load.txt")).read().strip())
try:
    start = json.load(open(os.path.join(out, "start.json")))["results"][0]
    print(f"headless start to first frame: median {start['median'] * 1e3:.1f} ms "
          f"(mean {start['mean'] * 1e3:.1f}, min {start['min'] * 1e3:.1f}, {len(start['times'])} runs)")
except Exception as e:
    print("headless start: n/a", e)

levels = runs("levels.*.json")
print("in-process playback, simulated s per wall s:")
for n in range(1, 11):
    print(f"  level {n}: {fmt(values(levels, rf'SolutionSimulatedPerWallSecond/{n}/', 'sim_s_per_wall_s'), 0)}")
print("whole-process playback, simulated s per wall s:")
for n in range(3, 11):
    print(f"  level {n}: {fmt(values(levels, rf'WholeProcessPlayback/{n}/', 'sim_s_per_wall_s'), 0)}")
print(f"busiest fight frame, headless: {fmt(values(levels, 'BusiestFightFrame', 'median_ms'), 3)} ms")

phys = runs("physics.*.json")
print("physics step p50 ms (ours | Bullet alone | ratio):")
for n in (5, 10, 20, 40, 80):
    ours = values(phys, rf"EngineLayer/{n}/", "p50_ms")
    bare = values(phys, rf"BulletAlone/{n}/", "p50_ms")
    ratios = [a / b for a, b in zip(ours, bare)]
    print(f"  {n:2d}: {fmt(ours, 3)} | {fmt(bare, 3)} | {fmt(ratios, 2)}")

peer = []
for f in sorted(glob.glob(os.path.join(out, "peer.*.txt"))):
    m = re.search(r"median ([0-9.]+) ms", open(f).read())
    if m:
        peer.append(float(m.group(1)))
ours10 = values(runs("physics10.*.json"), r"EngineLayer/10/", "p50_ms")
print(f"10 ragdolls, back to back: ours {fmt(ours10, 3)} ms, peer {fmt(peer, 3)} ms, "
      f"peer/ours {fmt([p / o for p, o in zip(peer, ours10)], 2)}")

win = runs("window.*.json")
print(f"window fight on 2 cores: {fmt(values(win, 'WindowFight', 'fps'), 1)} fps, "
      f"median frame {fmt(values(win, 'WindowFight', 'median_ms'), 2)} ms")
split = os.path.join(out, "heap-split.txt")
if os.path.exists(split):
    print("window heap:", open(split).read().strip())
