#!/usr/bin/python3
"""Tells whether a rectangle of the screen changed between two screenshots.

    region_changed.py <before.png> <after.png> <x> <y> <width> <height>

Exit status 0 when at least a fifth of the rectangle's pixels differ (a
menu or window opened over it), 1 otherwise; prints the share that
differs.
"""
import sys

import numpy as np
from PIL import Image


def main(argv):
    before = np.asarray(Image.open(argv[1]).convert("RGB"), dtype=np.int16)
    after = np.asarray(Image.open(argv[2]).convert("RGB"), dtype=np.int16)
    x, y, w, h = (int(v) for v in argv[3:7])
    x, y = max(x, 0), max(y, 0)
    a = before[y:y + h, x:x + w]
    b = after[y:y + h, x:x + w]
    if a.size == 0 or a.shape != b.shape:
        print("empty rectangle")
        return 1
    share = float(np.mean(np.any(a != b, axis=2)))
    print("%.3f" % share)
    return 0 if share >= 0.2 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
