"""The outside check of the DXF library's tests, through ezdxf.

    dxf_oracle.py write <dir>      writes the R12 fixtures (ASCII and binary)
    dxf_oracle.py audit <file>     audits a file and lists its entities
    dxf_oracle.py ocs <x> <y> <z>...  the OCS axes (x then y) of each extrusion
    dxf_oracle.py header <file> <name>...  the values of header variables
    dxf_oracle.py explode <file>   the block entities of every INSERT in world
                                   coordinates, column by column
"""
import sys

import ezdxf
from ezdxf.math import OCS


def fixture():
    doc = ezdxf.new("R12")
    doc.appids.new("OTHERAPP")
    doc.appids.new("MYAPP")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 2), dxfattribs={"layer": "0"})
    msp.add_polyline2d([(0, 0), (1, 0), (1, 1)], dxfattribs={"layer": "P"})
    doc.blocks.new(name="B")
    msp.add_blockref("B", (5, 5), dxfattribs={"layer": "I"})
    msp.add_line((2, 2), (3, 3), dxfattribs={"layer": "L", "color": 1})
    msp.add_circle((4, 4), 1.5, dxfattribs={"layer": "0"})
    line = msp.add_line((7, 7), (8, 8), dxfattribs={"layer": "X"})
    line.set_xdata("OTHERAPP", [(1000, "dropped")])
    line.set_xdata("MYAPP", [(1000, "kept"), (1040, 1.5), (1040, 2.5)])
    return doc


def write(directory):
    doc = fixture()
    doc.saveas(directory + "/ezdxf.dxf")
    doc.saveas(directory + "/ezdxf_bin.dxf", fmt="bin")


def describe(e):
    kind = e.dxftype()
    layer = e.dxf.layer
    color = e.dxf.get("color", 256)
    if kind == "LINE":
        return "LINE %s %d %g,%g,%g %g,%g,%g" % ((layer, color) + tuple(e.dxf.start) + tuple(e.dxf.end))
    if kind == "POLYLINE":
        pts = ";".join("%g,%g" % (v.dxf.location.x, v.dxf.location.y) for v in e.vertices)
        return "POLYLINE %s %d %d %s" % (layer, color, len(e.vertices), pts)
    if kind == "INSERT":
        return "INSERT %s %s %d" % (layer, e.dxf.name, len(e.attribs))
    if kind == "TEXT":
        return "TEXT %s %s %s" % (layer, e.dxf.style, e.dxf.text)
    if kind == "CIRCLE":
        return "CIRCLE %s %d %g" % (layer, color, e.dxf.radius)
    return "%s %s %d" % (kind, layer, color)


def audit(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("errors", len(auditor.errors))
    for e in doc.modelspace():
        print(describe(e))


def ocs(numbers):
    for i in range(0, len(numbers), 3):
        o = OCS(tuple(float(v) for v in numbers[i:i + 3]))
        print("%.17g %.17g %.17g %.17g %.17g %.17g" % (tuple(o.ux) + tuple(o.uy)))


def numbers(kind, values):
    return kind + "".join(" %.17g" % v for v in values)


def virtual(e):
    kind = e.dxftype()
    if kind == "LINE":
        return numbers(kind, tuple(e.dxf.start) + tuple(e.dxf.end))
    if kind == "POINT":
        return numbers(kind, tuple(e.dxf.location))
    if kind == "CIRCLE":
        return numbers(kind, tuple(e.dxf.center) + (e.dxf.radius,))
    if kind == "ARC":
        return numbers(kind, tuple(e.dxf.center) + (e.dxf.radius, e.dxf.start_angle % 360, e.dxf.end_angle % 360))
    if kind == "TEXT":
        return numbers(kind, tuple(e.dxf.insert) + (e.dxf.height, e.dxf.rotation % 360))
    return kind


def header(path, names):
    doc = ezdxf.readfile(path)
    for name in names:
        value = doc.header.get(name)
        if isinstance(value, (tuple, list)) or hasattr(value, "x"):
            value = ",".join("%g" % v for v in value)
        print("%s %s" % (name, value))


def explode(path):
    doc = ezdxf.readfile(path)
    for insert in doc.modelspace().query("INSERT"):
        # ezdxf gives the grid row by row; the library column by column.
        elements = list(insert.multi_insert())
        columns = insert.dxf.column_count
        rows = len(elements) // columns
        for c in range(columns):
            for r in range(rows):
                for e in elements[r * columns + c].virtual_entities():
                    print(virtual(e))


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "write":
        write(sys.argv[2])
    elif command == "audit":
        audit(sys.argv[2])
    elif command == "ocs":
        ocs(sys.argv[2:])
    elif command == "header":
        header(sys.argv[2], sys.argv[3:])
    elif command == "explode":
        explode(sys.argv[2])
