#!/bin/sh
# The grading run of qzv32 with no display, driven by its run input: a
# strand file from our generator (three lines of 3+j4 ohm, pattern "M 01",
# six relays) is loaded in the grading dialog of the plan window's
# "Distanzschutz" command, calculated with the dialog's "Staffelplan"
# button, and the grading plan's "Ausgeben" shows the grading report. The
# report's PDF is kept as grading-plan.pdf, its first page as
# grading-plan-1.png (pdftoppm), the settings sheet as
# settings-sheet.txt, and the program's output as qzv32.txt. The report
# and the sheet are checked against the zone reaches computed by hand.
# Usage: run_grading_plan.sh DIR QZV32 SOURCE_DIR
set -e
dir=$1 qzv32=$2 src=$3
rm -rf "$dir"
mkdir -p "$dir/appdata/QZVWIN" "$dir/config" "$dir/tmp"
dir=$(cd "$dir" && pwd)
/usr/bin/python3 "$src/tests/data/make_qzv_strand.py" "$dir/Strang.ssg" "$dir/grading-input.txt"
/usr/bin/python3 "$src/tests/data/make_qzv_library.py" "$dir/QZVwin.BIB" >/dev/null
printf '[Verzeichnisse]\r\nBibliothek=%s\r\n' "$dir/QZVwin.BIB" >"$dir/config/QZVWin32.INI"
cat >"$dir/input.txt" <<INPUT
menu Schutz/Distanzschutz
open $dir/Strang.ssg
menu Datei/Staffelstrang laden
button Staffelplan
menu Ausgeben
keep $dir/grading-plan.pdf Staffelplan
keep $dir/settings-sheet.txt Einstellblatt
INPUT
status=0
(cd "$dir" && ZLX_FORMS_INPUT="$dir/input.txt" TMPDIR="$dir/tmp" XDG_DATA_HOME="$dir/appdata" \
    XDG_CONFIG_HOME="$dir/config" timeout 120 "$qzv32" >qzv32.txt) || status=$?
grep '^forms input:' "$dir/qzv32.txt"
echo "qzv32 status $status"
[ "$status" -eq 0 ]
/usr/bin/python3 "$src/tests/qzv32/check_grading_plan.py" "$dir/grading-plan.pdf" \
    "$dir/settings-sheet.txt" "$dir/grading-input.txt"
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$dir/grading-plan.pdf" "$dir/grading-plan-1"
echo "page 1: $dir/grading-plan-1.png ($(wc -c <"$dir/grading-plan-1.png") bytes)"
