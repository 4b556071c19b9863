#!/usr/bin/python3
"""Checks the chart object drawn in the plan.

    check_plan_chart.py <picture> <trace file> <network directory> <name>

The picture is the graphic window as the program painted it, the trace file
the program's ZOLVEX.Log of the same run (its last "PaintGrafWin: world
view" line maps world coordinates to window pixels, and its chart lines say
what the chart laid out), the network the one make_sample_network.py wrote
with --chart: python3-dbfread reads the chart's record from X<name>.CRT and
its series, the pressures of the bound node, from K<name>.RLT.

Inside the chart's rectangle the pixels of the line's colour are found with
numpy. Their leftmost and rightmost columns are the series' first and last
hour; the rows of the flat stretches of the series (a point whose two
neighbours have its value) give the pressure scale by least squares. Every
point of the series is then computed in window pixels and must show the
line's colour within two pixels. The y axis is the dark column at the
line's left end; the x axis the lowest row below the line drawn across the
line's width, with the dark ticks and labels under it. Prints one line
per point and "plan chart: N points drawn where the series puts them";
exits 1 otherwise.
"""
import calendar
import os
import re
import sys
import time

import numpy
from dbfread import DBF
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "draw"))
from world_view import world_to_kit  # noqa: E402

# The colours of the program's colour table as it starts, by index.
COLOURS = [(0, 0, 0), (255, 255, 255), (144, 0, 0), (0, 144, 0), (0, 0, 144), (255, 255, 0), (0, 128, 128),
           (128, 0, 128), (160, 160, 160), (220, 220, 220), (255, 0, 0), (0, 255, 0), (0, 0, 255), (160, 160, 0),
           (0, 255, 255), (255, 0, 255)]
# Pixels this close to the line's colour (largest channel difference) are
# the line's; anti-aliased edges are lighter.
LINE_TOLERANCE = 60
# Dark pixels of the axes, their ticks and labels; lighter lines (the help
# lines in grey) are drawn too.
DARK = 90
DRAWN = 200


def hours(stamp, first_midnight):
    """Hours of a TIME text (YYYYMMDDhhmmss) from the first day's midnight."""
    return (calendar.timegm(time.strptime(stamp, "%Y%m%d%H%M%S")) - first_midnight) / 3600.0


def series(folder, name, chart):
    """The (hours, value) points of the bound object's records in the result table."""
    records = [r for r in DBF(os.path.join(folder, "K%s.RLT" % name), encoding="cp1252")
               if r["CLIENTTYP"] == chart["CLIENTTYP"] and r["CLIENTNO"] == chart["CLIENTNO"]]
    column = {"P": "PRECH", "Q": "ZUFLUSS"}[chart["DATA1"].strip().upper()]
    first = calendar.timegm(time.strptime(records[0]["TIME"][:8], "%Y%m%d"))
    return [(hours(r["TIME"], first), float(r[column])) for r in records]


def chart_trace(trace):
    """The last chart header and line of the trace: (lines, CalcValues result, points of line 1)."""
    text = open(trace, encoding="cp1252", errors="replace").read()
    headers = re.findall(r"Chart Data: \((\d+) Lines\); CalcValues\(\) returned (-?\d+)", text)
    lines = re.findall(r":\s+(\d+) Points, Scale = ", text)
    if not headers or not lines:
        return None
    return int(headers[-1][0]), int(headers[-1][1]), int(lines[-1])


def flat_points(points):
    """Indices of the points whose neighbours on both sides have their value."""
    return [i for i in range(1, len(points) - 1)
            if points[i - 1][1] == points[i][1] == points[i + 1][1]]


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    picture, trace, folder, name = argv[1:]
    chart = next(iter(DBF(os.path.join(folder, "X%s.CRT" % name), encoding="cp1252")))
    points = series(folder, name, chart)
    colour = numpy.array(COLOURS[int(chart["COLOR1"]) or 3])
    kit = world_to_kit(trace)
    left, top = kit(min(chart["X1"], chart["X2"]), max(chart["Y1"], chart["Y2"]))
    right, bottom = kit(max(chart["X1"], chart["X2"]), min(chart["Y1"], chart["Y2"]))
    box = tuple(int(round(v)) for v in (left, top, right, bottom))
    print("plan chart: rectangle in the window %d %d %d %d, %d points of the series" % (box + (len(points),)))

    traced = chart_trace(trace)
    if traced is None:
        print("plan chart: the trace file has no chart lines")
        return 1
    print("plan chart: trace: %d line(s), CalcValues() returned %d, %d points" % traced)
    ok = traced[1] == 0 and traced[2] == len(points)

    pixels = numpy.asarray(Image.open(picture).convert("RGB")).astype(int)
    inner = pixels[box[1] + 2:box[3] - 2, box[0] + 2:box[2] - 2]
    line = numpy.max(numpy.abs(inner - colour), axis=2) <= LINE_TOLERANCE
    ys, xs = numpy.nonzero(line)
    if len(xs) == 0:
        print("plan chart: no pixel of the line's colour %s in the rectangle" % (tuple(colour),))
        return 1
    x0, x1 = xs.min(), xs.max()
    t0, t1 = points[0][0], points[-1][0]
    to_x = lambda t: x0 + (t - t0) / (t1 - t0) * (x1 - x0)  # noqa: E731

    flats = flat_points(points)
    rows = []
    for i in flats:
        column = ys[xs == int(round(to_x(points[i][0])))]
        if len(column):
            rows.append((points[i][1], float(numpy.median(column))))
    if len(set(p for p, _ in rows)) < 2:
        print("plan chart: too few flat stretches of the line found")
        return 1
    a, b = numpy.polyfit([p for p, _ in rows], [y for _, y in rows], 1)
    print("plan chart: line from column %d to %d, %.2f pixels per unit upward" % (x0 + box[0] + 2, x1 + box[0] + 2, -a))
    ok = ok and a < 0

    drawn = 0
    for t, p in points:
        x, y = to_x(t), a * p + b
        xi, yi = int(round(x)), int(round(y))
        near = line[max(0, yi - 2):yi + 3, max(0, xi - 2):xi + 3]
        found = bool(near.any())
        drawn += found
        print("plan chart: %5.2f h %8.4f at (%d, %d): %s" % (t, p, xi + box[0] + 2, yi + box[1] + 2,
                                                             "line" if found else "background"))
    ok = ok and drawn == len(points)

    dark = numpy.max(inner, axis=2) <= DARK
    drawn_px = numpy.max(inner, axis=2) <= DRAWN
    top_row, low_row = ys.min(), ys.max()
    axis_y = dark[top_row:low_row + 1, max(0, x0 - 2):x0 + 3].any(axis=1).mean()
    across = [r for r in range(low_row + 1, drawn_px.shape[0]) if drawn_px[r, x0:x1 + 1].mean() >= 0.9]
    axis_row = across[-1] if across else None
    ticks = float(dark[axis_row + 1:, x0:x1 + 1].any(axis=0).mean()) if axis_row is not None else 0.0
    print("plan chart: y axis beside %.0f %% of the line's rows; x axis %s, ticks and labels under %.0f %% of the "
          "line's columns" % (100 * axis_y, "in row %d" % (axis_row + box[1] + 2) if across else "not found",
                              100 * ticks))
    ok = ok and axis_y >= 0.9 and axis_row is not None and ticks >= 0.2
    if not ok:
        print("plan chart: the chart is not drawn as its series says")
        return 1
    print("plan chart: %d points drawn where the series puts them, with both axes" % drawn)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
