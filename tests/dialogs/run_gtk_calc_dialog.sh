#!/bin/sh
# The calculation-parameter dialog 306 of the sample water network as a
# real GTK dialog under a virtual X server, used with xdotool as a user
# would: in the kind list (control 102) the first line is clicked and the
# third, the diameter optimisation (kind 3), reached with the arrow keys;
# the optimisation's controls 1094, 307 and 155 must then be shown; Cancel
# ends the dialog and RunCalcParamDlog gives -1. A screenshot is kept as calc_dialog_306.png in the directory given.
# Skipped (77) without xvfb-run, xdotool or import on a developer's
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
"$driver" "$tmp/net" "$tmp" >"$tmp/out.txt" 2>&1 &
pid=$!
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Berechnungsparameter$' | head -n 1) || true
[ -n "$dialog" ] || fail "no calculation-parameter dialog was shown"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The first line of the kind list (selected already when the dialog
# opens), then two lines down, each step taken by the dialog before the
# next.
click 12 168 24 428
sleep 0.5
xdotool key Down
wait_for '^select 1$'
xdotool key Down
wait_for '^select 2$'
mkdir -p "$shots"
import -window "$dialog" "$shots/calc_dialog_306.png" || fail "no screenshot"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click 536 108 560 198   # Cancel
wait_driver_end
shown=$(sed -n 's/^line //p' "$tmp/out.txt")
result=$(sed -n 's/^result //p' "$tmp/out.txt")
[ "$shown" = "2 shown 1 1 1" ] || fail "kind 3 showed \"$shown\""
[ "$result" = "-1" ] || fail "Cancel gave \"$result\""
echo "GTK calculation-parameter dialog 306: kind 3 chosen showed 1094, 307 and 155; Cancel ended it; screenshot $shots/calc_dialog_306.png"
