#!/usr/bin/python3
"""Writes the online test data of the watch-folder scenario into a test
directory, and checks what the scenario made of it.

    make_online_data.py <test directory>

Below IMEX_DATA/VOSK/ONLINE15: the sample water network (make_sample_network.py)
as Netz/L1_11_13_FU9 (its pipe table with the street columns of the test
configuration), the input file VOSK_IN_TEST.txt and the empty
watched folder IN and output folder OUT of the test configuration's watch
folder. The input file holds one line "K;<node>;<measured pressure>" per
node of MEASURED, in the text definition's tagged layout.

    make_online_data.py --check <test directory>

Passes when the watch folder took the input file up: IN is empty again,
the network's node table (read by dbfread) holds the measured pressures,
and the export into OUT under the input file's name lists the measured
nodes with their pressures (and no node the network does not have).
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "data", "make_sample_network.py")
NETWORK = "L1_11_13_FU9"
INPUT = "VOSK_IN_TEST.txt"
# Measured pressures in bar of two nodes of the sample network.
MEASURED = {"K3": 3.75, "K5": 3.5}


def data_dir(test_dir):
    return os.path.join(test_dir, "IMEX_DATA", "VOSK", "ONLINE15")


# The columns the test configuration gives the table editor of pipes: a
# network whose pipe table has none of them would show all its fields and
# hand that list on to every network the later scenarios make.
STREET_FIELDS = "PZONE C(10); STRANUM C(10)"


def add_street_fields(path):
    import dbf
    table = dbf.Table(path, codepage="cp1252")
    table.open(dbf.READ_WRITE)
    try:
        table.add_fields(STREET_FIELDS)
    finally:
        table.close()


def make(test_dir):
    data = data_dir(test_dir)
    subprocess.run([sys.executable, "-W", "ignore", SAMPLE, os.path.join(data, "Netz"), NETWORK],
                   check=True, stdout=subprocess.DEVNULL)
    add_street_fields(os.path.join(data, "Netz", "S" + NETWORK + ".DBF"))
    for folder in ("IN", "OUT"):
        os.makedirs(os.path.join(data, folder), exist_ok=True)
    with open(os.path.join(data, INPUT), "w", newline="\r\n") as f:
        for node, value in MEASURED.items():
            f.write("K;%s;%s\n" % (node, value))
    return 0


def exported(path):
    """The nodes and values of an exported file's tagged lines."""
    values = {}
    with open(path, encoding="cp1252") as f:
        for line in f:
            cells = line.rstrip("\r\n").split(";")
            if len(cells) >= 3 and cells[0] == "K":
                values[cells[1].strip()] = cells[2].strip()
    return values


def check(test_dir):
    import dbfread
    data = data_dir(test_dir)
    errors = []
    waiting = os.listdir(os.path.join(data, "IN"))
    if waiting:
        errors.append("the watched folder still holds %s" % waiting)
    nodes = {r["KNAM"].strip(): r["PMESS"]
             for r in dbfread.DBF(os.path.join(data, "Netz", "K" + NETWORK + ".DBF"), encoding="cp1252")}
    for node, value in MEASURED.items():
        if nodes.get(node) is None or abs(nodes[node] - value) > 1e-6:
            errors.append("node %s: PMESS %s in the network, %s measured" % (node, nodes.get(node), value))
    out = os.path.join(data, "OUT", INPUT)
    if not os.path.isfile(out):
        errors.append("no export %s" % out)
    else:
        lines = exported(out)
        unknown = sorted(set(lines) - set(nodes))
        if unknown:
            errors.append("the export lists nodes the network does not have: %s" % unknown)
        for node, value in MEASURED.items():
            if node not in lines or abs(float(lines[node]) - value) > 1e-6:
                errors.append("node %s: %s exported, %s measured" % (node, lines.get(node), value))
    for e in errors:
        print("online data: " + e)
    if not errors:
        print("online data: the input file was imported and exported (%s)"
              % ", ".join("%s=%s" % kv for kv in MEASURED.items()))
    return 1 if errors else 0


def main(argv):
    if len(argv) == 2:
        return make(argv[1])
    if len(argv) == 3 and argv[1] == "--check":
        return check(argv[2])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
