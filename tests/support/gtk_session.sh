# A session of zolvex32 with GTK windows on the sample network, shared by the
# tests that drive the whole program under a virtual X server. A test script
# sources this file after gtk_xvfb.sh's start, with $exe, $res, $generator
# and $tmp set, exports what it needs and then calls gtk_session_start.

trace="$tmp/ZOLVEX/Temp/ZOLVEX.Log"
title="SAMPLE - ZOLVEX 8.4.41"
/usr/bin/python3 "$generator" "$tmp/net" SAMPLE >/dev/null
mkdir -m 700 "$tmp/run"
export XDG_DATA_HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" ZLX_RES_DIR="$res" ZLX_KIT=gtk

# Starts the program on the sample network in the background ($pid),
# without the start dialogs: the tip of the day would cover the windows the
# tests look at and click.
gtk_session_start() {
    "$exe" /T=1 /NoStartDlogs "/N=$tmp/net/SAMPLE" >"$tmp/out.txt" 2>&1 &
    pid=$!
}

# Ends the test as failed, with the program's output and the end of its
# trace.
fail() {
    echo "FAIL: $1"
    kill "$pid" 2>/dev/null || true
    cat "$tmp/out.txt"
    tail -n 30 "$trace"
    exit 1
}

# Waits up to 30 s (or $2 tenths of a second) for a line in the trace file.
wait_trace() {
    i=0
    while ! grep -q "$1" "$trace" 2>/dev/null && [ $i -lt "${2:-300}" ]; do
        i=$((i + 1))
        sleep 0.1
    done
    grep -q "$1" "$trace"
}

# Answers a program's note (a dialog titled ZOLVEX) with Return and counts
# it in $notes; false when none is shown.
notes=0
answer_note() {
    dialog=$(xdotool search --name '^ZOLVEX$' 2>/dev/null | head -n 1 || true)
    [ -n "$dialog" ] || return 1
    xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
    notes=$((notes + 1))
    sleep 0.3
}

# Answers every note of the start until the task window ($task) is there
# and the given command succeeds.
answer_notes_until() {
    task=""
    i=0
    while [ $i -lt 300 ]; do
        i=$((i + 1))
        answer_note && continue
        task=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$task" ] && "$@" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    [ -n "$task" ] || fail "no task window titled \"$title\""
}

# Ends the session as the desktop does at its end; a question about changed
# settings is answered with Return. The program's exit status is left in
# $rc.
gtk_session_end() {
    kill -TERM "$pid"
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 600 ]; do
        i=$((i + 1))
        answer_note && continue
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end at the end of the session"
    rc=0
    wait "$pid" || rc=$?
}

# Prints the pixel "x y" three eighths of the way along the sample's first
# pipe (clear of the end node's symbol, which reaches far along a short
# pipe) in the view last painted, as the trace file gives it.
first_pipe_pixel() {
    /usr/bin/python3 - "${0%/*}/../edit" "$trace" "$tmp/net" SAMPLE <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from copy_paste_run import rows, world_to_pixel
pixel = world_to_pixel(sys.argv[2])
nodes = {r["KNAM"].strip(): r for r in rows(sys.argv[3], "K", sys.argv[4])}
pipe = rows(sys.argv[3], "S", sys.argv[4])[0]
a, b = nodes[pipe["ANFNAM"].strip()], nodes[pipe["ENDNAM"].strip()]
x, y = pixel((5 * a["XRECHTS"] + 3 * b["XRECHTS"]) / 8, (5 * a["YHOCH"] + 3 * b["YHOCH"]) / 8)
print(round(x), round(y))
PY
}

# Lets the program, whose input is written to file descriptor 3, paint the
# network: a pointer move (the notes of the start answered meanwhile), and
# the redraw command 20208 when that painted nothing. The trace file then
# holds the world-to-pixel mapping of the view.
paint_network() {
    echo "move 0 0" >&3
    answer_notes_until grep -q "^kit input: move 0 0$" "$tmp/out.txt"
    wait_trace "PaintGrafWin: world view" && return 0
    echo "command 20208" >&3
    wait_trace "PaintGrafWin: world view" || fail "the program painted no view of the network"
}
