#!/bin/sh
# zolvex32 with windows under a virtual X server, started on the sample
# network: the start shows no note (the sample is made as the program
# makes a new network; a note would appear as a real dialog, answered with
# Return and counted), the task window carries the network's name, text 202 and the
# version as its title (read with xprop); a second start on the same
# network finds it open in the first instance and ends in order with status
# 0; Ctrl and + typed into the window reach the key dispatch, which zooms;
# closing the task window as a window manager does (WM_DELETE_WINDOW) asks
# text 2414, and Return (Yes) ends the program with status 0, without a
# note on the way out, and with the shutdown lines in the trace file; a
# third start ends in order without a question at the end of the session
# (SIGTERM) that comes while its start dialogs open. Skipped (77) without
# Xvfb, xdotool
# or xprop on a developer's machine; a failure under CI.
#
#     run_gtk_start.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK start test" "xdotool xprop" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
gtk_scratch
. "${0%/*}/../support/gtk_session.sh"
gtk_session_start

# Answer every note of the start until the start has finished.
answer_notes_until grep -q "Init Finished:" "$trace"
[ "$notes" -eq 0 ] || fail "the start on the sample network showed $notes notes: $(grep -a -A1 '==>> MessageDlog' "$trace" | head -n 6)"
xprop -id "$task" WM_NAME | grep -q "\"$title\"" || fail "task window title: $(xprop -id "$task" WM_NAME)"

grep -q 'RunPostStartCommands: network "SAMPLE" opened' "$trace" || fail "the sample network was not opened"

# A second start on the same network, without windows: the first instance
# holds it, so the second ends in order before it creates anything.
rc2=0
ZLX_KIT=headless "$exe" /T=1 "/N=$tmp/net/SAMPLE" >"$tmp/second.txt" 2>&1 || rc2=$?
[ "$rc2" -eq 0 ] || fail "second start: exit status $rc2"
second="$tmp/ZOLVEX/Temp_1/ZOLVEX.Log"
grep -q "the network is open in another instance" "$second" || fail "second start: $(cat "$tmp/second.txt")"
grep -q "Tracefile wird geschlossen" "$second" || fail "second start: trace file not closed"
grep -q "Main Objects Created" "$second" && fail "second start went on after the question"

# Ctrl and + reach the key dispatch as E_CHAR with control, which zooms.
xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true
xdotool key --window "$task" ctrl+plus 2>/dev/null || xdotool key ctrl+plus
i=0
while ! grep -q "KeyDispatch: key 43, shift [01], control 1" "$trace" 2>/dev/null && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
done
grep -q "KeyDispatch: key 43, shift [01], control 1" "$trace" || fail "Ctrl and + did not reach the key dispatch"
grep -q "ZoomInStep" "$trace" || fail "Ctrl and + did not zoom"

# Closes the task window as a window manager does. GTK drops a delete
# request that comes while one of its grabs is held (a loaded machine may
# still be inside one); the request is sent again only while no close
# event has reached the program, so the program itself sees one close.
send_close() {
    /usr/bin/python3 - "$task" <<'PY' || fail "WM_DELETE_WINDOW could not be sent"
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
d = x.XOpenDisplay(None)
win = int(sys.argv[1])
ev = ClientMessage()
ev.type = 33  # ClientMessage
ev.window = win
ev.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.format = 32
ev.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
ev.data[1] = 0  # CurrentTime
if not x.XSendEvent(d, win, 0, 0, ctypes.byref(ev)):
    sys.exit(1)
x.XFlush(d)
PY
}
closes() {
    grep -c "==> TASK_WIN EVENT: E_CLOSE" "$trace" 2>/dev/null || true
}
send_close

# The close asks text 2414 as a dialog; Return answers Yes. The key is
# sent again until the dialog is gone, as for the notes of the start.
asked=""
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 600 ]; do
    i=$((i + 1))
    dialog=$(xdotool search --name '^ZOLVEX$' 2>/dev/null | head -n 1 || true)
    if [ -n "$dialog" ]; then
        asked=1
        xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
        sleep 0.3
        continue
    fi
    [ -n "$asked" ] && break
    if [ $((i % 50)) -eq 0 ] && [ "$(closes)" -eq 0 ] && [ $i -le 250 ]; then
        send_close
    fi
    sleep 0.1
done
[ "$(closes)" -ge 1 ] || fail "the close request never reached the program"
[ -n "$asked" ] || fail "closing did not ask whether to end"
grep -q "ZOLVEX beenden?" "$trace" || fail "the close question is not text 2414"

# The end writes the network's files and, in a sanitizer build, checks for
# leaks: on a machine busy with the other tests that takes a while.
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 600 ]; do
    i=$((i + 1))
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the close"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc"
tail -n 6 "$trace" | grep -q "Tracefile wird geschlossen" || fail "the trace file does not end with its closing block"
grep -q "ShutdownApplication: language library released" "$trace" || fail "no orderly shutdown in the trace file"
# Nothing is told to the user on the way out: the close opens no table the
# network does not have.
sed -n '/ZOLVEX beenden?/,$p' "$trace" | grep -a -q "==>> MessageDlog" && fail "a note was shown at the end: $(sed -n '/ZOLVEX beenden?/,$p' "$trace" | grep -a -A2 '==>> MessageDlog')"
# The end of the session (SIGTERM) asks whether the program may quit: the
# program agrees and ends in order, without a question. The signal is sent
# as soon as the read-me text of the start opens, so that it comes while
# the start dialogs are shown (and may come while the start still runs,
# when the quit waits for its end).
rm -f "$trace"
"$exe" /T=1 >"$tmp/third.txt" 2>&1 &
pid=$!
i=0
while [ $i -lt 300 ]; do
    i=$((i + 1))
    dialog=$(xdotool search --name '^ZOLVEX$' 2>/dev/null | head -n 1 || true)
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
        sleep 0.3
        continue
    fi
    grep -q "RunDlog: dialog 147 shows" "$trace" 2>/dev/null && break
    sleep 0.1
done
grep -q "RunDlog: dialog 147 shows" "$trace" 2>/dev/null || fail "the third start showed no read-me text"
kill -TERM "$pid"
# As after the close: the end and the leak check take their time on a
# machine busy with the other tests.
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 1200 ]; do
    i=$((i + 1))
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end at the end of the session"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
grep -q "TASK_WIN EVENT: E_QUIT" "$trace" || fail "the session end was no quit event"
grep -q "ZOLVEX beenden?" "$trace" && fail "the session end asked a question"
grep -q "ShutdownApplication: language library released" "$trace" || fail "session end: no orderly shutdown"
tail -n 6 "$trace" | grep -q "Tracefile wird geschlossen" || fail "session end: the start went on after the end"

echo "GTK start: no note shown, task window \"$title\", second start declined, Ctrl and + zoomed, close asked and ended with status 0, session end quit in order"
