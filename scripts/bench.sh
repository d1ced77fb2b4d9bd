#!/usr/bin/env bash
# Every benchmark of ours beside the peer's (godot3-server on bench/peer),
# alternating round by round, then one table of medians and ratios. Not part
# of the test command: it takes several minutes.
#   scripts/bench.sh [BUILD_DIR]        ROUNDS=3 by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${ROUNDS:-3}

if [ ! -x "$build/wrapline" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j6 >&2

# The peer comes from Debian's packages, here only, never for the tests.
if ! command -v godot3-server >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    { apt-get install -y godot3-server || { apt-get update && apt-get install -y godot3-server; }; } >&2
  else
    sudo apt-get install -y godot3-server >&2
  fi
fi

exec python3 "$root/bench/bench_table.py" --build "$build" --rounds "$rounds"
