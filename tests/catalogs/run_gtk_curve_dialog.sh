#!/bin/sh
# The record dialog of a rating curve (233) with its chart as a real GTK
# dialog under a virtual X server: the dialog shows the ten points of a
# table written by python3-dbf in its eight rows, a screenshot with the
# chart is kept as curve_dialog_233.png in the directory given, and Cancel
# ends it with 2. Skipped (77) without Xvfb, xdotool or import on a
# developer's machine; a failure under CI.
#
#     run_gtk_curve_dialog.sh <GtkPumpDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK curve dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
layoutW=640
layoutH=400
. "${0%/*}/../support/gtk_dialog.sh"

/usr/bin/python3 - "$tmp/DROSSEL.DBF" <<'PY' || fail "python3-dbf could not write the table"
import sys, dbf
spec = 'NAME C(20); TEXT C(10); ' + '; '.join('X%d N(8,2); Y%d N(8,3)' % (i, i) for i in range(1, 11))
t = dbf.Table(sys.argv[1], spec, dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
row = ['Drossel 1', 'Versuch']
for i in range(10):
    row += [0.1 * (i + 1), 0.02 * (i + 1) ** 1.5]
t.append(tuple(row))
t.close()
PY

"$driver" "$tmp/DROSSEL.DBF" curve >"$tmp/out.txt" 2>&1 &
pid=$!
wait_dialog 'Drossel|Kurve'
settle_dialog
wait_for '^curve 10 points 10$'
sleep 1
mkdir -p "$shots"
import -window "$dialog" "$shots/curve_dialog_233.png" || fail "no screenshot"

click 360 540 384 630   # Cancel
wait_driver_end
grep -q '^result 2$' "$tmp/out.txt" || fail "Cancel did not end the dialog with 2"

echo "GTK curve dialog 233: ten points and their chart shown; screenshot $shots/curve_dialog_233.png"
