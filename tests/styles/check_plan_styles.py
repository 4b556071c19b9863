#!/usr/bin/python3
"""Checks the pipe colours of a plan drawn with a pipe colour style.

    check_plan_styles.py <picture> <trace file> <network directory> <name> <FARBEN.DBF>
    check_plan_styles.py <PDF> <trace file> <network directory> <name> <FARBEN.DBF> --printed

The picture is the graphic window as the program painted it, the trace file
the program's ZOLVEX.Log of the same run (its last "PaintGrafWin: world
view" line gives the world-to-window mapping). The colour style is the
first record of the colour-state table that is switched on and colours the
pipes (manager 2, type 1). The expected colour of each pipe is worked out
here from the pipe table and that record alone:

- the colour map is the program's initial one, and colour row r (the
  stored attribute, colour index r + 1) maps to the map entry ROW_INDEX[r];
- a colour style read from the colour-state table keeps the default flags:
  automatic equal steps between the smallest and largest value, and shaded
  colours, where the stored step count counts the anchor colours, so n
  stored steps give n - 1 intervals between the colours of rows 0 .. n-1;
- in descending order a value on a bound belongs to the lower-numbered
  step; the colour is blended between the step's two anchor colours a and
  b by the value's place t in the step (1 on the step's own bound, 0 on
  the next): each byte t^0.55 * a + (1 - t)^0.55 * b, held at 255 and
  truncated (one unit either way allowed for the program's single
  precision).

Every pixel along the middle two fifths of each pipe, away from the node
symbols at its ends (one pixel either side of the line allowed), must show
the expected colour. Prints one line per pipe and "plan colours: N pipes
checked"; exits 1 on the first wrong pipe.

With --printed the picture is the plan printed to a PDF: its first page is
rendered here with pdftoppm, without smoothing, at the printer's resolution (one pixel per
device unit, from the page height the print's view gives and the page size
pdfinfo reads), the view is the one the print job wrote after "Printing to
rect of:", and only the parts of the pipes inside the plan's area of the
page (the print's UseRect) are checked; at least two pipes of two different
colours must be on the page.
"""
import math
import os
import re
import subprocess
import sys
import tempfile

import dbfread
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "draw"))
from world_view import printed_page, world_to_kit  # noqa: E402

BLACK, WHITE, RED, GREEN, BLUE = (0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255)
COLOR_MAP = [BLACK, WHITE, (144, 0, 0), (0, 144, 0), (0, 0, 144), (255, 255, 0), (0, 128, 128), (128, 0, 128),
             (160, 160, 160), (220, 220, 220), RED, GREEN, BLUE, (160, 160, 0), (0, 255, 255), (255, 0, 255)]
ROW_INDEX = [1, 0, 9, 4, 15, 6, 3, 13, 10, 2, 5, 7, 8, 11, 12, 14]
BACKGROUND_INDEX, FOREGROUND_INDEX = 9, 0
PIPE_MANAGER = 2


def row_color(row):
    index = ROW_INDEX[row]
    return COLOR_MAP[FOREGROUND_INDEX if index == BACKGROUND_INDEX else index]


def find_file(folder, name):
    for entry in os.listdir(folder):
        if entry.upper() == name.upper():
            return os.path.join(folder, entry)
    raise SystemExit("no %s in %s" % (name, folder))


def read_records(path):
    table = dbfread.DBF(path, encoding="cp1252", load=True)
    return table.field_names, [list(r.values()) for r in table.records]


def pipe_style(farben):
    """The first switched-on pipe colour style: (field, steps, attribute rows)."""
    _, records = read_records(farben)
    for rec in records:
        # Fields 1-based: 2 manager, 3 value field, 4 steps, 16-23
        # attributes, 24 type, 26 on.
        if int(rec[1] or 0) == PIPE_MANAGER and int(rec[23] or 0) in (0, 1) and rec[25]:
            steps = min(max(int(rec[3] or 0), 2), 8)
            return rec[2].strip(), steps, [min(max(int(v or 0), 0), 15) for v in rec[15:23]]
    raise SystemExit("no switched-on pipe colour style in %s" % farben)


def expected_colors(values, steps, rows):
    """Colour of each value under the shaded automatic steps."""
    intervals = steps - 1
    top, bottom = max(values), min(values)
    width = (top - bottom) / intervals
    bounds = [top - i * width for i in range(intervals + 1)]
    bounds[0], bounds[intervals] = top, bottom
    colors = []
    for v in values:
        step = next((i for i in range(intervals) if bounds[i + 1] <= v), intervals - 1)
        upper, lower = bounds[step], bounds[step + 1]
        t = 0.0 if upper == lower else min(max((v - lower) / (upper - lower), 0.0), 1.0)
        wa, wb = t ** 0.55, (1.0 - t) ** 0.55
        a, b = row_color(rows[step]), row_color(rows[step + 1])
        colors.append(tuple(min(255, int(math.floor(wa * x + wb * y))) for x, y in zip(a, b)))
    return colors


def shows(img, px, py, color):
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            x, y = int(px) + dx, int(py) + dy
            if 0 <= x < img.width and 0 <= y < img.height and \
                    all(abs(p - c) <= 1 for p, c in zip(img.getpixel((x, y)), color)):
                return True
    return False


def render_page(pdf, height):
    """The first page of the PDF rendered with `height` pixels."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    size = re.search(r"Page size:\s*([\d.]+) x ([\d.]+) pts", info)
    if not size:
        raise SystemExit("no page size in pdfinfo's answer for %s" % pdf)
    dpi = height * 72.0 / float(size.group(2))
    with tempfile.TemporaryDirectory() as folder:
        stem = os.path.join(folder, "page")
        subprocess.run(["pdftoppm", "-png", "-singlefile", "-f", "1", "-l", "1", "-aa", "no", "-aaVector", "no",
                        "-r", "%.6f" % dpi, pdf, stem], check=True)
        img = Image.open(stem + ".png").convert("RGB")
        img.load()
    if abs(img.height - height) > 1:
        raise SystemExit("the page rendered %d pixels high, not %d" % (img.height, height))
    return img


def main(argv):
    printed = len(argv) == 7 and argv[6] == "--printed"
    if len(argv) != 6 and not printed:
        sys.stderr.write(__doc__)
        return 2
    picture, trace, folder, name, farben = argv[1:6]
    area = None
    if printed:
        kit, height, area = printed_page(trace)
        img = render_page(picture, height)
    else:
        img = Image.open(picture).convert("RGB")
        kit = world_to_kit(trace)
    field, steps, rows = pipe_style(farben)
    node_fields, nodes = read_records(find_file(folder, "K%s.DBF" % name))
    at = {r[node_fields.index("KNAM")].strip(): (r[node_fields.index("XRECHTS")], r[node_fields.index("YHOCH")])
          for r in nodes}
    pipe_fields, pipes = read_records(find_file(folder, "S%s.DBF" % name))
    values = [float(r[pipe_fields.index(field)] or 0) for r in pipes]
    colors = expected_colors(values, steps, rows)
    checked = []
    for rec, value, color in zip(pipes, values, colors):
        start, end = rec[pipe_fields.index("ANFNAM")].strip(), rec[pipe_fields.index("ENDNAM")].strip()
        (x0, y0), (x1, y1) = kit(*at[start]), kit(*at[end])
        length = max(abs(x1 - x0), abs(y1 - y0))
        span = int(length * 0.4)
        points = [(x0 + (x1 - x0) * s, y0 + (y1 - y0) * s)
                  for s in (0.3 + 0.4 * k / max(1, span) for k in range(span + 1))]
        if area:
            left, top, right, bottom = area
            points = [(x, y) for x, y in points if left + 2 <= x <= right - 2 and top + 2 <= y <= bottom - 2]
            if not points:
                print("pipe %s-%s: outside the printed plan" % (start, end))
                continue
        wrong = [p for p in points if not shows(img, p[0], p[1], color)]
        print("pipe %s-%s %s %g: colour %s, %d of %d pixels wrong"
              % (start, end, field, value, color, len(wrong), len(points)))
        if wrong or not points:
            return 1
        checked.append(color)
    if printed and len(set(checked)) < 2:
        print("plan colours: fewer than two pipes of two colours on the printed page")
        return 1
    print("plan colours: %d pipes checked" % len(checked))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
