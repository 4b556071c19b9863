#!/bin/sh
# The layer dialog 221 of the sample water network, whose project table
# (written by GDAL) holds the layers "Bestand" and "Planung", as a real GTK
# dialog under a virtual X server, used with xdotool as a user would: in
# the layer list (control 10) the visible column of the second row is
# clicked, then the active column of the same row, now selected; OK takes
# both over. The driver's layers and the project table read back by GDAL
# must then show that layer invisible and inactive and the other one
# untouched. A screenshot is kept as layer_dialog_221.png in the directory
# given. Skipped (77) without Xvfb, xdotool or import on a developer's
# machine; a failure under CI.
#
#     run_gtk_layer_dialog.sh <GtkLayerDlogRun program> <generator> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK layer dialog test" "xdotool import" "$0" "$@"
driver="$2"
generator="$3"
shots="$4"
gtk_scratch
# The size of dialog 221's layout.
layoutW=520
layoutH=420
. "${0%/*}/../support/gtk_dialog.sh"

/usr/bin/python3 "$generator" "$tmp/net" SAMPLE >/dev/null
/usr/bin/python3 - "$tmp/net" <<'PY'
# GDAL's dBASE writer has no logical columns: AKTIV and VISIBLE are
# written as one-letter texts "T" and their header entries then marked "L".
import os, sys
from osgeo import ogr
ogr.UseExceptions()
folder = sys.argv[1]
source = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(folder)
layer = source.CreateLayer("OSAMPLE", geom_type=ogr.wkbNone)
fields = [("TITEL", 254), ("RALISATION", 254), ("KENNUNG", 254), ("AKTIV", 1), ("COMMENT1", 254),
          ("COMMENT2", 254), ("ID", 0), ("PARENTID", 0), ("VISIBLE", 1)]
for name, width in fields:
    field = ogr.FieldDefn(name, ogr.OFTString if width else ogr.OFTInteger)
    field.SetWidth(width or 6)
    layer.CreateField(field)
for key, title in ((1, "Bestand"), (2, "Planung")):
    record = ogr.Feature(layer.GetLayerDefn())
    for name, value in (("TITEL", title), ("AKTIV", "T"), ("ID", key), ("PARENTID", 0), ("VISIBLE", "T")):
        record.SetField(name, value)
    layer.CreateFeature(record)
source = None
path = os.path.join(folder, "OSAMPLE.DBF")
os.replace(os.path.join(folder, "OSAMPLE.dbf"), path)
data = bytearray(open(path, "rb").read())
for index, (name, width) in enumerate(fields):
    if width == 1:
        data[32 + 32 * index + 11] = ord("L")
open(path, "wb").write(data)
if os.path.exists(os.path.join(folder, "OSAMPLE.cpg")):
    os.remove(os.path.join(folder, "OSAMPLE.cpg"))
PY
"$driver" "$tmp/net" "$tmp" >"$tmp/out.txt" 2>&1 &
pid=$!
wait_dialog '^Ebenen$'
settle_dialog
# A point of the layer list, <column> check columns of 45 pixels from its
# left edge and <row> rows of 15 pixels down, in screen pixels.
click_cell() {
    x=$((X + 10 * WIDTH / layoutW + 45 * $2 + 22))
    y=$((Y + 36 * HEIGHT / layoutH + 15 * $1 + 7))
    xdotool mousemove --sync "$x" "$y" click 1
}
click_cell 1 0   # the visible column of the second row
wait_for '^click 1 '
sleep 0.3
click_cell 1 1   # the active column of the same row, now selected
i=0
while [ "$(grep -c '^click 1 ' "$tmp/out.txt")" -lt 2 ] && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
done
[ "$(grep -c '^click 1 ' "$tmp/out.txt")" -ge 2 ] || fail "the click on the selected row was not reported"
sleep 0.3
mkdir -p "$shots"
import -window "$dialog" "$shots/layer_dialog_221.png" || fail "no screenshot"
click 394 250 416 330   # OK
wait_driver_end
title=$(sed -n 's/^click 1 //p' "$tmp/out.txt" | head -n 1)
case "$title" in
Bestand) clicked=1 other=2 ;;
Planung) clicked=2 other=1 ;;
*) fail "the second row was \"$title\"" ;;
esac
result=$(sed -n 's/^result //p' "$tmp/out.txt")
[ "$result" = "1" ] || fail "OK gave \"$result\""
grep -q "^layer $clicked visible 0 active 0$" "$tmp/out.txt" || fail "layer $clicked was not switched off"
grep -q "^layer $other visible 1 active 1$" "$tmp/out.txt" || fail "layer $other was changed"
stored=$(/usr/bin/python3 - "$tmp/net/OSAMPLE.DBF" <<'PY'
import sys
from osgeo import ogr
ogr.UseExceptions()
table = ogr.Open(sys.argv[1])
for record in table.GetLayer(0):
    print(record.GetField("ID"), record.GetField("VISIBLE"), record.GetField("AKTIV"))
PY
)
echo "$stored" | grep -q "^$clicked F F$" || fail "the project table holds \"$stored\""
echo "$stored" | grep -q "^$other T T$" || fail "the project table holds \"$stored\""
echo "GTK layer dialog 221: the visible and active columns of \"$title\" clicked switched it off, the other layer kept; OK stored it in the project table; screenshot $shots/layer_dialog_221.png"
