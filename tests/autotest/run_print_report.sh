#!/bin/sh
# The print and report slot on the electricity network: run_slots.sh runs
# slots 5 and 13 headless (slot 5 leaves its network open, 16 records;
# slot 13 counts no element and no error) and keeps its test directory,
# and check_print_report.py reads what the prints left there: the PDFs of
# the network plot (with its sheet), the table editor and the report
# through poppler, EdiPrint.txt and the reports of the object and of the
# import/export definitions.
#
#     run_print_report.sh <zolvex32> <make_test_konfig> [<kept directory>]
#
# Exits 77 (skipped) where pdftotext, pdfinfo or pdftoppm (poppler-utils)
# is not installed.
set -eu
exe="$1"
konfig="$2"
here=$(cd "$(dirname "$0")" && pwd)
for tool in pdftotext pdfinfo pdftoppm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool (poppler-utils) is not installed"
        exit 77
    fi
done
if [ $# -ge 3 ]; then
    keep="$3"
else
    keep=$(mktemp -d)
    trap 'rm -rf "$keep"' EXIT
fi
ZLX_AUTOTEST_KEEP="$keep/slot" sh "$here/run_slots.sh" "$exe" "$konfig" 5,13 16
/usr/bin/python3 -W ignore "$here/check_print_report.py" "$keep/slot/test"
