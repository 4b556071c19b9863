#!/bin/sh
# zolvex32 with GTK windows under a virtual X server, on the sample network:
# the kit's run input chooses the node input mode from the input menu, and
# a click of xdotool's real pointer into the graphic window enters one node
# as one undo step: the node table on disk (read with python3-dbfread) holds
# one record more. A screenshot of
# the window with the new node is kept as gtk_click.png in the working
# directory. Skipped (77) without xvfb-run, xdotool or ImageMagick's import
# on a developer's machine; a failure under CI.
#
#     run_gtk_click.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK click test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
/usr/bin/python3 "$generator" "$tmp/net" SAMPLE >/dev/null
mkdir -m 700 "$tmp/run"
echo "menu Eingabe/Knoten" >"$tmp/input.txt"
export XDG_DATA_HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" ZLX_RES_DIR="$res" ZLX_KIT=gtk ZLX_KIT_INPUT="$tmp/input.txt"
trace="$tmp/ZOLVEX/Temp/ZOLVEX.Log"
title="SAMPLE - ZOLVEX 8.4.41"

nodes() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF; print(len(DBF(sys.argv[1])))' "$tmp/net/KSAMPLE.DBF"
}
before=$(nodes)

"$exe" /T=1 "/N=$tmp/net/SAMPLE" >"$tmp/out.txt" 2>&1 &
pid=$!

fail() {
    echo "FAIL: $1"
    kill "$pid" 2>/dev/null || true
    cat "$tmp/out.txt"
    tail -n 30 "$trace"
    exit 1
}

# Waits up to 10 s for a line in the trace file.
wait_trace() {
    i=0
    while ! grep -q "$1" "$trace" 2>/dev/null && [ $i -lt 100 ]; do
        i=$((i + 1))
        sleep 0.1
    done
    grep -q "$1" "$trace"
}

# Answer every note of the start until the run input has been played.
task=""
i=0
while [ $i -lt 300 ]; do
    i=$((i + 1))
    dialog=$(xdotool search --name '^ZOLVEX$' 2>/dev/null | head -n 1 || true)
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
        sleep 0.3
        continue
    fi
    task=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$task" ] && grep -q "kit input: menu Eingabe/Knoten" "$tmp/out.txt" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
[ -n "$task" ] || fail "no task window titled \"$title\""
grep -q "^kit input: menu Eingabe/Knoten$" "$tmp/out.txt" || fail "the node input mode could not be chosen"
wait_trace "SetOpMode 1: mode 0 was current" || fail "the node input mode is not current"

# The graphic window fills the task window's middle left; a place a third
# of the way across and half way down is free of the sample's nodes.
xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$task")"
x=$((WIDTH / 3))
y=$((HEIGHT / 2))
xdotool mousemove --window "$task" "$x" "$y"
sleep 0.3
xdotool click 1
wait_trace "E_MOUSE_DOWN" || fail "the click did not reach the graphic window"

# The release ends the undo step, which writes the table's header.
i=0
while [ "$(nodes)" -ne $((before + 1)) ] && [ $i -lt 100 ]; do
    i=$((i + 1))
    sleep 0.1
done
after=$(nodes)
[ "$after" -eq $((before + 1)) ] || fail "the click entered no node: the node table holds $after records, $((before + 1)) expected"
sleep 0.5
import -window root "$shots/gtk_click.png" 2>/dev/null || fail "no screenshot"

kill -TERM "$pid"
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 600 ]; do
    i=$((i + 1))
    dialog=$(xdotool search --name '^ZOLVEX$' 2>/dev/null | head -n 1 || true)
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
        sleep 0.3
        continue
    fi
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end at the end of the session"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK click: node input mode chosen, a click at ($x, $y) of the task window entered node $after; screenshot $shots/gtk_click.png"
