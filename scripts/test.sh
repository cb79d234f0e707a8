#!/usr/bin/env bash
# Builds everything and runs every test: the debug build's whole suite, then the unit
# tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
# Compiler results are cached by ccache; paths under the checkout are hashed relative to
# it and the build folder is left out of the hash, so a fresh clone elsewhere reuses what
# an earlier clone compiled (debug info then names that clone's folder; tests don't mind).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Room for both builds' objects, so the second does not evict the first.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

if [ "${QUILLO_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
fi

# A short run of the protocol and template fuzzers (clang, sanitizers); a crash fails CI.
if [ "${QUILLO_SKIP_FUZZ:-0}" != "1" ]; then
  QUILLO_JOBS="$jobs" bash scripts/fuzz.sh "${QUILLO_FUZZ_SECONDS:-15}"
fi
