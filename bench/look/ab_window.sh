#!/bin/sh
# The window fight's frame rate at each graphics tier, two builds taking turns so both see
# the same load on a shared machine: sh bench/look/ab_window.sh BEFORE_BENCH AFTER_BENCH [ROUNDS]
# (each a bench_look binary). Runs under Xvfb on DISPLAY (default :44; start it pinned too:
# taskset -c 0,1 Xvfb :44 -screen 0 720x1280x24), the game pinned to WINDOW_CORES (0,1) with
# llvmpipe on two threads. Prints one line per run; bench/look/ab_summary.py makes the medians.
BEFORE=$1
AFTER=$2
ROUNDS=${3:-3}
FILTER=${FILTER:-'WindowFightLook/look:0/tier:[123]'}
for r in $(seq 1 "$ROUNDS"); do
  for build in before after; do
    bin=$BEFORE
    [ "$build" = after ] && bin=$AFTER
    DISPLAY=${DISPLAY:-:44} SDL_VIDEODRIVER=x11 LP_NUM_THREADS=2 taskset -c "${WINDOW_CORES:-0,1}" \
      "$bin" --benchmark_filter="$FILTER" 2>/dev/null |
      grep '^BM_' | sed "s/^/$build round=$r load=$(cut -d' ' -f1 /proc/loadavg) /"
  done
done
