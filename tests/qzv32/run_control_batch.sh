#!/bin/sh
# The control-file batch run of qzv32 on the short-circuit case sc1, with no
# display: the exchange file is written and saved as the program's text
# network file SC1.txt (by qzvnetz), the library of its types beside it,
# and a control file of version 1.0.2 asks for the fault at every busbar
# with the report as file and preview. The run must delete Calc.Mem, leave
# no Calc.Err and end with status 0; ShortData.txt is compared with numpy,
# Short.txt and the preview Short.pdf (through pdftotext) with ShortData.txt.
# Usage: run_control_batch.sh DIR QZV32 QZVNETZ SOURCE_DIR
set -e
dir=$1 qzv32=$2 qzvnetz=$3 src=$4
rm -rf "$dir"
mkdir -p "$dir/netz" "$dir/batch"
/usr/bin/python3 "$src/tests/data/make_qzv_exchange.py" sc1 "$dir/netz/QZVData.csv" dreipol max
(cd "$dir/netz" && "$qzvnetz" "$PWD/QZVData.csv" >/dev/null)
cp "$dir/netz/VonZOLVEX.txt" "$dir/batch/SC1.txt"
/usr/bin/python3 "$src/tests/data/make_qzv_exchange.py" sc1-library "$dir/batch/QZVwin.BIB"
/usr/bin/python3 "$src/tests/data/make_qzv_control.py" "$dir/batch/QZVBatch.ini" \
    "QZVWIN Steuerung.AusgabeQZVBatch=AlsQReport"
: >"$dir/batch/Calc.Mem"
status=0
(cd "$dir/batch" && timeout 120 "$qzv32" "$PWD/QZVBatch.ini" >qzv32.txt) || status=$?
echo "qzv32 status $status"
[ "$status" -eq 0 ]
[ ! -e "$dir/batch/Calc.Mem" ] || { echo "Calc.Mem was not deleted"; exit 1; }
[ ! -e "$dir/batch/Calc.Err" ] || { echo "Calc.Err written"; cat "$dir/batch/Calc.Err"; exit 1; }
LC_ALL=C grep -q "Gel.scht .*Calc.Mem" "$dir/batch/Messages.txt"
/usr/bin/python3 "$src/tests/qzv32/check_short.py" "$dir/batch/ShortData.txt" "$dir/netz/QZVData.csv"
/usr/bin/python3 "$src/tests/qzv32/check_short_report.py" "$dir/batch/Short.txt" "$dir/batch/ShortData.txt"
/usr/bin/python3 "$src/tests/qzv32/check_short_report.py" "$dir/batch/Short.pdf" "$dir/batch/ShortData.txt" --pdf
pdftoppm -png -r 72 -f 1 -l 1 "$dir/batch/Short.pdf" "$dir/batch/short-report"
