#!/usr/bin/env bash
# Every benchmark of ours beside the peer's (godot3-server on bench/peer),
# alternating round by round, then one table of medians and ratios, written
# into docs/performance.md (each row names the commit it was measured on).
# Not part of the test command: the whole table takes several minutes.
#   scripts/bench.sh [--only REGEX] [--guard] [--cpus LIST] [--rounds N] [BUILD_DIR]
#     --only REGEX   only the rows whose name matches; the others stay as the page has them
#     --guard        write nothing; exit 1 when a row is more than 20 % worse than the page's
#     --cpus LIST    build and run under `taskset -c LIST` (beside other work), -j one per CPU
#     --rounds N     rounds of every measurement (default 3, or ROUNDS)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
rounds=${ROUNDS:-3}
only=()
guard=()
cpus=""
while [ $# -gt 0 ]; do
  case "$1" in
    --only) [ $# -ge 2 ] || { echo "bench.sh: --only needs a regular expression" >&2; exit 2; }
            only=(--only "$2"); shift 2 ;;
    --guard) guard=(--guard); shift ;;
    --cpus) [ $# -ge 2 ] || { echo "bench.sh: --cpus needs a CPU list (taskset -c)" >&2; exit 2; }
            cpus=$2; shift 2 ;;
    --rounds) [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "bench.sh: --rounds needs a whole number" >&2; exit 2; }
              rounds=$2; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done

pin=()
jobs=6
if [ -n "$cpus" ]; then
  taskset -c "$cpus" true 2>/dev/null || { echo "bench.sh: not a CPU list taskset takes: $cpus" >&2; exit 2; }
  pin=(taskset -c "$cpus")
  jobs=$(taskset -c "$cpus" nproc)
fi

if [ ! -x "$build/wrapline" ]; then
  "${pin[@]}" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
"${pin[@]}" cmake --build "$build" -j"$jobs" >&2

table=(python3 "$root/bench/bench_table.py" --build "$build" --rounds "$rounds" ${only[@]+"${only[@]}"})
# The peer comes from Debian's packages, here only, never for the tests, and
# only when a row that is measured needs it.
if "${table[@]}" --needs-peer && ! command -v godot3-server >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    { apt-get install -y godot3-server || { apt-get update && apt-get install -y godot3-server; }; } >&2
  else
    sudo apt-get install -y godot3-server >&2
  fi
fi

exec "${table[@]}" ${guard[@]+"${guard[@]}"} ${cpus:+--cpus "$cpus"}
