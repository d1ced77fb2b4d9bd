#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test.
#   scripts/test.sh              all of it: the short fuzzing pass, the ThreadSanitizer
#                                run of the threaded hand-overs, the whole suite under
#                                AddressSanitizer + UndefinedBehaviorSanitizer, then the
#                                normal build's suite (whose summary ends the output)
#   scripts/test.sh --normal     the normal build, in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
#   scripts/test.sh --tsan       ThreadSanitizer on the threaded hand-overs, in build-tsan/
#   scripts/test.sh --fuzz [S]   each fuzz target for S seconds (default 60), in build-fuzz/
# docs/reliability.md says what each part covers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
# Sanitizer builds at -O1 with line tables only: reports still name file and
# line, and the builds take about 40% less CPU than at -O2 -g.
lean=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

normal() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build build -j "$jobs" &&
  ctest --test-dir build --output-on-failure -j "$jobs"
}

sanitize() {
  cmake -S . -B build-asan "${lean[@]}" -DWRAPLINE_SANITIZE=ON -DWRAPLINE_BENCH=OFF &&
  cmake --build build-asan -j "$jobs" &&
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

# The tests whose work crosses threads: the main-thread hand-over, HTTP
# completions, the simulated ad and push SDKs' events, and the Java host's
# answers and start, on the in-process host and on the JVM (whose own
# reports tests/tsan.supp leaves out). Only these tests' programs are built.
tsan_tests='HandOver|MainThreadPoster|ResultWaitTest|^Log\.|CurlHttpTest|GoogleSim|MediationSim|PushSim|InProcess\.|InProcessHost|^platform\.java$'
tsan() {
  cmake -S . -B build-tsan "${lean[@]}" -DWRAPLINE_TSAN=ON -DWRAPLINE_BENCH=OFF &&
  cmake --build build-tsan -j "$jobs" --target engine_tests platform_tests startup_tests platform_java_tests &&
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R "$tsan_tests"
}

fuzz() { bash scripts/fuzz.sh "${1:-60}"; }

case "${1:-}" in
  --normal) normal ;;
  --sanitize) sanitize ;;
  --tsan) tsan ;;
  --fuzz) fuzz "${2:-60}" ;;
  "")
    failed=()
    fuzz 60 || failed+=("fuzzing")
    tsan || failed+=("ThreadSanitizer")
    sanitize || failed+=("AddressSanitizer")
    [ "${#failed[@]}" -eq 0 ] || echo "FAILED before the normal suite: ${failed[*]}"
    # The normal suite last: its summary ends the output.
    normal
    [ "${#failed[@]}" -eq 0 ]
    ;;
  *) echo "usage: scripts/test.sh [--normal | --sanitize | --tsan | --fuzz [SECONDS]]" >&2; exit 2 ;;
esac
