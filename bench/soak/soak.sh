#!/usr/bin/env bash
# The soak run under the address and undefined-behaviour sanitizers: builds the asan
# preset's quillo_soak and plays 1,000 level attempts (wins, losses, revives, relaunches)
# in one process. Any sanitizer report ends the run with an error; the program itself fails
# on a broken attempt, an error in the game's log, or resident memory at the last attempt
# more than 5 % over attempt 100. Arguments go to quillo_soak (--attempts N,
# --relaunch-every N, --seed N, --data-dir DIR). Under the sanitizers 1,000 attempts take
# about 25 minutes; the debug or release build's quillo_soak runs the same in about 6.
set -euo pipefail
cd "$(dirname "$0")/../.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${QUILLO_JOBS:-4}" --target quillo_soak
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec build/asan/quillo_soak "$@"
