#!/bin/sh
# zolvex32 headless on the sample network exports it as shapefiles, once by
# menu command 20308 (its file dialog answered through the kit's run input)
# and once from the command line through the built-in exchange "$ArcView":
# GDAL reads nodes, pipes and consumers with their attributes and
# positions (check_shapefiles.py). Skipped (77) without python3's GDAL or
# dbfread on a developer's machine; a failure under CI.
#
#     run_shape_export.sh <zolvex32> <source directory>
set -eu
exe="$1"
src="$2"
if ! /usr/bin/python3 -c "import dbfread, osgeo" 2>/dev/null; then
    if [ -n "${CI:-}" ]; then
        echo "python3-dbfread or python3-gdal is missing; run scripts/setup" >&2
        exit 1
    fi
    echo "python3-dbfread or python3-gdal is not installed: shapefile export test skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$src/tests/data/make_sample_network.py" "$tmp/net" SAMPLE >/dev/null
export ZLX_KIT=headless
mkdir -p "$tmp/menu" "$tmp/cmd"
if ! printf 'file %s\ncommand 20308\n' "$tmp/menu/SAMPLE.shp" |
    ZLX_KIT_INPUT=- "$exe" /T=1 "/AppData=$tmp/appdata" "/N=$tmp/net/SAMPLE" >"$tmp/out.txt" 2>&1; then
    echo "FAIL: zolvex32 failed"
    cat "$tmp/out.txt"
    exit 1
fi
/usr/bin/python3 "$src/tests/imex/check_shapefiles.py" "$tmp/menu/SAMPLE" "$tmp/net" SAMPLE
# The command line runs the network's calculation before the export: the
# attributes hold its results as the element tables do after the run.
"$exe" /T=1 "/AppData=$tmp/appdata2" "/N=$tmp/net/SAMPLE" '/Y=$ArcView' "/E=$tmp/cmd/NET.SHP" \
    >"$tmp/out2.txt" 2>&1 || true
if [ ! -s "$tmp/cmd/NET_NODE.SHP" ]; then
    echo "FAIL: zolvex32 /Y=\$ArcView wrote no shapefiles"
    cat "$tmp/out2.txt"
    exit 1
fi
/usr/bin/python3 "$src/tests/imex/check_shapefiles.py" "$tmp/cmd/NET" "$tmp/net" SAMPLE
