#!/bin/sh
# The list dialog (401) of a three-entry structure-array list as a real GTK
# dialog under a virtual X server, used with xdotool as a user would: New
# adds "Neu 1"; Delete asks its question (2170), answered with Return;
# Cancel closes the editor and gives the three entries back without a
# question. A screenshot of the dialog is kept as list_dialog_401.png in
# the directory given. Skipped (77) without Xvfb, xdotool or import on
# a developer's machine; a failure under CI.
#
#     run_gtk_list_dialog.sh <GtkStructArrRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK list dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
# The size of dialog 401's layout.
layoutW=420
layoutH=340
. "${0%/*}/../support/gtk_dialog.sh"

"$driver" >"$tmp/out.txt" 2>&1 &
pid=$!
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Namen$' | head -n 1) || true
[ -n "$dialog" ] || fail "no list dialog was shown"
settle_dialog

click 100 320 124 410   # New
wait_for '^event 4 lines Anna|Bert|Carl|Neu 1|$'
mkdir -p "$shots"
import -window "$dialog" "$shots/list_dialog_401.png" || fail "no screenshot"

click 70 320 94 410     # Delete: the question of text 2170
question=$(timeout 30 xdotool search --sync --onlyvisible --name '^ZOLVEX$' | head -n 1) || true
[ -n "$question" ] || fail "Delete asked no question"
xdotool key Return
wait_for '^event 3 lines Anna|Bert|Carl|$'

click 40 320 64 410     # Cancel
wait_driver_end
grep -q '^result 2 lines Anna|Bert|Carl|$' "$tmp/out.txt" || fail "Cancel did not restore the entries"

echo "GTK list dialog 401: New added \"Neu 1\", Delete asked and removed it, Cancel restored the entries; screenshot $shots/list_dialog_401.png"
