#!/bin/sh
# The network analyser of qzv32 on an IEEE 14-bus exchange file, with no
# display, driven by its run input: the file from our generator (CASE
# ieee14, or ieee14-islands with an island and a line from a bus to
# itself) is imported with "ZOLVEX importieren", "Netztest" shows the
# analyser, and its test series run: structure, voltages, before a load
# flow, machines, library keys. Its lines are kept as analyser.txt and
# checked by check_analyser.py against networkx on the same file.
# Usage: run_analyser.sh DIR QZV32 SOURCE_DIR CASE
set -e
dir=$1 qzv32=$2 src=$3 case=$4
rm -rf "$dir"
mkdir -p "$dir/appdata/QZVWIN" "$dir/config" "$dir/tmp"
dir=$(cd "$dir" && pwd)
/usr/bin/python3 "$src/tests/data/make_qzv_exchange.py" "$case" "$dir/QZVData.csv"
/usr/bin/python3 "$src/tests/data/make_qzv_library.py" "$dir/QZVwin.BIB" >/dev/null
printf '[Verzeichnisse]\r\nBibliothek=%s\r\n' "$dir/QZVwin.BIB" >"$dir/config/QZVWin32.INI"
cat >"$dir/input.txt" <<INPUT
open $dir/QZVData.csv
menu Datei/ZOLVEX importieren
menu Spezial/Netztest
button Strukturtest  Serie 1
button Test's im aktivem Netz
button Test's vor Leistungsfluss
button Maschinen am Knoten
button Bib anpassen
keep $dir/analyser.txt Netztest
button Ok
INPUT
status=0
(cd "$dir" && env -u DISPLAY -u ZLX_KIT ZLX_FORMS_INPUT="$dir/input.txt" TMPDIR="$dir/tmp" \
    XDG_DATA_HOME="$dir/appdata" XDG_CONFIG_HOME="$dir/config" timeout 120 "$qzv32" >qzv32.txt) || status=$?
grep '^forms input:' "$dir/qzv32.txt"
echo "qzv32 status $status"
[ "$status" -eq 0 ]
/usr/bin/python3 "$src/tests/qzv32/check_analyser.py" "$dir/analyser.txt" "$dir/QZVData.csv" "$dir/QZVwin.BIB"
