#!/usr/bin/env bash
# Builds everything and runs every test through CTest: the regular build first, then the same
# tests under AddressSanitizer+UndefinedBehaviorSanitizer and under ThreadSanitizer.
# KORVALIN_SANITIZERS=0 skips the two instrumented runs (quicker local iterations).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVALIN_BUILD_DIR:-$top/build}"
jobs=$(nproc 2>/dev/null || echo 2)

bash "$top/scripts/install-deps.sh"

run_tree() {
    local dir=$1 sanitize=$2
    shift 2
    echo "==> build ${dir##*/} ${sanitize:+(sanitizer: $sanitize)}"
    local type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    if [ -n "$sanitize" ]; then
        # Light optimisation and line tables only: instrumented trees build much faster that way
        # and still report file and line.
        type=(-DCMAKE_BUILD_TYPE=Sanitize "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -g1" "-DCMAKE_C_FLAGS_SANITIZE=-O1 -g1")
    fi
    cmake -S "$top" -B "$dir" "${type[@]}" -DKORVALIN_SANITIZE="$sanitize" >/dev/null
    cmake --build "$dir" -j"$jobs"
    echo "==> test ${dir##*/}"
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 300 "$@")
}

if [ "${KORVALIN_SANITIZERS:-1}" != "0" ]; then
    # Benchmarks measure speed, which the instrumentation distorts; they run in the regular tree.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    run_tree "$build-asan" address -LE bench
    # A Qt file dialog hands work to threads inside the uninstrumented Qt libraries, which TSan
    # cannot follow; the tests that open one carry the label no_tsan.
    run_tree "$build-tsan" thread -LE "bench|no_tsan"
fi

# The regular run goes last so that its CTest summary closes the output.
run_tree "$build" "" 
