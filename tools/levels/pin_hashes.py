#!/usr/bin/env python3
"""Writes tests/game/levels/EndStateHashes.json from the files the pinned-end-state tests
leave in a folder when QUILLO_PIN_HASHES names it (one file a level, holding its hash).

    QUILLO_PIN_HASHES=/tmp/hashes ctest --preset debug -R PinnedEndState
    python3 tools/levels/pin_hashes.py /tmp/hashes
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "tests", "game", "levels", "EndStateHashes.json")


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: pin_hashes.py <folder the tests wrote>")
    table = json.load(open(TABLE)) if os.path.exists(TABLE) else {}
    for name in os.listdir(sys.argv[1]):
        if name.isdigit():
            table[name] = open(os.path.join(sys.argv[1], name)).read().strip()
    with open(TABLE, "w") as f:
        json.dump(dict(sorted(table.items(), key=lambda kv: int(kv[0]))), f, indent=1)
        f.write("\n")
    print(f"{len(table)} levels pinned in {os.path.relpath(TABLE, ROOT)}")


if __name__ == "__main__":
    main()
