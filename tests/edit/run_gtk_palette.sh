#!/bin/sh
# zolvex32 with GTK windows under a virtual X server, on the sample network
# whose node table has a LAYER column, so that the node input mode works
# with the input palette: choosing the mode from the input menu opens the
# palette beside the graphic window, xdotool types K2000 into its next-node
# name (control 1041), and the node that a click into the graphic window
# enters is named K2000 in the node table on disk (read with
# python3-dbfread). A screenshot is kept as gtk_palette.png in the working
# directory. Skipped (77) without Xvfb, xdotool or ImageMagick's import
# on a developer's machine; a failure under CI.
#
#     run_gtk_palette.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK input palette test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
echo "menu Eingabe/Knoten" >"$tmp/input.txt"
export ZLX_KIT_INPUT="$tmp/input.txt"
. "${0%/*}/../support/gtk_session.sh"

# The layer column (GDAL's dBASE writer adds it to every record).
/usr/bin/python3 -c '
import sys
from osgeo import ogr
ogr.UseExceptions()
ds = ogr.Open(sys.argv[1], 1)
ds.GetLayer(0).CreateField(ogr.FieldDefn("LAYER", ogr.OFTInteger))
ds = None' "$tmp/net/KSAMPLE.DBF"

nodes() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF; print(len(DBF(sys.argv[1])))' "$tmp/net/KSAMPLE.DBF"
}
last_name() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF; print(list(DBF(sys.argv[1]))[-1]["KNAM"].strip())' \
        "$tmp/net/KSAMPLE.DBF"
}
before=$(nodes)
gtk_session_start

answer_notes_until grep -q "kit input: menu Eingabe/Knoten" "$tmp/out.txt"
wait_trace "SetOpMode 1: mode 0 was current" || fail "the node input mode is not current"
palette=$(timeout 20 xdotool search --sync --onlyvisible --name '^Eingabe-Palette$' | head -n 1) || true
[ -n "$palette" ] || fail "the node input mode opened no input palette"

# The name field lies 58 to 78 pixels down the palette's 464 (its layout),
# from 10 pixels in; a click into its left part gives it the focus.
xdotool windowactivate --sync "$palette" 2>/dev/null || xdotool windowfocus --sync "$palette" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$palette")"
xdotool mousemove --window "$palette" $((40 * HEIGHT / 464)) $((68 * HEIGHT / 464)) click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "K2000"
sleep 0.5

# A click into the graphic window, left of the palette and free of the
# sample's nodes, enters the node.
xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$task")"
x=$((WIDTH / 3))
y=$((HEIGHT / 2))
xdotool mousemove --window "$task" "$x" "$y"
sleep 0.3
xdotool click 1
# A network without a project list says so when the new record is made
# (its layer has no project table); the note is answered, then the name
# is written.
name=""
i=0
while [ $i -lt 450 ]; do
    i=$((i + 1))
    answer_note && continue
    if [ "$(nodes)" -eq $((before + 1)) ]; then
        name=$(last_name)
        [ -n "$name" ] && break
    fi
    sleep 0.1
done
[ "$(nodes)" -eq $((before + 1)) ] || fail "the click entered no node"
[ "$name" = "K2000" ] || fail "the new node is named \"$name\", not the typed name K2000"
sleep 0.5
import -window root "$shots/gtk_palette.png" 2>/dev/null || fail "no screenshot"

gtk_session_end
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK input palette: the name K2000 typed into the palette named the node entered next $name; screenshot $shots/gtk_palette.png"
