#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (try --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target quillo
exec ./build/release/quillo "$@"
