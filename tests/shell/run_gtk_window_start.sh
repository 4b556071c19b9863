#!/bin/sh
# zolvex32 started as a user starts it on a desktop, under a virtual X
# server: without ZLX_KIT and with its start dialogs, from the build
# directory as its installation. No note is shown before the task window;
# the tip of the day shows a tip; the tool bar and the overview map are
# open, and a screenshot of the tool bar (kept as gtk_toolbar.png in the
# working directory) shows a picture on each of its buttons; zoomed in, a
# click into the graphic window's horizontal scroll bar pans the view. With
# ZLX_KIT=headless or /B the program opens no window. Skipped (77) without
# Xvfb, xdotool or ImageMagick's import on a developer's machine; a
# failure under CI.
#
#     run_gtk_window_start.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK window start test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
. "${0%/*}/../support/gtk_session.sh"
unset ZLX_KIT

# A run that must open no window: it ends by itself, and no window named
# ZOLVEX is there while it runs.
no_window() {
    label=$1
    shift
    "$exe" /T=1 /NoStartDlogs "$@" >"$tmp/headless.txt" 2>&1 &
    hpid=$!
    while kill -0 "$hpid" 2>/dev/null; do
        if xdotool search --name 'ZOLVEX' >/dev/null 2>&1; then
            kill "$hpid" 2>/dev/null || true
            fail "$label: a window was opened"
        fi
        sleep 0.1
    done
    hrc=0
    wait "$hpid" || hrc=$?
    [ "$hrc" -eq 0 ] || fail "$label: exit status $hrc: $(cat "$tmp/headless.txt")"
}
ZLX_KIT=headless no_window "ZLX_KIT=headless"
no_window "/B" /B
rm -f "$trace"

# The start as a user makes it. A window titled ZOLVEX before the start
# has finished and the task window is there is a note of the start.
"$exe" /T=1 "/N=$tmp/net/SAMPLE" >"$tmp/out.txt" 2>&1 &
pid=$!
i=0
while [ $i -lt 600 ]; do
    i=$((i + 1))
    xdotool search --name '^ZOLVEX$' >/dev/null 2>&1 && fail "a note was shown before the main window"
    grep -q "Init Finished:" "$trace" 2>/dev/null && xdotool search --name '^ZOLVEX .' >/dev/null 2>&1 && break
    sleep 0.1
done
grep -q "Init Finished:" "$trace" 2>/dev/null || fail "the start did not finish"
grep -q "ApplInit: windows open:.* TOOLWIN" "$trace" || fail "the tool bar is not open: $(grep 'windows open' "$trace")"
grep -q "ApplInit: windows open:.* MAPWIN" "$trace" || fail "the map is not open: $(grep 'windows open' "$trace")"

# The read-me text and the tip of the day of the installation; the notes
# of the network's opening are answered until its title is there.
wait_trace "RunDlog: dialog 147 shows" || fail "the read-me text was not shown"
grep -q "dialog 147: .* cannot be read" "$trace" && fail "the installation has no read-me text"
wait_trace "Tips: tip [0-9]* shown" || fail "the tip of the day shows no tip"
answer_notes_until true
tips=$(xdotool search --name '^Tipp des Tages$' 2>/dev/null | head -n 1 || true)
[ -n "$tips" ] || fail "no tip-of-the-day dialog"
# The tool bar is painted once the network is open.
wait_trace "RunPostStartCommands: network \"SAMPLE\" opened" || fail "the sample network was not opened"
sleep 1

# The tool bar lies at the top of the task window's client area: below
# the menu bar, whose height the search finds. Every button of the row
# (31 pixels a position, 8 a separator) shows pixels other than the bar's
# background, and the separators do not.
eval "$(xdotool getwindowgeometry --shell "$task")"
import -window root "$tmp/screen.png" || fail "no screenshot"
/usr/bin/python3 - "$tmp/screen.png" "$X" "$Y" "$shots/gtk_toolbar.png" <<'PY' || fail "the tool bar shows no pictures"
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert('RGB')
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
table = [-1, 153, 152, 163, 139, -1, 0, 138, 135, 136, 137, -1, 149, 150, -1, 131, 2, 10, 11, 5, 133, -1, 18, 20]
buttons, seps, x = [], [], 0
for entry in table:
    (seps if entry < 0 else buttons).append(x)
    x += 8 if entry < 0 else 31
def plain(left, top, width):
    colours = {shot.getpixel((left + dx, top + dy)) for dx in range(width) for dy in range(4, 22)}
    return len(colours) == 1
found = None
for top in range(y0, y0 + 80):
    if all(plain(x0 + s, top, 8) for s in seps) and all(not plain(x0 + b + 3, top, 24) for b in buttons):
        found = top
        break
shot.crop((x0, (found or y0) - 4, x0 + 760, (found or y0) + 40)).save(sys.argv[4])
if found is None:
    sys.exit("no row of button pictures below the menu bar")
print("tool bar at", found - y0)
PY

# The graphic window's own scroll bars: zoomed in (Ctrl and +), a click
# into the horizontal bar's trough beside its thumb sends the scroll event,
# which pans the view. The bar is found on the screen as the lowest row
# with a grey thumb in a lighter trough; gtk_scroll.png keeps the screen
# after the click.
xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true
xdotool key --window "$task" ctrl+plus 2>/dev/null || xdotool key ctrl+plus
wait_trace "ZoomInStep" || fail "Ctrl and + did not zoom"
sleep 1
import -window root "$tmp/before.png" || fail "no screenshot"
cat >"$tmp/find_bar.py" <<'PY'
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert('RGB')
x0 = max(int(sys.argv[2]), 0)
width = min(int(sys.argv[3]), shot.width - x0)
grey = lambda c: sum(c) // 3
# GTK's bar: a mid-grey thumb in a light grey trough.
thumb = lambda g: 90 < g < 160
trough = lambda g: 190 < g < 215
for y in range(shot.height - 1, shot.height // 2, -1):
    row = [grey(shot.getpixel((x, y))) for x in range(x0, x0 + width)]
    dark = [i for i, g in enumerate(row) if thumb(g)]
    if len(dark) < 6 or len(dark) != dark[-1] - dark[0] + 1:
        continue
    left, right = dark[0], dark[-1]
    if right + 120 < width and all(trough(g) for g in row[right + 20:right + 120]):
        print(x0 + right + 100, y)
        sys.exit(0)
    if left - 120 > 0 and all(trough(g) for g in row[left - 120:left - 20]):
        print(x0 + left - 100, y)
        sys.exit(0)
sys.exit(1)
PY
place=$(/usr/bin/python3 "$tmp/find_bar.py" "$tmp/before.png" "$X" "$WIDTH") ||
    fail "no horizontal scroll bar with a thumb on the screen"
set -- $place
xdotool mousemove "$1" "$2" click 1
wait_trace "OnHScroll(" || fail "a click into the scroll bar's trough sent no scroll event"
sleep 1
import -window root "$tmp/after.png" || fail "no screenshot"
cp "$tmp/after.png" "$shots/gtk_scroll.png"
/usr/bin/python3 - "$tmp/before.png" "$tmp/after.png" "$2" <<'PY' || fail "the view did not move after the scroll"
import sys
from PIL import Image, ImageChops
a = Image.open(sys.argv[1]).convert('RGB')
b = Image.open(sys.argv[2]).convert('RGB')
box = (0, 80, a.width, int(sys.argv[3]) - 20)
diff = ImageChops.difference(a.crop(box), b.crop(box)).getbbox()
sys.exit(0 if diff else 1)
PY

gtk_session_end
[ "$rc" -eq 0 ] || fail "exit status $rc"
echo "GTK window start: no note before the window, a tip shown, tool bar and map open with pictures, headless runs without windows"
