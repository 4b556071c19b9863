#!/usr/bin/python3
"""The master tables from which the program makes a new heating network,
written into <folder>/HEATING (the medium folder of the user's master
tables): the main file, the general parameters with their one record
(medium F, lengths in metres, the heat capacity and the return and ground
temperatures the temperature calculation needs, the time of day of the
calculation), nodes, pipes, bends, consumers, heat
generators, heat exchangers, condensate traps and the network log, with the
columns the heating scenario of the automatic tests reaches.

    make_heating_masters.py <folder>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_sample_network import LOG_FIELDS, write_table  # noqa: E402

ID = [("ZOLVEXID", "C", 24, 0)]
LAYER = [("LAYER", "N", 6, 0)]
# The ends of a link: the node names and their numbers.
LINK_ENDS = [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
             ("PARALLEL", "N", 2, 0)]
# Results every link of a heating network carries.
LINK_RESULTS = [("FLUSS", "N", 12, 4), ("VM", "N", 10, 4), ("DP", "N", 12, 6), ("TEMP", "N", 8, 2),
                ("WAERMEMENG", "N", 12, 3), ("NETZNR", "N", 4, 0)]

# The nodes count their consumers (ABNCOUNT); a consumer keeps how its
# symbol is laid out beside its node (AUSRICHTNG).
NODES = ([("KNAM", "C", 20, 0), ("XRECHTS", "N", 14, 3), ("YHOCH", "N", 14, 3), ("GEOH", "N", 8, 2)] + ID
         + [("ZUFLUSS", "N", 12, 4), ("DSTATUS", "C", 1, 0), ("FSTATUS", "C", 1, 0), ("PMESS", "N", 10, 4),
            ("PRECH", "N", 12, 5), ("HP", "N", 12, 4), ("DP", "N", 10, 4), ("TEMP", "N", 8, 2),
            ("NETZNR", "N", 4, 0), ("CALCBAD", "N", 4, 0), ("SUPPLY", "L", 1, 0), ("OTHERNODE", "N", 8, 0),
            ("ABNCOUNT", "N", 4, 0),
            ("X_SCHEMA", "N", 14, 3), ("Y_SCHEMA", "N", 14, 3)] + LAYER)
PIPES = (LINK_ENDS + ID
         + [("RORL", "N", 10, 2), ("DM", "N", 8, 1), ("RAU", "N", 8, 3), ("TYP", "C", 20, 0),
            ("STRANGNR", "C", 12, 0), ("WDZAHL", "N", 8, 3), ("PLOSS", "N", 12, 6), ("DPREL", "N", 12, 4),
            ("DPM", "N", 12, 4), ("RE", "N", 12, 1), ("LAMBDA", "N", 10, 6), ("SUPPLY", "L", 1, 0)]
         + LINK_RESULTS + LAYER)
BENDS = [("SNUM", "N", 8, 0), ("XRECHTS", "N", 14, 3), ("YHOCH", "N", 14, 3), ("KNICKNO", "N", 4, 0),
         ("ACTIVE", "C", 1, 0)] + ID
CONSUMERS = ([("KNAM", "C", 20, 0)] + ID
             + [("KNONUM", "N", 8, 0), ("DELTAX", "N", 8, 0), ("DELTAY", "N", 8, 0), ("VERBRAUCH", "N", 12, 3),
                ("TYP", "C", 10, 0), ("PROFIL", "C", 20, 0), ("TU", "N", 8, 2), ("ISKW", "C", 1, 0),
                ("NAME", "C", 20, 0), ("AUSRICHTNG", "N", 2, 0)] + LAYER)
HEAT_GENERATORS = (LINK_ENDS + ID
                   + [("NAME", "C", 20, 0), ("PMAINTEN", "C", 1, 0), ("PSETSUPPLY", "N", 10, 3),
                      ("PSETRETURN", "N", 10, 3), ("PSETMIDDLE", "N", 10, 3), ("SUPPLYPORT", "N", 10, 3),
                      ("TEMPSUPPLY", "N", 8, 2), ("TEMPRETURN", "N", 8, 2), ("HUMIDITY", "N", 8, 3),
                      ("DPMIN", "N", 10, 3), ("UNKNOWHEAT", "C", 1, 0), ("PMAINDIFF", "C", 1, 0),
                      ("SETFLOW", "C", 1, 0)] + LINK_RESULTS + LAYER)
# ISKW: the exchanger passes its consumers' power (kW) rather than their
# flow; the balancing sets it from the consumers at its start node.
HEAT_EXCHANGERS = (LINK_ENDS + ID
                   + [("TU", "N", 8, 2), ("ISKW", "C", 1, 0), ("CONDIVERS", "C", 1, 0), ("FLUSSIST", "N", 12, 4),
                      ("WMENGIST", "N", 12, 3), ("QMAX", "N", 12, 3)] + LINK_RESULTS + LAYER)
TRAPS = (LINK_ENDS + ID
         + [("STRANGNR", "C", 12, 0), ("STRANGNO2", "C", 12, 0), ("FLUSSIST", "N", 12, 4),
            ("WMENGIST", "N", 12, 3)] + LINK_RESULTS + LAYER)
# Medium F, hot water at 80 degrees C, the coordinates in metres.
PARAMS = [("NETZNAME", "C", 20, 0, "MASTER"), ("MEDI", "C", 1, 0, "F"), ("KTEX", "C", 40, 0, "Fernwaerme"),
          ("LAM", "N", 4, 0, 5), ("RHON", "N", 10, 3, 971.8), ("ETA", "N", 10, 2, 355.0),
          ("TEMP", "N", 8, 2, 80.0), ("PATM", "N", 10, 5, 1.01325), ("IMAX", "N", 6, 0, 200),
          ("KTOL", "N", 4, 0, 0), ("RTOL", "N", 12, 8, 0.000001), ("TOLP", "N", 12, 8, 0.00001),
          ("TOLQ", "N", 12, 8, 0.0001), ("NEUSTART", "C", 1, 0, "J"), ("QFAK", "N", 8, 3, 1.0),
          ("NETMAX", "N", 6, 0, 100), ("OPTNMETER", "N", 1, 0, 1),
          # The heat capacity of water at 80 degrees C in kJ/(kg K), the
          # return temperature and the ground temperature around the pipes.
          ("CG", "N", 8, 4, 4.197), ("TEMPR", "N", 8, 2, 50.0), ("TU", "N", 8, 2, 10.0),
          # The time of day a steady calculation evaluates the load profiles at.
          ("ZEITVON", "N", 8, 2, 0.0)]

TABLES = [("AKNOTEN.DBF", NODES), ("STRECKE.DBF", PIPES), ("KNICK.DBF", BENDS), ("ABNEHMER.DBF", CONSUMERS),
          ("HEATGEN.DBF", HEAT_GENERATORS), ("HEATEX.DBF", HEAT_EXCHANGERS), ("CONDREMV.DBF", TRAPS),
          ("ZLXLOG.DBF", LOG_FIELDS)]


def write_medium(folder, params, tables):
    """The main file, the general parameters with their one record and the
    empty element tables of one medium's folder."""
    os.makedirs(folder, exist_ok=True)
    write_table(folder, "NETZVOR.DBF", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    write_table(folder, "NETZPARA.DBF", [p[:4] for p in params], [[p[4] for p in params]])
    for name, fields in tables:
        write_table(folder, name, fields, [])


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    write_medium(os.path.join(argv[1], "HEATING"), PARAMS, TABLES)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
