#!/bin/sh
# zolvex32 with GTK windows under a virtual X server places the nodes
# without a position one after the other. In the sample network K2 and K5
# lose their positions (both coordinates 0, written with GDAL); command
# 20256 starts the node placement mode, whose status text names K2 (the
# trace file records it with the node's number). An xdotool click into the
# graphic window places K2 and the status text names K5; a second click
# places K5, the note that every node has a position is answered and the
# standard mode is current again. The node table on disk (read with
# python3-dbfread) then holds both nodes at new places, apart by the
# clicks' distance in pixels through the scale of the painted view that the
# trace file gives. A screenshot is kept as gtk_node_placement.png in the
# working directory. Skipped (77) without Xvfb, xdotool or ImageMagick's
# import on a developer's machine; a failure under CI.
#
#     run_gtk_node_placement.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK node placement test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
echo "command 20256" >"$tmp/input.txt"
export ZLX_KIT_INPUT="$tmp/input.txt"
. "${0%/*}/../support/gtk_session.sh"

/usr/bin/python3 -c '
import sys
from osgeo import ogr
ogr.UseExceptions()
ds = ogr.Open(sys.argv[1], 1)
layer = ds.GetLayer(0)
for feature in layer:
    if feature.GetField("KNAM").strip() in ("K2", "K5"):
        feature.SetField("XRECHTS", 0.0)
        feature.SetField("YHOCH", 0.0)
        layer.SetFeature(feature)
ds = None' "$tmp/net/KSAMPLE.DBF"

# "name x y" of the nodes K2 and K5 as dbfread reads them.
placed() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF
for r in DBF(sys.argv[1]):
    if r["KNAM"].strip() in ("K2", "K5"): print(r["KNAM"].strip(), r["XRECHTS"], r["YHOCH"])' "$tmp/net/KSAMPLE.DBF"
}
status_names() {
    wait_trace "CEntflechtMode: node $1, status text \".*$2.*\"" ||
        fail "the status text of the node placement mode does not name $2 (node $1)"
}
# A click at (x, y) of the task window.
click_at() {
    xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true
    xdotool mousemove --window "$task" "$1" "$2"
    sleep 0.3
    xdotool click 1
}

gtk_session_start
answer_notes_until grep -q "kit input: command 20256" "$tmp/out.txt"
wait_trace "SetOpMode 155: mode 0 was current" || fail "command 20256 did not start the node placement mode"
status_names 2 K2

eval "$(xdotool getwindowgeometry --shell "$task")"
x1=$((WIDTH / 3))
y1=$((HEIGHT / 2))
x2=$((WIDTH / 2))
y2=$((HEIGHT / 3))
click_at "$x1" "$y1"
status_names 5 K5
click_at "$x2" "$y2"
# The last node placed, the note that every node has a position is
# answered and the standard mode follows.
i=0
while [ $i -lt 450 ] && ! grep -q "SetOpMode 0: mode 155 was current" "$trace"; do
    i=$((i + 1))
    answer_note && continue
    sleep 0.1
done
grep -q "SetOpMode 0: mode 155 was current" "$trace" || fail "the standard mode did not follow the last node"
sleep 1
import -window root "$shots/gtk_node_placement.png" 2>/dev/null || fail "no screenshot"

# Both nodes have a position now, apart as the clicks are through the
# view's scale (two pixels of tolerance).
rows=$(placed)
echo "$rows"
/usr/bin/python3 - "${0%/*}" "$trace" "$x2" "$y2" "$x1" "$y1" "$rows" <<'PY' || fail "the nodes are not where they were clicked"
import re, sys
text = open(sys.argv[2], encoding="cp1252", errors="replace").read()
views = re.findall(r"PaintGrafWin: world view (\S+) (\S+) ", text)
sx, sy = (float(v) for v in views[-1])
dx = (int(sys.argv[3]) - int(sys.argv[5])) / sx
dy = -(int(sys.argv[4]) - int(sys.argv[6])) / sy
nodes = {}
for line in sys.argv[7].splitlines():
    name, x, y = line.split()
    nodes[name] = (float(x), float(y))
for name, (x, y) in nodes.items():
    assert (x, y) != (0, 0), "%s has no position" % name
tolerance = 2 / abs(sx)
got = (nodes["K5"][0] - nodes["K2"][0], nodes["K5"][1] - nodes["K2"][1])
print("clicks apart by %.3f %.3f in the world, nodes by %.3f %.3f" % (dx, dy, got[0], got[1]))
assert abs(got[0] - dx) <= tolerance and abs(got[1] - dy) <= tolerance
PY

gtk_session_end
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK node placement: two clicks placed K2 and K5 ($(echo "$rows" | tr '\n' ' ')); screenshot $shots/gtk_node_placement.png"
