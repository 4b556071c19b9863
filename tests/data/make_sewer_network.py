#!/usr/bin/python3
"""Writes a small sample sewer network into a directory.

    make_sewer_network.py <directory> [<name>] [--masters <folder>] [--results <folder>]

The network (default name SEWER, medium letter S, the newer storm-water
model) runs from the manhole S1 down to the outfall O1:

    S1 -L1- S2 -L2- "S 3" -L3- B1 -L4- S4 =W1= S5 -F1- O1

S1, S2, "S 3" (a name with a blank), S4 and S5 are manholes, B1 a storage
node (its storage area ASTORE differs from the network's AMEN), O1 a free
outfall. L1, L3 and L4 are circular pipes (profile class 1), L2 an egg
profile (class 4) with an entry loss; W1 is a transverse weir, F1 a
one-way valve that the model takes as a conduit with a flap gate. The drain
area A1 drains into S1 and takes its rain from the design rain of the
network (no rain gauge of its own); a consumer on S2 adds a steady inflow.
Every node has coordinates.

The files are the ones the program reads: <name>.ZLX, the general
parameters G<name>.DBF (flows in l/s, two hours from 1 June 2024 0:00, a
five-second routing step, one-minute report and wet steps, the design rain
"Euler 15"), the nodes K<name>.DBF, pipes S<name>.DBF, weirs W<name>.SWM,
one-way valves R<name>.DBX, consumers A<name>.DBF and drain areas
1<name>.DBF. Links name their end nodes and give their numbers. The tables
are written by GDAL's dBASE writer.

--masters writes the design-rain catalogue Euler.DBF into <folder>: the
series "Euler 15", twelve five-minute depths in mm.

--results adds the result columns of a storm-water run to the node, pipe,
weir, one-way valve and drain-area tables (the report's summary values and
the last period's values) and writes the master tables of the run's result
tables into <folder>/SWMM, the medium folder of a folder of master tables
such as the Config folder of the program's user data: the node results
KNORES.DBF, the pipe results LEIRES.DBF, the weir and one-way valve results
RESWEIR.DBF and RESRUCK.DBF and the drain-area results RESFLA.DBF, each
with the object reference and time label.

The counts of the written elements are printed as one line per model
section, "<SECTION> <count>", which a test compares with the sections of
the written input file.
"""

import os
import sys

# The dBASE writer of the sample water network (GDAL's) and the object
# reference of its result tables, from beside this script.
from make_sample_network import RESULT_REFERENCE, write_table

# Name, x, y, ground, invert, outfall, storage area.
NODES = [
    ("S1", 0.0, 300.0, 105.0, 102.0, False, 0.0),
    ("S2", 100.0, 300.0, 104.5, 101.5, False, 0.0),
    ("S 3", 180.0, 300.0, 104.0, 101.0, False, 0.0),
    ("B1", 240.0, 300.0, 103.5, 100.0, False, 50.0),
    ("S4", 290.0, 300.0, 103.0, 99.8, False, 0.0),
    ("S5", 300.0, 300.0, 102.5, 99.5, False, 0.0),
    ("O1", 310.0, 300.0, 101.0, 99.0, True, 0.0),
]

# Id, start, end, length, class, height and width (mm), roughness (mm),
# entry, exit and other loss.
PIPES = [
    ("L1", "S1", "S2", 100.0, 1, 300.0, 0.0, 1.5, 0.0, 0.0, 0.0),
    ("L2", "S2", "S 3", 80.0, 4, 600.0, 400.0, 1.5, 0.5, 0.0, 0.0),
    ("L3", "S 3", "B1", 60.0, 1, 400.0, 0.0, 1.5, 0.0, 0.0, 0.0),
    ("L4", "B1", "S4", 50.0, 1, 400.0, 0.0, 1.5, 0.0, 0.0, 0.0),
]

# Id, start, end, class, crest height, coefficient, opening, length.
WEIRS = [("W1", "S4", "S5", 1, 0.3, 1.84, 0.5, 1.0)]

# Id, start, end, length, class, height (mm), roughness (mm).
VALVES = [("F1", "S5", "O1", 10.0, 1, 400.0, 1.5)]

# The consumer's node and its inflow (l/s).
CONSUMERS = [("S2", 0.5)]

# The drain area: id, node, area (ha), per cent paved, width, slope,
# Strickler of the paved and unpaved parts, depression storages, per cent
# without storage, Horton parameters, inhabitants, time constant.
AREAS = [("A1", "S1", 1.5, 60.0, 100.0, 1.0, 75.0, 10.0, 1.5, 5.0, 25.0, 3.0, 0.5, 4.0, 7.0, 0.0, 50.0, 10.0)]

RAIN = ("Euler 15", 5.0, [1.0, 2.0, 4.0, 8.0, 6.0, 4.0, 3.0, 2.0, 1.5, 1.0, 0.5, 0.5])

PARAMS = [("MEDI", "C", 1, 0, "S"), ("KTEX", "C", 40, 0, "Sample sewer network"), ("USESWMM5", "N", 1, 0, 1),
          ("USELPERSEC", "N", 1, 0, 1), ("BERZEIT", "N", 8, 1, 120.0), ("ENDREGT", "N", 6, 0, 60),
          ("DELTAT", "N", 8, 1, 5.0), ("SWMSTPRPRT", "N", 8, 1, 60.0), ("SWMSTPWET", "N", 8, 1, 60.0),
          ("SWMMLENSTP", "N", 4, 0, 0), ("SWMVARLEN", "N", 6, 2, 0.75), ("AMEN", "N", 8, 3, 1.0),
          ("SWMAPOND", "N", 8, 2, 0.0), ("SWMPONDING", "N", 1, 0, 0), ("SWMDRYDAYS", "N", 6, 1, 5.0),
          ("SWMRUNOFF", "N", 2, 0, 0), ("SWMIGNRAIN", "N", 1, 0, 0), ("RAU", "N", 8, 3, 1.5),
          ("MINLEN", "N", 8, 2, 0.0), ("EULERNAME", "C", 40, 0, RAIN[0]), ("USEULER", "N", 1, 0, 1),
          ("SETIMEDATE", "C", 14, 0, "202406010000"), ("ZEITVON", "N", 8, 2, 0.0), ("OPTNMETER", "N", 1, 0, 1),
          ("NEWLAYER", "L", 1, 0, "T")]


# The result columns of --results per table, and those of the result tables.
NODE_RESULTS = ["WMAX", "WMAXNN", "TSURCHARGE", "MAXSCHARGE", "MINWASSGOK", "TFLOOD", "MAXFLODINT", "FLOODVOL",
                "MAXINFLOWD", "MAXINFTOTL", "OUTFREQ", "OUTAVGFLOW", "OUTMAXFLOW", "OUTVOLTOTL", "WSTAND",
                "WSTANDNN", "VOLUME", "LATFLOW", "INFLOW", "OVERFLOW"]
PIPE_RESULTS = ["MAXFLOW", "MAXVELOC", "DESFLOWREL", "DESFILLREL", "DESFLOW", "DESVELOC", "DEPTH", "FROUDE",
                "CAPACITY"]
VALVE_RESULTS = ["MAXFLOW", "DESFILLREL", "MAXVELOC", "DEPTH", "CAPACITY"]
WEIR_RESULTS = ["MAXFLOW", "DESFILLREL", "DEPTH", "CAPACITY"]
AREA_RESULTS = ["TOTLPERCPT", "TOTLINFILT", "TOTLOUTFLW", "TOTLOUTFL3", "OUTFLWPEAK", "RUNCOEFF"]
RESULT_MASTERS = [("KNORES.DBF", ["WSTAND", "WSTANDNN", "VOLUME", "LATFLOW", "INFLOW", "OVERFLOW", "GEOH", "INVERT"]),
                  ("LEIRES.DBF", ["FLUSS", "VM", "DEPTH", "FROUDE", "CAPACITY"]),
                  ("RESWEIR.DBF", ["FLUSS", "VM", "DEPTH", "FROUDE", "CAPACITY"]),
                  ("RESRUCK.DBF", ["FLUSS", "VM", "DEPTH", "FROUDE", "CAPACITY"]),
                  ("RESFLA.DBF", ["LOSSES", "RUNOFF"])]


def C(name, width=20):
    return (name, "C", width, 0)


def N(name, width=10, decimals=3):
    return (name, "N", width, decimals)


def results_of(names, results):
    """The result columns and their empty values, when asked for."""
    names = names if results else []
    return [N(n, 14, 4) for n in names], [0.0] * len(names)


LINK_FIELDS = [C("ANFNAM"), C("ENDNAM"), N("ANFNR", 8, 0), N("ENDNR", 8, 0), C("ZOLVEXID", 24)]


def write_network(folder, name, results=False):
    number = {n[0]: i for i, n in enumerate(NODES, 1)}
    node_res, node_zero = results_of(NODE_RESULTS, results)
    pipe_res, pipe_zero = results_of(PIPE_RESULTS, results)
    weir_res, weir_zero = results_of(WEIR_RESULTS, results)
    valve_res, valve_zero = results_of(VALVE_RESULTS, results)
    area_res, area_zero = results_of(AREA_RESULTS, results)
    write_table(folder, name + ".ZLX", [C("NETZNAME")], [["ZOLVEX"]])
    write_table(folder, "G" + name + ".DBF", [p[:4] for p in PARAMS], [[p[4] for p in PARAMS]])
    write_table(folder, "K" + name + ".DBF",
                [C("KNAM"), N("XRECHTS", 12), N("YHOCH", 12), N("GEOH"), N("INVERT"), C("ZOLVEXID", 24),
                 N("ZUFLUSS"), C("FSTATUS", 1), C("DSTATUS", 1), N("ASTORE"), N("HSTART"), N("OUTLETTYP", 2, 0)]
                + node_res,
                [[n, x, y, g, inv, "Z" + n, 0.0, "?" if out else "", "", a, 0.0, 1 if out else 0] + node_zero
                 for n, x, y, g, inv, out, a in NODES])
    write_table(folder, "S" + name + ".DBF",
                LINK_FIELDS + [N("RORL"), N("NKLASS", 4, 0), N("HOEHE", 8, 1), N("BREITE", 8, 1), N("AFULL", 10, 4),
                               N("RAU", 8, 3), N("ZPANF"), N("HRELANF"), N("ZPEND"), N("HRELEND"), N("ENTK", 6, 2),
                               N("EXITK", 6, 2), N("OTHERK", 6, 2), C("ISFLAP", 1), N("QSTART"), N("QLIMITHIGH")]
                + pipe_res,
                [[a, e, number[a], number[e], i, l, c, h, b, 0.0, k, 0.0, 0.0, 0.0, 0.0, en, ex, ot, "F", 0.0, 0.0]
                 + pipe_zero for i, a, e, l, c, h, b, k, en, ex, ot in PIPES])
    write_table(folder, "W" + name + ".SWM",
                LINK_FIELDS + [N("NKLASS", 4, 0), N("HEIGHT"), N("TOP"), N("COEFF"), N("HOPEN"), N("LEN"),
                               C("ISFLAP", 1), C("CONTRCTNS", 2), N("SLOPE")] + weir_res,
                [[a, e, number[a], number[e], i, c, h, h + o, cd, o, ln, "F", "0", 0.0] + weir_zero
                 for i, a, e, c, h, cd, o, ln in WEIRS])
    write_table(folder, "R" + name + ".DBX",
                LINK_FIELDS + [N("RORL"), N("NKLASS", 4, 0), N("HOEHE", 8, 1), N("BREITE", 8, 1), N("RAU", 8, 3),
                               N("HRELANF"), N("HRELEND"), N("ENTK", 6, 2), N("EXITK", 6, 2), N("OTHERK", 6, 2),
                               N("QSTART"), N("QLIMITHIGH")] + valve_res,
                [[a, e, number[a], number[e], i, l, c, h, 0.0, k, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0] + valve_zero
                 for i, a, e, l, c, h, k in VALVES])
    write_table(folder, "A" + name + ".DBF", [C("KNAM"), C("ZOLVEXID", 24), N("KNONUM", 8, 0), N("INFLOW")],
                [[n, "ZA%d" % i, number[n], q] for i, (n, q) in enumerate(CONSUMERS, 1)])
    write_table(folder, "1" + name + ".DBF",
                [C("ZOLVEXID", 24), C("NAME"), C("KNOTEN"), N("KNOTENNO", 8, 0), C("CLIENTID", 24), N("AREA"),
                 N("BEFESTIGNG", 6, 1), N("WIDTH"), N("NEIGUNG", 6, 2), N("STRIIMPERV", 6, 1),
                 N("STRINPERV", 6, 1), N("SIMPERV", 6, 2), N("SPERV", 6, 2), N("PCTZERO", 6, 1), C("ROUTETO", 10),
                 C("PCTROUTED", 6), N("MAXRATE", 6, 2), N("MINRATE", 6, 2), N("DECAY", 6, 2), N("DRYTIME", 6, 2),
                 N("MAXINFIL", 6, 2), N("EINWOHNER", 8, 0), N("AG", 6, 1)] + area_res,
                [[i, i, n, number[n], "", a, imp, w, s, si, sp, di, dp, z, "", "", mx, mn, dc, dr, mi, inh, ag]
                 + area_zero for i, n, a, imp, w, s, si, sp, di, dp, z, mx, mn, dc, dr, mi, inh, ag in AREAS])


def write_masters(folder):
    os.makedirs(folder, exist_ok=True)
    fields = [C("NAME"), C("TEXT", 30), N("INTERVALL", 8, 2)] + [N("R%d" % k, 8, 3) for k in range(1, 13)]
    write_table(folder, "Euler.DBF", fields, [[RAIN[0], "", RAIN[1]] + RAIN[2]])


def write_result_masters(folder):
    """The master tables of the result tables of --results in folder/SWMM."""
    swmm = os.path.join(folder, "SWMM")
    os.makedirs(swmm, exist_ok=True)
    for file_name, columns in RESULT_MASTERS:
        write_table(swmm, file_name, RESULT_REFERENCE + [N(c, 14, 4) for c in columns], [])


def option_value(argv, option):
    """The folder after option, None without the option, False when it has none."""
    if option not in argv:
        return None
    at = argv.index(option)
    return argv[at + 1] if at + 1 < len(argv) else False


def section_counts():
    """The lines each model section must hold for this network."""
    storage = sum(1 for n in NODES if n[6] not in (0.0, 1.0))
    outfalls = sum(1 for n in NODES if n[5])
    return [
        ("JUNCTIONS", len(NODES) - storage - outfalls), ("OUTFALLS", outfalls), ("STORAGE", storage),
        ("COORDINATES", len(NODES)), ("CONDUITS", len(PIPES) + len(VALVES)),
        ("XSECTIONS", len(PIPES) + len(VALVES) + len(WEIRS)),
        ("LOSSES", sum(1 for p in PIPES if any(p[8:11])) + len(VALVES)), ("WEIRS", len(WEIRS)),
        ("SUBCATCHMENTS", len(AREAS)), ("SUBAREAS", len(AREAS)), ("INFILTRATION", len(AREAS)),
        ("RAINGAGES", 1), ("INFLOWS", len(CONSUMERS)), ("DWF", len({a[1] for a in AREAS})),
        ("TIMESERIES", len(RAIN[2])),
    ]


def main(argv):
    masters = option_value(argv, "--masters")
    results = option_value(argv, "--results")
    values = [v for v in (masters, results) if v]
    args = [a for a in argv if not a.startswith("--") and a not in values]
    if masters is False or results is False or len(args) not in (1, 2):
        sys.stderr.write(__doc__)
        return 2
    folder = args[0]
    name = (args[1] if len(args) == 2 else "SEWER").upper()
    os.makedirs(folder, exist_ok=True)
    write_network(folder, name, results is not None)
    if masters:
        write_masters(masters)
    if results:
        write_result_masters(results)
    for section, count in section_counts():
        print("%s %d" % (section, count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
