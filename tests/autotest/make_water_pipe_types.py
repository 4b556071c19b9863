#!/usr/bin/python3
"""The pipe types of water networks, ROHRTYP_WATER.DBF in an installation's
Master folder, from which the pipes the water scenario draws take their
diameters and roughness: the PVC pressure pipes "200 PVC", "150 PVC" and
"100 PVC" (PVC-U after EN 1452, PN 10: outer diameters 225, 160 and
110 mm). The table is made in a folder of its own and moved into place in
one step, so that runs started at the same time never read half a table.

    make_water_pipe_types.py <master folder>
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


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    master = argv[1]
    os.makedirs(master, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=master) as work:
        write_table(work, "ROHRTYP_WATER.DBF", FIELDS, TYPES)
        os.replace(os.path.join(work, "ROHRTYP_WATER.DBF"), os.path.join(master, "ROHRTYP_WATER.DBF"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
