#!/usr/bin/env bash
# Builds the program and runs it attached to the electronics simulator: one simulated read head
# moving along its scale on COM1. The simulator stops when the program exits. `scripts/run.sh
# --help` lists the options. KORVALIN_BUILD_DIR chooses the build folder. Other scripts source
# this file for its functions and head settings.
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
# The model of the simulated electronics on COM1 (--model).
sim_model=orla-x

# The simulator's settings for the head of each run. Healthy: a clean scale at the right
# distance (no weak and no over-driven stretch), a clean signal, and the head sweeping back and
# forth over 40 signal periods every 16 s, past the index mark, so every view shows life and no
# alarm lamp lights. At 5 periods a second the 79 points of the Lissajous plot (at the paced
# line rate) go round the circle about once, and the two A/D readings of a strength sample,
# taken one after the other, still belong to nearly the same place on the scale.
healthy_head=(--weak 0:0:1 --overdrive 0:0:1 --motion sweep:0:40:16)
# Alarms: the simulator's own scale and motion, whose sweep over 100 periods every 8 s passes
# dirt (yellow, then red) and a stretch where the head is too close (over signal).
alarm_head=()
# Assistant: an installation for the installation assistant to judge, the healthy sweep with
# dirt over signal periods 30 to 32 (the yellow lamp, not the red one: a marginal stretch of
# the travel), a sine channel 15 % stronger than the cosine (an amplitude ratio that fails
# until the adaptive correction takes most of it out) and the index mark at period 20, which
# the sweep passes twice in each round (on a model with an index mark: --model orla-xn).
assistant_head=(--weak 30:32:0.45 --overdrive 0:0:1 --motion sweep:0:40:16 --gain-y 1.15
    --index 20:0.5)
# Faults: those alarms, plus a signal with offset, gain and phase errors and noise (the figures
# under the Lissajous plot), streamed points now and then out of range, and now and then a
# corrupted byte on the line.
fault_head=(--offset-x 25 --gain-y 0.85 --phase-error 6 --noise 6 --bad-points 0.002
    --corrupt 0.0002)

usage() {
    cat <<'TEXT'
Usage: scripts/run.sh [--alarms | --assistant | --faults | --no-simulator]
                     [--model MODEL] [-- SIMULATOR-SETTING...]

Builds korvalin and runs it against korvalin-sim: one Orla-x on COM1, paced at the real line
rate (38400 baud), its read head sweeping back and forth. The simulator stops when the
program ends.

  (no option)      a healthy head: steady, good signal, no alarm, sweeping over 40 signal
                   periods and back every 16 s
  --alarms         the head sweeps over 100 periods every 8 s and passes dirt on the scale
                   (signal low: the yellow, then the red lamp) and a stretch where it is too
                   close (over signal)
  --assistant      an installation for the installation assistant: the healthy sweep with
                   a weak stretch over signal periods 30 to 32, a sine channel 15 %
                   stronger than the cosine (gain-y 1.15), which the adaptive correction
                   takes out, and the index mark at period 20 (for its page, with
                   --model orla-xn)
  --faults         the alarms, plus offset, gain and phase errors and noise on the signal,
                   streamed points out of range and the odd corrupted byte on the line
  --no-simulator   against the electronics on the machine's serial ports (or the ports
                   BVCMDS_PORTS names)
  --model MODEL    the simulated electronics' model instead of orla-x, e.g. orla-xn (an
                   index mark); build/sim/korvalin-sim --help lists them
  -- SETTING...    further korvalin-sim settings, e.g. -- --motion constant:0:2 --noise 20,
                   or -- --paced off (see build/sim/korvalin-sim --help)
  -h, --help       this text

KORVALIN_BUILD_DIR chooses the build folder (default: build).
TEXT
}

# start_simulator [INPUT [OUTPUT [SETTING...]]]: starts korvalin-sim with one set of electronics
# on COM1 (the model $sim_model), its control lines read from INPUT and its answers written to
# OUTPUT (both /dev/null unless given), further simulator settings after them (e.g.
# "${healthy_head[@]}"), and exports BVCMDS_PORTS pointing at it. The simulator paces the line
# at its real rate unless told --paced off.
start_simulator() {
    local input=${1:-/dev/null} output=${2:-/dev/null}
    shift $(($# < 2 ? $# : 2))
    sim_links=$(mktemp -d "${TMPDIR:-/tmp}/korvalin-sim.XXXXXX")
    local ports_file="$sim_links/ports"
    "$build/sim/korvalin-sim" --dir "$sim_links" --ports-file "$ports_file" --port "1:$sim_model" "$@" \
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
    local simulator=1 head=("${healthy_head[@]}") extra=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --alarms) head=("${alarm_head[@]}") ;;
            --assistant) head=("${assistant_head[@]}") ;;
            --faults) head=("${alarm_head[@]}" "${fault_head[@]}") ;;
            --no-simulator) simulator=0 ;;
            --model)
                if [ $# -lt 2 ]; then
                    echo "scripts/run.sh: --model needs a model name" >&2
                    exit 2
                fi
                sim_model=$2
                shift
                ;;
            -h | --help)
                usage
                exit 0
                ;;
            --)
                shift
                extra=("$@")
                break
                ;;
            *)
                echo "scripts/run.sh: unknown option '$1'" >&2
                echo "Try scripts/run.sh --help" >&2
                exit 2
                ;;
        esac
        shift
    done
    if [ "$simulator" = 1 ]; then
        build_program korvalin korvalin-sim
        trap stop_simulator EXIT INT TERM
        start_simulator /dev/null /dev/null "${head[@]}" "${extra[@]}"
    else
        build_program korvalin
    fi
    "$program"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    main "$@"
fi
