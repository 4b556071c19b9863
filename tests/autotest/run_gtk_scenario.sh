#!/bin/sh
# One network-building scenario under a virtual X server with the GTK
# windows: the same run as headless (the scenarios' master tables written
# into the run's user data first), with the dialogs shown as GTK windows
# and answered by the run's own queued input, paced by the real clock.
# When the scenario has checked its element count, a screenshot of the
# network it built is kept as gtk_autotest_slot<slot>.png in the working
# directory (ImageMagick's import). The run must end "Tests Finished: 0
# Errors" with the scenario's count. Skipped (77) without Xvfb or import on
# a developer's machine; a failure under CI.
#
#     run_gtk_scenario.sh <zolvex32> <res directory> <slot> <expected count>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK autotest scenario" "import" "$0" "$@"
exe="$2"
res="$3"
slot="$4"
count="$5"
shots="$PWD"
gtk_scratch
mkdir -m 700 "$tmp/run"
mkdir -p "$tmp/appdata/Config"
/usr/bin/python3 "${0%/*}/make_scenario_masters.py" "$tmp/appdata/Config"
export XDG_DATA_HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" ZLX_RES_DIR="$res" ZLX_KIT=gtk
"$exe" /T=1 /NoStartDlogs "/AppData=$tmp/appdata" "/AutoTest=$tmp/test" "/AutoTestSlots=$slot" >"$tmp/out.txt" 2>&1 &
pid=$!
log="$tmp/appdata/Temp/AutoTest.log"
fail() {
    echo "FAIL: $1"
    kill "$pid" 2>/dev/null || true
    [ -f "$log" ] && cat "$log"
    tail -n 30 "$tmp/out.txt"
    exit 1
}
# The final beeps leave the network on the screen for three seconds after
# the count's line.
while kill -0 "$pid" 2>/dev/null && ! grep -q "Elements in Network" "$log" 2>/dev/null; do
    sleep 0.2
done
grep -q "Elements in Network" "$log" 2>/dev/null || fail "the scenario ended without its element count"
import -window root "$shots/gtk_autotest_slot$slot.png" || fail "no screenshot"
rc=0
wait "$pid" || rc=$?
grep -qx "Tests Finished: 0 Errors" "$tmp/out.txt" || fail "the run did not end without errors (exit $rc)"
grep -q "OK: $count Elements in Network" "$log" || fail "the element count is not $count"
echo "GTK slot $slot: OK: $count Elements in Network, Tests Finished: 0 Errors, screenshot gtk_autotest_slot$slot.png"
