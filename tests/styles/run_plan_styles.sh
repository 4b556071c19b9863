#!/bin/sh
# zolvex32 headless on the sample network with a pipe colour style switched
# on from a colour-state table FARBEN.DBF in the user's configuration
# directory: the graphic window's picture (ZLX_KIT_SAVE_PNG) shows every
# pipe in the colour that its diameter's step gives, checked by python3-pil
# against the pipe table and the table's record. Skipped (77) without
# python3's PIL, dbf and dbfread on a developer's machine; a failure under CI.
#
#     run_plan_styles.sh <zolvex32> <source directory>
set -eu
exe="$1"
src="$2"
if ! /usr/bin/python3 -c "import PIL, dbf, dbfread, osgeo" 2>/dev/null; then
    if [ -n "${CI:-}" ]; then
        echo "python3-pil, python3-dbf, python3-dbfread or python3-gdal is missing; run scripts/setup" >&2
        exit 1
    fi
    echo "python3-pil, python3-dbf, python3-dbfread or python3-gdal is not installed: plan styles test skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$src/tests/data/make_sample_network.py" "$tmp/net" SAMPLE >/dev/null
/usr/bin/python3 "$src/tests/data/make_color_states.py" "$tmp/appdata/Config" >/dev/null
export ZLX_KIT=headless
if ! ZLX_KIT_SAVE_PNG="$tmp/plan.png" "$exe" /T=1 "/AppData=$tmp/appdata" "/N=$tmp/net/SAMPLE" >"$tmp/out.txt" 2>&1; then
    echo "FAIL: zolvex32 failed"
    cat "$tmp/out.txt"
    exit 1
fi
[ -s "$tmp/plan.png" ] || { echo "FAIL: no picture"; cat "$tmp/out.txt"; exit 1; }
/usr/bin/python3 "$src/tests/styles/check_plan_styles.py" "$tmp/plan.png" "$tmp/appdata/Temp/ZOLVEX.Log" \
    "$tmp/net" SAMPLE "$tmp/appdata/Config/FARBEN.DBF"
