#!/usr/bin/env bash
# Installs the build tree into a staging folder (DESTDIR, prefix /usr, as the Debian package
# does), checks what landed where, and runs the installed program offscreen against the
# installed simulator: it must find the electronics and open its help page from the installed
# data folder. A probe plug-in (install_probe.cpp) drives the unchanged program.
# Usage: installed_program_test.sh BUILD_DIR PROBE_PLUGIN_DIR WORK_DIR
set -euo pipefail
build=$1 plugins=$2 work=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
expect_file() {
    [ -e "$root/$1" ] || fail "not installed: /usr/$1"
}

rm -rf "$work"
mkdir -p "$work"
stage=$work/stage
root=$stage/usr
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log"

libdir=$(cd "$root" && dirname "$(find lib* -name 'libbvcmds.so.*.*.*' | head -n 1)")
[ "$libdir" != "." ] || fail "libbvcmds.so with a version is not installed"
for file in bin/korvalin bin/korvalin-sim bin/korvalinctl "$libdir/libbvcmds.so" \
    "$libdir/libbvcmds.so.1" "$libdir/pkgconfig/bvcmds.pc" include/bvcmds.h \
    share/korvalin/help/index.html share/korvalin/help/noKorvalin.html \
    share/korvalin/pictures/logo.jpg share/applications/org.korvalin.Korvalin.desktop \
    share/icons/hicolor/scalable/apps/korvalin.svg share/metainfo/org.korvalin.Korvalin.metainfo.xml \
    share/man/man1/korvalinctl.1.gz share/man/man1/korvalin.1.gz share/man/man1/korvalin-sim.1.gz \
    share/doc/korvalin/copyright lib/udev/rules.d/70-korvalin-serial.rules; do
    expect_file "$file"
done
# The man pages read on a terminal of 80 columns: no line longer, no warning from groff.
if command -v groff >/dev/null; then
    for page in korvalin korvalin-sim; do
        text=$(zcat "$root/share/man/man1/$page.1.gz" |
            groff -man -Tascii -P-cbou -rLL=80n -ww 2>"$work/groff.log") ||
            fail "man page $page does not format: $(cat "$work/groff.log")"
        [ ! -s "$work/groff.log" ] || fail "man page $page: $(cat "$work/groff.log")"
        grep -q "^NAME" <<<"$text" || fail "man page $page has no NAME section"
        long=$(awk 'length > 80' <<<"$text")
        [ -z "$long" ] || fail "man page $page has lines past 80 columns: $long"
    done
fi
# Debian's machine-readable copyright format: its header, and every file under a licence.
copyright=$root/share/doc/korvalin/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
if ! grep -qx 'Files: \*' "$copyright" || ! grep -q '^License: ' "$copyright"; then
    fail "the copyright file has no paragraph for every file"
fi
readelf -d "$root/$libdir/libbvcmds.so.1" | grep -q 'SONAME.*\[libbvcmds\.so\.1\]' ||
    fail "libbvcmds has no SONAME libbvcmds.so.1"
grep -q 'TAG+="uaccess"' "$root/lib/udev/rules.d/70-korvalin-serial.rules" ||
    fail "the udev rule gives no seat access"

# A C caller finds the header and the library through pkg-config.
pc() { PKG_CONFIG_PATH="$root/$libdir/pkgconfig" pkg-config "$@" bvcmds; }
flags=$(pc --cflags --libs)
[ "$(realpath "$(pc --variable=includedir)")" = "$root/include" ] &&
    [ "$(realpath "$(pc --variable=libdir)")" = "$root/$libdir" ] ||
    fail "pkg-config points elsewhere: $flags"
printf '#include <bvcmds.h>\nint main(void) { return DLLVersion() == 16 ? 0 : 1; }\n' >"$work/caller.c"
# shellcheck disable=SC2086 # the flags are words
cc -std=c11 -Wall -Werror -c "$work/caller.c" -o "$work/caller.o" $flags ||
    fail "bvcmds.h does not compile as C"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/org.korvalin.Korvalin.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$root/share/metainfo/org.korvalin.Korvalin.metainfo.xml" ||
        fail "AppStream metadata invalid"
fi

# The installed program binds the installed library, not the build tree's.
unset LD_LIBRARY_PATH
loaded=$(ldd "$root/bin/korvalin" | sed -n 's/.*libbvcmds\.so\.1 => \([^ ]*\) .*/\1/p')
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$root/$libdir/libbvcmds.so.1")" ] ||
    fail "the installed program does not load the installed library: ${loaded:-none}"

"$root/bin/korvalin-sim" --dir "$work/sim" --ports-file "$work/ports" --port 1:orla-x \
    >"$work/sim.log" 2>&1 </dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -s "$work/ports" ] && break
    sleep 0.1
done
[ -s "$work/ports" ] || fail "the simulator did not start: $(cat "$work/sim.log")"

status=0
BVCMDS_PORTS=$(cat "$work/ports") QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$plugins" \
    QT_QPA_GENERIC_PLUGINS="korvalinprobe:$work/report" XDG_CONFIG_HOME="$work/config" \
    timeout 120 "$root/bin/korvalin" >"$work/korvalin.log" 2>&1 || status=$?
cat "$work/report" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "the installed program ended with $status: $(cat "$work/korvalin.log")"
grep -q '^live Quendel Korvalin Software' "$work/report" || fail "the program found no electronics"
grep -qx "help $root/share/korvalin/help/index.html" "$work/report" ||
    fail "the help page did not come from the installed data folder"
grep -qx 'exit' "$work/report" || fail "the program was not ended through File > Exit"

# The command-line tool finds the same electronics from its installed place.
BVCMDS_PORTS=$(cat "$work/ports") "$root/bin/korvalinctl" info >"$work/ctl.log" ||
    fail "the installed korvalinctl failed: $(cat "$work/ctl.log")"
echo "installed program found the electronics and opened $root/share/korvalin/help/index.html"
