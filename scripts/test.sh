#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test.
#   scripts/test.sh              all of it, in three builds (CMakePresets.json):
#                                  asan   clang: the whole suite under AddressSanitizer +
#                                         UndefinedBehaviorSanitizer, then a fuzzing pass over
#                                         every target, built from the same objects
#                                  tsan   the threaded tests under ThreadSanitizer
#                                  normal the normal build's suite, whose summary ends the output
#   scripts/test.sh --quick      the normal build and its suite only, for the edit-test loop
#   scripts/test.sh --normal     the same
#   scripts/test.sh --sanitize   the asan build and its suite
#   scripts/test.sh --tsan       the tsan build and the threaded tests
#   scripts/test.sh --fuzz [S]   a fuzzing pass of S seconds in all (default 60) over every
#                                target; scripts/fuzz.sh runs longer or chosen targets
#   scripts/test.sh --web        the web build (scripts/web.sh): its libraries, the game, the
#                                level scenarios under Node and the page in headless Chromium
# docs/testing.md says what each part covers and what it costs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
# The default run's fuzzing budget, in seconds of wall time for all targets.
default_fuzz_seconds=60

# Configures PRESET in DIR; a folder made by another generator or compiler
# (an older checkout's Makefiles, a gcc sanitizer build) starts afresh.
configure() {
  local preset=$1 dir=$2 compiler=${3:-}
  if [ -f "$dir/CMakeCache.txt" ]; then
    if ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt" ||
       { [ -n "$compiler" ] && ! grep -q "^CMAKE_CXX_COMPILER:.*=.*$compiler\$" "$dir/CMakeCache.txt"; }; then
      rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
  fi
  mkdir -p "$dir"
  cmake --preset "$preset" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
}

# ctest's whole output goes to DIR/ctest.log; the screen gets what is not a
# passing test (failures with their output, the summary), so the end of a
# long run still shows how the earlier parts went.
run_ctest() {
  local dir=$1 status=0
  shift
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$dir/ctest.log" |
    grep -v -E '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' || status=$?
  return "$status"
}

# The names ctest listed as failed in DIR/ctest.log, on one line.
failed_in() {
  [ -f "$1/ctest.log" ] || return 0
  awk '/The following tests FAILED:/ {f = 1; next} f && /^\t/ {sub(/^\t/, ""); printf "%s; ", $0; next} {f = 0}' "$1/ctest.log"
}

build_normal() { configure normal build && cmake --build build -j "$jobs"; }
normal() { build_normal && run_ctest build; }

build_asan() { configure asan build-asan clang++-14 && cmake --build build-asan -j "$jobs"; }
sanitize() { build_asan && run_ctest build-asan; }

# The tests whose work crosses threads: the solver's workers (a runtime
# each), the main-thread hand-over, work done off the main thread, the Java
# bridge's thread, HTTP completions, the
# simulated ad and push SDKs' events, and the Java host's answers and start,
# on the in-process host and on the JVM (whose own reports tests/tsan.supp
# leaves out). threaded_tests holds all but the JVM's.
tsan_tests='LevelSearch|MoveOrder|Unwinnable|SolverSession|SameLogBothWays|HandOver|MainThreadPoster|ResultWaitTest|OffMainThread|ThreadedJavaHost|^Log\.|CurlHttpTest|GoogleSim|MediationSim|PushSim|InProcess\.|InProcessHost|^platform\.java$'
tsan() {
  configure tsan build-tsan &&
  cmake --build build-tsan -j "$jobs" --target threaded_tests platform_java_tests &&
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    run_ctest build-tsan -R "$tsan_tests"
}

# The fuzz targets come from the asan build; its objects are already
# instrumented for libFuzzer.
fuzz() {
  mkdir -p build-asan
  bash scripts/fuzz.sh "${1:-$default_fuzz_seconds}" 2>&1 | tee build-asan/fuzz.out
}

# The browser build and its tests; the libraries' builds are kept in
# build-web-deps/, so a later run rebuilds only what changed.
web() { WRAPLINE_WEB_JOBS=$jobs bash scripts/web.sh --test; }

# Runs PART NAME, timing it, and adds "NAME: ok (S s)" or "NAME: FAILED ..." to the report.
report=() failed=0
part() {
  local name=$1 dir=$2 start=$SECONDS
  shift 2
  if "$@"; then
    report+=("$name: ok ($((SECONDS - start)) s)")
  else
    failed=1
    local why
    if [ "$dir" = fuzz ]; then
      why=$(grep -o '^fuzz [a-z_]*: FAILED' build-asan/fuzz.out 2>/dev/null | tr '\n' ' ' || true)
    else
      why=$(failed_in "$dir")
    fi
    report+=("$name: FAILED ($((SECONDS - start)) s) $why")
  fi
}

case "${1:-}" in
  --quick | --normal) normal ;;
  --sanitize) sanitize ;;
  --tsan) tsan ;;
  --fuzz) fuzz "${2:-$default_fuzz_seconds}" ;;
  --web) web ;;
  "")
    rm -f build-asan/fuzz.out build-tsan/ctest.log build-asan/ctest.log
    part "AddressSanitizer" build-asan sanitize
    part "fuzzing" fuzz fuzz "$default_fuzz_seconds"
    part "ThreadSanitizer" build-tsan tsan
    part "web build and browser tests" web web
    # The normal suite last: its summary ends the output, just after this report.
    start=$SECONDS
    build_normal
    report+=("normal build: $((SECONDS - start)) s")
    printf '== %s\n' "${report[@]}"
    run_ctest build
    [ "$failed" -eq 0 ]
    ;;
  *) echo "usage: scripts/test.sh [--quick | --normal | --sanitize | --tsan | --fuzz [SECONDS] | --web]" >&2; exit 2 ;;
esac
