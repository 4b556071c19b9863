#!/bin/sh
# The way back from GDAL: zolvex32 headless exports the sample network
# through "$ArcView", ogr2ogr copies the exported nodes, pipes and
# consumers into fresh shapefiles and MIF/MID pairs, and imex_tests imports
# them through stored configurations into new networks whose node, pipe
# and consumer tables must equal the sample's field by field
# (RunImexFixture.ExportedNetworkComesBackThroughGdal).
# Skipped (77) without ogr2ogr or python3's dbfread on a developer's
# machine; a failure under CI.
#
#     run_geo_roundtrip.sh <zolvex32> <imex_tests> <source directory>
set -eu
exe="$1"
tests="$2"
src="$3"
if ! command -v ogr2ogr >/dev/null 2>&1 || ! /usr/bin/python3 -c "import dbfread" 2>/dev/null; then
    if [ -n "${CI:-}" ]; then
        echo "gdal-bin or python3-dbfread is missing; run scripts/setup" >&2
        exit 1
    fi
    echo "gdal-bin or python3-dbfread is not installed: shapefile round trip skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$src/tests/data/make_sample_network.py" "$tmp/net" SAMPLE >/dev/null
export ZLX_KIT=headless
mkdir -p "$tmp/cmd" "$tmp/fresh"
# The command line runs the network's calculation before the export: the
# exported attributes hold its results as the sample's tables do after the
# run, and the networks made from them must equal those tables.
"$exe" /T=1 "/AppData=$tmp/appdata" "/N=$tmp/net/SAMPLE" '/Y=$ArcView' "/E=$tmp/cmd/NET.SHP" \
    >"$tmp/out.txt" 2>&1 || true
if [ ! -s "$tmp/cmd/NET_NODE.SHP" ]; then
    echo "FAIL: zolvex32 /Y=\$ArcView wrote no shapefiles"
    cat "$tmp/out.txt"
    exit 1
fi
for pair in NODE:nodes PIPE:pipes CONSUMER:consumers; do
    tag=${pair%%:*}
    stem=${pair#*:}
    ogr2ogr -q -f "ESRI Shapefile" "$tmp/fresh/$stem.shp" "$tmp/cmd/NET_$tag.SHP" -nln "$stem"
    ogr2ogr -q -f "MapInfo File" -dsco FORMAT=MIF "$tmp/fresh/$stem.mif" "$tmp/cmd/NET_$tag.SHP" -nln "$stem"
done
ZLX_GEO_INPUT="$tmp/fresh" ZLX_GEO_NET="$tmp/net" \
    "$tests" --gtest_filter=RunImexFixture.ExportedNetworkComesBackThroughGdal >"$tmp/test.txt" 2>&1 || {
    cat "$tmp/test.txt"
    exit 1
}
if ! grep -q '^\[  PASSED  \] 1 test' "$tmp/test.txt" || grep -q SKIPPED "$tmp/test.txt"; then
    cat "$tmp/test.txt"
    echo "FAIL: the round trip did not run"
    exit 1
fi
echo "shapefile and MIF/MID round trip: 7 nodes, 7 pipes and 3 consumers back with the sample's values"
