#!/usr/bin/python3
"""Writes the master tables from which the automatic tests' scenarios make
their new networks, into a folder of master tables (the Config folder of
the run's user data, which the program searches before its own master
directory):

    make_scenario_masters.py <folder>

The element tables lie in <folder>/DEFAULT, which serves every medium; each
medium the scenarios create (gas, water, heating, electricity) gets its own
general parameters NETZPARA.DBF in its folder, with its letter in MEDI and
the one record a new network starts with. The main file NETZVOR.DBF holds
its one record as well. Every element table starts empty, with the columns
the scenarios' commands and dialogs fill (names, end nodes, coordinates,
identifiers, layers and the values typed in). The tables are written by
GDAL's dBASE writer (make_sample_network.write_table).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_sample_network import write_table  # noqa: E402

ID = [("ZOLVEXID", "C", 24, 0), ("LAYER", "N", 6, 0)]
NAME = [("NAME", "C", 20, 0)]
POS = [("XRECHTS", "N", 14, 3), ("YHOCH", "N", 14, 3)]
# Nodes and bus bars: the position, the second end of a bar, both in the
# plan and in the schematic view.
NODE_POS = POS + [("XRECHTS2", "N", 14, 3), ("YHOCH2", "N", 14, 3), ("X_SCHEMA", "N", 14, 3),
                  ("Y_SCHEMA", "N", 14, 3), ("X_SCHEMA2", "N", 14, 3), ("Y_SCHEMA2", "N", 14, 3)]
# A link's end nodes by name and number.
ENDS = [("ANFNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNAM", "C", 20, 0), ("ENDNR", "N", 8, 0)]
# A node-dependent object's node by name and number, and its offset.
NODE_REF = [("KNAM", "C", 20, 0), ("KNONUM", "N", 8, 0), ("OFFSET", "N", 10, 3)]
# An object on a link or another object: its client.
CLIENT = [("CLIENTID", "C", 24, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0), ("OFFSET", "N", 10, 3)]
ELECTRIC = [("UN", "N", 10, 3), ("SK", "N", 10, 3), ("SR", "N", 10, 3)]

TABLES = {
    # The node's identifier stands before its inflow, as in the water
    # medium's master: the program writes every medium's node master in
    # the order of this one when the node's field definitions change.
    "AKNOTEN.DBF": [("KNAM", "C", 20, 0)] + NODE_POS + [ID[0], ("ZUFLUSS", "N", 12, 4), ("GEOH", "N", 10, 3),
                                                  ("PMESS", "N", 10, 4), ("PRECH", "N", 12, 4),
                                                  ("SYMBOL", "N", 3, 0), ("UN", "N", 10, 3), ID[1]],
    "STRECKE.DBF": ENDS + [("RORL", "N", 10, 2), ("DM", "N", 8, 1), ("RAU", "N", 8, 3), ("TYP", "C", 20, 0),
                           ("FLUSS", "N", 12, 4), ("STRANGNR", "C", 10, 0), ("UN", "N", 10, 3),
                           ("CABLETYP", "C", 20, 0)] + ID,
    "PUMPE.DBF": NAME + ENDS + [("TYP", "C", 20, 0), ("DREHZAHL", "N", 8, 2)] + ID,
    "VENTIL.DBF": NAME + ENDS + [("TYP", "C", 20, 0), ("STELLUNG", "N", 8, 2)] + ID,
    "ABNEHMER.DBF": NAME + NODE_REF + [("VERBRAUCH", "N", 12, 4), ("TYP", "C", 10, 0), ("PROFIL", "C", 10, 0),
                                       ("PLOAD", "N", 12, 4), ("QLOAD", "N", 12, 4)] + ID,
    "BEHAELTE.DBF": NAME + NODE_REF + [("HMAX", "N", 10, 3), ("HMIN", "N", 10, 3)] + ID,
    "REGLER.DBF": [("RNAM", "C", 12, 0)] + ENDS + [("SYMBOL", "N", 3, 0), ("PMESS", "N", 10, 4),
                                                  ("QSOLL", "N", 12, 4), ("RTYP", "C", 1, 0),
                                                  ("AKTIV", "L", 1, 0)] + ID,
    "HAUS.DBF": NAME + POS + CLIENT + ID,
    "EFIXPNKT.DBF": NAME + POS + [("GEOH", "N", 10, 3)] + ID,
    "KNICK.DBF": POS + [("KNICKNO", "N", 6, 0)],
    "SCHIEBER.DBF": NAME + CLIENT + [("TYP", "N", 4, 0), ("SCHIEBNO", "C", 10, 0), ("STATUS", "C", 1, 0)] + ID,
    # The project table in the program's own layout, which a network made
    # without this master gets too.
    "PROJEKT.DBF": [("TITEL", "C", 40, 0), ("RALISATION", "C", 40, 0), ("KENNUNG", "C", 20, 0), ("AKTIV", "L", 1, 0),
                    ("COMMENT1", "C", 60, 0), ("COMMENT2", "C", 60, 0), ("ID", "N", 6, 0), ("PARENTID", "N", 6, 0),
                    ("VISIBLE", "L", 1, 0), ("LOCKED", "L", 1, 0), ("TRANSP", "L", 1, 0), ("SONDERABN", "L", 1, 0),
                    ("KEEPINMEM", "L", 1, 0), ("HIDESCEME", "L", 1, 0), ("HIDETOPO", "L", 1, 0),
                    ("AUTOSHOW", "L", 1, 0), ("AUTOSCALE1", "N", 11, 0), ("AUTOSCALE2", "N", 11, 0),
                    ("FIXEDCOLOR", "L", 1, 0), ("COLOR", "N", 6, 0), ("DRAGLOCKED", "L", 1, 0),
                    ("SELLOCKED", "L", 1, 0), ("DFAULTMNGR", "N", 4, 0), ("SELCTED", "L", 1, 0),
                    ("INFLOW", "N", 14, 4), ("OUTFLOW", "N", 14, 4), ("BOUNDERRP", "N", 6, 0),
                    ("BOUNDERRX", "N", 6, 0), ("NODECOUNT", "N", 10, 0), ("SUBNTCOUNT", "N", 6, 0),
                    ("CALCERR", "N", 6, 0), ("GROUP", "C", 31, 0)],
    "ZONE.DBF": NAME + [("ZONENR", "N", 6, 0)],
    "ZLXLOG.DBF": [("TEXT", "C", 254, 0), ("X2", "C", 1, 0), ("NETNAME", "C", 32, 0), ("DATUM", "C", 8, 0),
                   ("ZEIT", "C", 8, 0), ("USERNAME", "C", 32, 0), ("NAME", "C", 32, 0),
                   ("VERSION", "C", 16, 0), ("COMPUTER", "C", 32, 0)],
    # The calculation log, which an exchange text of a calculated network
    # brings along.
    "BERLOG.DBF": [("TIMEUTC", "C", 14, 0), ("TIMEMEZ", "C", 14, 0), ("TIMEMESZ", "C", 14, 0),
                   ("TEXT", "C", 254, 0), ("CLASS", "C", 3, 0), ("CLIENTID", "C", 32, 0),
                   ("CLIENTTYP", "N", 6, 0), ("CLIENTNO", "N", 11, 0), ("TARGET", "C", 2, 0),
                   ("MODUL", "C", 2, 0), ("SOURCE", "C", 32, 0), ("NETZNR", "N", 6, 0),
                   ("NUMVAL", "N", 20, 6), ("UNIT", "C", 16, 0), ("EXTCODE", "N", 11, 0),
                   ("QUALBAR", "N", 6, 0)],
    "LABEL.DBF": [("TEXT", "C", 80, 0)] + POS + ID,
    "POLYGON.DBF": NAME + ID,
    # A picture keeps its file (directory and name), its proportions, the
    # memory it needs, its rotation, a drawing's extents and the world
    # coordinates of two opposite corners (read back whenever its record
    # is: without them a picture read back lies at the origin).
    "PICTURE.DBF": NAME + [("PATH", "C", 254, 0), ("KEEPRATIO", "N", 4, 0), ("ASPRATIO", "N", 12, 6),
                           ("SOURCEX1", "N", 16, 4), ("SOURCEY1", "N", 16, 4), ("SOURCEX2", "N", 16, 4),
                           ("SOURCEY2", "N", 16, 4), ("KBNEEDED", "N", 10, 0), ("NEEDRAMKB", "N", 10, 0),
                           ("ROTANGLE", "N", 10, 4)]
                   + [("X1", "N", 16, 4), ("Y1", "N", 16, 4), ("X2", "N", 16, 4), ("Y2", "N", 16, 4)] + ID,
    "RECT.DBF": NAME + ID,
    "ELIPSE.DBF": NAME + ID,
    "ARC.DBF": NAME + ID,
    "HYDRANT.DBF": NAME + CLIENT + [("TYP", "N", 4, 0), ("DRAWDIR", "C", 1, 0)] + ID,
    "HCONNECT.DBF": NAME + CLIENT + ID,
    "METER.DBF": NAME + CLIENT + [("VERBRAUCH", "N", 12, 4), ("HAUSNR", "C", 10, 0)] + ID,
    "HKNOTEN.DBF": [("KNAM", "C", 20, 0)] + NODE_POS,
    "HSTRECKE.DBF": ENDS + [("RORL", "N", 10, 2), ("DM", "N", 8, 1)] + ID,
    "HKNICK.DBF": POS + [("KNICKNO", "N", 6, 0)],
    "HSCHIEBR.DBF": NAME + CLIENT + [("TYP", "N", 4, 0)] + ID,
    "ZLXLS.DBF": NAME + CLIENT + ID,
    "TRAFO.DBF": NAME + ENDS + [("U1", "N", 10, 3), ("U2", "N", 10, 3), ("SR", "N", 10, 3),
                                ("UK", "N", 8, 3), ("PVK", "N", 10, 3), ("KT", "C", 20, 0)] + ID,
    "GENERATR.DBF": NAME + NODE_REF + ELECTRIC + [("GENTYP", "C", 10, 0), ("COS", "N", 6, 3)] + ID,
    "CHART.DBF": NAME + ID,
    "EVENT.DBF": NAME + [("TIME", "C", 20, 0), ("FIELD", "C", 30, 0), ("VALUE", "C", 40, 0)] + ID,
    "HEATGEN.DBF": NAME + ENDS + [("PMESS", "N", 10, 4), ("TMESS", "N", 8, 2)] + ID,
    "INFLOW.DBF": NAME + NODE_REF + ELECTRIC + [("R1", "N", 10, 4), ("X0", "N", 10, 4)] + ID,
    "CONDREMV.DBF": NAME + ID,
    "MESSAPP.DBF": NAME + ID,
    "MESSDATA.DBF": NAME + [("TIME", "C", 20, 0), ("VALUE", "N", 12, 4)] + ID,
    "RULE.DBF": NAME + [("RULE", "C", 254, 0)] + ID,
}

PARAMS = [("NETZNAME", "C", 20, 0), ("MEDI", "C", 1, 0), ("KTEX", "C", 40, 0), ("RAU", "N", 8, 3),
          ("DM", "N", 8, 1), ("RORL", "N", 10, 2), ("ETA", "N", 10, 4), ("RHON", "N", 10, 4),
          ("GEOH", "N", 10, 3), ("TEMP", "N", 8, 2), ("NEWLAYER", "L", 1, 0), ("USESWMM5", "L", 1, 0)]
MEDIA = {"GAS": "G", "WATER": "W", "HEATING": "F", "ELECTRIC": "E"}


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    folder = argv[1]
    default = os.path.join(folder, "DEFAULT")
    os.makedirs(default, exist_ok=True)
    for name, fields in TABLES.items():
        write_table(default, name, fields, [])
    write_table(default, "NETZVOR.DBF", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    for key, letter in MEDIA.items():
        medium = os.path.join(folder, key)
        os.makedirs(medium, exist_ok=True)
        write_table(medium, "NETZPARA.DBF", PARAMS,
                    [["MASTER", letter, "Vorlage", 0.1, 100.0, 100.0, 1.0, 1.0, 0.0, 10.0, "F", "F"]])
    __import__("gas_masters").write_gas_masters(folder)  # the gas medium's own element tables


if __name__ == "__main__":
    main(sys.argv)
