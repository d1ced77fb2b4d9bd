#!/usr/bin/env bash
# Installs what the project needs, builds the game and starts it.
# Extra arguments go to the game (e.g. --headless --seconds 10).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target wrapline
exec ./build/wrapline --content content "$@"
