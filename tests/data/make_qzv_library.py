#!/usr/bin/python3
"""Writes a small element library for the electrical program.

Usage: make_qzv_library.py LIBRARY

One or two entries of each kind (TRA, LTG, DRO, DAM, GEN, DTR) under their
section headings, comment lines and the trailer, in code page 1252 with
CR LF line ends, as the program's library files are.
"""

import sys

LINES = [
    "PC-Programm Netzberechnung, Systemzeit: 01.01.2026, 12:00:00",
    "; Beispielbibliothek fuer den Start von qzv32",
    "Bibliothek: Transformatoren",
    "Typ,UrOS,UrUS,Sr,Pvk,uk,SG,Kern",
    "TRA,T1,20,0.4,0.63,6.5,4,Yy0,DSK",
    'TRA,"Trafo 110",110,20,40,120,12,Dy5,FSK',
    "Bibliothek: Dreiwicklungs-Transformatoren",
    "DTR,D3,110,40,12,100,20,40,10,90,10,20,8,50,YZD,FSK",
    "Bibliothek: Leitungen",
    "/ Kabel der Mittelspannung",
    "LTG,NA2XS240,10,0.125,0.1,300,0.5,0.4,250,0,0.004,0.4",
    "LTG  Freileitung  110  0.12  0.39  9  0.36  1.2  5",
    "Bibliothek: Drosselspulen",
    "DRO,D1,10,1,6,0.1",
    "Bibliothek: Generatoren",
    "GEN,G1,10.5,50,0.12",
    "Bibliothek: Asynchronmaschinen",
    "DAM,M\xfc1,0.4,0.1,5,20",
    "",
    "---- Ende Bibliothek ----- ",
]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], "wb") as out:
        out.write("".join(line + "\r\n" for line in LINES).encode("cp1252"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
