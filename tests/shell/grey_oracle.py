#!/usr/bin/python3
"""Grey levels of bitmaps drawn in their states, computed with PIL.

    grey_oracle.py make <source.png>
        writes the 8 x 4 source bitmap of the test (white, black, near
        white and a spread of colours)
    grey_oracle.py check <source.png> <window.png> <x,y,weight,brightness> ...
        for each placement the source drawn at (x, y): every pixel must be
        the background where the grey level is 255 (white is left out),
        else that grey level in all three channels. Prints one line per
        wrong pixel and exits 1 when there is one.
"""
import sys

from PIL import Image

BACKGROUND = (255, 0, 0)


def make(path):
    img = Image.new("RGB", (8, 4))
    for y in range(4):
        for x in range(8):
            img.putpixel((x, y), ((x * 37 + y * 91) % 256, (x * 53 + y * 17) % 256, (x * 11 + y * 71) % 256))
    img.putpixel((0, 0), (255, 255, 255))
    img.putpixel((1, 0), (0, 0, 0))
    img.putpixel((2, 0), (255, 254, 255))
    img.putpixel((3, 0), (128, 128, 128))
    img.save(path)


def trunc_div(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def grey(rgb, weight, brightness):
    base = min(trunc_div((100 - weight) * 255, 200), 255)
    factor = weight if weight > 0 else 0
    shift = trunc_div((brightness - 50) * 255, 100)
    g = (rgb[0] + rgb[1] + rgb[2]) // 3
    return max(0, min(255, trunc_div(g * factor, 100) + base + shift))


def check(source, window, placements):
    src = Image.open(source).convert("RGB")
    out = Image.open(window).convert("RGB")
    wrong = 0
    for placement in placements:
        px, py, weight, brightness = (int(v) for v in placement.split(","))
        for y in range(src.height):
            for x in range(src.width):
                v = grey(src.getpixel((x, y)), weight, brightness)
                want = BACKGROUND if v == 255 else (v, v, v)
                got = out.getpixel((px + x, py + y))
                if got != want:
                    wrong += 1
                    print(f"{placement}: pixel ({x},{y}) is {got}, expected {want}")
    return 1 if wrong else 0


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
        sys.exit(0)
    sys.exit(check(sys.argv[2], sys.argv[3], sys.argv[4:]))
