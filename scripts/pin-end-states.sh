#!/usr/bin/env bash
# Rewrites tests/game/levels/EndStateHashes.json, the one table of pinned end states: the
# hash of how each authored level (1-90) and each replayed level the tests play (91, 105,
# 120) ends when played by its recorded solution, by the game binary with the seed the
# level tests use. Run it only when a change is meant to alter how levels end, and say why
# in the commit.
#   scripts/pin-end-states.sh [build folder, default build/debug] [jobs, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
jobs="${2:-3}"
out=tests/game/levels/EndStateHashes.json
seed=7
levels="$(seq 1 90) 91 105 120"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Each level on a fresh data folder of its own, so they can run side by side.
printf '%s\n' $levels | xargs -P "$jobs" -I{} sh -c \
  '"$1/quillo" --play-solution {} --seed "$2" --data-dir "$3/data-{}" 2>"$3/{}.log" | sed -n "s/.*\"event\":\"solution\".*\"hash\":\"\([0-9a-f]*\)\".*/\1/p" | tail -1 > "$3/{}"' \
  _ "$build" "$seed" "$tmp"
python3 - "$tmp" "$out" $levels <<'PY'
import json, sys
folder, out, levels = sys.argv[1], sys.argv[2], sys.argv[3:]
table = {}
for n in levels:
    h = open(f"{folder}/{n}").read().strip()
    if not h:
        sys.exit(f"pin-end-states: level {n} gave no end-state hash: " + open(f"{folder}/{n}.log").read().strip())
    table[n] = h
with open(out, "w") as f:
    json.dump(table, f, indent=1)
    f.write("\n")
print(f"pin-end-states: {len(table)} levels pinned in {out}")
PY
