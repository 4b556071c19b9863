#!/bin/sh
# zolvex32 with windows under a virtual X server on the sample network: the
# graphic window shows the network below the task window's menu bar. A
# screenshot of the screen is compared with the picture the kit kept of the
# same window (ZLX_KIT_SAVE_PNG): python3-pil finds the window's place, and
# ImageMagick's compare counts the differing pixels (at most 0.1 %). The
# user data hold a colour-state table FARBEN.DBF whose pipe colour style is
# switched on, so the window shows the styled plan: every pipe's pixels on
# the screen have the colour of its step (the check of the headless run).
# Skipped (77) without Xvfb, xdotool or ImageMagick on a developer's
# machine; a failure under CI.
#
#     run_gtk_grafwin.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK graphic window test" "xdotool import compare" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
gtk_scratch
export ZLX_KIT_SAVE_PNG="$tmp/grafwin.png"
. "${0%/*}/../support/gtk_session.sh"
/usr/bin/python3 "${generator%/*}/make_color_states.py" "$tmp/ZOLVEX/Config" >/dev/null
gtk_session_start

# Answer the notes of the start until the network is painted.
painted() {
    grep -q "PictureDraw: " "$trace" && [ -s "$tmp/grafwin.png" ]
}
answer_notes_until painted
grep -q "PictureDraw: " "$trace" 2>/dev/null || fail "the graphic window was not painted"
# Takes the screen and finds the picture's place on it (dx dy w h, then the
# differing pixels of the patch compared and its size) in $tmp/place.txt.
find_picture() {
    import -window root "$tmp/screen.png" || fail "no screenshot"
    /usr/bin/python3 - "$tmp/screen.png" "$tmp/grafwin.png" >"$tmp/place.txt" <<'PY' || fail "the picture is not on the screen"
import sys
import numpy
from PIL import Image, ImageChops
shot = Image.open(sys.argv[1]).convert('RGB')
pict = Image.open(sys.argv[2]).convert('RGB')
# A patch of the picture around what is drawn on its background is looked
# for near the task window's top left corner.
bg = Image.new('RGB', pict.size, pict.getpixel((0, 0)))
box = ImageChops.difference(pict, bg).getbbox() or (0, 0, 64, 64)
x0, y0 = box[0], box[1]
x1, y1 = min(box[2], x0 + 300), min(box[3], y0 + 300)
patch = numpy.asarray(pict.crop((x0, y0, x1, y1)))
screen = numpy.asarray(shot)
h, w = patch.shape[0], patch.shape[1]
best = None
for dy in range(0, 120):
    for dx in range(0, 12):
        part = screen[dy + y0:dy + y0 + h, dx + x0:dx + x0 + w]
        if part.shape != patch.shape:
            continue
        n = int(numpy.count_nonzero((part != patch).any(axis=2)))
        if best is None or n < best[0]:
            best = (n, dx, dy)
n, dx, dy = best
print(dx, dy, min(pict.width, shot.width - dx), min(pict.height, shot.height - dy), n, h * w)
PY
}
# The draw handler shows the picture a moment after the paint; on a busy
# machine later. The screen is taken again until the picture is on it
# (at most 1 % of the patch differs), for up to 15 s.
i=0
while :; do
    sleep 0.5
    find_picture
    read dx dy w h n size <"$tmp/place.txt"
    [ $((n * 100)) -le "$size" ] && break
    i=$((i + 1))
    [ $i -lt 30 ] || break
done
# The end of the session asks the program to quit; its question is
# answered as the notes of the start were.
gtk_session_end

[ "$dy" -gt 10 ] || fail "the graphic window is not below the menu bar (at $dx, $dy)"
convert "$tmp/screen.png" -crop "${w}x${h}+${dx}+${dy}" +repage "$tmp/shown.png"
convert "$tmp/grafwin.png" -crop "${w}x${h}+0+0" +repage "$tmp/kept.png"
ae=$(compare -metric AE "$tmp/shown.png" "$tmp/kept.png" null: 2>&1 || true)
limit=$((w * h / 1000))
[ "${ae%%.*}" -le "$limit" ] || fail "screenshot and picture differ in $ae pixels (limit $limit)"
if ! /usr/bin/python3 "${generator%/*}/../styles/check_plan_styles.py" "$tmp/shown.png" "$trace" "$tmp/net" SAMPLE \
    "$tmp/ZOLVEX/Config/FARBEN.DBF" >"$tmp/colours.txt"; then
    cat "$tmp/colours.txt"
    fail "the pipes on the screen do not have the colours of their steps"
fi
echo "GTK graphic window: shown at $dx, $dy below the menu bar, $w x $h pixels, $ae differ from the kept picture; $(tail -n 1 "$tmp/colours.txt")"
