"""Checks the shapefile or MapInfo export of the sample network with GDAL.

    check_shapefiles.py <base path> <network directory> <network name> [MIF]

GDAL's shapefile driver opens <base>_NODE.SHP, <base>_PIPE.SHP and
<base>_CONSUMER.SHP with their index and attribute files. The nodes are
points at the X/Y of the node table K<name>.DBF, the pipes line strings
from their start node to their end node (S<name>.DBF), the consumers points
10 metres right of their node (A<name>.DBF; the sample's coordinates are in
metres). Feature n carries the attributes of row n of the element table
(python3-dbfread), so shape and record pair; every field name GDAL reads is
the table's. shpdump (shapelib) reads the main files too. The counts are
printed; the exit status is 1 when a check fails. With MIF the files are
<base>_<tag>.MIF and .MID, read by GDAL's MapInfo driver, and shpdump is
not run.
"""
import subprocess
import sys

import dbfread
from osgeo import ogr

TOLERANCE = 1e-6


def records(path):
    return list(dbfread.DBF(path, encoding="cp1252", lowernames=False))


def table(folder, letter, name):
    return records(f"{folder}/{letter}{name}.DBF")


def near(a, b):
    return abs(a[0] - b[0]) <= TOLERANCE and abs(a[1] - b[1]) <= TOLERANCE


def features(path):
    ds = ogr.Open(path)
    if ds is None:
        raise SystemExit(f"FAIL: GDAL cannot open {path}")
    layer = ds.GetLayer(0)
    names = [layer.GetLayerDefn().GetFieldDefn(i).GetName() for i in range(layer.GetLayerDefn().GetFieldCount())]
    out = []
    for f in layer:
        g = f.GetGeometryRef()
        pts = [] if g is None else [(g.GetX(i), g.GetY(i)) for i in range(g.GetPointCount())]
        out.append((g.GetGeometryName() if g else None, pts, {n: f.GetField(n) for n in names}))
    return names, out


def same_value(a, b):
    if isinstance(b, str) or isinstance(a, str):
        return (a or "").strip() == (b or "").strip()
    if a is None or b is None:
        return (a or 0) == (b or 0)
    return abs(float(a) - float(b)) <= 1e-9 * max(1.0, abs(float(b)))


def check_attributes(tag, rows, feats, names, errors):
    for n, (row, (_, _, attrs)) in enumerate(zip(rows, feats), 1):
        for key in names:
            if key in row and not same_value(attrs[key], row[key]):
                errors.append(f"{tag} {n}: {key} is {attrs[key]!r}, the table holds {row[key]!r}")


def main(argv):
    base, folder, name = argv[1], argv[2], argv[3]
    ext = argv[4].upper() if len(argv) > 4 else "SHP"
    errors = []
    nodes = table(folder, "K", name)
    pipes = table(folder, "S", name)
    consumers = table(folder, "A", name)
    at = {r["KNAM"].strip(): (r["XRECHTS"], r["YHOCH"]) for r in nodes}

    names, feats = features(f"{base}_NODE.{ext}")
    if len(feats) != len(nodes):
        errors.append(f"{len(feats)} node shapes for {len(nodes)} nodes")
    for row, (kind, pts, _) in zip(nodes, feats):
        if kind != "POINT" or len(pts) != 1 or not near(pts[0], (row["XRECHTS"], row["YHOCH"])):
            errors.append(f"node {row['KNAM']}: {kind} {pts}")
    check_attributes("node", nodes, feats, names, errors)

    names, feats = features(f"{base}_PIPE.{ext}")
    if len(feats) != len(pipes):
        errors.append(f"{len(feats)} pipe shapes for {len(pipes)} pipes")
    for row, (kind, pts, _) in zip(pipes, feats):
        ends = [at[row["ANFNAM"].strip()], at[row["ENDNAM"].strip()]]
        if kind != "LINESTRING" or len(pts) != 2 or not all(near(p, e) for p, e in zip(pts, ends)):
            errors.append(f"pipe {row['ANFNAM']}-{row['ENDNAM']}: {kind} {pts}")
    check_attributes("pipe", pipes, feats, names, errors)

    names, feats = features(f"{base}_CONSUMER.{ext}")
    if len(feats) != len(consumers):
        errors.append(f"{len(feats)} consumer shapes for {len(consumers)} consumers")
    for row, (kind, pts, _) in zip(consumers, feats):
        x, y = at[row["KNAM"].strip()]
        if kind != "POINT" or len(pts) != 1 or not near(pts[0], (x + 10, y)):
            errors.append(f"consumer at {row['KNAM']}: {kind} {pts}")
    check_attributes("consumer", consumers, feats, names, errors)

    for tag in ("NODE", "PIPE", "CONSUMER") if ext == "SHP" else ():
        dump = subprocess.run(["shpdump", f"{base}_{tag}.SHP"], capture_output=True, text=True)
        if dump.returncode != 0:
            errors.append(f"shpdump cannot read {base}_{tag}.SHP: {dump.stderr.strip()}")

    print(f"{'shapefiles' if ext == 'SHP' else 'MIF/MID'}: {len(nodes)} nodes as points, {len(pipes)} pipes as line strings, "
          f"{len(consumers)} consumers as points; attributes equal the element tables")
    for e in errors:
        print("FAIL:", e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
