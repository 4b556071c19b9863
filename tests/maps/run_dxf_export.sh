#!/bin/sh
# zolvex32 headless on the sample network exports the plan with command
# 20215, its file dialog answered through the kit's run input: ezdxf audits
# the DXF file, and its layers and node and pipe coordinates are checked
# against the network's tables (python3-dbfread). Skipped (77) without
# python3's ezdxf, dbf, dbfread or GDAL on a developer's machine; a failure
# under CI.
#
#     run_dxf_export.sh <zolvex32> <source directory>
set -eu
exe="$1"
src="$2"
if ! /usr/bin/python3 -c "import ezdxf, dbf, dbfread, osgeo" 2>/dev/null; then
    if [ -n "${CI:-}" ]; then
        echo "python3-ezdxf, python3-dbf, python3-dbfread or python3-gdal is missing; run scripts/setup" >&2
        exit 1
    fi
    echo "python3-ezdxf, python3-dbf, python3-dbfread or python3-gdal is not installed: DXF export test skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$src/tests/data/make_sample_network.py" "$tmp/net" SAMPLE >/dev/null
export ZLX_KIT=headless
if ! printf 'file %s\ncommand 20215\n' "$tmp/SAMPLE.dxf" |
    ZLX_KIT_INPUT=- "$exe" /T=1 "/AppData=$tmp/appdata" "/N=$tmp/net/SAMPLE" >"$tmp/out.txt" 2>&1; then
    echo "FAIL: zolvex32 failed"
    cat "$tmp/out.txt"
    exit 1
fi
[ -s "$tmp/SAMPLE.dxf" ] || { echo "FAIL: no DXF file"; cat "$tmp/out.txt"; exit 1; }
/usr/bin/python3 "$src/tests/maps/check_dxf.py" "$tmp/SAMPLE.dxf" "$tmp/net" SAMPLE || exit 1

# The same with the value texts of nodes and pipes on, as a user's
# configuration holds them: the node boxes and the texts keep their size.
netinfo="$(dirname "$exe")/../tools/netinfo"
"$netinfo" "$tmp/net" SAMPLE /PlotFields=NODE:KNAM,GEOH /PlotFields=PIPE:DM \
    "/WriteKonfig=$tmp/appdata-texts/Config/ZOLVEX.INI" >/dev/null
if ! printf 'file %s\ncommand 20215\n' "$tmp/TEXTS.dxf" |
    ZLX_KIT_INPUT=- "$exe" /T=1 "/AppData=$tmp/appdata-texts" "/N=$tmp/net/SAMPLE" >"$tmp/out-texts.txt" 2>&1; then
    echo "FAIL: zolvex32 failed with value texts"
    cat "$tmp/out-texts.txt"
    exit 1
fi
/usr/bin/python3 "$src/tests/maps/check_dxf.py" "$tmp/TEXTS.dxf" "$tmp/net" SAMPLE
