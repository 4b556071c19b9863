#!/bin/sh
# The automatic tests' check list under a virtual X server: the menu
# command of the tests (chosen in the help popup) opens the GTK
# dialog "Select Autotests", a screenshot of it is kept as
# gtk_autotest_checklist.png in the working directory (ImageMagick's
# import) and its ticks are counted (count_ticks.py): every listed slot is
# set at first, so ten ticks show; after "Keine" none and after "Alle" ten
# again (gtk_autotest_none.png, gtk_autotest_all.png). Escape typed by
# xdotool, an outside driver, reaches the dialog as a user's key does: the
# selection is cancelled (trace) and the run deletes nothing. The in-process tests check the same answer
# through the kit's injected input. Skipped (77) without Xvfb or xdotool
# on a developer's machine; a failure under CI.
#
#     run_gtk_autotest.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK autotest check list" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
. "${0%/*}/../support/gtk_session.sh"

gtk_session_start

# Answer every note of the start until the start has finished, then choose
# the tests from the help popup (Alt+H, A).
answer_notes_until grep -q "Init Finished:" "$trace"
xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true
list=""
i=0
while [ -z "$list" ] && [ $i -lt 20 ]; do
    i=$((i + 1))
    if ! grep -q "==>> DoMenuCommand 20499" "$trace"; then
        xdotool key --clearmodifiers alt+h
        sleep 0.5
        xdotool key a
    fi
    j=0
    while [ -z "$list" ] && [ $j -lt 30 ]; do
        j=$((j + 1))
        list=$(xdotool search --onlyvisible --name '^Select Autotests$' 2>/dev/null | head -n 1 || true)
        [ -n "$list" ] || sleep 0.1
    done
done
[ -n "$list" ] || fail "the check list \"Select Autotests\" was not shown"
wait_trace "==>> DoMenuCommand 20499" || fail "the test command did not run"
# The ticks the dialog's rectangle shows in a screenshot kept as $1.
ticks_shown() {
    sleep 0.5
    import -window root "$shots/$1" 2>/dev/null || fail "no screenshot $1"
    eval "$(xdotool getwindowgeometry --shell "$list")"
    /usr/bin/python3 "${0%/*}/count_ticks.py" "$shots/$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
}
shown=$(ticks_shown gtk_autotest_checklist.png)
[ "$shown" = 10 ] || fail "the check list shows $shown ticks with every slot set, not 10"
xdotool windowactivate --sync "$list" 2>/dev/null || xdotool windowfocus --sync "$list" 2>/dev/null || true
# From the list, Tab goes to OK, Cancel, "Alle" and "Keine".
xdotool key --window "$list" Tab Tab Tab Tab space 2>/dev/null || xdotool key Tab Tab Tab Tab space
shown=$(ticks_shown gtk_autotest_none.png)
[ "$shown" = 0 ] || fail "the check list shows $shown ticks after \"Keine\", not 0"
xdotool key --window "$list" shift+Tab space 2>/dev/null || xdotool key shift+Tab space
shown=$(ticks_shown gtk_autotest_all.png)
[ "$shown" = 10 ] || fail "the check list shows $shown ticks after \"Alle\", not 10"
xdotool key --window "$list" Escape 2>/dev/null || xdotool key Escape
wait_trace "Autotest: the selection was cancelled" || fail "Escape did not reach the check list"
grep -q "Autotest: the selection was confirmed" "$trace" && fail "the check list was confirmed"
[ ! -e "$tmp/ZOLVEX/AUTO_TEST" ] || [ -z "$(ls -A "$tmp/ZOLVEX/AUTO_TEST")" ] || fail "the test directory was touched"

gtk_session_end
[ "$rc" -eq 0 ] || fail "exit status $rc"
echo "PASS: the check list took Escape typed from outside"
