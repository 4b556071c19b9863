#!/usr/bin/python3
"""Checks the legend column and the scale of a printed plan.

    check_plan_legend.py <plan.pdf>

Reads the words of page 1 with their boxes (pdftotext -bbox): the legend
column begins at the left edge of the scale bar's first label "0"; every
word from there on must lie on the page, no word may overlap another, the
rows of the colour legend (from its heading "Leitungen:" on) may be at
most 9 pt high, and the scale text "1:N" must equal the scale worked out from
the scale bar's labels (metres apart on the ground over points apart on
paper) within 1 %.
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def words(pdf):
    out = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"], check=True,
                         capture_output=True, text=True).stdout
    out = re.sub(r"<!DOCTYPE[^>]*>", "", out).replace('xmlns="http://www.w3.org/1999/xhtml"', "")
    root = ET.fromstring(out)
    page = root.find(".//page")
    width = float(page.get("width"))
    found = [(w.text or "", float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")), float(w.get("yMax")))
             for w in page.iter("word")]
    return width, found


def main():
    width, found = words(sys.argv[1])
    failures = []
    ticks = [(float(t), x0, x1) for t, x0, y0, x1, y1 in found if re.fullmatch(r"\d+", t)
             and any(s.startswith("1:") for s, *_ in found)]
    scales = [(t, y0) for t, x0, y0, x1, y1 in found if re.fullmatch(r"1:\d+", t)]
    if not scales:
        failures.append("no scale text 1:N")
    bar = sorted((v, (x0 + x1) / 2) for v, x0, x1 in ticks if v % 10 == 0)
    if len(bar) < 2:
        failures.append("no scale bar labels")
    else:
        (v0, p0), (v1, p1) = bar[0], bar[-1]
        drawn = (v1 - v0) * 1000.0 / ((p1 - p0) / 72.0 * 25.4)
        printed = float(scales[0][0][2:]) if scales else 0.0
        print("scale printed 1:%.0f, drawn 1:%.1f" % (printed, drawn))
        if abs(printed - drawn) > 0.01 * drawn:
            failures.append("the scale text 1:%.0f is not the drawn scale 1:%.1f" % (printed, drawn))
    left = min((x0 for t, x0, *_ in found if t == "0"), default=None)
    if left is None:
        failures.append("no scale bar start")
        left = 0.0
    column = [w for w in found if w[1] >= left - 1.0]
    for t, x0, y0, x1, y1 in column:
        if x1 > width:
            failures.append('"%s" runs past the page edge (%.2f of %.2f)' % (t, x1, width))
    heading = max((y0 for t, x0, y0, *_ in column if t == "Leitungen:"), default=None)
    if heading is None:
        failures.append("no colour legend heading")
    else:
        for t, x0, y0, x1, y1 in column:
            if y0 >= heading and y1 - y0 > 9.0:
                failures.append('legend text "%s" is %.1f pt high' % (t, y1 - y0))
    for i, a in enumerate(column):
        for b in column[i + 1:]:
            # A box reaches from the font's ascent to its descent: boxes of
            # neighbouring lines may touch by a point or so.
            if a[1] < b[3] - 1.5 and b[1] < a[3] - 1.5 and a[2] < b[4] - 1.5 and b[2] < a[4] - 1.5:
                failures.append('"%s" and "%s" overlap' % (a[0], b[0]))
    print("legend column from x %.1f: %d words" % (left, len(column)))
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
