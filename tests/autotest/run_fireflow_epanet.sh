#!/bin/sh
# The fire-flow water network of slot 6 against EPANET: run_slots.sh runs
# the slot headless at its count and keeps its test directory, zolvex32
# exports the saved CREATE_FIREFLOW with "$EpaNet", and
# check_steady_epanet.py solves the file with the C library built from the
# kept sources into <oracle dir>, in the state the network's tables hold:
# every stored node pressure and pipe flow must agree with the engine's.
#
#     run_fireflow_epanet.sh <zolvex32> <make_test_konfig> <oracle dir>
set -eu
exe="$1"
konfig="$2"
oracle="$3"
here=$(cd "$(dirname "$0")" && pwd)
keep=$(mktemp -d)
trap 'rm -rf "$keep"' EXIT
ZLX_AUTOTEST_KEEP="$keep/slot" sh "$here/run_slots.sh" "$exe" "$konfig" 6 144
test="$keep/slot/test"
inp="$keep/CREATE_FIREFLOW.inp"
if ! "$exe" /T=1 "/AppData=$keep/slot/appdata" "/N=$test/CREATE_FIREFLOW" '/Y=$EpaNet' "/E=$inp" \
    >"$keep/export.txt" 2>&1 || [ ! -s "$inp" ]; then
    cat "$keep/export.txt"
    echo "FAIL: the EPANET export of CREATE_FIREFLOW"
    exit 1
fi
/usr/bin/python3 -W ignore "$here/check_steady_epanet.py" "$oracle" "$test" CREATE_FIREFLOW "$inp"
