#!/usr/bin/env bash
# Builds the game (quillo, and quillo-window, which it becomes for a window) and starts it.
# Extra arguments go to the game (try --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quillo quillo-window
exec ./build/release/quillo "$@"
