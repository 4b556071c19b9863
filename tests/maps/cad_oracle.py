"""The CAD pictures' outside check: ezdxf writes the sample drawing and
reports its extents and layer table.

  cad_oracle.py write PATH     writes the sample drawing (DXF R12)
  cad_oracle.py extents PATH   prints "x1 y1 x2 y2" of ezdxf's bounding box
  cad_oracle.py layers PATH    prints "name on|off" per layer
"""
import sys

import ezdxf
from ezdxf import bbox


def write(path):
    doc = ezdxf.new("R12")
    doc.layers.new("WALLS", dxfattribs={"color": 1})
    doc.layers.new("HIDDEN", dxfattribs={"color": 3}).off()
    doc.layers.new("TEXTS", dxfattribs={"color": 5})
    msp = doc.modelspace()
    msp.add_line((1000, 2000), (1100, 2050), dxfattribs={"layer": "WALLS"})
    msp.add_circle((1050, 2020), 10, dxfattribs={"layer": "WALLS", "color": 3})
    msp.add_arc((1020, 2010), 5, 30, 210)
    msp.add_polyline2d([(990, 1995), (1010, 1995), (1010, 2005)], close=True, dxfattribs={"layer": "WALLS"})
    msp.add_solid([(1060, 2000), (1070, 2000), (1060, 2010), (1070, 2010)], dxfattribs={"layer": "WALLS"})
    msp.add_point((995, 1990))
    msp.add_text("Stra\u00dfe", dxfattribs={"layer": "TEXTS", "height": 2, "insert": (1040, 2030)})
    tree = doc.blocks.new("TREE")
    tree.add_circle((0, 0), 1)
    tree.add_line((0, 0), (2, 0))
    msp.add_blockref("TREE", (1120, 2060), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90, "layer": "HIDDEN"})
    doc.saveas(path)


def extents(path):
    doc = ezdxf.readfile(path)
    box = bbox.extents(doc.modelspace(), fast=True)
    print(repr(box.extmin.x), repr(box.extmin.y), repr(box.extmax.x), repr(box.extmax.y))


def layers(path):
    doc = ezdxf.readfile(path)
    for layer in doc.layers:
        print(layer.dxf.name, "off" if layer.is_off() else "on")


{"write": write, "extents": extents, "layers": layers}[sys.argv[1]](sys.argv[2])
