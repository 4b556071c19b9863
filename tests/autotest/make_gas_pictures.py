#!/usr/bin/python3
"""The background pictures of the gas network over pictures (slot 2):
two synthetic raster maps TIFF/361929GS.TIF and TIFF/DGK5_T1.TIF, each a
GeoTIFF made by gdal_translate with its world file beside it, side by
side, and DXF_DRAWINGS drawings DXF/GAS_nn.DXF written with ezdxf, all
inside the maps. The maps cover the world rectangle that the scenario's
view shows after its zoom to everything, so that the network it clicks
lies over them.

    make_gas_pictures.py <test directory>
"""
import subprocess
import sys
import tempfile
from pathlib import Path

import ezdxf

# The scenario counts 112 records: the network's own and one per picture.
# Its own are 85 (17 nodes, 16 pipes, 5 bends, 4 consumers, 2 valves, a
# regulator, 6 houses, 6 meters, 6 house connections and their 6 pipes, the
# general parameters and 15 lines of the calculation log), so the series
# of DXF/ holds 112 - 85 - 2 raster maps = 25 drawings.
NETWORK_RECORDS = 85
DXF_DRAWINGS = 112 - NETWORK_RECORDS - 2

# The world rectangle of each map: x from, y from, x to, y to (metres).
MAPS = {
    "361929GS.TIF": (0.0, 0.0, 600.0, 600.0),
    "DGK5_T1.TIF": (600.0, 0.0, 1200.0, 600.0),
}
# Pixels per metre of the maps.
PIXELS_PER_METRE = 1
# The paper and road colours of each map (RGB), so that the two differ.
COLOURS = {
    "361929GS.TIF": ((236, 228, 206), (180, 150, 110)),
    "DGK5_T1.TIF": ((214, 230, 214), (120, 160, 120)),
}
STREET_EVERY = 100
STREET_WIDTH = 8


def pixel(x, y, paper, road):
    on_street = x % STREET_EVERY < STREET_WIDTH or y % STREET_EVERY < STREET_WIDTH
    block = (x // 25 + y // 25) % 2 == 0
    if on_street:
        return road
    return paper if block else tuple(max(c - 14, 0) for c in paper)


def write_ppm(path, width, height, paper, road):
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes(pixel(x, y, paper, road))
    path.write_bytes(b"P6\n%d %d\n255\n" % (width, height) + bytes(rows))


def make_map(folder, name, work):
    x0, y0, x1, y1 = MAPS[name]
    width = int((x1 - x0) * PIXELS_PER_METRE)
    height = int((y1 - y0) * PIXELS_PER_METRE)
    source = work / (name + ".ppm")
    write_ppm(source, width, height, *COLOURS[name])
    done = subprocess.run(
        ["gdal_translate", "-q", "-of", "GTiff", "-co", "TFW=YES", "-a_ullr",
         str(x0), str(y1), str(x1), str(y0), str(source), str(folder / name)],
        stdout=subprocess.DEVNULL)
    if done.returncode != 0:
        sys.exit("make_gas_pictures: gdal_translate failed for %s" % name)
    # gdal_translate names the world file in lower case beside the map.
    world = folder / (Path(name).stem + ".tfw")
    if not world.is_file():
        sys.exit("make_gas_pictures: no world file for %s" % name)


def make_drawing(path, index):
    """A drawing of one block of the maps: its outline, a house row and
    the block's name."""
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    across = len(MAPS) * 6
    left = 50.0 + (index % across) * 100.0
    bottom = 50.0 + (index // across) * 100.0
    outline = [(left, bottom), (left + 80, bottom), (left + 80, bottom + 80), (left, bottom + 80)]
    msp.add_polyline2d(outline, close=True, dxfattribs={"layer": "BLOCKS"})
    for i in range(4):
        x = left + 8 + i * 18
        msp.add_line((x, bottom + 10), (x + 12, bottom + 10), dxfattribs={"layer": "HOUSES"})
        msp.add_line((x + 12, bottom + 10), (x + 12, bottom + 22), dxfattribs={"layer": "HOUSES"})
        msp.add_line((x + 12, bottom + 22), (x, bottom + 22), dxfattribs={"layer": "HOUSES"})
        msp.add_line((x, bottom + 22), (x, bottom + 10), dxfattribs={"layer": "HOUSES"})
    msp.add_circle((left + 40, bottom + 55), 6, dxfattribs={"layer": "TREES"})
    msp.add_text("BLOCK %d" % (index + 1), dxfattribs={"layer": "NAMES", "height": 5,
                                                   "insert": (left + 5, bottom + 70)})
    doc.header["$EXTMIN"] = (left, bottom, 0)
    doc.header["$EXTMAX"] = (left + 80, bottom + 80, 0)
    doc.saveas(path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    test_dir = Path(sys.argv[1])
    tiff = test_dir / "TIFF"
    dxf = test_dir / "DXF"
    tiff.mkdir(parents=True, exist_ok=True)
    dxf.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name in MAPS:
            make_map(tiff, name, Path(work))
    for index in range(DXF_DRAWINGS):
        make_drawing(dxf / ("GAS_%02d.DXF" % (index + 1)), index)
    return 0


if __name__ == "__main__":
    sys.exit(main())
