#!/usr/bin/env python3
"""Plays every level by its solution at a player's pace and prints the table of how long
each takes: level, kind, robots, object kinds, seconds to win (simulated).

    python3 tools/levels/level_lengths.py build/debug/quillo [--pace 2.5] [--levels 1-90] [-j 4] [--seed 7]
        [--out bench/levels/level-lengths.md]
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KIND_OF_TEMPLATE = {
    "Prefabs/Enemy": "robot", "Prefabs/Enemy Armored": "armoured", "Prefabs/Enemy Boss": "boss",
    "Prefabs/Saw": "saw", "Prefabs/Gas Bottle": "bottle", "Prefabs/Crate Box": "crate",
}
# Dressing, not something to play with.
SCENERY = {"Prefabs/Bollard", "Prefabs/Lamp Post", "Prefabs/Tutorial", "Prefabs/Bench", "Prefabs/Hydrant",
           "Prefabs/Traffic Cone", "Prefabs/Aeroplanes", "Prefabs/Building", "Prefabs/Hangar", "Prefabs/Runway Marking"}
ROBOTS = ("robot", "robot static", "armoured", "armoured static", "boss")


def contents(level):
    doc = json.load(open(os.path.join(ROOT, "assets", "Locations", f"Location {level}.json")))
    kind = doc["components"][0]["locationData"].split("/")[-1]
    found = []
    for platform in doc["children"]:
        for child in platform.get("children", []):
            what = KIND_OF_TEMPLATE.get(child.get("template"))
            if child.get("template") == "Prefabs/Lamp Post" and child.get("name") == "Post":
                what = "lamp post"  # a post to rope a spiked ball to, not the dressing
            if what is None:
                t = child.get("template", "")
                if t and t not in SCENERY:
                    what = t.split("/")[-1].lower()
                else:
                    continue
            static = any(c.get("isStaticEnemy") for c in child.get("components", []))
            found.append(what + (" static" if static else ""))
    robots = sum(1 for f in found if f in ROBOTS)
    kinds = sorted({("static robot" if f == "robot static" else f) for f in found if f != "robot"})
    return kind, robots, kinds


def play(binary, level, pace, seed):
    with tempfile.TemporaryDirectory() as data, tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write(json.dumps({"cmd": "solution", "level": level, "pace": pace}) + "\n")
        script.flush()
        out = subprocess.run([binary, "--headless", "--seed", str(seed), "--data-dir", data, "--script", script.name],
                             capture_output=True, text=True).stdout
    os.unlink(script.name)
    for line in out.splitlines():
        j = json.loads(line)
        if j.get("cmd") == "solution":
            return j.get("ok", False), j.get("seconds"), j.get("error", "")
    return False, None, "no reply"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--pace", type=float, default=2.5)
    ap.add_argument("--levels", default="1-90")
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("--seed", type=int, default=7, help="the level tests' seed (7) unless told")
    ap.add_argument("--out", help="write the table there as a page, with how it was made")
    a = ap.parse_args()
    lo, _, hi = a.levels.partition("-")
    levels = list(range(int(lo), int(hi or lo) + 1))
    with concurrent.futures.ThreadPoolExecutor(a.j) as pool:
        results = dict(zip(levels, pool.map(lambda n: play(a.binary, n, a.pace, a.seed), levels)))
    lines = [f"| level | kind | robots | object kinds | seconds at {a.pace} s a pair |", "|---|---|---|---|---|"]
    times = []
    for n in levels:
        kind, robots, kinds = contents(n)
        ok, seconds, error = results[n]
        cell = f"{seconds:.1f}" if ok else f"lost: {error}"
        if ok:
            times.append((seconds, n))
        lines.append(f"| {n} | {kind} | {robots} | {', '.join(kinds)} | {cell} |")
    summary = ""
    if times:
        values = [t for t, _ in times]
        shortest, longest = min(times), max(times)
        summary = (f"{len(times)} of {len(levels)} won; median {statistics.median(values):.1f} s, "
                   f"shortest {shortest[0]:.1f} s (level {shortest[1]}), longest {longest[0]:.1f} s (level {longest[1]})")
        generated = [t for t, n in times if n > 10]
        if generated:
            summary += (f"; levels 11-90: median {statistics.median(generated):.1f} s, "
                        f"shortest {min(generated):.1f} s, longest {max(generated):.1f} s")
    text = "\n".join(lines) + ("\n\n" + summary if summary else "") + "\n"
    if a.out:
        with open(a.out, "w", encoding="utf-8") as f:
            f.write("# Level lengths at a player's pace\n\n")
            f.write(f"`python3 tools/levels/level_lengths.py <quillo> --pace {a.pace} --out {a.out}` (seed {a.seed}, "
                    f"the level tests' seed): the solution player waits {a.pace} s before each pair. Simulated seconds; "
                    "a lost level names where. Robots counts every robot of the level, the boss too; object kinds are "
                    "what stands beside them.\n\n")
            f.write(text)
    print(text, end="")

if __name__ == "__main__":
    main()
