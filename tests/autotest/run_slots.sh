#!/bin/sh
# The automatic tests' scenarios headless from the command line, as a user
# starts them: zolvex32 makes and marks a fresh test directory, runs the
# given slots in slot order and ends with its error count. Passes when the
# run ends "Tests Finished: 0 Errors" and the test log holds every expected
# element-count line, in order. On failure the test log is shown.
#
#     run_slots.sh <zolvex32> <slots, comma separated> <count> [<count> ...]
set -eu
exe="$1"
slots="$2"
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZLX_KIT=headless
here=$(dirname "$0")
# The heating scenario makes its network from the heating masters of the
# run's user master tables.
heating=no
case ",$slots," in *,4,*) heating=yes ;; esac
if [ "$heating" = yes ]; then
    /usr/bin/python3 "$here/make_heating_masters.py" "$tmp/appdata/Config"
fi
status=0
"$exe" /T=1 "/AppData=$tmp/appdata" "/AutoTest=$tmp/test" "/AutoTestSlots=$slots" >"$tmp/out.txt" 2>&1 || status=$?
log="$tmp/appdata/Temp/AutoTest.log"
fail() {
    echo "FAIL: slots $slots: $1"
    [ -f "$log" ] && cat "$log"
    tail -30 "$tmp/out.txt"
    exit 1
}
[ -f "$log" ] || fail "no test log (exit status $status)"
# The heating network's tables, recounted by dbfread, hold what the log counts.
if [ "$heating" = yes ]; then
    /usr/bin/python3 "$here/check_heating_network.py" "$tmp/test" "$log" || fail "the heating network's tables"
fi
grep -qx "Tests Finished: 0 Errors" "$tmp/out.txt" || fail "the run did not end without errors"
found=$(grep -o "OK: [0-9]* Elements in Network" "$log" | tr '\n' '|')
want=""
for count in "$@"; do
    want="${want}OK: $count Elements in Network|"
done
[ "$found" = "$want" ] || fail "element counts: found \"$found\", expected \"$want\""
echo "slots $slots: $found Tests Finished: 0 Errors"
