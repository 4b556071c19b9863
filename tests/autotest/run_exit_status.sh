#!/bin/sh
# The exit status of an automatic test run from the command line, as a
# calling script sees it: 0 only for a run that finished without errors, 2
# when the tests did not run (no directory given, a slot list that is not
# valid, a directory no test run made, a test log that cannot be opened).
# A run that counts errors ends with 1 (run_slots.sh checks that case).
#
#     run_exit_status.sh <zolvex32>
set -u
exe="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZLX_KIT=headless
failed=0
# expect <status> <line the output must hold> <case> <zolvex32 arguments...>
expect() {
    want=$1 line=$2 name=$3
    shift 3
    "$exe" /T=1 "/AppData=$tmp/appdata-$name" "$@" >"$tmp/$name.txt" 2>&1
    got=$?
    if [ "$got" != "$want" ] || ! grep -qF "$line" "$tmp/$name.txt"; then
        echo "FAIL: $name: exit status $got (expected $want), output:"
        tail -20 "$tmp/$name.txt"
        failed=1
    else
        echo "ok: $name: exit status $got, \"$line\""
    fi
}
expect 0 "Tests Finished: 0 Errors" unit-tests "/AutoTest=$tmp/run" /AutoTestSlots=0
expect 2 "Tests not run" no-directory /AutoTest
expect 2 "Tests not run" bad-slots "/AutoTest=$tmp/run" /AutoTestSlots=0,,9
mkdir -p "$tmp/foreign"
echo keep >"$tmp/foreign/DATA.TXT"
expect 2 "Tests not run" foreign-directory "/AutoTest=$tmp/foreign" /AutoTestSlots=0
[ -f "$tmp/foreign/DATA.TXT" ] || { echo "FAIL: the foreign directory's file was deleted"; failed=1; }
mkdir -p "$tmp/appdata-no-log/Temp/AutoTest.log"
expect 2 "the test log AutoTest.log cannot be opened" no-log "/AutoTest=$tmp/run" /AutoTestSlots=0
exit $failed
