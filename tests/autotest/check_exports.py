#!/usr/bin/python3
"""Reads back, with the tools of each format, the four exports that the
export scenario leaves in the test directory, and compares them with the
network they were made from.

    check_exports.py <test directory> <ObjectTypeTable.cpp> <solve.mjs>

- MapInfo: PRESET_MapInfo_<type>.MIF and .MID for each element type;
- ArcView: PRESET_ArcInfo_<type>.SHP, .SHX and .DBF for each element type;
- EPANET: PRESET_Epanet.INP;
- DXF: PRESET_DXF.DXF.

The network is the one of the test directory whose tables hold the
records of the shapefiles' attribute tables, byte for byte: the export
copies each type's table as it writes its shapes. Its table of a type is
<letter><network>.<extension>, with the letter and the extension of the
program's element-type table (the given source file).

GDAL's ogrinfo must read every MIF/MID pair and every shapefile with as
many features as the network's table of that type holds records in use
(python3-dbfread), and both exports must hold the same types, nodes and
pipes among them. ezdxf must read the DXF and its audit find no error.
epanet-js (node with the given solve.mjs) must open and solve the EPANET
file, and its nodes must be nodes of the network by name (the export
leaves out the inlet of a pressure regulator that it writes as the feed of
its outlet, with the regulator). A tank that the
file starts below its lowest level, as an uncalculated network's tank
whose level now is 0, cannot feed, and the engine then finds no solution:
it is given its start level (HSTART of the network's tank table), as the
program's calculation starts it; where epanet-js
is not installed (scripts/setup installs it) that check is left out, but
in CI.

The exit status is 1 when a check fails, each failure printed; the
findings go to the output otherwise.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

import dbfread

TYPE_ROW = re.compile(r'\{\s*\d+,\s*\w+,\s*"(\w+)",\s*(?:"\w*"|nullptr),\s*\x27(.)\x27,\s*"(\w+)"')
NODE_SECTIONS = ("[JUNCTIONS]", "[RESERVOIRS]", "[TANKS]")


def type_files(source):
    """{type tag: (letter, extension)} of the element-type table."""
    with open(source, encoding="utf-8") as text:
        return {m.group(1): (m.group(2), m.group(3)) for m in TYPE_ROW.finditer(text.read())}


def exported(test_dir, prefix, ext):
    """{type tag: path} of the files <prefix>_<tag>.<ext>."""
    found = {}
    for path in glob.glob(os.path.join(test_dir, "%s_*.%s" % (prefix, ext))):
        tag = os.path.basename(path)[len(prefix) + 1:-len(ext) - 1]
        found[tag] = path
    return found


def dbf_records(path):
    """The bytes of the table's records, after its header."""
    with open(path, "rb") as table:
        data = table.read()
    header = int.from_bytes(data[8:10], "little")
    return data[header:].rstrip(b"\x1a")


def find_network(test_dir, shapes, files):
    """The network whose tables hold the records of the shapefiles' tables."""
    for zlx in sorted(glob.glob(os.path.join(test_dir, "*.ZLX"))):
        network = os.path.basename(zlx)[:-4]
        tables = {tag: network_table(test_dir, network, files, tag) for tag in shapes}
        if all(t and dbf_records(t) == dbf_records(shapes[tag][:-3] + "DBF") for tag, t in tables.items()):
            return network
    return None


def network_table(test_dir, network, files, tag):
    letter, ext = files.get(tag, (None, None))
    path = os.path.join(test_dir, "%s%s.%s" % (letter, network, ext)) if letter else None
    return path if path and os.path.isfile(path) else None


def records_in_use(path):
    return len(dbfread.DBF(path, load=True, encoding="cp1252", ignore_missing_memofile=True).records)


def feature_count(path):
    """ogrinfo's feature count of the file's one layer, None when it
    cannot read it."""
    run = subprocess.run(["ogrinfo", "-ro", "-so", "-al", path], capture_output=True, text=True)
    found = re.search(r"^Feature Count: (\d+)$", run.stdout, re.M)
    return int(found.group(1)) if run.returncode == 0 and found else None


def check_layers(test_dir, network, files, layers, what):
    """Failures of the layers of one export against the network's tables."""
    failures = []
    for tag, path in sorted(layers.items()):
        table = network_table(test_dir, network, files, tag)
        count = feature_count(path)
        held = records_in_use(table) if table else None
        if count is None or count != held:
            failures.append("%s %s: ogrinfo reads %s features, %s holds %s records" %
                            (what, os.path.basename(path), count, network, held))
        else:
            print("%s %s: %d features" % (what, tag, count))
    return failures


def check_companions(layers, exts):
    return ["%s has no %s" % (path, ext) for path in layers.values() for ext in exts
            if not os.path.isfile(path[:path.rfind(".") + 1] + ext)]


def check_dxf(path):
    import ezdxf
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        return ["ezdxf cannot read %s: %s" % (path, error)]
    auditor = doc.audit()
    entities = len(doc.modelspace())
    if auditor.has_errors or entities == 0:
        return ["%s: %d audit errors, %d entities" % (path, len(auditor.errors), entities)]
    print("DXF: %d entities, audited clean" % entities)
    return []


def inp_node_ids(path):
    ids, section = [], None
    with open(path, encoding="cp1252") as inp:
        for line in inp:
            text = line.split(";", 1)[0].strip()
            if text.startswith("["):
                section = text.upper()
            elif text and section in NODE_SECTIONS:
                ids.append(text.split()[0])
    return ids


def start_levels(path, tank_table, out):
    """Writes the file to out with every tank that the file starts below its
    lowest level (an uncalculated network's empty tank) at the start level
    the network's tank table holds (HSTART), or at its lowest level; gives
    the names of the tanks so started."""
    starts = {}
    if tank_table:
        for r in dbfread.DBF(tank_table, load=True, encoding="cp1252").records:
            starts[str(r["KNAM"]).strip().upper()] = r.get("HSTART") or 0.0
    started, section = [], None
    with open(path, encoding="cp1252") as inp, open(out, "w", encoding="cp1252") as copy:
        for line in inp:
            text = line.split(";", 1)[0].strip()
            if text.startswith("["):
                section = text.upper()
            fields = text.split()
            if section == "[TANKS]" and len(fields) >= 5 and float(fields[2]) < float(fields[3]):
                low, high = float(fields[3]), float(fields[4])
                start = starts.get(fields[0].upper(), 0.0)
                fields[2] = "%f" % (start if low <= start <= high else low)
                started.append(fields[0])
                line = "\t".join(fields) + "\n"
            copy.write(line)
    return started


def check_epanet(path, solve, node_table, tank_table, work):
    if not os.path.isdir(os.path.join(os.path.dirname(os.path.abspath(solve)), "node_modules", "epanet-js")):
        if os.environ.get("CI"):
            return ["epanet-js is not installed beside %s" % solve]
        print("EPANET: not solved, epanet-js is not installed (scripts/setup installs it)")
        return []
    given = os.path.join(work, "PRESET_Epanet.INP")
    started = start_levels(path, tank_table, given)
    if started:
        print("EPANET: the tanks %s solved from their start levels" % " ".join(started))
    run = subprocess.run(["node", os.path.abspath(solve), given], capture_output=True, text=True, cwd=os.path.dirname(os.path.abspath(solve)))
    if run.returncode != 0:
        return ["epanet-js does not solve %s: %s" % (path, (run.stderr or run.stdout).strip()[-400:])]
    solved = sorted(line.split()[1].upper() for line in run.stdout.splitlines() if line.startswith("N "))
    written = sorted(i.upper() for i in inp_node_ids(path))
    names = dbfread.DBF(node_table, load=True, encoding="cp1252").records
    held = sorted(str(r["KNAM"]).strip().upper() for r in names)
    if not solved or solved != written or not set(solved) <= set(held):
        return ["%s: epanet-js solves %d nodes, the file writes %d, of which %s are not the network's" %
                (path, len(solved), len(written), sorted(set(solved) - set(held))[:10])]
    left = sorted(set(held) - set(solved))
    print("EPANET: epanet-js solves the %d nodes%s" % (len(solved), left and ", left out: " + " ".join(left) or ""))
    return []


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    test_dir, source, solve = argv[1:]
    files = type_files(source)
    mif = exported(test_dir, "PRESET_MapInfo", "MIF")
    shapes = exported(test_dir, "PRESET_ArcInfo", "SHP")
    inp = os.path.join(test_dir, "PRESET_Epanet.INP")
    dxf = os.path.join(test_dir, "PRESET_DXF.DXF")
    failures = ["%s was not written" % p for p in (inp, dxf) if not os.path.isfile(p)]
    if not mif or not shapes:
        failures.append("MapInfo tables %s, shapefiles %s" % (sorted(mif), sorted(shapes)))
    failures += check_companions(mif, ("MID",)) + check_companions(shapes, ("SHX", "DBF"))
    if sorted(mif) != sorted(shapes) or not {"NODE", "PIPE"} <= set(shapes):
        failures.append("MapInfo tables %s, shapefiles %s" % (sorted(mif), sorted(shapes)))
    network = find_network(test_dir, shapes, files) if shapes and not failures else None
    if network is None:
        failures.append("no network of %s holds the shapefiles' records" % test_dir)
    else:
        print("network %s" % network)
        failures += check_layers(test_dir, network, files, mif, "MapInfo")
        failures += check_layers(test_dir, network, files, shapes, "ArcView")
        if os.path.isfile(inp):
            with tempfile.TemporaryDirectory() as work:
                failures += check_epanet(inp, solve, network_table(test_dir, network, files, "NODE"),
                                         network_table(test_dir, network, files, "RESERVOIR"), work)
    if os.path.isfile(dxf):
        failures += check_dxf(dxf)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
