#!/bin/sh
# The parts dialog of a configuration file (resource 148) as a real GTK
# dialog under a virtual X server, answered with xdotool as a user would:
# its title carries " (<path>)"; "Alle behalten" (button 11) selects the
# second column, a click on radio button 103 the third column of the first
# row, and OK stores the rows and answers 1; "Alle laden" (button 10) and
# then Cancel, or Escape, answer 2 and leave the record alone. Positions
# come from the dialog's layout scaled to the shown size, whatever the
# font. Skipped (77) without Xvfb, xdotool or xprop on a developer's
# machine; a failure under CI.
#
#     run_gtk_konfig_dialog.sh <GtkKonfigDialogRun program>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK parts dialog test" "xdotool xprop" "$0" "$@"
driver="$2"
gtk_scratch
path="$tmp/Netze/Konfig1.KNF"
title="Konfiguration laden ($path)"
# The size of dialog 148's layout.
layoutW=360
layoutH=326
. "${0%/*}/../support/gtk_dialog.sh"

# Starts the dialog and waits until it is shown with the path in its title;
# sets dialog, X, Y, WIDTH and HEIGHT.
show() {
    "$driver" "$path" >"$tmp/out.txt" 2>&1 &
    pid=$!
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Konfiguration laden \(' | head -n 1) || true
    [ -n "$dialog" ] || fail "no parts dialog was shown"
    xprop -id "$dialog" _NET_WM_NAME | grep -qF "= \"$title\"" || fail "title: $(xprop -id "$dialog" _NET_WM_NAME)"
    settle_dialog
}

# Waits for the dialog's answer; sets before and after (the record's
# parts) and result.
answer() {
    wait_driver_end
    before=$(sed -n 's/^before parts //p' "$tmp/out.txt")
    after=$(sed -n 's/^result .* parts //p' "$tmp/out.txt")
    result=$(sed -n 's/^result \([0-9-]*\) button \([0-9-]*\) .*/\1 \2/p' "$tmp/out.txt")
    [ -n "$before" ] && [ -n "$after" ] || fail "no answer"
}

# Second column for all rows, the third for the first row, OK.
show
click 256 250 280 340   # button 11
click 30 290 50 310     # radio 103
click 290 150 314 240   # OK
answer
[ "$result" = "1 1" ] || fail "OK answered \"$result\", not 1"
[ "$after" = "2 1 1 1 1 1 1 1 1" ] || fail "OK stored \"$after\""

# First column for all rows, then Cancel: nothing stored.
show
click 256 150 280 240   # button 10
click 290 250 314 340   # Cancel
answer
[ "$result" = "0 2" ] || fail "Cancel answered \"$result\", not 2"
[ "$after" = "$before" ] || fail "Cancel changed the record from \"$before\" to \"$after\""

# Escape closes the dialog as its close box does.
show
click 256 150 280 240   # button 10
xdotool windowfocus --sync "$dialog" key Escape 2>/dev/null || xdotool key Escape
answer
[ "$result" = "0 2" ] || fail "Escape answered \"$result\", not 2"
[ "$after" = "$before" ] || fail "Escape changed the record from \"$before\" to \"$after\""

echo "GTK parts dialog: title with the path, buttons 11 and radio 103 then OK stored \"2 1 1 1 1 1 1 1 1\"; Cancel and Escape answered 2 and kept \"$before\""
