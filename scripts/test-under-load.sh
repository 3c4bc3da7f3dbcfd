#!/usr/bin/env bash
# Runs the test command RUNS times in a row (default 5) while two busy processes hog the CPU
# beside it, and stops at the first failure. The tests wait on conditions, not on time, so they
# must pass on a loaded machine too; this is how that is checked.
#   scripts/test-under-load.sh [RUNS]
# Extra environment (KORVALIN_SANITIZERS, KORVALIN_BUILD_DIR) passes through to scripts/test.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
case "$runs" in
    '' | *[!0-9]*)
        echo "usage: $0 [RUNS]" >&2
        exit 2
        ;;
esac

hogs=()
stop_hogs() {
    if [ ${#hogs[@]} -gt 0 ]; then
        kill "${hogs[@]}" 2>/dev/null || true
        wait "${hogs[@]}" 2>/dev/null || true
    fi
}
trap stop_hogs EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in 1 2; do
    (while :; do :; done) &
    hogs+=($!)
done

for run in $(seq 1 "$runs"); do
    start=$(date +%s)
    echo "==> loaded run $run of $runs (CPU hogs: ${hogs[*]})"
    if ! bash "$top/scripts/test.sh"; then
        echo "==> loaded run $run of $runs FAILED after $(($(date +%s) - start)) s" >&2
        exit 1
    fi
    echo "==> loaded run $run of $runs passed in $(($(date +%s) - start)) s"
done
echo "==> all $runs loaded runs passed"
