#!/bin/sh
# The catalogue dialog (150) of the transformer types with its chart as a
# real GTK dialog under a virtual X server, used with xdotool as a user
# would: a click on the second type draws its chart; a screenshot of the
# dialog with the chart is kept as catalogue_dialog_150.png in the
# directory given; Cancel ends it. The table is written by python3-dbf.
# Skipped (77) without Xvfb, xdotool or import on a developer's machine;
# a failure under CI.
#
#     run_gtk_dbf_dialog.sh <GtkDbfDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK catalogue dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
layoutW=700
layoutH=400
. "${0%/*}/../support/gtk_dialog.sh"

mkdir -p "$tmp/Master"
/usr/bin/python3 - "$tmp/Master/Trafos.DBF" <<'PY' || fail "python3-dbf could not write the table"
import sys, dbf
t = dbf.Table(sys.argv[1], 'NAME C(12); NOTE C(10); SR N(8,2)', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
for r in (('T 100', 'a', 100), ('T 630', 'b', 630)):
    t.append(r)
t.close()
PY

"$driver" "$tmp/Master" >"$tmp/out.txt" 2>&1 &
pid=$!
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trafotypen$' | head -n 1) || true
[ -n "$dialog" ] || fail "no catalogue dialog was shown"
settle_dialog
wait_for '^chart 0 100$'

click_until 52 20 64 200 '^chart 1 630$'    # the second line
mkdir -p "$shots"
import -window "$dialog" "$shots/catalogue_dialog_150.png" || fail "no screenshot"

click 38 360 62 460     # Cancel
wait_driver_end
grep -q '^result 2$' "$tmp/out.txt" || fail "Cancel did not end the dialog with 2"

echo "GTK catalogue dialog 150: the chart followed the selected type; screenshot $shots/catalogue_dialog_150.png"
