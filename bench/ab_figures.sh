#!/bin/sh
# Before and after, back to back: every budget figure measured with two builds taking
# turns, so both see the same load on a shared machine.
#   sh bench/ab_figures.sh BEFORE_BIN AFTER_BIN OUT [repeats]
# BEFORE_BIN/AFTER_BIN hold quillo, bench_levels and bench_physics (bench_levels' own
# whole-process runs start the quillo it was built beside, so the whole-process figure is
# taken here with bench/ab.py instead). CORE, WINDOW_CORES, DISPLAY_NUM as in figures.sh.
set -eu
A=$1; B=$2; OUT=$3; REPEAT=${4:-3}
CORE=${CORE:-13}; WINDOW_CORES=${WINDOW_CORES:-0,1}; DISPLAY_NUM=${DISPLAY_NUM:-16}
HERE=$(dirname "$0")
PEER=${PEER:-$HERE/../../shared/peer-godot}
mkdir -p "$OUT/before" "$OUT/after"
echo "load before: $(cat /proc/loadavg)" | tee "$OUT/before/load.txt" >"$OUT/after/load.txt"
python3 "$HERE/ab.py" 30 "$A/quillo --fresh --frames 1" "$B/quillo --fresh --frames 1" "$CORE" >"$OUT/start.txt"
for n in 3 4 5 6 7 8 9 10; do
	python3 "$HERE/ab.py" 5 "$A/quillo --play-solution $n" "$B/quillo --play-solution $n" "$CORE" >>"$OUT/whole.txt"
done
i=1
while [ "$i" -le "$REPEAT" ]; do
	for side in before after; do
		BIN=$A; [ "$side" = after ] && BIN=$B
		taskset -c "$CORE" "$BIN/bench_physics" --benchmark_format=json >"$OUT/$side/physics.$i.json" 2>/dev/null
		taskset -c "$CORE" "$BIN/bench_levels" --benchmark_filter='SolutionSimulated|BusiestFight' \
			--benchmark_format=json >"$OUT/$side/levels.$i.json" 2>/dev/null
		DISPLAY=:$DISPLAY_NUM SDL_VIDEODRIVER=x11 LP_NUM_THREADS=2 MESA_GLES_VERSION_OVERRIDE=3.0 \
			taskset -c "$WINDOW_CORES" "$BIN/bench_levels" --benchmark_filter=WindowFight --benchmark_format=json \
			>"$OUT/$side/window.$i.json" 2>/dev/null || true
	done
	# The peer between our two builds' ten-ragdoll runs.
	if command -v godot3-server >/dev/null 2>&1 && [ -f "$PEER/run.sh" ]; then
		taskset -c "$CORE" "$A/bench_physics" --benchmark_filter='/10/' --benchmark_format=json >"$OUT/before/physics10.$i.json" 2>/dev/null
		taskset -c "$CORE" sh "$PEER/run.sh" 10 >"$OUT/after/peer.$i.txt" 2>&1 || true
		cp "$OUT/after/peer.$i.txt" "$OUT/before/peer.$i.txt"
		taskset -c "$CORE" "$B/bench_physics" --benchmark_filter='/10/' --benchmark_format=json >"$OUT/after/physics10.$i.json" 2>/dev/null
	fi
	i=$((i + 1))
done
# The game's own heap in a window (240 frames of the menu), each build once.
for side in before after; do
	BIN=$A; [ "$side" = after ] && BIN=$B
	rm -f "$OUT/$side"/heap*.zst "$OUT/$side"/heap*.gz
	# The window is quillo-window (quillo execs it); older builds had one program.
	WIN="$BIN/quillo-window"; [ -x "$WIN" ] || WIN="$BIN/quillo"
	DISPLAY=:$DISPLAY_NUM SDL_VIDEODRIVER=x11 LP_NUM_THREADS=2 MESA_GLES_VERSION_OVERRIDE=3.0 \
		heaptrack -o "$OUT/$side/heap" "$WIN" --fresh --frames 240 --screenshot "$OUT/$side/heap.png" >/dev/null 2>&1 || true
	HEAP=$(ls -t "$OUT/$side"/heap*.zst "$OUT/$side"/heap*.gz 2>/dev/null | head -1 || true)
	if [ -n "$HEAP" ]; then
		heaptrack_print -f "$HEAP" --flamegraph-cost-type peak -F "$OUT/$side/heap.stacks" >"$OUT/$side/heap.txt" 2>&1 || true
		python3 "$HERE/heap_split.py" "$OUT/$side/heap.stacks" >"$OUT/$side/heap-split.txt" 2>&1 || true
	fi
done
echo "load after: $(cat /proc/loadavg)" | tee -a "$OUT/before/load.txt" >>"$OUT/after/load.txt"
for side in before after; do python3 "$HERE/figures_table.py" "$OUT/$side" >"$OUT/$side/table.md" 2>&1 || true; done
cat "$OUT/start.txt" "$OUT/whole.txt" "$OUT/before/table.md" "$OUT/after/table.md"
