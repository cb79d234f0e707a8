#!/usr/bin/env bash
# Rewrites tests/game/levels/end-states.txt: the end-state hash of every authored level's
# recorded solution, played by the game binary with the seed the level tests use.
# Run it only when a change is meant to alter how a level ends, and say why in the commit.
#   scripts/pin-end-states.sh [build folder, default build/debug]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
out=tests/game/levels/end-states.txt
levels=10
seed=7
{
  echo "# level hash: the end state of each level's recorded solution (seed $seed)."
  echo "# Regenerate with scripts/pin-end-states.sh after a change meant to alter an ending."
  for n in $(seq 1 "$levels"); do
    hash=$("$build/quillo" --play-solution "$n" --seed "$seed" | sed -n 's/.*"event":"solution".*"hash":"\([0-9a-f]*\)".*/\1/p' | tail -1)
    if [ -z "$hash" ]; then
      echo "pin-end-states: level $n gave no end-state hash" >&2
      exit 1
    fi
    echo "$n $hash"
  done
} > "$out.new"
mv "$out.new" "$out"
echo "pin-end-states: wrote $out"
