#!/usr/bin/env bash
# Builds everything and runs every test: the debug build's whole suite, then the unit
# tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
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
# Their build is a third full compile: on a cold, small machine that has already spent
# most of CI's 90 minutes it is left out, and the log says so.
used=$(( ($(date +%s) - started) / 60 ))
if [ "${QUILLO_SKIP_FUZZ:-0}" = "1" ]; then
  echo "fuzz: skipped (QUILLO_SKIP_FUZZ=1)"
elif [ "$used" -ge "${QUILLO_FUZZ_UNLESS_MINUTES:-55}" ]; then
  echo "fuzz: skipped, the build and tests took ${used} min (limit ${QUILLO_FUZZ_UNLESS_MINUTES:-55}); run scripts/fuzz.sh by hand"
else
  QUILLO_JOBS="$jobs" bash scripts/fuzz.sh "${QUILLO_FUZZ_SECONDS:-15}"
fi
