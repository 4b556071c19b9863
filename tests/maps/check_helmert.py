"""Checks the network transformation by a Helmert fit against numpy.

    check_helmert.py <report> <original directory> <moved directory> <name> <moved.dxf>

The report is the fit's adjustment report as the program wrote it into its
trace file. numpy's lstsq solves the same least-squares problem over the
identical points of the original table P<name>.TFM (X1/Y1 where a point
lies, X2/Y2 where it must go), taken relative to their centroids:
x' = a x + b y + xOff, y' = a y - b x + yOff.
The program keeps a and b in single precision and takes the shift that is
optimal for them; the check rounds numpy's a and b the same way and works
out that shift from the centroids. The report prints 8 decimals, so its a,
b and shift must agree to 1e-8; the difference to numpy's double-precision
solution is printed. Every node of the moved table K<name>.DBF must lie
where the fitted map puts the node of the original table (to 6e-4: the
table keeps 3 decimals), every residual of the report must be the fitted
map's image of a source point less its target, and the moved DXF file must
pass ezdxf's audit with one node symbol centred on each moved node.
"""
import re
import sys

import dbfread
import ezdxf
import numpy as np

TABLE_TOLERANCE = 6e-4
REPORT_TOLERANCE = 1e-8
DXF_TOLERANCE = 1e-3


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def records(path):
    return list(dbfread.DBF(path, encoding="cp1252", lowernames=False))


def report_values(text):
    """a, b, xOff, yOff and the residuals (v, u) of the report."""
    off = re.search(r"transfmData\.yOff\s*:\s*(\S+)\s+transfmData\.xOff\s*:\s*(\S+)", text)
    scale = re.search(r"transfmData\.xScale:\s*(\S+)\s+transfmData\.yScale:\s*(\S+)", text)
    if not off or not scale:
        fail("the report holds no parameters")
    part = text.split("Verbesserungen:", 1)
    if len(part) != 2:
        fail("the report holds no residuals")
    residuals = [(float(v), float(u)) for v, u in re.findall(r"^\s+\d+\s+(-?\d+\.\d{5})\s+(-?\d+\.\d{5})\s*$",
                                                             part[1], re.M)]
    return float(scale.group(1)), float(scale.group(2)), float(off.group(2)), float(off.group(1)), residuals


def fitted(pairs):
    """numpy's least squares over the pairs: a, b and the shift, and a32, b32
    with their shift. The pairs are taken relative to their centroids, which
    gives the same solution; without that, coordinates of millions of metres
    next to the columns of ones cost lstsq eight digits."""
    c = np.array(pairs).mean(axis=0)
    design, target = [], []
    for xs, ys, xt, yt in np.array(pairs) - c:
        design += [[xs, ys, 1, 0], [ys, -xs, 0, 1]]
        target += [xt, yt]
    solution = np.linalg.lstsq(np.array(design), np.array(target), rcond=None)[0]
    a, b = solution[0], solution[1]
    exact = (a, b, c[2] - a * c[0] - b * c[1] + solution[2], c[3] - a * c[1] + b * c[0] + solution[3])
    a32, b32 = float(np.float32(a)), float(np.float32(b))
    return exact, (a32, b32, c[2] - a32 * c[0] - b32 * c[1], c[3] - a32 * c[1] + b32 * c[0])


def moved(a, b, xoff, yoff, x, y):
    return a * x + b * y + xoff, a * y - b * x + yoff


def dxf_nodes(path, expected):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.errors:
        fail("ezdxf's audit found %d errors in %s" % (len(auditor.errors), path))
    centres = {}
    for e in doc.modelspace():
        if e.dxftype() == "CIRCLE":
            centres.setdefault(e.dxf.layer, []).append((e.dxf.center.x, e.dxf.center.y))
        elif e.dxftype() == "POLYLINE":
            points = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
            if len(points) >= 4 and points[0] == points[-1]:
                xs, ys = [p[0] for p in points[:-1]], [p[1] for p in points[:-1]]
                centres.setdefault(e.dxf.layer, []).append(((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2))
    def off(c, points):
        return min(max(abs(c[0] - p[0]), abs(c[1] - p[1])) for p in points)

    # The node layer: a symbol on every moved node and none elsewhere (a
    # node may be drawn with more than one outline).
    best = None
    for layer, found in centres.items():
        worst = max(max(off(p, found) for p in expected), max(off(c, expected) for c in found))
        if best is None or worst < best[1]:
            best = (layer, worst)
    if best is None or best[1] > DXF_TOLERANCE:
        fail("no layer of %s holds a symbol on every moved node" % path)
    print("moved DXF: audit clean, layer %s has a symbol on each of the %d moved nodes (largest deviation %.2g)"
          % (best[0], len(expected), best[1]))


def main():
    report_path, original, moved_dir, name, dxf = sys.argv[1:6]
    a, b, xoff, yoff, residuals = report_values(open(report_path, encoding="cp437").read())
    print("report: a = %.8f, b = %.8f, xOff = %.8f, yOff = %.8f" % (a, b, xoff, yoff))
    pairs = [(float(r["X1"]), float(r["Y1"]), float(r["X2"]), float(r["Y2"]))
             for r in records("%s/P%s.TFM" % (original, name))]
    exact, single = fitted(pairs)
    print("numpy lstsq over %d pairs: a = %.12f, b = %.12f, xOff = %.6f, yOff = %.6f"
          % (len(pairs), exact[0], exact[1], exact[2], exact[3]))
    for label, got, want in zip(("a", "b", "xOff", "yOff"), (a, b, xoff, yoff), single):
        if abs(got - want) > REPORT_TOLERANCE:
            fail("%s = %.10f in the report, %.10f from numpy (a and b in single precision)" % (label, got, want))
    print("report agrees with numpy to %g; single-precision a, b differ from numpy's double by %.2g, %.2g"
          % (REPORT_TOLERANCE, a - exact[0], b - exact[1]))

    if len(residuals) != len(pairs):
        fail("%d residuals in the report for %d pairs" % (len(residuals), len(pairs)))
    for (xs, ys, xt, yt), (v, u) in zip(pairs, residuals):
        x, y = moved(a, b, xoff, yoff, xs, ys)
        if abs(x - xt - v) > 2e-5 or abs(y - yt - u) > 2e-5:
            fail("residual (%.5f, %.5f) is not the fitted image less the target" % (v, u))
    print("residuals: %d, each the fitted image less its target" % len(residuals))

    before = records("%s/K%s.DBF" % (original, name))
    after = {r["KNAM"]: r for r in records("%s/K%s.DBF" % (moved_dir, name))}
    expected, worst = [], 0.0
    for r in before:
        x, y = moved(a, b, xoff, yoff, float(r["XRECHTS"]), float(r["YHOCH"]))
        got = after[r["KNAM"]]
        worst = max(worst, abs(float(got["XRECHTS"]) - x), abs(float(got["YHOCH"]) - y))
        expected.append((x, y))
    if worst > TABLE_TOLERANCE:
        fail("a moved node lies %.4f off the fitted map of the original table" % worst)
    print("moved nodes: %d, each on the fitted map of the original table (largest deviation %.2g)"
          % (len(before), worst))
    dxf_nodes(dxf, expected)
    print("OK")


if __name__ == "__main__":
    main()
