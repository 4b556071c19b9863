#!/usr/bin/python3
"""Writes a small electrical network into a directory.

    make_electric_network.py <directory> [<name>]

The network (default name ESAMPLE) has four nodes in a row, K1 to K4 100 m
apart: the 20 kV feed at K1 (the slack node "S" at 20 kV, short-circuit
power 500 MVA), a 20 kV cable from K1 to K2, the 630 kVA transformer T1
from K2 (20 kV) to K3 (0.4 kV) and a 0.4 kV cable from K3 to the load of
100 kW and 30 kvar at K4. The file set is the one the program reads for
medium E: the main file <name>.ZLX, the general parameters G<name>.DBF
(medium letter E, a load flow: CALCSHORT 1, by the direct method:
POWERVERF 1), the nodes K<name>.DBF, the lines S<name>.DBF, the
transformers T<name>.RFO and the feeds I<name>.FLW, each record with its
ZOLVEX ID; lines and transformers name their end nodes and give their
numbers. The cable and transformer types are those of the electrical
program's sample library (tests/data/make_qzv_library.py). The tables are
written by GDAL's dBASE writer (make_sample_network.write_table).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sample_network import write_table  # noqa: E402

# Name, east, north (metres), kind, set voltage (kV), active and reactive
# load (MW, Mvar).
NODES = [
    ("K1", 1000.0, 2000.0, "S", 20.0, 0.0, 0.0),
    ("K2", 1100.0, 2000.0, "", 0.0, 0.0, 0.0),
    ("K3", 1200.0, 2000.0, "", 0.0, 0.0, 0.0),
    ("K4", 1300.0, 2000.0, "", 0.0, 0.1, 0.03),
]

# Start, end, type, length (m), voltage (kV), current limit (A), R1, X1
# (ohm/km).
LINES = [
    (1, 2, "NA2XS240", 100.0, 20.0, 300.0, 0.125, 0.1),
    (3, 4, "NA2XS240", 100.0, 0.4, 300.0, 0.125, 0.1),
]


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    name = argv[2] if len(argv) == 3 else "ESAMPLE"
    os.makedirs(folder, exist_ok=True)
    write_table(folder, name + ".ZLX", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    write_table(folder, "G" + name + ".DBF",
                [("MEDI", "C", 1, 0), ("KTEX", "C", 40, 0), ("CALCSHORT", "N", 2, 0), ("QZVREPORT", "N", 2, 0),
                 ("POWERVERF", "N", 2, 0), ("OPTNMETER", "N", 8, 0), ("NEWLAYER", "L", 1, 0)],
                [["E", "Elektrisches Beispielnetz", 1, 0, 1, 0, "T"]])
    write_table(folder, "K" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3), ("ZOLVEXID", "C", 24, 0),
                 ("ISSLACK", "C", 1, 0), ("USOLL", "N", 10, 3), ("DELTASOLL", "N", 10, 3), ("GPSOLL", "N", 10, 3),
                 ("PNLAST", "N", 10, 3), ("QNLAST", "N", 10, 3), ("EXPOP", "N", 8, 3), ("EXPOQ", "N", 8, 3),
                 ("UIST", "N", 10, 4), ("UISTZUNENN", "N", 10, 4), ("DELTAIST", "N", 10, 4), ("PIST", "N", 10, 4),
                 ("QIST", "N", 10, 4), ("SIST", "N", 10, 4)],
                [[n, x, y, "Z" + n, kind, u, 0, 0, p, q, 0, 0, 0, 0, 0, 0, 0, 0]
                 for i, (n, x, y, kind, u, p, q) in enumerate(NODES, 1)])
    write_table(folder, "S" + name + ".DBF",
                [("ANFNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNAM", "C", 20, 0), ("ENDNR", "N", 8, 0),
                 ("ZOLVEXID", "C", 24, 0), ("CABLETYP", "C", 20, 0), ("SWITCH1", "C", 1, 0), ("SWITCH2", "C", 1, 0),
                 ("SYSTEME", "N", 3, 0), ("RORL", "N", 10, 1), ("UN", "N", 8, 2), ("ID", "N", 8, 0),
                 ("R1", "N", 10, 4), ("X1", "N", 10, 4), ("C1", "N", 10, 4)],
                [["K%d" % a, a, "K%d" % b, b, "ZS%d" % i, typ, "1", "1", 1, length, un, limit, r1, x1, 0]
                 for i, (a, b, typ, length, un, limit, r1, x1) in enumerate(LINES, 1)])
    write_table(folder, "T" + name + ".RFO",
                [("ANFNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNAM", "C", 20, 0), ("ENDNR", "N", 8, 0),
                 ("ZOLVEXID", "C", 24, 0), ("TRAFOTYP", "C", 20, 0), ("SWITCH1", "C", 1, 0), ("SWITCH2", "C", 1, 0),
                 ("U1", "N", 8, 2), ("U2", "N", 8, 2), ("UOS", "N", 8, 2), ("UUS", "N", 8, 2), ("SR", "N", 8, 3),
                 ("PVK", "N", 8, 2), ("UK", "N", 6, 2), ("KT", "N", 8, 4), ("SG", "C", 6, 0), ("KERN", "C", 4, 0)],
                [["K2", 2, "K3", 3, "ZT1", "T1", "1", "1", 20, 0.4, 20, 0.4, 0.63, 6.5, 4, 1, "Yy0", "DSK"]])
    write_table(folder, "I" + name + ".FLW",
                [("KNAM", "C", 20, 0), ("KNONUM", "N", 8, 0), ("ZOLVEXID", "C", 24, 0), ("SWITCH1", "C", 1, 0),
                 ("UN", "N", 8, 2), ("SK", "N", 8, 1), ("R1", "N", 8, 3), ("SPE", "C", 1, 0), ("X0", "N", 8, 2),
                 ("R0", "N", 8, 2)],
                [["K1", 1, "ZI1", "1", 20, 500, 0.1, "1", 3, 0.1]])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
