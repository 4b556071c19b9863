#!/usr/bin/python3
"""Counts the ticked check boxes a screenshot shows inside a window's
rectangle: the boxes the theme fills with its accent blue when ticked,
each a small square patch of that colour, apart from wider patches such
as a selected row's bar. Prints the count.

    count_ticks.py <png> <x> <y> <width> <height>
"""
import sys

from PIL import Image


def is_accent(pixel):
    red, green, blue = pixel[:3]
    return blue > 200 and red < 120 and 100 < green < 170


def patches(image, box):
    """The bounding boxes of the connected patches of accent pixels."""
    left, top, right, bottom = box
    seen = set()
    found = []
    for y in range(top, bottom):
        for x in range(left, right):
            if (x, y) in seen or not is_accent(image.getpixel((x, y))):
                continue
            stack, xs, ys = [(x, y)], [], []
            seen.add((x, y))
            while stack:
                px, py = stack.pop()
                xs.append(px)
                ys.append(py)
                for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if left <= nx < right and top <= ny < bottom and (nx, ny) not in seen and \
                            is_accent(image.getpixel((nx, ny))):
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            found.append((min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
    return found


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    image = Image.open(argv[1]).convert("RGB")
    x, y, width, height = (int(value) for value in argv[2:])
    box = (max(x, 0), max(y, 0), min(x + width, image.width), min(y + height, image.height))
    ticks = [p for p in patches(image, box) if 6 <= p[2] <= 24 and 6 <= p[3] <= 24 and abs(p[2] - p[3]) <= 4]
    print(len(ticks))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
