#!/usr/bin/env bash
# Takes screenshots (PNG) of the program showing live data from the electronics simulator, on
# virtual X displays of the sizes that choose the window's three designs:
#   1600x1200 (large design): status-view.png, encoder-signal-view.png,
#             signal-strength-view.png, encoder-position-view.png, the two dialogs
#             units-dialog.png ("Encoder Setup", F11) and alarm-history.png ("Alarm History Log",
#             F7), and the engineering window reading the registers live: engineering-display.png;
#   1024x768 (medium design) and 1280x720 (small design): status-view-medium.png and
#             status-view-small.png;
#   1600x1200 again, against run.sh's installation for the assistant on a model with an index
#             mark: every page of the Installation Assistant (Ctrl+I), assistant-1-electronics.png
#             to assistant-6-report.png, with assistant-profile.png (the acceptance profile's
#             editor) and assistant-3-quality-corrected.png (after the adaptive correction), and
#             the report it saves, installation-report.html and installation-report.json.
#
#   scripts/screenshot.sh [DIRECTORY]      default: build/screenshots
#   scripts/screenshot.sh docs/screenshots the README's pictures
#
# It installs what it needs when missing, builds the program and the simulator as scripts/run.sh
# does (KORVALIN_BUILD_DIR chooses the build folder), starts the simulator, runs the program on
# the virtual display with settings of its own, waits until the Status and Setup view shows live
# data and captures the program's window, then switches to each plot view with its function key
# (F3, F4, F5), lets the plot fill and captures it, opens the engineering window (F6) and
# captures it once its boxes show the registers, and stops everything. The simulated head is
# run.sh's healthy one. For the assistant it plays run.sh's installation for it, and the pages
# are gone through with the keyboard as a user would: Next (Alt+N) once a page has had its time,
# the adaptive correction run on the quality page (Alt+A, Enter on the Enable the question
# offers), Center Index on the index page (Alt+C, Enter on its warning), the operator and machine
# typed on the report page and the report saved into the directory through the file dialog.
# Every picture is stripped of its metadata and stored with a palette.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=run.sh
source "$(dirname "${BASH_SOURCE[0]}")/run.sh"

# Screen, file name suffix and what to capture there: "all" views and windows, or "brief": the
# status view. The assistant's pass comes after these, on its own installation.
screens=("1600x1200 '' all" "1024x768 -medium brief" "1280x720 -small brief")
assistant_screen=1600x1200
window_title="Quendel Korvalin Software"
# The search, the found text's second on the splash and the program's start.
window_timeout=60
live_timeout=30
# Live: the program keeps talking to the electronics, at least this many sync exchanges in half a
# second (the search alone makes a handful).
live_syncs=20
# Busy: the bytes the simulator sends in half a second while a view acquires, with or without
# syncs (a plot's stream has none); a 38400-baud line carries about 1700.
busy_bytes=400
# Time for the readouts, the averaged signal level and the pointer to settle before the capture.
settle_seconds=3
# Function key, file name and seconds to wait of each plot view. A view switches 800 ms after its
# key; then the Lissajous figure needs a moment to fill, the position plot its 4-second window,
# and the strength plot most of its sweep of 119 points (about 5 s at the paced line rate: a
# full sweep clears the plot and starts again).
plot_views=("F3 encoder-signal-view 6" "F4 signal-strength-view 4" "F5 encoder-position-view 6")
# The engineering window opens 800 ms after F6; a refresh takes about 140 ms at 38400 baud.
engineering_title="Korvalin Software Engineering Display"
engineering_settle_seconds=3
# Function key, window title and file name of each dialog.
dialogs=("F11 Encoder Setup|units-dialog" "F7 Alarm History Log|alarm-history")
dialog_timeout=30
# The installation assistant: its model, with an index mark, run.sh's installation for it with
# the head moving slowly, as the assistant asks (over the 40 periods in 30 s, and back), and the
# titles of its window and of the questions it has the window ask. The strength page gets a
# sample about every 30 ms and judges the travel in 500 bins: the slow head lets it see every bin
# a few times in a round. On the quality page the head moves at the healthy head's 5 periods a
# second, so that a reading's 128 points (a third of a second) go round the ellipse: a fit to a
# part of it, at a weak stretch's edge, takes the strength changing under the points for offsets.
assistant_model=orla-xn
assistant_motion=(--motion sweep:0:40:60)
quality_motion=sweep:0:40:16
assistant_title="Installation Assistant"
correction_title="Choose Correction Algorithm Adaptation Setting"
warning_title="Warning"
save_title="Save Report as:"
# Seconds on each page before its picture, once the program talks to the electronics again: a
# view switch takes 800 ms, then the strength page waits a whole round of the slow sweep (60 s)
# and a little more, the quality page for a few dozen readings along the travel; after Center
# Index the electronics centre for 1.5 s, and the sweep brings the head over the mark within 8 s.
electronics_seconds=2
profile_seconds=1
strength_seconds=62
quality_seconds=10
corrected_seconds=10
index_seconds=10
output_seconds=3
report_seconds=1
report_name=installation-report
operator_text="A. Fitter"
machine_text="Gantry 2, X axis"

install_capture_tools() {
    local packages=(xvfb xauth x11-utils xdotool imagemagick optipng fonts-liberation) missing=() p
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# sim_counter NAME: one of the simulator's counters on COM1 ("syncs", "bytes sent"), asked
# through its control lines.
sim_counter() {
    local before line
    before=$(wc -l <"$KORVALIN_SIM_ANSWERS")
    echo "1 counters" >&3
    for _ in $(seq 100); do
        if [ "$(wc -l <"$KORVALIN_SIM_ANSWERS")" -gt "$before" ]; then
            line=$(grep '^COM1: ' "$KORVALIN_SIM_ANSWERS" | tail -n 1)
            echo "$line" | sed -n "s/^COM1: \(.*, \)\{0,1\}$1 \([0-9]*\)[,;].*/\2/p"
            return
        fi
        sleep 0.05
    done
    echo "the simulator did not answer" >&2
    return 1
}

program_running() {
    kill -0 "$program_pid" 2>/dev/null
}

# window_titled TITLE: the X window id of the program's window whose title starts with TITLE,
# empty while it is not there.
# (awk reads to the end and always succeeds, so no window yet is no error under pipefail.)
window_titled() {
    xwininfo -root -tree 2>/dev/null | awk -v title="\"$1" 'index($0, title) && !found { print $1; found = 1 }'
}

# program_window: the X window id of the main window.
program_window() {
    window_titled "$window_title"
}

wait_for_window() {
    local deadline=$((SECONDS + window_timeout))
    while [ "$SECONDS" -lt "$deadline" ] && program_running; do
        if [ -n "$(program_window)" ]; then
            return
        fi
        sleep 0.2
    done
    echo "the program's window did not appear" >&2
    return 1
}

# wait_for_counter NAME LEAST: until the counter grows by at least LEAST in half a second.
wait_for_counter() {
    local deadline=$((SECONDS + live_timeout)) before after
    while [ "$SECONDS" -lt "$deadline" ] && program_running; do
        before=$(sim_counter "$1")
        sleep 0.5
        after=$(sim_counter "$1")
        if [ $((after - before)) -ge "$2" ]; then
            return
        fi
    done
    echo "the program did not show live data" >&2
    return 1
}

wait_for_live_data() {
    wait_for_counter syncs "$live_syncs"
}

# The line is busy: the status view's exchanges or a plot's stream.
wait_for_busy_line() {
    wait_for_counter "bytes sent" "$busy_bytes"
}

stop_program() {
    if [ -n "${program_pid:-}" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=""
    fi
}

# save_picture WINDOW FILE: the window as a PNG with at most 256 colours and no metadata (no
# time stamps either, so an unchanged picture gives the same file), then losslessly packed.
save_picture() {
    import -display "$DISPLAY" -window "$1" "$2.capture.png"
    convert "$2.capture.png" -strip -dither None -colors 256 "PNG8:$2"
    rm -f "$2.capture.png"
    optipng -quiet -o2 "$2"
    echo "Screenshot: $2"
}

# capture_window FILE [TITLE]: that window alone (the main window unless given), the whole screen
# if it has gone meanwhile.
capture_window() {
    local window
    window=$(window_titled "${2:-$window_title}")
    save_picture "${window:-root}" "$1"
}

# capture_dialog KEY TITLE FILE: the dialog the key opens, then Escape closes it. The key is
# pressed again while the dialog is not there: a view that is still switching (slow on a loaded
# machine) disables the commands, and a key pressed then is lost; once the dialog is open, it
# holds the keyboard and a second press goes nowhere.
capture_dialog() {
    local deadline=$((SECONDS + dialog_timeout)) press_again=0
    while [ -z "$(window_titled "$2")" ]; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "the dialog \"$2\" did not appear" >&2
            return 1
        fi
        if [ "$SECONDS" -ge "$press_again" ]; then
            show_view "$1"
            press_again=$((SECONDS + 3))
        fi
        sleep 0.2
    done
    sleep 1
    capture_window "$3" "$2"
    xdotool windowfocus --sync "$(window_titled "$2")"
    xdotool key Escape
    sleep 0.5
}

# capture_engineering FILE: F6 opens the engineering window over the view on screen; it is
# captured once it is there and its reads have run for a while.
capture_engineering() {
    local deadline=$((SECONDS + window_timeout)) window=""
    show_view F6
    while [ "$SECONDS" -lt "$deadline" ] && program_running && [ -z "$window" ]; do
        sleep 0.2
        window=$(window_titled "$engineering_title")
    done
    if [ -z "$window" ]; then
        echo "the engineering window did not appear" >&2
        return 1
    fi
    sleep "$engineering_settle_seconds"
    save_picture "$window" "$1"
}

# show_view KEY: the program's window takes the keyboard focus and gets the view's function key.
show_view() {
    local window
    window=$(program_window)
    if [ -z "$window" ]; then
        echo "the program's window has gone" >&2
        return 1
    fi
    xdotool windowfocus --sync "$window"
    xdotool key "$1"
}

# wait_for_titled TITLE: waits until a window of the program with that title is there.
wait_for_titled() {
    local deadline=$((SECONDS + dialog_timeout))
    while [ -z "$(window_titled "$1")" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! program_running; then
            echo "the window \"$1\" did not appear" >&2
            return 1
        fi
        sleep 0.2
    done
}

# focus_window TITLE: the window with that title takes the keyboard focus.
focus_window() {
    local window
    window=$(window_titled "$1")
    if [ -z "$window" ]; then
        echo "the window \"$1\" has gone" >&2
        return 1
    fi
    xdotool windowfocus --sync "$window"
}

# to_window TITLE KEY...: the window with that title gets the keys.
to_window() {
    focus_window "$1"
    shift
    xdotool key "$@"
}

# type_into TITLE TEXT: the window with that title gets the text typed.
type_into() {
    focus_window "$1"
    xdotool type --delay 20 "$2"
}

# assistant_page SECONDS FILE: the page on screen has had its time while the program talks to
# the electronics, then its picture.
assistant_page() {
    wait_for_busy_line
    sleep "$1"
    capture_window "$2" "$assistant_title"
}

# answer TITLE: the question with that title, once it is there, answered with Enter (its
# preselected choice, or OK).
answer() {
    wait_for_titled "$1"
    sleep 0.5
    to_window "$1" Return
}

# wait_for_files FILE...: until every file is there, or the dialog's time is up.
wait_for_files() {
    local deadline=$((SECONDS + dialog_timeout)) file
    for file in "$@"; do
        while [ ! -s "$file" ]; do
            if [ "$SECONDS" -ge "$deadline" ]; then
                echo "the assistant did not save $file" >&2
                return 1
            fi
            sleep 0.2
        done
    done
}

# capture_assistant DIRECTORY: Ctrl+I opens the assistant; each page in turn, as its comment says.
capture_assistant() {
    local directory=$1 report
    report="$directory/$report_name"
    # A report of an earlier run would make the file dialog ask whether to replace it.
    rm -f "$report.html" "$report.json"
    show_view ctrl+i
    wait_for_titled "$assistant_title"
    assistant_page "$electronics_seconds" "$directory/assistant-1-electronics.png"
    to_window "$assistant_title" alt+p
    sleep "$profile_seconds"
    capture_window "$directory/assistant-profile.png" "$assistant_title"
    to_window "$assistant_title" alt+n
    assistant_page "$strength_seconds" "$directory/assistant-2-strength.png"
    echo "1 motion=$quality_motion" >&3
    to_window "$assistant_title" alt+n
    assistant_page "$quality_seconds" "$directory/assistant-3-quality.png"
    to_window "$assistant_title" alt+a
    answer "$correction_title"
    assistant_page "$corrected_seconds" "$directory/assistant-3-quality-corrected.png"
    to_window "$assistant_title" alt+n
    wait_for_busy_line
    to_window "$assistant_title" alt+c
    answer "$warning_title"
    assistant_page "$index_seconds" "$directory/assistant-4-index.png"
    to_window "$assistant_title" alt+n
    assistant_page "$output_seconds" "$directory/assistant-5-output.png"
    to_window "$assistant_title" alt+n
    sleep "$report_seconds"
    to_window "$assistant_title" alt+o
    type_into "$assistant_title" "$operator_text"
    to_window "$assistant_title" alt+m
    type_into "$assistant_title" "$machine_text"
    sleep "$report_seconds"
    capture_window "$directory/assistant-6-report.png" "$assistant_title"
    to_window "$assistant_title" alt+s
    wait_for_titled "$save_title"
    sleep 0.5
    type_into "$save_title" "$report.html"
    to_window "$save_title" Return
    wait_for_files "$report.html" "$report.json"
}

# On the virtual display: runs the program, waits for live data and captures into the directory
# $1, each file name ending in $2 ("all" or "brief" as $3 says, or "assistant": its pages only).
capture() {
    local directory=$1 suffix=$2 what=$3 view key file seconds title
    exec 3>"$KORVALIN_SIM_CONTROL"
    unset QT_QPA_PLATFORM
    "$program" >"$KORVALIN_PROGRAM_LOG" 2>&1 &
    program_pid=$!
    trap stop_program EXIT
    wait_for_window
    wait_for_live_data
    sleep "$settle_seconds"
    if [ "$what" = assistant ]; then
        capture_assistant "$directory"
        stop_program
        return
    fi
    capture_window "$directory/status-view$suffix.png"
    if [ "$what" = all ]; then
        for view in "${plot_views[@]}"; do
            read -r key file seconds <<<"$view"
            show_view "$key"
            sleep "$seconds"
            capture_window "$directory/$file$suffix.png"
        done
        # The units dialog belongs to the status view.
        show_view F2
        sleep 2
        for view in "${dialogs[@]}"; do
            key=${view%% *}
            title=${view#* }
            file=${title#*|}
            title=${title%|*}
            capture_dialog "$key" "$title" "$directory/$file$suffix.png"
        done
        capture_engineering "$directory/engineering-display$suffix.png"
    fi
    stop_program
}

main_screenshot() {
    local output=${1:-$build/screenshots}
    install_capture_tools
    build_program korvalin korvalin-sim
    mkdir -p "$output"
    output=$(realpath "$output")

    work=$(mktemp -d "${TMPDIR:-/tmp}/korvalin-screenshot.XXXXXX")
    cleanup() {
        exec 3>&- 2>/dev/null || true
        stop_simulator
        rm -rf "$work"
    }
    trap cleanup EXIT INT TERM

    # A fresh settings folder, so the picture shows the defaults, not the user's choices.
    export XDG_CONFIG_HOME="$work/config"
    export KORVALIN_SIM_CONTROL="$work/control"
    export KORVALIN_SIM_ANSWERS="$work/answers"
    export KORVALIN_PROGRAM_LOG="$work/program.log"
    mkfifo "$KORVALIN_SIM_CONTROL"
    : >"$KORVALIN_SIM_ANSWERS"
    # Held open for both directions, so the simulator never sees its control input end.
    exec 3<>"$KORVALIN_SIM_CONTROL"
    # The run command's healthy head, at the real line rate (the simulator's default): the plots
    # show what a user sees, a stream of points at the speed a 38400-baud line carries them.
    start_simulator "$KORVALIN_SIM_CONTROL" "$KORVALIN_SIM_ANSWERS" "${healthy_head[@]}"

    local entry size suffix what
    for entry in "${screens[@]}"; do
        eval "set -- $entry"
        size=$1 suffix=$2 what=$3
        echo "Screen $size"
        capture_on "$size" "$output" "$suffix" "$what"
    done

    # The assistant on an installation of its own, with fresh settings again.
    stop_simulator
    export XDG_CONFIG_HOME="$work/config-assistant"
    sim_model=$assistant_model
    start_simulator "$KORVALIN_SIM_CONTROL" "$KORVALIN_SIM_ANSWERS" "${assistant_head[@]}" \
        "${assistant_motion[@]}"
    echo "Screen $assistant_screen, the installation assistant"
    capture_on "$assistant_screen" "$output" '' assistant
}

# capture_on SIZE DIRECTORY SUFFIX WHAT: capture's pictures on a virtual display of that size.
capture_on() {
    if ! xvfb-run --auto-servernum --server-args="-screen 0 ${1}x24" \
        bash "${BASH_SOURCE[0]}" --capture "$2" "$3" "$4"; then
        echo "No screenshot. The program said:" >&2
        cat "$KORVALIN_PROGRAM_LOG" >&2 || true
        exit 1
    fi
}

if [ "${1:-}" = "--capture" ]; then
    capture "$2" "$3" "$4"
else
    main_screenshot "$@"
fi
