#!/bin/sh
# The style dialog (151) on a colour style named "Druck" as a real GTK
# dialog under a virtual X server, used with xdotool as a user would: a new
# name typed into the name field (control 10) and OK put the edited copy in
# place of the style; a second run with Cancel leaves the name as it was.
# A screenshot of the dialog is kept as style_dialog_151.png in the
# directory given. Skipped (77) without Xvfb, xdotool or import on a
# developer's machine; a failure under CI.
#
#     run_gtk_style_dialog.sh <GtkVarDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK style dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
# The size of dialog 151's layout.
layoutW=640
layoutH=470
. "${0%/*}/../support/gtk_dialog.sh"

show() {
    "$driver" 151 >"$tmp/out.txt" 2>&1 &
    pid=$!
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Darstellungsstil$' | head -n 1) || true
    [ -n "$dialog" ] || fail "no style dialog was shown"
    settle_dialog
}

answer() {
    wait_driver_end
    result=$(sed -n 's/^result //p' "$tmp/out.txt")
    [ -n "$result" ] || fail "no answer"
}

show
click 10 120 32 400     # the name field
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Hoehe"
sleep 0.3
mkdir -p "$shots"
import -window "$dialog" "$shots/style_dialog_151.png" || fail "no screenshot"
click 440 210 465 310   # OK
answer
[ "$result" = "1 name Hoehe kind 1" ] || fail "OK answered \"$result\""

show
click 10 120 32 400
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Anders"
click 440 320 465 420   # Cancel
answer
[ "$result" = "0 name Druck kind 1" ] || fail "Cancel answered \"$result\""

echo "GTK style dialog 151: a typed name and OK renamed the style; Cancel kept it; screenshot $shots/style_dialog_151.png"
