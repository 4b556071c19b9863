#!/bin/sh
# The record dialog of a tank type (191) with its volume curve as a real
# GTK dialog under a virtual X server: the dialog shows the table points of
# a type written by python3-dbf, a screenshot with the chart is kept as
# tank_dialog_191.png in the directory given, and OK stores the type with
# its greatest level as the maximum level, which python3-dbfread reads
# back. Skipped (77) without Xvfb, xdotool or import on a developer's
# machine; a failure under CI.
#
#     run_gtk_tank_dialog.sh <GtkPumpDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK tank dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
layoutW=720
layoutH=470
. "${0%/*}/../support/gtk_dialog.sh"

/usr/bin/python3 - "$tmp/BEHTABLE.DBF" <<'PY' || fail "python3-dbf could not write the table"
import sys, dbf
spec = 'NAME C(20); HMAX N(10,3); FORM C(1); FLAECHE N(10,3); ' + '; '.join(
    'H%d N(8,3); V%d N(10,2)' % (i, i) for i in range(1, 21)) + '; TEXT C(30)'
t = dbf.Table(sys.argv[1], spec, dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
points = [(1, 10), (2, 30), (3.5, 35)]
row = ['Hochbehälter', 0, 'B', 0]
for i in range(20):
    row += list(points[i]) if i < len(points) else [0, 0]
row += ['Stahlbehälter']
t.append(tuple(row))
t.close()
PY

"$driver" "$tmp/BEHTABLE.DBF" tank >"$tmp/out.txt" 2>&1 &
pid=$!
wait_dialog '^Behältertyp$'
settle_dialog
wait_for '^curve 4 points 3$'
sleep 1
mkdir -p "$shots"
import -window "$dialog" "$shots/tank_dialog_191.png" || fail "no screenshot"

click 420 540 444 620   # OK
wait_driver_end
grep -q '^result 1$' "$tmp/out.txt" || fail "OK did not end the dialog with 1"
hmax=$(/usr/bin/python3 -c "
import sys
from dbfread import DBF
print([r['HMAX'] for r in DBF(sys.argv[1])])" "$tmp/BEHTABLE.DBF") || fail "python3-dbfread could not read the table"
[ "$hmax" = "[3.5]" ] || fail "the maximum level is $hmax, not the greatest level [3.5]"

echo "GTK tank dialog 191: table points and volume curve shown, OK stored; screenshot $shots/tank_dialog_191.png"
