#!/usr/bin/python3
"""Finds the picture of a window on a screenshot of the whole screen.

    find_picture.py <screenshot.png> <picture.png>

Prints "x y width height": the screen place of the picture's top left
corner and the picture's size. The place is where a strip of the picture's
top rows (up to 200 pixels wide) shows pixel for pixel and at least 98 %
of the part of the picture that lies on the screen is the same (the cell
cursor and the edit box are drawn over the window's picture on the
screen). Exit status 1 when the picture is not on the screen.
"""
import sys

import numpy as np
from PIL import Image


def strip_row(picture):
    """The row among the top 30 whose first pixels vary most."""
    rows = picture[:30, :200]
    return max(range(rows.shape[0]), key=lambda r: len(np.unique(rows[r].reshape(-1, 3), axis=0)))


def find(screen, picture):
    height, width = picture.shape[:2]
    row = strip_row(picture)
    wide = min(width, 200)
    needle = picture[row, :wide].tobytes()
    for y in range(row, screen.shape[0]):
        line = screen[y].tobytes()
        at = line.find(needle)
        while at >= 0:
            if at % 3 == 0:
                x, top = at // 3, y - row
                seen = screen[top:top + height, x:x + width]
                part = picture[:seen.shape[0], :seen.shape[1]]
                if np.mean(np.all(seen == part, axis=2)) >= 0.98:
                    return x, top
            at = line.find(needle, at + 1)
    return None


def main():
    screen = np.asarray(Image.open(sys.argv[1]).convert("RGB"))
    picture = np.asarray(Image.open(sys.argv[2]).convert("RGB"))
    place = find(screen, picture)
    if place is None:
        return 1
    print(place[0], place[1], picture.shape[1], picture.shape[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
