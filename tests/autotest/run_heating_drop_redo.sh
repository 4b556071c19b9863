#!/bin/sh
# The heating scenario's count check catches a lost undo step: the scenario
# runs twice headless, once as it is and once with one redo dropped (the
# test switch ZLX_AUTOTEST_HEATING_DROP_REDO=1, which the program never
# sets). Passes when the second run's log reports the count error with its
# own actual count, which differs from the first run's count, and the run
# counts that error.
#
#     run_heating_drop_redo.sh <zolvex32>
set -eu
exe="$1"
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZLX_KIT=headless
# The profile and pipe-type catalogues of the installation beside the
# program.
/usr/bin/python3 "$here/make_master_catalogues.py" "$(dirname "$exe")/Master"
count_of() {
    grep -o -E "(OK|#### ERROR): [0-9]+ Elements in Network" "$1" | head -1 | grep -o -E "[0-9]+"
}
run() {
    mkdir -p "$tmp/$1/appdata/Config"
    /usr/bin/python3 "$here/make_heating_masters.py" "$tmp/$1/appdata/Config"
    "$exe" /T=1 "/AppData=$tmp/$1/appdata" "/AutoTest=$tmp/$1/test" /AutoTestSlots=4 >"$tmp/$1/out.txt" 2>&1 || true
}
run plain
ZLX_AUTOTEST_HEATING_DROP_REDO=1 run dropped
plain_log="$tmp/plain/appdata/Temp/AutoTest.log"
dropped_log="$tmp/dropped/appdata/Temp/AutoTest.log"
fail() {
    echo "FAIL: $1"
    [ -f "$dropped_log" ] && cat "$dropped_log"
    tail -30 "$tmp/dropped/out.txt"
    exit 1
}
[ -f "$plain_log" ] && [ -f "$dropped_log" ] || fail "a run left no test log"
plain=$(count_of "$plain_log") || fail "the plain run logged no count"
dropped=$(count_of "$dropped_log") || fail "the run with a redo dropped logged no count"
grep -q -x "#### ERROR: $dropped Elements in Network / 453 Expected" "$dropped_log" ||
    fail "no count error line with the actual count $dropped"
[ "$dropped" -ne "$plain" ] || fail "dropping a redo left the count at $plain"
grep -q -E "^Tests Finished: [1-9][0-9]* Errors$" "$tmp/dropped/out.txt" || fail "the run did not count the error"
echo "a redo dropped: $dropped elements instead of $plain, reported as the count error"
