"""Checks the DXF export of the sample plan against the network's tables.

    check_dxf.py <file.dxf> <network directory> <network name>

ezdxf audits the file (no errors) and reads its header: $ACADVER "AC1009",
$DWGCODEPAGE and $SYSCODEPAGE "ANSI_1252". The layer table holds "COMMON"
and, for every element type with objects, its layer and the layer's
"_TEXT" twin: the sample has nodes, pipes and consumers, so three such
layers and no other. The node layer holds only node symbols, each centred
on a node's X/Y of the node table K<name>.DBF (python3-dbfread), and every
node has one; the pipe layer holds one polyline per pipe of S<name>.DBF,
from the border of its first node's symbol to its second's on the line
between the two nodes. Positions hold to 2e-5 (see TOLERANCE). Symbols and
texts keep the size they have on the screen: at the sample's view (about
0.45 m per pixel) a node symbol of some pixels and a label of a few are
metres wide and high (see SCREEN_SIZES), never a thousandth of that. The
counts are printed; the exit status is 1 when a check fails.
"""
import sys

import dbfread
import ezdxf

# The export draws into integer device coordinates (truncated) at 65535
# units per pixel; at the sample's view (about 0.45 m per pixel) one unit
# is about 7e-6 m, so positions hold to a device unit in each direction,
# not to 1e-6: the tolerance allows about three units.
TOLERANCE = 2e-5
# Metres a node symbol's radius and a text's height take at the sample's
# view: from 2 to 200 pixels (a node box with two value texts is some 160
# pixels wide).
SCREEN_SIZES = (0.9, 90.0)


def records(path):
    return list(dbfread.DBF(path, encoding="cp1252", lowernames=False))


def near(a, b):
    return abs(a[0] - b[0]) <= TOLERANCE and abs(a[1] - b[1]) <= TOLERANCE


def dist(a, b):
    return ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5


def polyline(e):
    if e.dxftype() != "POLYLINE":
        return []
    return [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]


def symbol(e):
    """The centre and the largest radius of a node symbol: a CIRCLE, or a
    closed polyline (its last point repeats its first)."""
    if e.dxftype() == "CIRCLE":
        return (e.dxf.center.x, e.dxf.center.y), e.dxf.radius
    points = polyline(e)
    if len(points) < 4 or not near(points[0], points[-1]):
        return None
    xs = [p[0] for p in points[:-1]]
    ys = [p[1] for p in points[:-1]]
    centre = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
    return centre, max(dist(centre, p) for p in points)


def on_line(p, a, b):
    """The distance of p from the straight line through a and b."""
    length = dist(a, b)
    return abs((b[0] - a[0]) * (a[1] - p[1]) - (a[0] - p[0]) * (b[1] - a[1])) / length


def joins(line, a, b, reach_a, reach_b):
    """The polyline runs from the symbol of node a to the symbol of node b
    (either way round), its ends on the line between the two nodes."""
    first, last = line[0], line[-1]
    if dist(first, b) < dist(first, a):
        first, last = last, first
    return (dist(first, a) <= reach_a and dist(last, b) <= reach_b and on_line(first, a, b) <= TOLERANCE
            and on_line(last, a, b) <= TOLERANCE)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def main():
    path, folder, name = sys.argv[1:4]
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit: %d errors, %d fixes" % (len(auditor.errors), len(auditor.fixes)))
    for error in auditor.errors:
        print("  error:", error.message)
    if auditor.errors:
        fail("ezdxf's audit found errors")

    for variable in ("$ACADVER", "$DWGCODEPAGE", "$SYSCODEPAGE"):
        print("header %s = %s" % (variable, doc.header.get(variable)))
    if doc.header.get("$ACADVER") != "AC1009":
        fail("the drawing version is not AC1009")
    if doc.header.get("$DWGCODEPAGE") != "ANSI_1252" or doc.header.get("$SYSCODEPAGE") != "ANSI_1252":
        fail("the code pages are not ANSI_1252")

    # ezdxf adds the layers "0" and "Defpoints" of every drawing itself.
    table = [layer.dxf.name for layer in doc.layers if layer.dxf.name not in ("0", "Defpoints")]
    print("layer table:", ", ".join(table))
    types = [n for n in table if n != "COMMON" and not n.endswith("_TEXT")]
    if "COMMON" not in table:
        fail("no layer COMMON")
    for layer in types:
        if layer + "_TEXT" not in table:
            fail("layer %s has no text twin" % layer)
    if len(types) != 3 or len(table) != 7:
        fail("expected the layers of nodes, pipes and consumers with their text twins and COMMON")

    msp = doc.modelspace()
    by_layer = {}
    for e in msp:
        by_layer.setdefault(e.dxf.layer, []).append(e)
    for layer in types:
        print("layer %s: %d entities" % (layer, len(by_layer.get(layer, []))))
        if not by_layer.get(layer):
            fail("layer %s holds no entity" % layer)

    nodes = records("%s/K%s.DBF" % (folder, name))
    pipes = records("%s/S%s.DBF" % (folder, name))
    at = [(float(r["XRECHTS"]), float(r["YHOCH"])) for r in nodes]

    # The node layer: every entity a symbol centred on a node, every node
    # with its symbol.
    node_layer, symbols = None, None
    for layer in types:
        found = [symbol(e) for e in by_layer[layer]]
        if all(f is not None for f in found) and all(
                any(near(c, p) for c, _ in found) for p in at) and all(
                any(near(c, p) for p in at) for c, _ in found):
            node_layer, symbols = layer, found
    if node_layer is None:
        fail("no layer holds a symbol centred on every node of the node table, and nothing else")
    deviation = max(min(dist(c, p) for p in at) for c, _ in symbols)
    print("nodes: layer %s, %d symbols on the %d nodes of the node table, largest deviation %.2g"
          % (node_layer, len(symbols), len(at), deviation))
    radii = [r for _, r in symbols]
    print("node symbols: radius %.3g to %.3g m" % (min(radii), max(radii)))
    if min(radii) < SCREEN_SIZES[0] or max(radii) > SCREEN_SIZES[1]:
        fail("the node symbols do not have their size on the screen")
    heights = [e.dxf.height for e in msp if e.dxftype() == "TEXT"]
    if heights:
        print("texts: %d, height %.3g to %.3g m" % (len(heights), min(heights), max(heights)))
        if min(heights) < SCREEN_SIZES[0] or max(heights) > SCREEN_SIZES[1]:
            fail("the texts do not have their height on the screen")

    # The pipe layer: one polyline per pipe from the border of its first
    # node's symbol to the border of its second's, on the line between them.
    reach = [max(r for c, r in symbols if near(c, p)) + TOLERANCE for p in at]
    ends = [(int(r["ANFNR"]) - 1, int(r["ENDNR"]) - 1) for r in pipes]
    pipe_layer = None
    for layer in types:
        lines = [polyline(e) for e in by_layer[layer]]
        if len(lines) != len(ends) or any(len(l) < 2 for l in lines):
            continue
        if all(any(joins(l, at[a], at[b], reach[a], reach[b]) for l in lines) for a, b in ends):
            pipe_layer = layer
    if pipe_layer is None:
        fail("no layer holds one polyline between the nodes of every pipe of the pipe table")
    print("pipes: layer %s, %d polylines between their nodes" % (pipe_layer, len(ends)))
    print("entities: %d in %d layers" % (len(msp), len(by_layer)))
    print("OK")


if __name__ == "__main__":
    main()
