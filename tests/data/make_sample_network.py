#!/usr/bin/python3
"""Writes a small sample water network into a directory.

    make_sample_network.py <directory> [<name>]

The network (default name SAMPLE) is a ring of six nodes with one branch,
seven pipes between them and three consumers, in the file set the program
reads: the main file <name>.ZLX (the signature ZOLVEX in its first field), the general parameters G<name>.DBF (medium
letter W, title), the nodes K<name>.DBF, the pipes S<name>.DBF and the
consumers A<name>.DBF. Every record carries its ZOLVEX ID; the pipes name
their end nodes and give their numbers. The tables are
written by GDAL's dBASE writer, so they are plain dBASE III files that the
program did not make itself.
"""
import os
import sys

from osgeo import ogr

ogr.UseExceptions()

# Node name, east, north (metres), ground height (metres).
NODES = [
    ("K1", 1000.0, 2000.0, 102.5),
    ("K2", 1150.0, 2000.0, 101.0),
    ("K3", 1300.0, 2000.0, 99.5),
    ("K4", 1300.0, 2150.0, 98.0),
    ("K5", 1150.0, 2150.0, 99.0),
    ("K6", 1000.0, 2150.0, 100.5),
    ("K7", 1450.0, 2150.0, 97.0),
]

# Start node, end node: the ring K1 .. K6 and the branch K4 - K7.
PIPES = [("K1", "K2"), ("K2", "K3"), ("K3", "K4"), ("K4", "K5"), ("K5", "K6"), ("K6", "K1"), ("K4", "K7")]

# The nodes that supply a consumer.
CONSUMERS = ["K3", "K5", "K7"]

# The stored vertical offset of the consumers' symbols (300 offset units
# below their nodes).
CONSUMER_OFFSET_Y = -15000


def write_table(folder, file_name, fields, rows):
    """Writes one dBASE table; fields are (name, 'C' or 'N', width, decimals)."""
    layer_name = "zlxsample_tmp"
    source = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(folder)
    layer = source.CreateLayer(layer_name, geom_type=ogr.wkbNone)
    for name, kind, width, decimals in fields:
        field = ogr.FieldDefn(name, ogr.OFTString if kind == "C" else ogr.OFTReal)
        field.SetWidth(width)
        field.SetPrecision(decimals)
        layer.CreateField(field)
    for row in rows:
        feature = ogr.Feature(layer.GetLayerDefn())
        for (name, _, _, _), value in zip(fields, row):
            feature.SetField(name, value)
        layer.CreateFeature(feature)
    source = None
    os.replace(os.path.join(folder, layer_name + ".dbf"), os.path.join(folder, file_name))
    for extension in (".cpg", ".shp", ".shx", ".prj"):
        path = os.path.join(folder, layer_name + extension)
        if os.path.exists(path):
            os.remove(path)


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    name = (argv[2] if len(argv) == 3 else "SAMPLE").upper()
    os.makedirs(folder, exist_ok=True)

    write_table(folder, name + ".ZLX", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    write_table(folder, "G" + name + ".DBF", [("MEDI", "C", 1, 0), ("KTEX", "C", 40, 0)],
                [["W", "Sample water network"]])
    write_table(folder, "K" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3), ("GEOH", "N", 8, 2),
                 ("ZOLVEXID", "C", 24, 0)],
                [[n, x, y, h, "Z" + n] for n, x, y, h in NODES])
    # The pipes name their nodes and give their numbers (record order of
    # the node table, from 1), by which the program links them.
    number = {n: i for i, (n, _, _, _) in enumerate(NODES, 1)}
    write_table(folder, "S" + name + ".DBF",
                [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
                 ("ZOLVEXID", "C", 24, 0)],
                [[a, e, number[a], number[e], "ZS%d" % i] for i, (a, e) in enumerate(PIPES, 1)])
    # The consumers give their node's number and hang below it (offsets in
    # fiftieths of an offset unit).
    write_table(folder, "A" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("ZOLVEXID", "C", 24, 0), ("KNONUM", "N", 8, 0), ("DELTAX", "N", 8, 0),
                 ("DELTAY", "N", 8, 0)],
                [[n, "ZA%d" % i, number[n], 0, CONSUMER_OFFSET_Y] for i, n in enumerate(CONSUMERS, 1)])
    print("sample network %s: %d nodes, %d pipes, %d consumers in %s"
          % (name, len(NODES), len(PIPES), len(CONSUMERS), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
