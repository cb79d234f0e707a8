#!/bin/sh
# The budget figures of docs/PERFORMANCE.md, measured back to back on this machine.
#   sh bench/figures.sh [build folder] [output folder]      (defaults: build/release, /tmp/quillo-figures)
# Needs: the release preset built, hyperfine, heaptrack, Xvfb; optional: godot3-server for
# the peer (sh ../shared/peer-godot/run.sh). CORE is the core the single-threaded runs are
# pinned to (default 13), WINDOW_CORES the two the window run gets (default 0,1), DISPLAY_NUM
# the Xvfb display (default 16). REPEAT repeats every run (default 3); quote medians.
set -eu
BIN=${1:-build/release}
OUT=${2:-/tmp/quillo-figures}
CORE=${CORE:-13}
WINDOW_CORES=${WINDOW_CORES:-0,1}
DISPLAY_NUM=${DISPLAY_NUM:-16}
REPEAT=${REPEAT:-3}
PEER=${PEER:-$(dirname "$0")/../../shared/peer-godot}
mkdir -p "$OUT"
echo "load before: $(cat /proc/loadavg)" >"$OUT/load.txt"

# Headless start to the first menu frame.
taskset -c "$CORE" hyperfine -N -w 3 -r 30 --export-json "$OUT/start.json" "$BIN/quillo --fresh --frames 1" >"$OUT/start.txt" 2>&1

i=1
while [ "$i" -le "$REPEAT" ]; do
	# Physics step at 5..80 ragdolls, ours and Bullet alone; the peer right after.
	taskset -c "$CORE" "$BIN/bench_physics" --benchmark_format=json >"$OUT/physics.$i.json" 2>/dev/null
	if command -v godot3-server >/dev/null 2>&1 && [ -f "$PEER/run.sh" ]; then
		taskset -c "$CORE" sh "$PEER/run.sh" 10 >"$OUT/peer.$i.txt" 2>&1 || true
		taskset -c "$CORE" "$BIN/bench_physics" --benchmark_filter='/10/' --benchmark_format=json >"$OUT/physics10.$i.json" 2>/dev/null
	fi
	# Playback in process (every level) and as a whole process (levels 3 to 10).
	taskset -c "$CORE" "$BIN/bench_levels" --benchmark_filter='SolutionSimulated|WholeProcess|BusiestFight' \
		--benchmark_format=json >"$OUT/levels.$i.json" 2>/dev/null
	# The fight in a real window on two cores: Xvfb, llvmpipe with two threads.
	DISPLAY=:$DISPLAY_NUM SDL_VIDEODRIVER=x11 LP_NUM_THREADS=2 MESA_GLES_VERSION_OVERRIDE=3.0 \
		taskset -c "$WINDOW_CORES" "$BIN/bench_levels" --benchmark_filter=WindowFight --benchmark_format=json \
		>"$OUT/window.$i.json" 2>/dev/null || true
	i=$((i + 1))
done

# The game's own heap in a window (the menu, then level 9 played): heaptrack's peak,
# with the allocations made inside the GL driver (Mesa, LLVM) left out.
DATA="$OUT/data-heap"
rm -rf "$DATA" && mkdir -p "$DATA"
# The window is quillo-window (quillo execs it); older builds had one program.
WIN="$BIN/quillo-window"; [ -x "$WIN" ] || WIN="$BIN/quillo"
DISPLAY=:$DISPLAY_NUM SDL_VIDEODRIVER=x11 LP_NUM_THREADS=2 MESA_GLES_VERSION_OVERRIDE=3.0 \
	heaptrack -o "$OUT/heap" "$WIN" --fresh --frames 240 --screenshot "$OUT/heap.png" >/dev/null 2>&1 || true
HEAP=$(ls -t "$OUT"/heap*.zst "$OUT"/heap*.gz 2>/dev/null | head -1 || true)
if [ -n "$HEAP" ]; then
	heaptrack_print -f "$HEAP" --flamegraph-cost-type peak -F "$OUT/heap.stacks" >"$OUT/heap.txt" 2>&1 || true
	python3 "$(dirname "$0")/heap_split.py" "$OUT/heap.stacks" >"$OUT/heap-split.txt" 2>&1 || true
fi
echo "load after: $(cat /proc/loadavg)" >>"$OUT/load.txt"
python3 "$(dirname "$0")/figures_table.py" "$OUT" >"$OUT/table.md" 2>&1 || true
cat "$OUT/table.md"
