#!/bin/sh
# The record dialog of a pump type (153) with its fitted curve and points
# as a real GTK dialog under a virtual X server: the dialog shows the
# points of a table written by python3-dbf, a screenshot with the chart is
# kept as pump_dialog_153.png in the directory given, and Cancel ends it
# with 2. Skipped (77) without Xvfb, xdotool or import on a developer's
# machine; a failure under CI.
#
#     run_gtk_pump_dialog.sh <GtkPumpDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK pump dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
layoutW=720
layoutH=470
. "${0%/*}/../support/gtk_dialog.sh"

/usr/bin/python3 - "$tmp/PUMPEN.DBF" <<'PY' || fail "python3-dbf could not write the table"
import sys, dbf
spec = 'NAME C(20); H0 N(10,4); C1 N(12,6); C2 N(14,8); ' + '; '.join(
    'H%d N(8,3); Q%d N(8,2)' % (i, i) for i in range(1, 41)) + \
    '; KOMMENTAR C(30); NENNDREH N(6,0); QMIN N(8,2); QMAX N(8,2); TEXT C(10); EINHEIT N(2,0)'
t = dbf.Table(sys.argv[1], spec, dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
points = [(10, 0), (9.4, 25), (8, 50), (5.8, 75), (4, 100)]
row = ['Pumpe A', 10, 0.02, 0.0004]
for i in range(40):
    row += list(points[i]) if i < len(points) else [0, 0]
row += ['Versuch', 1450, 10, 90, '', 1]
t.append(tuple(row))
t.close()
PY

"$driver" "$tmp/PUMPEN.DBF" >"$tmp/out.txt" 2>&1 &
pid=$!
wait_dialog '^Pumpentyp$'
settle_dialog
wait_for '^curve [1-9][0-9]* points 5$'
sleep 1
mkdir -p "$shots"
import -window "$dialog" "$shots/pump_dialog_153.png" || fail "no screenshot"

click 420 630 444 710   # Cancel
wait_driver_end
grep -q '^result 2$' "$tmp/out.txt" || fail "Cancel did not end the dialog with 2"

echo "GTK pump dialog 153: curve and points shown; screenshot $shots/pump_dialog_153.png"
