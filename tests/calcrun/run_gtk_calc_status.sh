#!/bin/sh
# The status dialog 501 of a calculation by an outside program as a real
# GTK window under a virtual X server: the driver runs the Calculate
# command on the sample water network with a medium whose run hook starts
# a shell script; while the script waits, the modeless dialog must be
# shown from its bundle template with its status line (text 1230) and a
# screenshot of it is kept as calc_status_501.png in the directory given
# and checked for drawn text. Then the script is let go: it removes
# Calc.Mem, the next tick of the 300 ms timer ends the run (read and show
# hooks once, not failed, no note shown) and the dialog's window must be
# gone while the driver still runs. Skipped (77) without Xvfb, xdotool or import on a
# developer's machine; a failure under CI.
#
#     run_gtk_calc_status.sh <GtkCalcStatusRun program> <generator> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK calculation status dialog test" "xdotool import" "$0" "$@"
driver="$2"
generator="$3"
shots="$4"
gtk_scratch
layoutW=320
layoutH=90
. "${0%/*}/../support/gtk_dialog.sh"

/usr/bin/python3 "$generator" "$tmp/net" SAMPLE >/dev/null
# The consumer symbols need the load profiles, which the run does not ask
# for here: the withdrawals are the nodes' own.
rm -f "$tmp/net/ASAMPLE.DBF"
"$driver" "$tmp/net" "$tmp" >"$tmp/out.txt" 2>&1 &
pid=$!
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Berechnung$' | head -n 1) || true
[ -n "$dialog" ] || fail "no calculation status dialog was shown"
wait_for '^expected '
started=$(sed -n 's/^started //p' "$tmp/out.txt")
[ "$started" = "0 timer 1" ] || fail "the outside run started as \"$started\""
status=$(sed -n 's/^status //p' "$tmp/out.txt")
expected=$(sed -n 's/^expected //p' "$tmp/out.txt")
[ -n "$status" ] && [ "$status" = "$expected" ] || fail "the status line read \"$status\", not \"$expected\""
grep -q '^ended' "$tmp/out.txt" && fail "the run ended before the outside program was let go"

# The screenshot: the dialog's window, with dark text pixels on its
# status line (the upper half) and on its Cancel button (the lower half).
mkdir -p "$shots"
sleep 0.5
import -window "$dialog" "$shots/calc_status_501.png" || fail "no screenshot"
/usr/bin/python3 - "$shots/calc_status_501.png" <<'PY' || fail "the screenshot shows no status line or button text"
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("L")
w, h = img.size
def dark(top, bottom):
    return sum(1 for y in range(top, bottom) for x in range(w) if img.getpixel((x, y)) < 100)
upper, lower = dark(0, h // 2), dark(h // 2, h)
print("calc_status_501.png: %dx%d, %d dark pixels above, %d below" % (w, h, upper, lower))
sys.exit(0 if w >= 200 and upper >= 20 and lower >= 20 else 1)
PY

# The outside program ends: the next tick ends the run and closes the
# dialog.
dir=$(find "$tmp/Temp" -name Calc.Mem -printf '%h\n' | head -n 1)
[ -n "$dir" ] || fail "no Calc.Mem in the temporary directory while the outside program runs"
: >"$dir/go"
wait_for '^ended '
ended=$(sed -n 's/^ended //p' "$tmp/out.txt")
[ "$ended" = "failed 0 read 1 show 1 dialog 0" ] || fail "the run ended as \"$ended\""
i=0
while xdotool search --onlyvisible --name '^Berechnung$' >/dev/null 2>&1 && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
done
xdotool search --onlyvisible --name '^Berechnung$' >/dev/null 2>&1 && fail "the status dialog stayed open after the run"
[ -e "$dir/Calc.Mem" ] && fail "Calc.Mem is still there"
# The task window is the only window titled ZOLVEX: no note (an internal
# error, a failure) was shown at the end of the run.
windows=$(xdotool search --onlyvisible --name '^ZOLVEX$' 2>/dev/null | wc -l)
[ "$windows" -le 1 ] || fail "a note was shown at the end of the run"
: >"$tmp/quit"
wait_driver_end
echo "GTK calculation status dialog 501: shown with \"$status\" while the outside program ran, closed at the end of the run ($ended); screenshot $shots/calc_status_501.png"
