#!/usr/bin/python3
"""Checks that the value texts of the nodes appear in the graphic window.

    check_value_texts.py <picture> <plain picture> <trace file> <network directory> <name>

The picture is the graphic window painted with plot-field lists, the plain
picture the same network painted by a run without them; the trace file is
the program's ZOLVEX.Log of the first run (its last "PaintGrafWin: world
view" line gives the world-to-window mapping). The two pictures must have
the same size, and around every node of the node table (a square of
NEAR pixels either side) at least MIN_CHANGED pixels must differ between
them, and the differing pixels must show at least two colours of
MIN_COLOR pixels each (the glyphs and the block or background they stand
on): the node's texts were drawn beside it. Where a node is drawn as a
data box (a filled rectangle around its centre), every text pixel lies
inside the box's outline: the outline rows are one colour from end to
end, and the rows just outside them show no pixel lighter than the
background (the light glyphs of a filled box). Prints one line per node
and "value texts: N nodes checked"; exits 1 when a node shows no texts
or a text of its box crosses the outline.
"""
import os
import sys

import dbfread
from PIL import Image, ImageChops

from world_view import world_to_kit

NEAR = 40
MIN_CHANGED = 20
MIN_COLOR = 5


def find_file(folder, name):
    for entry in os.listdir(folder):
        if entry.upper() == name.upper():
            return os.path.join(folder, entry)
    raise SystemExit("no %s in %s" % (name, folder))


def changed_near(img, diff, px, py):
    """The number of differing pixels near (px, py) and how many colours
    they show in MIN_COLOR pixels or more."""
    box = (max(0, int(px) - NEAR), max(0, int(py) - NEAR), min(diff.width, int(px) + NEAR + 1),
           min(diff.height, int(py) + NEAR + 1))
    counts = {}
    for v, color in zip(diff.crop(box).getdata(), img.crop(box).getdata()):
        if v:
            counts[color] = counts.get(color, 0) + 1
    return sum(counts.values()), sum(1 for n in counts.values() if n >= MIN_COLOR)


def is_marker(p):
    """The red frame of a marked node, drawn a pixel away from its box."""
    return p[0] > 100 and p[1] < 60 and p[2] < 60


def box_around(img, bg, px, py):
    """The outline rectangle (x1, y1, x2, y2) of the data box around the
    node centre, or None when the node has no filled box there. The box is
    searched from outside in, along a row and a column where no pipe meets
    it (pipes meet a box in the middle of its sides)."""
    px, py = int(round(px)), int(round(py))
    if img.getpixel((px, py)) == bg:
        return None

    def first(points):
        for x, y in points:
            if 0 <= x < img.width and 0 <= y < img.height:
                p = img.getpixel((x, y))
                if p != bg and not is_marker(p):
                    return x, y
        return None

    row = py + 3
    left = first((x, row) for x in range(px - 3 * NEAR, px))
    right = first((x, row) for x in range(px + 3 * NEAR, px, -1))
    if not left or not right:
        return None
    col = left[0] + 3
    top = first((col, y) for y in range(py - NEAR, py))
    bottom = first((col, y) for y in range(py + NEAR, py, -1))
    if not top or not bottom:
        return None
    return left[0], top[1], right[0], bottom[1]


def texts_inside(img, bg, box):
    """None when no text pixel of the box touches or crosses its outline,
    else where one does."""
    x1, y1, x2, y2 = box
    columns = range(x1 + 2, x2 - 1)
    for y in (y1, y2):
        colors = {img.getpixel((x, y)) for x in columns}
        if len(colors) > 1:
            return "a text crosses the outline row %d" % y
    light = min(bg)
    for y in list(range(y1 - 3, y1)) + list(range(y2 + 1, y2 + 4)):
        for x in columns:
            if 0 <= y < img.height and min(img.getpixel((x, y))) > light:
                return "a text pixel at (%d, %d) lies outside the box" % (x, y)
    return None


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    picture, plain, trace, folder, name = argv[1:]
    img, ref = Image.open(picture).convert("RGB"), Image.open(plain).convert("RGB")
    if img.size != ref.size:
        print("the pictures differ in size: %s and %s" % (img.size, ref.size))
        return 1
    diff = ImageChops.difference(img, ref).convert("L")
    kit = world_to_kit(trace)
    bg = img.getpixel((0, 0))
    table = dbfread.DBF(find_file(folder, "K%s.DBF" % name), encoding="cp1252", load=True)
    nodes = [(r["KNAM"].strip(), r["XRECHTS"], r["YHOCH"]) for r in table.records]
    for node, x, y in nodes:
        px, py = kit(x, y)
        changed, colors = changed_near(img, diff, px, py)
        print("node %s at (%d, %d): %d pixels of texts in %d colours" % (node, px, py, changed, colors))
        if changed < MIN_CHANGED or colors < 2:
            return 1
        box = box_around(img, bg, px, py)
        if box:
            fault = texts_inside(img, bg, box)
            print("  data box (%d, %d)-(%d, %d): %s" % (box + (fault or "every text inside",)))
            if fault:
                return 1
    print("value texts: %d nodes checked" % len(nodes))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
