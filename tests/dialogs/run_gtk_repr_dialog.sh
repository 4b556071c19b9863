#!/bin/sh
# The representation dialog (190), opened by number from the registry, as a
# real GTK dialog under a virtual X server, used with xdotool as a user
# would: Down in the page list from the first page lands on the separator
# line and goes on to the nodes page; a click clears the mini-node check
# box, which disables the forced mini nodes at once; Cancel leaves the mini
# nodes on. A screenshot of the nodes page is kept as repr_dialog_190.png
# in the directory given. Skipped (77) without Xvfb, xdotool or import
# on a developer's machine; a failure under CI.
#
#     run_gtk_repr_dialog.sh <GtkVarDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK representation dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
# The size of dialog 190's layout.
layoutW=640
layoutH=352
. "${0%/*}/../support/gtk_dialog.sh"

"$driver" 190 >"$tmp/out.txt" 2>&1 &
pid=$!
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Darstellung$' | head -n 1) || true
[ -n "$dialog" ] || fail "no representation dialog was shown"

# The first line of the page list (the first page, already chosen) takes
# the focus; Down chooses the separator below it. On a busy machine the
# new window may not take input at once: the steps are repeated until the
# driver reports the nodes page.
tries=0
while ! grep -q "^state page 1 " "$tmp/out.txt"; do
    tries=$((tries + 1))
    [ $tries -le 3 ] || fail "no line \"state page 1\""
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    click 12 12 26 168
    sleep 0.2
    xdotool key --clearmodifiers Down
    i=0
    while ! grep -q "^state page 1 " "$tmp/out.txt" && [ $i -lt 50 ]; do
        i=$((i + 1))
        sleep 0.1
    done
done
grep -q "^state page 1 minikno 1 force 1$" "$tmp/out.txt" || fail "the nodes page did not show the mini nodes on"
sleep 0.3
mkdir -p "$shots"
import -window "$dialog" "$shots/repr_dialog_190.png" || fail "no screenshot"

click 58 180 78 300      # the mini-node check box, 5002
wait_for "^state page 1 minikno 0 force 0$"
click 318 386 342 460    # Cancel
wait_driver_end
result=$(sed -n 's/^result //p' "$tmp/out.txt")
[ "$result" = "2 minikno 1" ] || fail "Cancel answered \"$result\""

echo "GTK representation dialog 190: Down went over the separator to the nodes page; the mini-node box cleared disabled the forced mini nodes; Cancel kept the mini nodes on; screenshot $shots/repr_dialog_190.png"
