#!/usr/bin/python3
"""Checks the background picture under the plan.

    check_plan_picture.py <picture> <trace file> <GeoTIFF>

The picture is the graphic window as the program painted it, the trace file
the program's ZOLVEX.Log of the same run (its last "PaintGrafWin: world
view" line gives the world-to-window mapping), the GeoTIFF the background
picture (black, with a white square in its middle). gdalinfo gives its
geotransform and size, and with them the window rectangle it must cover.

Pictures are painted in grey on white by default: black becomes the grey
level of pictures, 38 % black (158, 158, 158), and white is left out. With
numpy the pixels of that grey are found: their bounding box must be the
picture's rectangle within two pixels, the middle of the white square must
show the window's background as it is left of the picture, and the pipe
K3 - K4 that crosses the picture must be drawn over it (none of its pixels
in the picture's grey). Prints the
rectangles and "plan picture: placed as gdalinfo says"; exits 1 otherwise.
"""
import json
import os
import subprocess
import sys

import numpy
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "draw"))
from world_view import world_to_kit  # noqa: E402

GREY = (158, 158, 158)
PIPE_X = 1300.0  # the pipe K3 - K4 runs north at this east value


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    picture, trace, tif = argv[1:]
    info = json.loads(subprocess.run(["gdalinfo", "-json", tif], check=True, capture_output=True).stdout)
    ox, px, _, oy, _, py = info["geoTransform"]
    width, height = info["size"]
    west, north, east, south = ox, oy, ox + px * width, oy + py * height
    kit = world_to_kit(trace)
    left, top = kit(west, north)
    right, bottom = kit(east, south)
    pixels = numpy.asarray(Image.open(picture).convert("RGB"))
    grey = numpy.all(pixels == GREY, axis=2)
    ys, xs = numpy.nonzero(grey)
    if len(xs) == 0:
        print("plan picture: no pixel in the picture's grey")
        return 1
    found = (xs.min(), ys.min(), xs.max() + 1, ys.max() + 1)
    expected = (left, top, right, bottom)
    print("plan picture: world %.1f %.1f %.1f %.1f, window expected %.1f %.1f %.1f %.1f, found %d %d %d %d"
          % ((west, south, east, north) + expected + found))
    ok = all(abs(f - e) <= 2 for f, e in zip(found, expected))
    cx, cy = kit((west + east) / 2, (north + south) / 2)
    centre = tuple(int(v) for v in pixels[int(cy), int(cx)])
    background = tuple(int(v) for v in pixels[int(cy), int(left) - 6])
    print("plan picture: middle of the white square %s, window background %s" % (centre, background))
    ok = ok and centre == background
    pipe_x = int(round(kit(PIPE_X, north)[0]))
    column = grey[int(top) + 3:int(bottom) - 3, pipe_x - 1:pipe_x + 2]
    covered = int(numpy.all(column, axis=1).sum())
    print("plan picture: rows of the pipe K3 - K4 showing the picture's grey: %d" % covered)
    ok = ok and covered == 0
    if not ok:
        print("plan picture: not placed as gdalinfo says")
        return 1
    print("plan picture: placed as gdalinfo says")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
