#!/bin/sh
# The automatic tests of one slot with real GTK windows under a virtual X
# server, as a user starts them from the command line: zolvex32 makes a
# fresh test directory, runs the slot's scenario with the typist answering
# the real dialogs, and ends the run. A screenshot of the screen (the
# graphic window with the network the scenario built) is kept as <png>,
# taken last shortly before the run's end. The dialogs the program
# shows after the run, while it closes the network and ends, are answered
# with Escape as a user at the screen would (xdotool).
#
#     gtk_smoke.sh <zolvex32> <slots> <png>
#
# <slots> is one slot or several, comma separated, run in slot order.
# Passes when every error line of the test log is a check that
# open_findings.txt lists for these slots, each of them is there, and the
# run ends "Tests Finished: <their number> Errors"; fails with a clear
# line when Xvfb, xauth, xdotool or ImageMagick's import is missing, and
# shows the test log and the end of the program's output on failure. The
# X server is one of its own (tests/support/xvfb_exec.sh), whatever other
# servers run on the host.
set -eu
if [ "${1:-}" = "--inside" ]; then
    shift
    inside=1
else
    inside=0
fi
if [ $# -ne 3 ]; then
    echo "usage: gtk_smoke.sh <zolvex32> <slots> <png>" >&2
    exit 2
fi
exe="$1"
slot="$2"
png="$3"
here=$(cd "$(dirname "$0")" && pwd)

if [ "$inside" = 0 ]; then
    for tool in Xvfb xauth mcookie xdotool import; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is missing (packages xvfb, xauth, util-linux, xdotool, imagemagick): the GTK smoke run cannot start" >&2
            exit 1
        fi
    done
    [ -x "$exe" ] || { echo "FAIL: $exe is not a program" >&2; exit 1; }
    case "$png" in /*) ;; *) png="$PWD/$png" ;; esac
    exec sh "$here/../support/xvfb_exec.sh" sh "$0" --inside "$exe" "$slot" "$png"
fi

# With ZLX_AUTOTEST_KEEP=<dir> the run's directory is <dir> and stays.
. "$here/run_dir.sh"
tmp=$(autotest_run_dir)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "${ZLX_AUTOTEST_KEEP:-}" ] || rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/run"
autotest_prepare "$here" "$exe" "$tmp" "$slot" || { echo "FAIL: GTK smoke run of slot $slot: no test directory"; exit 1; }
[ -f "$here/gas_masters.py" ] && /usr/bin/python3 "$here/gas_masters.py" "$tmp/appdata/Config"
# What the desktop libraries keep until the process ends is no leak of the
# program's (a sanitizer build reports it otherwise).
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgtk-3.so\nleak:libgdk-3.so\n' >"$tmp/lsan.supp"
export LSAN_OPTIONS="suppressions=$tmp/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ZLX_KIT=gtk XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp"
log="$tmp/appdata/Temp/AutoTest.log"
trace="$tmp/appdata/Temp/ZOLVEX.Log"
"$exe" /T=1 "/D=$prog" "/AppData=$tmp/appdata" "/AutoTest=$tmp/test" "/AutoTestSlots=$slot" >"$tmp/out.txt" 2>&1 &
pid=$!

fail() {
    echo "FAIL: GTK smoke run of slot $slot: $1"
    [ -f "$log" ] && cat "$log"
    tail -n 30 "$tmp/out.txt"
    exit 1
}

# The run, bounded at 15 minutes: a screenshot every two seconds while the
# scenarios run, so that the last one shows the network as the run left
# it; then Escape for every dialog shown after the run.
shot=0
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -le 9000 ] || fail "the run did not end within 15 minutes"
    if [ $((i % 20)) = 0 ] && grep -aq "DoMenuCommand" "$trace" 2>/dev/null &&
        ! grep -aq "MessageDlog: \"Tests Finished" "$trace"; then
        import -window root "$tmp/shot.png" 2>/dev/null && mv "$tmp/shot.png" "$png" && shot=1
    fi
    if grep -q "^Tests Finished:" "$tmp/out.txt" 2>/dev/null; then
        # The modal dialog shown is the window with the focus.
        xdotool key Escape 2>/dev/null || true
        sleep 0.5
    fi
    sleep 0.1
done
rc=0
wait "$pid" || rc=$?
pid=""
[ $shot = 1 ] || fail "no screenshot of the run could be taken (exit status $rc)"
[ -f "$log" ] || fail "no test log (exit status $rc)"
known=$(/usr/bin/python3 "$here/open_findings.py" --all "$here/open_findings.txt" "$log" "$slot") || fail "$known"
echo "$known" | grep "^open finding" || true
errors=$(echo "$known" | sed -n 's/^known errors: //p')
grep -qx "Tests Finished: $errors Errors" "$tmp/out.txt" || fail "the run did not end with $errors errors (exit status $rc)"
# A run that counted errors ends with status 1, one without with 0.
want_rc=0
[ "$errors" = 0 ] || want_rc=1
[ "$rc" -eq "$want_rc" ] || fail "exit status $rc, expected $want_rc"
grep -a "Elements in Network" "$log"
echo "PASS: slot $slot under GTK: Tests Finished: $errors Errors; screenshot $png"
