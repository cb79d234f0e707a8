#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, the "fuzz" preset: clang with the address and
# undefined-behaviour sanitizers) and runs each for SECONDS (default 60):
#   fuzz_protocol  the automation protocol's line reader, over a small live scene
#   fuzz_template  the template loader, instantiating whatever loads
# Seeds are in fuzz/corpus/<target>; what a run finds that is new is kept in
# build/fuzz/corpus/<target>, so later runs start from there. A crash, a leak or a hang
# leaves its input in build/fuzz/artifacts/ and makes the script exit non-zero
# (replay one with: build/fuzz/fuzz_<target> <file>).
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [seconds]" >&2; exit 2;; esac
jobs="${QUILLO_JOBS:-$(nproc)}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for target in protocol template; do
  corpus="build/fuzz/corpus/$target"
  artifacts="build/fuzz/artifacts"
  mkdir -p "$corpus" "$artifacts"
  echo "fuzz: $target for ${seconds} s"
  if ! "build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=4096 \
       -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus" "fuzz/corpus/$target" \
       2> "build/fuzz/$target.log"; then
    failed+=("$target")
    tail -n 60 "build/fuzz/$target.log" >&2
  fi
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "build/fuzz/$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: found a fault in: ${failed[*]} (inputs in build/fuzz/artifacts/)" >&2
  exit 1
fi
echo "fuzz: no faults found"
