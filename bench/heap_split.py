#!/usr/bin/env python3
"""Splits heaptrack's peak heap (a flame-graph file of peak bytes per stack, from
`heaptrack_print --flamegraph-cost-type peak -F`) into the game's own allocations and the
rest (the GL driver, Mesa and LLVM, X and SDL). A stack is the game's when, walking from
the allocation outwards, the first frame that is not the allocator, the C library or the
C++ library is one of the game's (its namespaces, ImGui, stb, the JSON library, SQLite,
Bullet)."""
import re
import sys

GAME = re.compile(r"Engine::|Quillo::|Vantor::|Sandbox::|Textures::|ImGui|stbi|stbtt|nlohmann|sqlite3|bt[A-Z]|^main\b|QuilloTest")
NEUTRAL = re.compile(r"^(operator new|operator delete|malloc|calloc|realloc|free|posix_memalign|aligned_alloc|memalign|"
                     r"std::|__gnu_cxx::|__libc|_IO_|strdup|strndup|__strdup|_dl_|dl-|__cxa|__new|void std::|"
                     r"\?\?|<unresolved)")


def owner(stack):
    frames = [f.strip() for f in stack.split(";") if f.strip()]
    for f in reversed(frames):
        if NEUTRAL.search(f):
            continue
        return "game" if GAME.search(f) else "other"
    return "other"


def main(path):
    totals = {"game": 0, "other": 0}
    with open(path, errors="replace") as fh:
        for line in fh:
            stack, _, value = line.rstrip("\n").rpartition(" ")
            try:
                n = int(value)
            except ValueError:
                continue
            totals[owner(stack)] += n
    mb = lambda b: b / 1024 / 1024
    print(f"peak heap: {mb(sum(totals.values())):.1f} MB; the game's own: {mb(totals['game']):.1f} MB; "
          f"driver and system libraries: {mb(totals['other']):.1f} MB")


if __name__ == "__main__":
    main(sys.argv[1])
