#!/bin/sh
# zolvex32 headless moves the sample network with three identical points by
# command 20423 (the fit to identical points), shows it whole and exports it
# as DXF; the fit's report from the trace file, the moved node table and
# the moved DXF are checked against numpy's least squares and ezdxf
# (check_helmert.py). Skipped (77) without python3's numpy, ezdxf, dbfread
# or GDAL on a developer's machine; a failure under CI.
#
#     run_helmert.sh <zolvex32> <source directory>
set -eu
exe="$1"
src="$2"
if ! /usr/bin/python3 -c "import numpy, ezdxf, dbfread, osgeo" 2>/dev/null; then
    if [ -n "${CI:-}" ]; then
        echo "python3-numpy, python3-ezdxf, python3-dbfread or python3-gdal is missing; run scripts/setup" >&2
        exit 1
    fi
    echo "python3-numpy, python3-ezdxf, python3-dbfread or python3-gdal is not installed: Helmert run skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$src/tests/data/make_sample_network.py" "$tmp/orig" SAMPLE --helmert >/dev/null
cp -r "$tmp/orig" "$tmp/net"
export ZLX_KIT=headless
if ! printf 'command 20423\ncommand 20208\nfile %s\ncommand 20215\n' "$tmp/moved.dxf" |
    ZLX_KIT_INPUT=- "$exe" /T=1 "/AppData=$tmp/appdata" "/N=$tmp/net/SAMPLE" >"$tmp/out.txt" 2>&1; then
    echo "FAIL: zolvex32 failed"
    cat "$tmp/out.txt"
    exit 1
fi
awk '/^ Nr\.: +old:/ { on = 1 } on { print } on && /m\(.\)1 = m\(.\)1/ { exit }' "$tmp/appdata/Temp/ZOLVEX.Log" \
    >"$tmp/report.txt"
[ -s "$tmp/report.txt" ] || { echo "FAIL: no fit report in the trace file"; cat "$tmp/out.txt"; exit 1; }
[ -s "$tmp/moved.dxf" ] || { echo "FAIL: no DXF file"; cat "$tmp/out.txt"; exit 1; }
if ! /usr/bin/python3 -c "
import sys, dbfread
names = [r['NAME'].strip() for r in dbfread.DBF(sys.argv[1], encoding='cp1252')]
sys.exit(0 if names == ['TRANSFORM'] else 1)" "$tmp/net/LSAMPLE.DBF"; then
    echo "FAIL: the network log does not hold one TRANSFORM record"
    exit 1
fi
/usr/bin/python3 "$src/tests/maps/check_helmert.py" "$tmp/report.txt" "$tmp/orig" "$tmp/net" SAMPLE "$tmp/moved.dxf"
