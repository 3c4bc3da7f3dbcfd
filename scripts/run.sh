#!/usr/bin/env bash
# Builds the program and runs it attached to the electronics simulator: one simulated read head
# moving along its scale on COM1. The simulator stops when the program exits.
#
#   scripts/run.sh                  with the simulator
#   scripts/run.sh --no-simulator   against the electronics on the machine's serial ports (or
#                                   the ports BVCMDS_PORTS names)
#
# KORVALIN_BUILD_DIR chooses the build folder. Other scripts source this file for its functions.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KORVALIN_BUILD_DIR:-$top/build}"
program="$build/korvalin/app/korvalin"

# build_program TARGET...: installs what is missing, then builds the targets.
build_program() {
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    bash "$top/scripts/install-deps.sh"
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$jobs" --target "$@"
}

sim_pid=""
sim_links=""

# start_simulator [INPUT [OUTPUT [SETTING...]]]: starts korvalin-sim with one Orla-x on COM1, its
# control lines read from INPUT and its answers written to OUTPUT (both /dev/null unless given),
# further simulator settings after them (e.g. --paced on), and exports BVCMDS_PORTS pointing at
# it.
start_simulator() {
    local input=${1:-/dev/null} output=${2:-/dev/null}
    shift $(($# < 2 ? $# : 2))
    sim_links=$(mktemp -d "${TMPDIR:-/tmp}/korvalin-sim.XXXXXX")
    local ports_file="$sim_links/ports"
    # The simulator's own motion sweeps the head over the scale, so every view shows life.
    "$build/sim/korvalin-sim" --dir "$sim_links" --ports-file "$ports_file" --port 1:orla-x "$@" \
        <"$input" >"$output" &
    sim_pid=$!
    for _ in $(seq 100); do
        [ -s "$ports_file" ] && break
        if ! kill -0 "$sim_pid" 2>/dev/null; then
            echo "the simulator did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    if [ ! -s "$ports_file" ]; then
        echo "the simulator did not report its ports" >&2
        return 1
    fi
    BVCMDS_PORTS=$(head -n 1 "$ports_file")
    export BVCMDS_PORTS
    echo "Simulated electronics: BVCMDS_PORTS=$BVCMDS_PORTS"
}

stop_simulator() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=""
    fi
    if [ -n "$sim_links" ]; then
        rm -rf "$sim_links"
        sim_links=""
    fi
}

main() {
    local simulator=1
    case "${1:-}" in
        "") ;;
        --no-simulator) simulator=0 ;;
        *)
            echo "usage: scripts/run.sh [--no-simulator]" >&2
            exit 2
            ;;
    esac
    if [ "$simulator" = 1 ]; then
        build_program korvalin korvalin-sim
        trap stop_simulator EXIT INT TERM
        start_simulator /dev/null /dev/null
    else
        build_program korvalin
    fi
    "$program"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    main "$@"
fi
