#!/usr/bin/python3
"""Checks the node inflows a calculation gave a network whose consumers
carry the draws (make_sample_network.py --consumption).

    check_node_inflows.py <directory> <name>

python3-dbfread reads the consumers of A<name>.DBF (their node KNONUM
and their hourly draw VERBRAUCH, data source "N") and the nodes of
K<name>.DBF after the calculation: every node must draw what its
consumers draw (ZUFLUSS = -sum of VERBRAUCH, within 0.001), and the
network's inflow must be their total. One line per node; the exit status
is 1 when a node differs.
"""
import sys

from dbfread import DBF

from print_calc_results import find

TOLERANCE = 0.001


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    folder, name = argv[1], argv[2].upper()
    draws = {}
    for consumer in DBF(find(folder, "A" + name + ".DBF"), encoding="cp1252"):
        if consumer["DATASRC"].strip().upper() != "N":
            print("consumer %s: data source %r, not the hourly value" % (consumer["ZOLVEXID"], consumer["DATASRC"]))
            return 1
        draws[consumer["KNONUM"]] = draws.get(consumer["KNONUM"], 0.0) + consumer["VERBRAUCH"]
    ok = True
    inflow = 0.0
    for number, node in enumerate(DBF(find(folder, "K" + name + ".DBF"), encoding="cp1252"), 1):
        q = node["ZUFLUSS"] or 0.0
        if q > 0:
            inflow += q
            print("%s inflow %.3f" % (node["KNAM"].strip(), q))
            continue
        expected = -draws[number] if number in draws else 0.0
        good = abs(q - expected) <= TOLERANCE
        ok = ok and good
        print("%s %.3f, its consumers %.3f%s" % (node["KNAM"].strip(), q, expected, "" if good else "  DIFFERS"))
    total = sum(draws.values())
    if abs(inflow - total) > TOLERANCE:
        print("the network's inflow %.3f is not its consumers' draw %.3f" % (inflow, total))
        ok = False
    print("node inflows %s the consumers' draws (total %.3f m3/h)" % ("equal" if ok else "DIFFER FROM", total))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
