#!/usr/bin/env bash
# Runs the libFuzzer targets of the asan build (build-asan/, clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, CMakePresets.json), seeded
# from content/, tests/ and the kept regression cases:
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS (default 60) is the wall time of the whole pass: the targets run as
# many at a time as there are cores, and share it out evenly, at least 10 s
# each. Targets: scene prefab animator_controller scenario feed remote_config.
# Inputs found go to build-asan/fuzz/corpus/<target>/ and are kept between
# runs; a crash, hang or sanitizer report leaves build-asan/fuzz/crashes/<target>/
# and fails the run. Once fixed, copy the input to tests/fuzz/regressions/<target>/
# (the fuzz.regressions test replays them in every build).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(scene prefab animator_controller scenario feed remote_config)
case "$seconds" in '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac

cores=${JOBS:-$(nproc)}
at_once=$(( cores < ${#targets[@]} ? cores : ${#targets[@]} ))
rounds=$(( (${#targets[@]} + at_once - 1) / at_once ))
each=$(( seconds / rounds ))
[ "$each" -ge 10 ] || each=10

[ -f build-asan/CMakeCache.txt ] || cmake --preset asan > /dev/null
cmake --build build-asan -j "$cores" --target "${targets[@]/#/fuzz_}"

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
  local t=$1 seconds=$2 out=build-asan/fuzz
  local seeds=$out/seeds/$t corpus=$out/corpus/$t crashes=$out/crashes/$t
  rm -rf "$seeds" "$crashes"
  mkdir -p "$seeds" "$corpus" "$crashes"
  # Each seed under its path's name: the same file name may come from two folders.
  local f
  for f in $(seeds_of "$t") tests/fuzz/regressions/"$t"/*; do
    [ -f "$f" ] && cp "$f" "$seeds/${f//\//_}"
  done
  if ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer \
     LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
     build-asan/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$crashes/" "$corpus" "$seeds" > "$out/$t.log" 2>&1; then
    status=ok
  else
    status=FAILED
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo 0)
  echo "fuzz $t: $status, $runs inputs in ${seconds}s, corpus $(ls "$corpus" | wc -l)"
  [ "$status" = ok ] || { tail -40 "$out/$t.log"; return 1; }
}
export -f run_one seeds_of

printf '%s\n' "${targets[@]}" | xargs -P "$at_once" -I{} bash -c 'run_one {} '"$each"
