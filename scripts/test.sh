#!/usr/bin/env bash
# Builds and runs every test through CTest, in three trees:
#   - ThreadSanitizer: the tests whose code runs several threads (label "threads");
#   - optimised: the benchmarks (label "bench"), which print their figures and never fail on
#     timing;
#   - AddressSanitizer+UndefinedBehaviorSanitizer: every test. It runs last, so the output ends
#     with the summary of the whole suite.
# KORVALIN_SANITIZERS=0 runs the whole suite in one optimised tree instead (quicker iterations).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVALIN_BUILD_DIR:-$top/build}"
jobs=$(nproc 2>/dev/null || echo 2)

bash "$top/scripts/install-deps.sh"

# Every tracked C and C++ file in the checked-in style, before any build spends its time.
echo "==> clang-format"
git -C "$top" ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' |
    (cd "$top" && xargs -0 clang-format --dry-run -Werror)

# run_tree DIR SANITIZER "TARGET..." TESTS_AT_ONCE [ctest arguments...]
run_tree() {
    local dir=$1 sanitize=$2 at_once=$4
    local -a targets
    read -r -a targets <<<"$3"
    shift 4
    echo "==> build ${dir##*/} ${sanitize:+(sanitizer: $sanitize)}"
    local type=(-DCMAKE_BUILD_TYPE=Release)
    if [ -n "$sanitize" ]; then
        # Light optimisation and line tables only: instrumented trees build much faster that way
        # and still report file and line.
        type=(-DCMAKE_BUILD_TYPE=Sanitize "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -g1" "-DCMAKE_C_FLAGS_SANITIZE=-O1 -g1")
    fi
    cmake -S "$top" -B "$dir" "${type[@]}" -DKORVALIN_SANITIZE="$sanitize" -DKORVALIN_UNITY_BUILD=ON >/dev/null
    cmake --build "$dir" -j"$jobs" --target "${targets[@]}"
    echo "==> test ${dir##*/}"
    # Tests of targets a tree does not build are listed as *_NOT_BUILT; leave them out.
    (cd "$dir" && ctest --output-on-failure -j"$at_once" --timeout 300 -E '_NOT_BUILT$' "$@")
}

if [ "${KORVALIN_SANITIZERS:-1}" = "0" ]; then
    run_tree "$build" "" "all benchmarks" "$jobs"
    exit 0
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# The sanitizer trees run twice as many tests at once as cores: the window tests wait on paced
# simulated electronics for most of their time (a 25 s test uses about 2 s of a core). The
# benchmarks run one at a time, so that none measures beside another.
# A Qt file dialog hands work to threads inside the uninstrumented Qt libraries, which TSan
# cannot follow; the tests that open one carry the label no_tsan.
run_tree "$build-tsan" thread threaded_tests "$((2 * jobs))" -L threads -LE no_tsan
run_tree "$build" "" benchmarks 1 -L bench --verbose
run_tree "$build-asan" address all "$((2 * jobs))" -LE bench
