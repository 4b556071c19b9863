#!/bin/sh
# Messages and questions as dialog 504 in real GTK windows under a virtual
# X server, answered with xdotool as a user would (see GtkAsk504Run.cpp):
# a click on button 2 answers No (-1) and the trace file holds the user's
# button 2; a long message makes the dialog wider than its template and
# Return ends it through the focused button 1; Escape is ignored while only
# button 3 offers a way out, and a click on the widened button 3 answers
# it; a worker's question, shown while the GUI thread waits for the
# worker, takes a click on button 1 (Yes). A screenshot of the long
# message is kept as ask_dialog_504.png in the directory given. Skipped
# (77) without Xvfb, xdotool or import on a developer's machine; a
# failure under CI.
#
#     run_gtk_ask_dialog.sh <GtkAsk504Run program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK question dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
# The size of dialog 504's template.
layoutW=320
layoutH=110
. "${0%/*}/../support/gtk_dialog.sh"

# Waits for dialog 504 number $1 (counted by the answers printed so far)
# and reads its geometry.
dialog=""
wait_dialog() {
    i=0
    while [ $i -lt 300 ]; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before question $1"
        if [ "$(grep -c '^answer' "$tmp/out.txt" || true)" -ge $(($1 - 1)) ]; then
            dialog=$(xdotool search --onlyvisible --name '^ZOLVEX$' 2>/dev/null | head -n 1 || true)
            [ -n "$dialog" ] && break
        fi
        i=$((i + 1))
        sleep 0.1
    done
    [ -n "$dialog" ] || fail "question $1 was not shown"
    settle_dialog
}

# Waits until question $1 has been answered and sets $answer to its line.
wait_answer() {
    i=0
    while [ $i -lt 300 ]; do
        answer=$(grep "^answer $1 " "$tmp/out.txt" || true)
        [ -n "$answer" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended without answer $1"
        i=$((i + 1))
        sleep 0.1
    done
    fail "question $1 was not answered"
}

"$driver" "$tmp" >"$tmp/out.txt" 2>&1 &
pid=$!

wait_dialog 1
click 74 86 98 156      # button 2
wait_answer 1
[ "$answer" = "answer 1 -1 result 2" ] || fail "button 2 answered \"$answer\""

wait_dialog 2
shortW=$WIDTH
mkdir -p "$shots"
import -window "$dialog" "$shots/ask_dialog_504.png" || fail "no screenshot"
xdotool windowfocus --sync "$dialog" key Return
wait_answer 2
[ "$answer" = "answer 2 0 result 1" ] || fail "Return on the long message answered \"$answer\""

wait_dialog 3
[ "$shortW" -gt "$WIDTH" ] || fail "the long message is not wider ($shortW) than a short question ($WIDTH)"
xdotool windowfocus --sync "$dialog" key Escape
click 74 174 98 302     # button 3, widened over button 4's place
wait_answer 3
[ "$answer" = "answer 3 2 result 3" ] || fail "Escape, then button 3 answered \"$answer\""

wait_dialog 4
click 74 8 98 78        # button 1
wait_answer 4
[ "$answer" = "answer 4 1 result 1" ] || fail "the worker's question answered \"$answer\""

rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "exit status $rc"
trace="$tmp/ZOLVEX.Log"
grep -q '==> User Response Button 2: "~Nein"' "$trace" || fail "no user response for button 2 in the trace"
grep -q 'THREAD .*==> User Response Button 1: "~Ja"' "$trace" || fail "the worker's answer is not traced"
echo "GTK dialog 504: button 2 answered No; a long message is wider; Escape ignored without button 2; a worker's question answered Yes on the GUI thread; screenshot $shots/ask_dialog_504.png"
