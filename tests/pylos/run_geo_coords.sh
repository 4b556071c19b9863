#!/bin/sh
# netinfo /GeoCoords on the sample network placed in UTM zone 32 and in
# Gauss-Krueger zone 3: every node to geographic coordinates and back,
# checked against PROJ's cs2cs (check_coords.py). Skipped (77) without
# cs2cs or GDAL's python3 module on a developer's machine; a failure under
# CI.
#
#     run_geo_coords.sh <netinfo> <source directory>
set -eu
exe="$1"
src="$2"
if ! command -v cs2cs >/dev/null || ! /usr/bin/python3 -c "import osgeo" 2>/dev/null; then
    if [ -n "${CI:-}" ]; then
        echo "proj-bin or python3-gdal is missing; run scripts/setup" >&2
        exit 1
    fi
    echo "cs2cs or python3-gdal is not installed: node coordinate test skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZLX_KIT=headless
for place in 3,32,569000,5649000 1,0,3569000,5650000; do
    rm -rf "$tmp/net"
    /usr/bin/python3 "$src/tests/data/make_sample_network.py" "$tmp/net" SAMPLE --coords "$place" >/dev/null
    if ! "$exe" "$tmp/net" SAMPLE /GeoCoords >"$tmp/out.txt" 2>&1 ||
        ! /usr/bin/python3 "$src/tests/pylos/check_coords.py" "$tmp/out.txt"; then
        echo "FAIL: the nodes of the sample placed at $place"
        cat "$tmp/out.txt"
        exit 1
    fi
done
