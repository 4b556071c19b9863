#!/bin/sh
# zolvex32 with GTK windows under a virtual X server, on the sample network:
# the kit's run input chooses the node input mode from the input menu, and
# a click of xdotool's real pointer into the graphic window enters one node
# as one undo step: the node table on disk (read with python3-dbfread) holds
# one record more. A screenshot of
# the window with the new node is kept as gtk_click.png in the working
# directory. Skipped (77) without Xvfb, xdotool or ImageMagick's import
# on a developer's machine; a failure under CI.
#
#     run_gtk_click.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK click test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
echo "menu Eingabe/Knoten" >"$tmp/input.txt"
export ZLX_KIT_INPUT="$tmp/input.txt"
. "${0%/*}/../support/gtk_session.sh"

nodes() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF; print(len(DBF(sys.argv[1])))' "$tmp/net/KSAMPLE.DBF"
}
before=$(nodes)
gtk_session_start

# Answer every note of the start until the run input has been played.
answer_notes_until grep -q "kit input: menu Eingabe/Knoten" "$tmp/out.txt"
grep -q "^kit input: menu Eingabe/Knoten$" "$tmp/out.txt" || fail "the node input mode could not be chosen"
wait_trace "SetOpMode 1: mode 0 was current" || fail "the node input mode is not current"

# The graphic window fills the task window's middle left; a place a third
# of the way across and half way down is free of the sample's nodes.
xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$task")"
x=$((WIDTH / 3))
y=$((HEIGHT / 2))
xdotool mousemove --window "$task" "$x" "$y"
sleep 0.3
xdotool click 1
wait_trace "E_MOUSE_DOWN" || fail "the click did not reach the graphic window"

# The release ends the undo step, which writes the table's header.
i=0
while [ "$(nodes)" -ne $((before + 1)) ] && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
done
after=$(nodes)
[ "$after" -eq $((before + 1)) ] || fail "the click entered no node: the node table holds $after records, $((before + 1)) expected"
sleep 0.5
import -window root "$shots/gtk_click.png" 2>/dev/null || fail "no screenshot"

gtk_session_end
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK click: node input mode chosen, a click at ($x, $y) of the task window entered node $after; screenshot $shots/gtk_click.png"
