#!/bin/sh
# The calculation-parameter dialog 306 of the sample water network as a
# real GTK dialog under a virtual X server, used with xdotool as a user
# would: in the kind list (control 102) the first line is clicked and the
# third, the diameter optimisation (kind 3), reached with the arrow keys;
# the optimisation's controls 1094, 307 and 155 must then be shown. The
# network keeps a start date (SETIMEDATE), so the date picker 711 is shown:
# a date typed there and left with Tab reaches the dialog, whose end of the
# simulated period (control 210) then shows it; a text that is no calendar
# date is not taken. Cancel ends the dialog and RunCalcParamDlog gives -1.
# A screenshot is kept as calc_dialog_306.png in the directory given.
# Skipped (77) without Xvfb, xdotool or import on a developer's
# machine; a failure under CI.
#
#     run_gtk_calc_dialog.sh <GtkCalcParamRun program> <generator> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK calculation-parameter dialog test" "xdotool import" "$0" "$@"
driver="$2"
generator="$3"
shots="$4"
gtk_scratch
# The size of dialog 306's layout and the rectangle of the kind list.
layoutW=526
layoutH=574
. "${0%/*}/../support/gtk_dialog.sh"

/usr/bin/python3 "$generator" "$tmp/net" SAMPLE >/dev/null
/usr/bin/python3 - "$tmp/net/GSAMPLE.DBF" <<'EOF'
import sys
from osgeo import ogr
ogr.UseExceptions()
table = ogr.Open(sys.argv[1], 1)
layer = table.GetLayer(0)
field = ogr.FieldDefn("SETIMEDATE", ogr.OFTString)
field.SetWidth(14)
layer.CreateField(field)
record = layer.GetNextFeature()
record.SetField("SETIMEDATE", "20260301000000")
layer.SetFeature(record)
EOF
"$driver" "$tmp/net" "$tmp" >"$tmp/out.txt" 2>&1 &
pid=$!
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Berechnungsparameter$' | head -n 1) || true
[ -n "$dialog" ] || fail "no calculation-parameter dialog was shown"
settle_dialog
# The first line of the kind list (selected already when the dialog
# opens), then two lines down, each step taken by the dialog before the
# next.
click 12 168 24 428
sleep 0.5
xdotool key Down
wait_for '^select 1$'
xdotool key Down
wait_for '^select 2$'
click 242 246 262 396   # the date picker
xdotool key ctrl+a
xdotool type --delay 20 "24.12.2026"
xdotool key Tab
wait_for '^picked 24.12.2026$'
click 242 246 262 396
xdotool key ctrl+a
xdotool type --delay 20 "31.02.2026"
xdotool key Tab
mkdir -p "$shots"
import -window "$dialog" "$shots/calc_dialog_306.png" || fail "no screenshot"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click 536 108 560 198   # Cancel
wait_driver_end
shown=$(sed -n 's/^line //p' "$tmp/out.txt")
result=$(sed -n 's/^result //p' "$tmp/out.txt")
[ "$shown" = "2 shown 1 1 1" ] || fail "kind 3 showed \"$shown\""
[ "$result" = "-1" ] || fail "Cancel gave \"$result\""
picks=$(grep -c '^picked ' "$tmp/out.txt")
[ "$picks" = "1" ] || fail "$picks dates were picked, not only 24.12.2026"
period=$(sed -n 's/^period //p' "$tmp/out.txt")
case "$period" in
*" 24.12.2026 "*) ;;
*) fail "the period end read \"$period\" after 24.12.2026 was typed" ;;
esac
echo "GTK calculation-parameter dialog 306: kind 3 chosen showed 1094, 307 and 155; the typed date 24.12.2026 gave the period end \"$period\", 31.02.2026 was not taken; Cancel ended it; screenshot $shots/calc_dialog_306.png"
