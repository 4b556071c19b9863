# The steps shared by the tests that drive one dialog of a small driver
# program under a virtual X server. A test script sources this file after
# gtk_xvfb.sh's start, sets $layoutW and $layoutH to the size of the
# dialog's layout, starts the driver with its output in $tmp/out.txt and
# keeps its process in $pid.

pid=""

# Ends the test as failed, with the driver's output; a driver that has
# ended already gives its exit status with it.
fail() {
    echo "FAIL: $1"
    if [ -n "$pid" ] && ! kill "$pid" 2>/dev/null; then
        rc=0
        wait "$pid" 2>/dev/null || rc=$?
        echo "the driver ended with status $rc"
    fi
    cat "$tmp/out.txt" 2>/dev/null
    exit 1
}

# Clicks the middle of the layout rectangle <top> <left> <bottom> <right>
# in the dialog at $X, $Y of size $WIDTH x $HEIGHT (xdotool's geometry).
click() {
    x=$((X + ($2 + $4) * WIDTH / (2 * layoutW)))
    y=$((Y + ($1 + $3) * HEIGHT / (2 * layoutH)))
    xdotool mousemove --sync "$x" "$y" click 1
}

# Reads the geometry of $dialog until two reads 0.3 s apart agree (at most
# 10 s): a loaded machine may map a large dialog before it has its final
# size and place, and a click computed from the first geometry then lands
# beside its control.
settle_dialog() {
    last=""
    i=0
    while [ $i -lt 33 ]; do
        now=$(xdotool getwindowgeometry --shell "$dialog")
        [ "$now" = "$last" ] && break
        last="$now"
        i=$((i + 1))
        sleep 0.3
    done
    eval "$last"
}

# Clicks the layout rectangle <top> <left> <bottom> <right> until the driver
# prints a line matching $5: up to three clicks, each with the dialog's
# geometry read again and 10 s to answer. A loaded machine may map the
# dialog, or lay out its controls, after the first geometry was read; the
# click that then lands beside its control is given again. Only for clicks
# that do the same when given twice (a selection, not a toggle).
click_until() {
    n=0
    while [ $n -lt 3 ]; do
        n=$((n + 1))
        eval "$(xdotool getwindowgeometry --shell "$dialog")"
        click "$1" "$2" "$3" "$4"
        i=0
        while ! grep -q "$5" "$tmp/out.txt" && [ $i -lt 100 ]; do
            i=$((i + 1))
            sleep 0.1
        done
        grep -q "$5" "$tmp/out.txt" && return 0
    done
    fail "no line \"$5\" after three clicks"
}

# Waits up to 30 s for the driver to end; it must end with status 0.
wait_driver_end() {
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do
        i=$((i + 1))
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the dialog did not end"
    rc=0
    wait "$pid" || rc=$?
    pid=""
    [ "$rc" -eq 0 ] || fail "exit status $rc"
}

# Waits up to 20 s until the driver has printed a line matching $1.
wait_for() {
    i=0
    while ! grep -q "$1" "$tmp/out.txt" && [ $i -lt 200 ]; do
        i=$((i + 1))
        sleep 0.1
    done
    grep -q "$1" "$tmp/out.txt" || fail "no line \"$1\""
}

# Sets $dialog to the visible window whose title matches $1, waiting as long
# as the driver runs (at most 90 s); a driver that ends before its dialog is
# shown fails the test at once with its output.
wait_dialog() {
    dialog=""
    i=0
    while [ -z "$dialog" ] && [ $i -lt 90 ]; do
        kill -0 "$pid" 2>/dev/null || fail "the driver ended before its dialog was shown"
        dialog=$(timeout 1 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$dialog" ] || sleep 0.5
        i=$((i + 1))
    done
    [ -n "$dialog" ] || fail "no dialog \"$1\" was shown"
}
