#!/bin/sh
# The annotation dialog (112), opened by number from the registry of
# variable dialogs, as a real GTK dialog under a virtual X server, answered
# with xdotool as a user would: 3 typed into the line-spacing field (control
# 1215) and Return stores 3, recomputes the visibility and invalidates the
# graphic window; 7 typed and Cancel leaves 100; two presses of the spin
# button above 3215 and Return store 102. A screenshot of the dialog
# is kept as var_dialog_112.png in the directory given. Skipped (77) without
# Xvfb, xdotool or import on a developer's machine; a failure under CI.
#
#     run_gtk_var_dialog.sh <GtkVarDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK variable dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
# The size of dialog 112's layout.
layoutW=360
layoutH=250
. "${0%/*}/../support/gtk_dialog.sh"

show() {
    "$driver" >"$tmp/out.txt" 2>&1 &
    pid=$!
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Beschriftung$' | head -n 1) || true
    [ -n "$dialog" ] || fail "no annotation dialog was shown"
    settle_dialog
}

# Replaces the text of the line-spacing field by $1.
type_spacing() {
    click 10 210 32 280
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
}

answer() {
    wait_driver_end
    result=$(sed -n 's/^result //p' "$tmp/out.txt")
    [ -n "$result" ] || fail "no answer"
}

show
type_spacing 3
mkdir -p "$shots"
import -window "$dialog" "$shots/var_dialog_112.png" || fail "no screenshot"
xdotool key Return
answer
[ "$result" = "1 linespace 3 visibles 1 invalidated 1" ] || fail "Return answered \"$result\""

show
type_spacing 7
click 220 250 244 340   # Cancel
answer
[ "$result" = "2 linespace 100 visibles 0 invalidated 0" ] || fail "Cancel answered \"$result\""

# The spin button beside the field: two steps up from 100, then Return.
show
click 10 282 21 296     # upper half of spin 3215
xdotool click 1         # again, where the pointer already is
answer_after_return() { xdotool key Return; answer; }
click 10 210 32 280     # focus into the field for Return
answer_after_return
[ "$result" = "1 linespace 102 visibles 1 invalidated 1" ] || fail "two spin steps answered \"$result\""

echo "GTK variable dialog 112: 3 and Return stored 3, redrew; 7 and Cancel kept 100; two spin steps stored 102; screenshot $shots/var_dialog_112.png"
