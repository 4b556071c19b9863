#!/usr/bin/python3
"""Writes the gas medium's own element tables for the automatic tests' new
networks into <folder>/GAS, which the program searches before DEFAULT:

    gas_masters.py <folder>

The consumption-distribution scenario types each new pipe's pressure zone
and street number, and each new house's and meter's record, into the table
editor, whose columns the test configuration gives (make_test_konfig);
these tables hold those columns first, in that order:

- pipes: the end nodes, the pressure zone ("N" low, "H" high pressure)
  and the street number (the distribution by street and house number
  finds a meter's pipes by it), then the length and the house-number
  ranges of both sides of the street, which that distribution fills in,
  and the static load that the distribution of a street's consumption
  onto its pipes writes;
- houses: street number, street, house number (the first house of a row
  gets street and number typed; the next ones take them from it);
- meters: street number, street, house number, house-number suffix, the
  pressure zone of the pipe they are given and the hourly consumption
  (NORMFLUSS; the yearly quantity VERBRAUCH stays empty, so that the
  calculation takes the hourly value).

Behind them come the columns the distribution and the calculation read
and write: the house key and the house a meter belongs to, the node a
house or meter is given, the pipe and distance found, the position, the
client reference of an object placed on another, identifier and layer.
Every element table starts empty; the general parameters NETZPARA.DBF
hold the one record a new gas network starts with. The tables are written by GDAL's dBASE writer
(make_sample_network.write_table).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_sample_network import write_table  # noqa: E402
import sample_gas_network  # noqa: E402

ADDRESS = [("STRANUM", "C", 10, 0), ("STRASSE", "C", 30, 0), ("HAUSNUM", "C", 8, 0)]
SUFFIX = [("HAUSNOZUS", "C", 4, 0)]
HOUSE_KEY = [("HAUSID", "C", 40, 0)]
NODE = [("KNOTENNAME", "C", 20, 0), ("KNAM", "C", 20, 0), ("KNONUM", "N", 8, 0), ("PIPENO", "N", 8, 0),
        ("ABSTAND", "N", 10, 3)]
POS = [("XRECHTS", "N", 14, 3), ("YHOCH", "N", 14, 3)]
CLIENT = [("CLIENTID", "C", 24, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0), ("OFFSET", "N", 10, 3)]
ID = [("NAME", "C", 20, 0), ("ZOLVEXID", "C", 24, 0), ("LAYER", "N", 6, 0)]

PIPE = ([("ANFNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNAM", "C", 20, 0), ("ENDNR", "N", 8, 0),
         ("PZONE", "C", 10, 0), ("STRANUM", "C", 10, 0), ("RORL", "N", 10, 2), ("DM", "N", 8, 1),
         ("RAU", "N", 8, 3), ("TYP", "C", 20, 0), ("FLUSS", "N", 12, 4), ("STRANGNR", "C", 10, 0),
         ("STATICLOAD", "N", 12, 4)]
        + [(name, "C", 8, 0) for name in ("RBEGNO", "RENDNO", "LBEGNO", "LENDNO")])

# The layer table in the structure the program gives a new network's, so
# that a copy opens without a structure question.
LAYERS = ([("TITEL", "C", 40, 0), ("RALISATION", "C", 40, 0), ("KENNUNG", "C", 20, 0), ("AKTIV", "L", 1, 0),
           ("COMMENT1", "C", 60, 0), ("COMMENT2", "C", 60, 0), ("ID", "N", 6, 0), ("PARENTID", "N", 6, 0)]
          + [(name, "L", 1, 0) for name in ("VISIBLE", "LOCKED", "TRANSP", "SONDERABN", "KEEPINMEM", "HIDESCEME",
                                            "HIDETOPO", "AUTOSHOW")]
          + [("AUTOSCALE1", "N", 11, 0), ("AUTOSCALE2", "N", 11, 0), ("FIXEDCOLOR", "L", 1, 0), ("COLOR", "N", 6, 0),
             ("DRAGLOCKED", "L", 1, 0), ("SELLOCKED", "L", 1, 0), ("DFAULTMNGR", "N", 4, 0), ("SELCTED", "L", 1, 0),
             ("INFLOW", "N", 14, 4), ("OUTFLOW", "N", 14, 4), ("BOUNDERRP", "N", 6, 0), ("BOUNDERRX", "N", 6, 0),
             ("NODECOUNT", "N", 10, 0), ("SUBNTCOUNT", "N", 6, 0), ("CALCERR", "N", 6, 0), ("GROUP", "C", 31, 0)])

# Nodes: a feed node keeps its given pressure in its pressure status
# DSTATUS ("!"), a node of unknown inflow its inflow status FSTATUS.
NODES = ([("KNAM", "C", 20, 0)] + POS
         + [("XRECHTS2", "N", 14, 3), ("YHOCH2", "N", 14, 3), ("X_SCHEMA", "N", 14, 3), ("Y_SCHEMA", "N", 14, 3),
            ("X_SCHEMA2", "N", 14, 3), ("Y_SCHEMA2", "N", 14, 3), ("ZUFLUSS", "N", 12, 4), ("GEOH", "N", 10, 3),
            ("PMESS", "N", 10, 4), ("PRECH", "N", 12, 4), ("DSTATUS", "C", 1, 0), ("FSTATUS", "C", 1, 0),
            ("PZONE", "C", 10, 0), ("SYMBOL", "N", 3, 0)])

# A house pipe joins a house, a pipe connection or a house node: each end
# is kept as the client reference of its side, so that a network read back
# has its house pipes joined.
HOUSE_PIPE = ([("ANFNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNAM", "C", 20, 0), ("ENDNR", "N", 8, 0)]
              + [("CLIENTID", "C", 24, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0),
                 ("CLIENT2ID", "C", 24, 0), ("CLIENT2TYP", "N", 4, 0), ("CLIENT2NO", "N", 8, 0),
                 ("RORL", "N", 10, 2), ("DM", "N", 8, 1)])

TABLES = {
    "AKNOTEN.DBF": NODES + ID,
    # A pipe connection keeps its place on its pipe as its position, which a
    # network read back (a copy) needs to find the end node it belongs to.
    "HCONNECT.DBF": CLIENT + POS + ID,
    "HSTRECKE.DBF": HOUSE_PIPE + ID,
    # A pipe's start and end points, which an import of pipes whose ends
    # name no node brings and the reorganisation joins to nodes.
    "STRECKE.DBF": PIPE + ID + [(name, "N", 14, 3) for name in ("XRA", "YHA", "XRB", "YHB")],
    # A bend knows its pipe by number, which a network read back needs, by
    # its end nodes' names, by which the reorganisation finds it, and by the
    # pipe's id, which an import gives a bend of a pipe whose ends name no
    # node yet.
    "KNICK.DBF": [("SNUM", "N", 8, 0), ("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0)] + POS +
                 [("KNICKNO", "N", 6, 0)] + CLIENT[:3],
    "PROJEKT.DBF": LAYERS,
    "HAUS.DBF": ADDRESS + SUFFIX + HOUSE_KEY + [("MENGE", "N", 12, 4), ("ZAEHLERANZ", "N", 6, 0)] + NODE + POS +
                CLIENT + ID,
    # The quantities come last: the gas network's replace dialog computes
    # the second-last column (the yearly consumption) from the third-last
    # (the hourly one).
    "METER.DBF": ADDRESS + SUFFIX + [("PZONE", "C", 10, 0), ("DATASRC", "C", 4, 0)] + HOUSE_KEY +
                 [("HAUSINDEX", "N", 8, 0)] + NODE + POS + CLIENT + ID +
                 [("NORMFLUSS", "N", 12, 4), ("VERBRAUCH", "N", 12, 4), ("ZUFLUSS", "N", 12, 4)],
}


# The sheet grid of the background maps (make_gas_pictures.py): sheets of
# 600 m from the origin, two in a row, rows along the x axis. The picture
# series counts its sheets on it and asks nothing when the grid is there.
SHEET_GRID = [("KATA_X0", "N", 14, 3, 0.0), ("KATA_Y0", "N", 14, 3, 0.0), ("KATA_DELTX", "N", 10, 3, 600.0),
              ("KATA_DELTY", "N", 10, 3, 600.0), ("BLAETTER_R", "N", 6, 0, 2), ("KATA_X1", "N", 14, 3, 1.0),
              ("KATA_Y1", "N", 14, 3, 0.0)]

# The general parameters of a new gas network: those of the gas sample
# network (natural gas, the friction law, iteration limits and tolerances
# the calculation needs), with the gas scenario's diameter, the sheet grid
# and the columns every new network's parameters hold.
PARAMS = ([("NETZNAME", "C", 20, 0, "MASTER")]
          + [p if p[0] != "DM" else ("DM", "N", 8, 1, 100.0) for p in sample_gas_network.PARAMS]
          + SHEET_GRID
          + [("GEOH", "N", 10, 3, 0.0), ("NEWLAYER", "L", 1, 0, "F"), ("USESWMM5", "L", 1, 0, "F")])


def write_gas_masters(folder):
    gas = os.path.join(folder, "GAS")
    os.makedirs(gas, exist_ok=True)
    write_table(gas, "NETZPARA.DBF", [p[:4] for p in PARAMS], [[p[4] for p in PARAMS]])
    for name, fields in TABLES.items():
        write_table(gas, name, fields, [])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_gas_masters(sys.argv[1])
