#!/bin/sh
# The automatic tests' scenarios headless from the command line, as a user
# starts them: zolvex32 makes and marks a fresh test directory, runs the
# given slots in slot order and ends with its error count. Passes when the
# run ends "Tests Finished: 0 Errors" and the test log holds every expected
# element-count line, in order; a fire-flow network left in the test
# directory must hold the records its count names. On failure the test log
# is shown.
#
#     run_slots.sh <zolvex32> <slots, comma separated> <count> [<count> ...]
set -eu
exe="$1"
slots="$2"
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZLX_KIT=headless
# The water scenarios make their networks from the water medium's master
# tables, which the installation does not ship: they go into the run's
# user master tables.
mkdir -p "$tmp/appdata/Config"
/usr/bin/python3 -W ignore "$(dirname "$0")/make_water_masters.py" "$tmp/appdata/Config" || fail_masters=1
status=0
"$exe" /T=1 "/AppData=$tmp/appdata" "/AutoTest=$tmp/test" "/AutoTestSlots=$slots" >"$tmp/out.txt" 2>&1 || status=$?
log="$tmp/appdata/Temp/AutoTest.log"
fail() {
    echo "FAIL: slots $slots: $1"
    [ -f "$log" ] && cat "$log"
    tail -30 "$tmp/out.txt"
    exit 1
}
[ -z "${fail_masters:-}" ] || fail "the water master tables could not be written"
[ -f "$log" ] || fail "no test log (exit status $status)"
# The fire-flow network's tables, recounted by dbfread, hold the records
# the test log counts.
if [ -f "$tmp/test/CREATE_FIREFLOW.ZLX" ]; then
    recount=$(/usr/bin/python3 -W ignore "$(dirname "$0")/check_fireflow_records.py" "$tmp/test" "$log") ||
        fail "$recount"
fi
grep -qx "Tests Finished: 0 Errors" "$tmp/out.txt" || fail "the run did not end without errors"
found=$(grep -o "OK: [0-9]* Elements in Network" "$log" | tr '\n' '|')
want=""
for count in "$@"; do
    want="${want}OK: $count Elements in Network|"
done
[ "$found" = "$want" ] || fail "element counts: found \"$found\", expected \"$want\""
echo "slots $slots: $found Tests Finished: 0 Errors"
