#!/usr/bin/python3
"""Catalogues of water networks in an installation's Master folder that the
water scenario's elements take their data from: the pipe types
ROHRTYP_WATER.DBF, from which the pipes take their diameters and
roughness (the PVC pressure pipes "200 PVC", "150 PVC" and "100 PVC",
PVC-U after EN 1452, PN 10: outer diameters 225, 160 and 110 mm), and the
pump types PUMTABLE_WATER.DBF, whose characteristic (head in m over the
flow in m3/h: static head + linear + quadratic term) the pumps take from
the type chosen in their dialog, the fourth of the list. Each table is made
in a folder of its own and moved into place in one step, so that runs
started at the same time never read half a table.

    make_water_catalogues.py <master folder>
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_sample_network import write_table  # noqa: E402


def num(name, width, decimals):
    return (name, "N", width, decimals)


# The pipe-type record by field number: 1 nominal diameter, 2 material, 3
# pressure class, 4 nominal diameter as text, 5 wall thickness, 6 inner
# diameter, 7 a remark, 8 the type's name, 9 roughness, 10 selected for the
# calculations, 11 price, 12 heat transfer value.
FIELDS = [num("DN", 6, 0), ("MATERIAL", "C", 10, 0), num("PN", 6, 1), ("DNTEXT", "C", 10, 0),
          num("WANDDICKE", 8, 2), num("DI", 8, 1), ("BEMERKUNG", "C", 20, 0), ("ROHRTYP", "C", 20, 0),
          num("RAU", 8, 3), ("AUSWAHL", "L", 1, 0), num("PREIS", 10, 2), num("WDZAHL", 8, 3)]
TYPES = [[200, "PVC", 10.0, "", 10.8, 203.4, "", "200 PVC", 0.01, "F", 0.0, 0.0],
         [150, "PVC", 10.0, "", 7.7, 144.6, "", "150 PVC", 0.01, "F", 0.0, 0.0],
         [100, "PVC", 10.0, "", 5.3, 99.4, "", "100 PVC", 0.01, "F", 0.0, 0.0]]


PUMP_FIELDS = [("PUMPENTYP", "C", 20, 0), num("PSTAT", 10, 3), num("PQ1", 12, 6), num("PQ2", 12, 8),
               num("NENNDREH", 6, 0), num("QMIN", 10, 2), num("QMAX", 10, 2), num("UNIT_TYPE", 2, 0)]
PUMPS = [["KP 20", 20.0, 0.0, -0.002, 2900, 0.0, 60.0, 0],
         ["KP 30", 30.0, 0.0, -0.0015, 2900, 0.0, 100.0, 0],
         ["KP 40", 40.0, 0.0, -0.001, 2900, 0.0, 150.0, 0],
         ["KP 50", 50.0, 0.0, -0.0008, 2900, 0.0, 200.0, 0]]


def place_table(master, name, fields, rows):
    with tempfile.TemporaryDirectory(dir=master) as work:
        write_table(work, name, fields, rows)
        os.replace(os.path.join(work, name), os.path.join(master, name))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    master = argv[1]
    os.makedirs(master, exist_ok=True)
    place_table(master, "ROHRTYP_WATER.DBF", FIELDS, TYPES)
    place_table(master, "PUMTABLE_WATER.DBF", PUMP_FIELDS, PUMPS)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
