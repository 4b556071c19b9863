#!/bin/sh
# zolvex32's menu bar under a virtual X server, on the sample network: the
# view popup opened with its mnemonic (Alt+A) and zoom-in chosen with its
# own (V) runs the command through the dispatcher (trace), its entries
# showing their pictures; the grid entry of
# the catalogue popup (Alt+K, G) toggles; the print-layout entry, disabled
# without the print preview, runs nothing when its mnemonic is typed. A
# screenshot of the open view popup is kept as gtk_menu.png in the working
# directory when ImageMagick's import is there, and one of the catalogue
# popup with the grid checked as gtk_menu_checked.png. Skipped (77) without
# Xvfb or xdotool on a developer's machine; a failure under CI.
#
#     run_gtk_menu.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK menu test" "xdotool" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
. "${0%/*}/../support/gtk_session.sh"
gtk_session_start

# Answer every note of the start until the start has finished.
answer_notes_until grep -q "Init Finished:" "$trace"
grep -q "Constructing Menu Tree" "$trace" || fail "no menu tree was built"
xdotool windowactivate --sync "$task" 2>/dev/null || xdotool windowfocus --sync "$task" 2>/dev/null || true

# The disabled print-layout entry: its mnemonic runs nothing. The open
# view popup shows the zoom entries with their pictures: the fill colour
# of the bundle's zoom-in bitmap is on the screen.
xdotool key --clearmodifiers alt+a
sleep 0.5
if command -v import >/dev/null 2>&1; then
    import -window root "$shots/gtk_menu.png" 2>/dev/null || true
    /usr/bin/python3 - "$res/ZLXRESDE/bitmap20206.png" "$shots/gtk_menu.png" <<'PY' || fail "the view popup shows no picture of its zoom entry"
import sys
from collections import Counter
from PIL import Image
icon = Image.open(sys.argv[1]).convert("RGB")
fill = Counter(p for p in icon.getdata() if p not in ((255, 255, 255), (0, 0, 0))).most_common(1)[0]
shown = sum(1 for p in Image.open(sys.argv[2]).convert("RGB").getdata() if p == fill[0])
print(f"menu picture colour {fill[0]}: {shown} pixels on the screen")
sys.exit(0 if shown >= fill[1] // 2 else 1)
PY
fi
xdotool key y
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool key Escape

# Zoom in through the view popup.
xdotool key --clearmodifiers alt+a
sleep 0.5
xdotool key v
wait_trace '==>> DoMenuCommand 20206' || fail "choosing zoom-in did not run command 20206"
grep -q "ZoomInStep" "$trace" || fail "zoom-in did not reach the view"

# The grid: a checkable entry of the catalogue popup.
xdotool key --clearmodifiers alt+k
sleep 0.5
xdotool key g
wait_trace '==>> DoMenuCommand 20237' || fail "choosing the grid did not run command 20237"
grep -q 'DoMenuCommand 20268' "$trace" && fail "the disabled print layout ran"
# The grid's check mark, seen in a second screenshot of the popup.
xdotool key --clearmodifiers alt+k
sleep 0.5
if command -v import >/dev/null 2>&1; then
    import -window root "$shots/gtk_menu_checked.png" 2>/dev/null || true
fi
xdotool key Escape
sleep 0.3
xdotool key Escape
[ "$(grep -c '==>> DoMenuCommand 20237' "$trace")" -eq 1 ] || fail "the grid ran more than once"

# The end of the session; a question about the changed settings is
# answered with Return.
gtk_session_end
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK menu: zoom-in and the grid chosen by their mnemonics ran through DoMenuCommand; the disabled print layout did not run"
