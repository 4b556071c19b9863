#!/usr/bin/python3
"""Recounts the heating network CREATE_HEATING that the heating scenario
leaves in the test directory, with dbfread and without the program: the
records of its element tables (every table file of the network but the
network log and the project list, which hold no elements) must add up to
the element count the test log reports for the scenario.

    check_heating_network.py <test directory> <test log>
"""
import glob
import os
import sys

from dbfread import DBF

from scenario_log import logged_count

NAME = "CREATE_HEATING"
# The network log (L) and the project list (O).
NOT_ELEMENTS = ("L", "O")


def element_tables(folder):
    tables = []
    for path in sorted(glob.glob(os.path.join(folder, "?" + NAME + ".*"))):
        base = os.path.basename(path)
        if base[0] in NOT_ELEMENTS or os.path.splitext(base)[1].upper() not in (".DBF", ".GEN"):
            continue
        with open(path, "rb") as table:
            if table.read(1) not in (b"\x03", b"\x83", b"\x8b", b"\xf5"):
                continue
        tables.append(path)
    return tables


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    folder, log_path = argv[1:3]
    counts = {os.path.basename(p): len(DBF(p, encoding="cp1252", load=True).records) for p in element_tables(folder)}
    total = sum(counts.values())
    logged = logged_count(log_path, "Create Heating-Network")
    print("CREATE_HEATING: " + ", ".join("%s %d" % item for item in counts.items()) + "; %d records" % total)
    if logged is None:
        print("FAIL: the test log holds no element count of the heating test")
        return 1
    if logged != total:
        print("FAIL: the test log counts %d elements, the tables hold %d records" % (logged, total))
        return 1
    print("the tables hold the %d elements the test log counts" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
