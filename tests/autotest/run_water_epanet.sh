#!/bin/sh
# The water network of slot 8 against the public engine: run_slots.sh runs
# the slot headless with the given count and keeps its test directory,
# zolvex32 exports the saved CREATE_WATER from the command line with the
# built-in exchange "$EpaNet", and check_water_epanet.py solves the file
# with epanet-js once for every time the day-long calculation stored and
# compares the stored heads of every node with the engine's.
#
#     run_water_epanet.sh <zolvex32> <make_test_konfig> <count> [<kept directory>]
#
# Without a kept directory a temporary one is used and removed. Exits 77
# (skipped) where epanet-js is not installed (tests/data/epanet, installed
# by scripts/setup), except in CI, where it must be.
set -eu
exe="$1"
konfig="$2"
count="$3"
here=$(cd "$(dirname "$0")" && pwd)
epanet="$here/../data/epanet"
if [ ! -d "$epanet/node_modules/epanet-js" ]; then
    [ -n "${CI:-}" ] && { echo "FAIL: epanet-js is not installed in $epanet"; exit 1; }
    echo "SKIP: epanet-js is not installed in $epanet (scripts/setup installs it)"
    exit 77
fi
if [ $# -ge 4 ]; then
    keep="$4"
else
    keep=$(mktemp -d)
    trap 'rm -rf "$keep"' EXIT
fi
ZLX_AUTOTEST_KEEP="$keep/slot" sh "$here/run_slots.sh" "$exe" "$konfig" 8 "$count"
test="$keep/slot/test"
inp="$keep/CREATE_WATER.inp"
if ! "$exe" /T=1 "/AppData=$keep/slot/appdata" "/N=$test/CREATE_WATER" '/Y=$EpaNet' "/E=$inp" \
    >"$keep/export.txt" 2>&1 || [ ! -s "$inp" ]; then
    cat "$keep/export.txt"
    echo "FAIL: the EPANET export of CREATE_WATER (trace: $keep/slot/appdata/Temp/ZOLVEX.Log)"
    exit 1
fi
/usr/bin/python3 -W ignore "$here/check_water_epanet.py" "$test" CREATE_WATER "$inp" "$epanet/states.mjs"
