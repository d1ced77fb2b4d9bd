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
# line, and the builds take about 40% less CPU than at -O2 -g. The normal
# build keeps -O2 but has line tables only too.
lean=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
optimised=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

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

build_normal() {
  cmake -S . -B build "${optimised[@]}" &&
  cmake --build build -j "$jobs"
}
normal() { build_normal && run_ctest build; }

sanitize() {
  cmake -S . -B build-asan "${lean[@]}" -DWRAPLINE_SANITIZE=ON -DWRAPLINE_BENCH=OFF &&
  cmake --build build-asan -j "$jobs" &&
  run_ctest build-asan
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
    run_ctest build-tsan -R "$tsan_tests"
}

fuzz() {
  mkdir -p build-fuzz
  bash scripts/fuzz.sh "${1:-60}" 2>&1 | tee build-fuzz/fuzz.out
}

case "${1:-}" in
  --normal) normal ;;
  --sanitize) sanitize ;;
  --tsan) tsan ;;
  --fuzz) fuzz "${2:-60}" ;;
  "")
    rm -f build-fuzz/fuzz.out build-tsan/ctest.log build-asan/ctest.log
    report=() failed=0
    if fuzz 60; then report+=("fuzzing: ok"); else
      failed=1; report+=("fuzzing: FAILED $(grep -o '^fuzz [a-z_]*: FAILED' build-fuzz/fuzz.out | tr '\n' ' ' || true)")
    fi
    if tsan; then report+=("ThreadSanitizer: ok"); else
      failed=1; report+=("ThreadSanitizer: FAILED $(failed_in build-tsan)")
    fi
    if sanitize; then report+=("AddressSanitizer: ok"); else
      failed=1; report+=("AddressSanitizer: FAILED $(failed_in build-asan)")
    fi
    # The normal suite last: its summary ends the output, just after this report.
    build_normal
    printf '== %s\n' "${report[@]}"
    run_ctest build
    [ "$failed" -eq 0 ]
    ;;
  *) echo "usage: scripts/test.sh [--normal | --sanitize | --tsan | --fuzz [SECONDS]]" >&2; exit 2 ;;
esac
