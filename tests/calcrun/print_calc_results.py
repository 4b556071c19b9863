#!/usr/bin/python3
"""Prints what the Calculate command of a batch run left in a network, as
python3-dbfread reads it, and checks the node pressures against netinfo's.

    print_calc_results.py <directory> <name> <netinfo-calc.txt>

Printed: the records of the calculation log table BERLOG.DBF (or why
there are none), ZEIT and CURTIME of the general parameters and the
pressure PRECH and head HP of every node. The pressures must equal those
netinfo printed for the same network (within 0.0001 bar); the exit status
is 1 when they do not, when a node is missing or ZEIT was not written.
"""
import os
import re
import sys

from dbfread import DBF

TOLERANCE = 0.0001


def find(folder, name):
    """The file of that name in folder, whatever its case; None without one."""
    for entry in os.listdir(folder):
        if entry.upper() == name.upper():
            return os.path.join(folder, entry)
    return None


def netinfo_node_values(path, column):
    """Node name -> the value of column 1 (PRECH) or 2 (HP) of the node
    lines of netinfo's calculation output."""
    values = {}
    in_nodes = False
    with open(path, encoding="utf-8") as text:
        for line in text:
            if line.startswith("node "):
                in_nodes = True
                continue
            if in_nodes:
                match = re.match(r"^\s+(\S+)\s+(-?[\d.]+)\s+(-?[\d.]+)\s*$", line)
                if not match:
                    break
                values[match.group(1)] = float(match.group(1 + column))
    return values


def netinfo_pressures(path):
    """Node name -> PRECH from the node lines of netinfo's calculation output."""
    return netinfo_node_values(path, 1)


# Why a run leaves no record: the table is emptied at the start of every
# run (the default of the deletion option), and a calculation writes a
# record only for something it has to report.
NO_RECORDS = ("BERLOG.DBF: no records; the run emptied the table at its start, and a calculation "
              "writes records only for what it reports (values outside their limits, regulator "
              "switchings, sub-networks without supply, state estimation): this run had nothing to report")


def print_berlog(folder):
    path = find(folder, "BERLOG.DBF")
    records = list(DBF(path, encoding="cp1252", char_decode_errors="replace")) if path else []
    if not records:
        print(NO_RECORDS)
        return
    print("BERLOG.DBF: %d records" % len(records))
    for record in records:
        print("  " + " | ".join("%s=%s" % (k, str(v).rstrip()) for k, v in record.items()))


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    folder, name, netinfo = argv[1], argv[2].upper(), argv[3]
    print_berlog(folder)
    params = list(DBF(find(folder, "G" + name + ".DBF")))[0]
    zeit, curtime = params.get("ZEIT"), params.get("CURTIME")
    print("ZEIT: %s s, CURTIME: %s" % (zeit, curtime))
    expected = netinfo_pressures(netinfo)
    print("node               PRECH bar         HP m")
    worst = 0.0
    ok = zeit is not None
    for node in DBF(find(folder, "K" + name + ".DBF"), encoding="cp1252"):
        knam = node["KNAM"].strip()
        print("  %-12s %12.4f %12.4f" % (knam, node["PRECH"], node["HP"]))
        if knam not in expected:
            print("node %s: not in netinfo's output" % knam)
            ok = False
            continue
        worst = max(worst, abs(node["PRECH"] - expected[knam]))
    ok = ok and len(expected) > 0 and worst <= TOLERANCE
    print("pressures %s netinfo's (largest difference %.6f bar)" % ("equal" if ok else "DIFFER FROM", worst))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
