#!/bin/sh
# The automatic tests' scenarios headless from the command line, as a user
# starts them: zolvex32 makes and marks a fresh test directory, runs the
# given slots in slot order and ends with its error count. The master
# tables the scenarios' new networks are made from are written into the
# run's user master tables first (make_scenario_masters.py, and the water
# medium's own by make_water_masters.py), and the whole test directory by
# tests/data/autotest/make_autotest_dir.py: the test configuration
# KNF/AUTO_TEST.KNF (the driver loads it before the first scenario) and
# the test data of the given slots. Passes when the test log holds
# every expected element-count line, in order, and the run ends "Tests
# Finished: N Errors" with N the number of expected failed counts; a
# network a scenario leaves in the test directory must hold the records
# its count names. On failure the test log is shown.
#
#     run_slots.sh <zolvex32> <make_test_konfig> <slots, comma separated> <count> [<count> ...]
#
# A count N expects "OK: N Elements in Network"; A/N expects the count
# check to fail with A elements against N ("#### ERROR: A Elements in
# Network / N Expected"), as a scenario does that finds less to work on
# than its count assumes; error:N expects it to fail against N with any
# count. internal:K expects K internal errors in the log (each counted as
# one error of the run); unanswered:K
# expects K dialogs cancelled for want of an answer (each one error of the
# run). The checks that still fail are not given here: open_findings.txt
# names them (test, check, expected, got), and a count or result check that
# fails otherwise than it lists, or that it lists and that passes, fails
# the run. A run with the dialog tour (slot 7) passes only when the tour left
# no dialog open, and no run passes whose program the sanitizer caught. A
# slot without count check (the watch folders, slot 1) is given no count:
# the run must then end without error.
set -eu
exe="$1"
konfig="$2"
slots="$3"
shift 3
internal=0
unanswered=0
wanted=""
for item in "$@"; do
    case "$item" in
    internal:*) internal="${item#internal:}" ;;
    unanswered:*) unanswered="${item#unanswered:}" ;;
    *) wanted="$wanted $item" ;;
    esac
done
# shellcheck disable=SC2086
set -- $wanted
here=$(dirname "$0")
. "$here/run_dir.sh"
tmp=$(autotest_run_dir)
[ -n "${ZLX_AUTOTEST_KEEP:-}" ] || trap 'rm -rf "$tmp"' EXIT
export ZLX_KIT=headless
autotest_prepare "$here" "$exe" "$tmp" "$slots" || { echo "FAIL: slots $slots: no test directory"; exit 1; }
case ",$slots," in *,1,*) online=1 ;; *) online=0 ;; esac
status=0
"$exe" /T=1 "/D=$prog" "/AppData=$tmp/appdata" "/AutoTest=$tmp/test" "/AutoTestSlots=$slots" >"$tmp/out.txt" 2>&1 ||
    status=$?
log="$tmp/appdata/Temp/AutoTest.log"
fail() {
    echo "FAIL: slots $slots: $1"
    [ -f "$log" ] && cat "$log"
    tail -30 "$tmp/out.txt"
    exit 1
}
[ -f "$log" ] || fail "no test log (exit status $status)"
# A sanitized program that reports a memory fault fails the run, even one
# at its end after the test log is closed.
if grep -aq "ERROR: AddressSanitizer\|runtime error:" "$tmp/out.txt"; then
    grep -a -A12 "ERROR: AddressSanitizer\|runtime error:" "$tmp/out.txt" | head -30
    fail "the sanitizer reported a fault (exit status $status)"
fi
# The fire-flow network's tables, recounted by dbfread, hold the records
# the test log counts.
if [ -f "$tmp/test/CREATE_FIREFLOW.ZLX" ]; then
    recount=$(/usr/bin/python3 -W ignore "$here/check_fireflow_records.py" "$tmp/test" "$log") ||
        fail "$recount"
fi
# The electricity network's tables, recounted by dbfread, hold what the
# log counts; the listing of its element types goes to the output.
if [ -f "$tmp/test/CREATE_ELT.ZLX" ]; then
    elt=$(/usr/bin/python3 -W ignore "$here/check_elt_records.py" "$tmp/test" "$log") || fail "$elt"
    echo "$elt"
fi
# The watch folder took the input file up: imported into the network and
# exported into its output folder.
if [ "$online" = 1 ]; then
    taken=$(/usr/bin/python3 -W ignore "$here/make_online_data.py" --check "$tmp/test") || fail "$taken"
    echo "$taken"
fi
# The water network's tables, recounted by dbfread, hold what the log counts.
if [ -f "$tmp/test/CREATE_WATER.ZLX" ]; then
    /usr/bin/python3 "$here/check_water_tables.py" "$tmp/test" "$log" || fail "the water network's tables"
fi
# The network of the copy and paste, recounted by dbfread, holds what the
# log counts; the listing of its tables goes to the output.
if [ -f "$tmp/test/PASTE_WATER.ZLX" ]; then
    paste=$(/usr/bin/python3 -W ignore "$here/check_paste_records.py" "$tmp/test" "$log") || fail "$paste"
    echo "$paste"
fi
# The gas network over its pictures: its tables, recounted by dbfread, hold
# what the log counts, its picture table every picture of the test data.
if [ -f "$tmp/test/CREATE_GAS.ZLX" ]; then
    gas=$(/usr/bin/python3 -W ignore "$here/check_gas_picture_tables.py" "$tmp/test" "$log") || fail "$gas"
    echo "$gas"
fi
# The heating network's tables, recounted by dbfread, hold what the log counts.
if [ -f "$tmp/test/CREATE_HEATING.ZLX" ]; then
    /usr/bin/python3 "$here/check_heating_network.py" "$tmp/test" "$log" || fail "the heating network's tables"
fi
# The export and re-import slot, once its tests ran: its five new
# networks, recounted by dbfread, hold what their tests exported, and both
# exchange texts exist.
if grep -aq "^Test Export and ReImport" "$log"; then
    reimport=$(/usr/bin/python3 -W ignore "$here/check_reimport_records.py" "$tmp/test" "$log") || fail "$reimport"
    echo "$reimport"
fi
# The export slot, once its tests ran: GDAL, ezdxf and epanet-js read its
# four exports back, against the network they were made from.
if grep -aqx "Test Export MapInfo" "$log"; then
    exports=$(/usr/bin/python3 -W ignore "$here/check_exports.py" "$tmp/test" \
        "$here/../../SOURCE/netmodel/ObjectTypeTable.cpp" "$here/../data/epanet/solve.mjs") || fail "$exports"
    echo "$exports"
fi
# The import slot, once its tests ran: every network its imports made,
# recounted by dbfread, holds what the test log counted after its last
# import.
if grep -aq "^Test Import " "$log"; then
    imported=$(/usr/bin/python3 -W ignore "$here/check_import_records.py" "$tmp/test" "$log") || fail "$imported"
    echo "$imported"
fi
# The failed checks the open findings list for these slots, and no other
# failed result check.
known=$(/usr/bin/python3 "$here/open_findings.py" "$here/open_findings.txt" "$log" "$slots") || fail "$known"
echo "$known" | grep "^open finding" || true
known_errors=$(echo "$known" | sed -n 's/^known errors: //p')
known_counts=" $(echo "$known" | sed -n 's/^known counts: //p') "
found=$(grep -ao "OK: [0-9]* Elements in Network\|#### ERROR: [0-9]* Elements in Network / [0-9]* Expected" "$log" |
    sed 's/^#### ERROR: \([0-9]*\) Elements in Network \/ \([0-9]*\) Expected$/\1\/\2/; s/^OK: \([0-9]*\) .*/\1/' |
    tr '\n' ' ')
# Each found count as the expected one names it: error:N takes any count,
# and a failed count that an open finding lists stands for the count N.
seen=""
for item in $found; do
    want_item="${1:-}"
    [ $# -gt 0 ] && shift
    case "$want_item" in error:*) [ "${item#*/}" = "${want_item#error:}" ] && item="$want_item" ;; esac
    case "$known_counts" in *" $item "*) [ "${item#*/}" = "$want_item" ] && item="$want_item" ;; esac
    seen="$seen$item "
done
want=""
errors=$internal
found_internal=$(grep -ac "^### ERROR: Internal Error:" "$log" || true)
[ "$found_internal" = "$internal" ] || fail "$found_internal internal errors, expected $internal"
errors=$((errors + known_errors))
found_unanswered=$(grep -ac "^### ERROR: dialog .* got no answer and is cancelled" "$log" || true)
[ "$found_unanswered" = "$unanswered" ] || fail "$found_unanswered unanswered dialogs, expected $unanswered"
errors=$((errors + unanswered))
for count in $wanted; do
    want="$want$count "
    case "$count" in error:* | */*) errors=$((errors + 1)) ;; esac
done
# The dialog tour closes every dialog it opens: it counts those still open
# at its end, which the kit's window list holds.
case ",$slots," in
*,7,*)
    grep -aqx "Dialogs left open by the tour: 0" "$log" || fail "the dialog tour left dialogs open"
    ;;
esac
grep -qx "Tests Finished: $errors Errors" "$tmp/out.txt" || fail "the run did not end with $errors errors"
# A run that counted errors ends with status 1, one without with 0.
want_status=0
[ "$errors" = 0 ] || want_status=1
[ "$status" = "$want_status" ] || fail "exit status $status, expected $want_status"
[ "$seen" = "$want" ] || fail "element counts: found \"$found\", expected \"$want\""
# The gas consumption-distribution slot alone: its networks recounted by
# dbfread against the count of the test log.
if [ "$slots" = 3 ]; then
    /usr/bin/python3 "$here/check_gas_verbra_tables.py" "$tmp/test" "$log" >"$tmp/tables.txt" 2>&1 ||
        { cat "$tmp/tables.txt"; fail "the networks' tables do not hold what the test log counts"; }
fi
echo "slots $slots: counts $found- Tests Finished: $errors Errors"
