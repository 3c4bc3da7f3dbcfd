#!/usr/bin/env bash
# Builds the program and runs it attached to the electronics simulator: one simulated read head
# moving along its scale on COM1. The simulator stops when the program exits.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${KORVALIN_BUILD_DIR:-$top/build}"
jobs=$(nproc 2>/dev/null || echo 2)

bash "$top/scripts/install-deps.sh"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target korvalin korvalin-sim

links=$(mktemp -d "${TMPDIR:-/tmp}/korvalin-sim.XXXXXX")
ports_file="$links/ports"
sim_pid=""
stop_simulator() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$links"
}
trap stop_simulator EXIT INT TERM

# The simulator's own motion sweeps the head over the scale, so every view shows life.
"$build/sim/korvalin-sim" --dir "$links" --ports-file "$ports_file" --port 1:orla-x \
    </dev/null >/dev/null &
sim_pid=$!

for _ in $(seq 100); do
    [ -s "$ports_file" ] && break
    if ! kill -0 "$sim_pid" 2>/dev/null; then
        echo "the simulator did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$ports_file" ]; then
    echo "the simulator did not report its ports" >&2
    exit 1
fi
BVCMDS_PORTS=$(head -n 1 "$ports_file")
export BVCMDS_PORTS
echo "Simulated electronics: BVCMDS_PORTS=$BVCMDS_PORTS"

"$build/korvalin/app/korvalin"
