#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, and runs each for SECONDS
# (default 60), two at a time, seeded from content/, tests/ and the kept
# regression cases:
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Targets: scene prefab animator_controller scenario feed remote_config.
# Inputs found go to build-fuzz/corpus/<target>/ and are kept between runs;
# a crash, hang or sanitizer report leaves build-fuzz/crashes/<target>/ and
# fails the run. Once fixed, copy the input to tests/fuzz/regressions/<target>/
# (the fuzz.regressions test replays them in every build).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(scene prefab animator_controller scenario feed remote_config)

CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DWRAPLINE_SANITIZE=ON -DWRAPLINE_FUZZ=ON -DWRAPLINE_BENCH=OFF > /dev/null
cmake --build build-fuzz -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

seeds_of() {
  case "$1" in
    scene) echo content/scenes/*.json tests/support/content/scenes/*.json ;;
    prefab) echo content/prefabs/*.json ;;
    animator_controller) echo content/animations/*.json tests/support/content/animations/*.json ;;
    scenario) echo tests/scenarios/*.scn ;;
    feed) echo content/promo/api_cross_promotion.php ;;
    remote_config) echo content/remote-config.json ;;
  esac
}

run_one() {
  local t=$1 seconds=$2
  local seeds=build-fuzz/seeds/$t corpus=build-fuzz/corpus/$t crashes=build-fuzz/crashes/$t
  rm -rf "$seeds" "$crashes"
  mkdir -p "$seeds" "$corpus" "$crashes"
  # Each seed under its path's name: the same file name may come from two folders.
  local f
  for f in $(seeds_of "$t") tests/fuzz/regressions/"$t"/*; do
    [ -f "$f" ] && cp "$f" "$seeds/${f//\//_}"
  done
  if ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer \
     LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
     build-fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$crashes/" "$corpus" "$seeds" > "build-fuzz/$t.log" 2>&1; then
    status=ok
  else
    status=FAILED
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' || echo 0)
  echo "fuzz $t: $status, $runs inputs in ${seconds}s, corpus $(ls "$corpus" | wc -l)"
  [ "$status" = ok ] || { tail -40 "build-fuzz/$t.log"; return 1; }
}
export -f run_one seeds_of

printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one {} '"$seconds"
