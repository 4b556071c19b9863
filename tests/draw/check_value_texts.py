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
on): the node's texts were drawn beside it. Prints one line per node and
"value texts: N nodes checked"; exits 1 when a node shows no texts.
"""
import os
import re
import sys

import dbfread
from PIL import Image, ImageChops

NEAR = 40
MIN_CHANGED = 20
MIN_COLOR = 5


def find_file(folder, name):
    for entry in os.listdir(folder):
        if entry.upper() == name.upper():
            return os.path.join(folder, entry)
    raise SystemExit("no %s in %s" % (name, folder))


def world_to_kit(trace_path):
    text = open(trace_path, encoding="cp1252", errors="replace").read()
    views = re.findall(r"PaintGrafWin: world view (\S+) (\S+) (\S+) (\S+) (\S+) (\S+), origin (\S+) (\S+), "
                       r"GSSyMax (-?\d+)", text)
    if not views:
        raise SystemExit("no world view in %s" % trace_path)
    sx, sy, ax, ay, cos, sin, _, _, ymax = (float(v) for v in views[-1])
    if (cos, sin) not in ((0, 0), (1, 0)):
        raise SystemExit("the view is rotated")
    return lambda x, y: (x * sx + ax, ymax - (y * sy + ay))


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
    table = dbfread.DBF(find_file(folder, "K%s.DBF" % name), encoding="cp1252", load=True)
    nodes = [(r["KNAM"].strip(), r["XRECHTS"], r["YHOCH"]) for r in table.records]
    for node, x, y in nodes:
        px, py = kit(x, y)
        changed, colors = changed_near(img, diff, px, py)
        print("node %s at (%d, %d): %d pixels of texts in %d colours" % (node, px, py, changed, colors))
        if changed < MIN_CHANGED or colors < 2:
            return 1
    print("value texts: %d nodes checked" % len(nodes))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
