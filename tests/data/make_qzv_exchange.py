#!/usr/bin/python3
"""Writes the IEEE 14-bus or 30-bus power-flow case as an exchange file QZVData.csv.

Usage: make_qzv_exchange.py [ieee14 | ieee14-islands | ieee30] FILE [direkt | newton | gauss]
       make_qzv_exchange.py sc1 FILE [dreipol | einpol | zweipolE | zweipol] [max | min] [BUS]
       make_qzv_exchange.py sc1-library FILE
       make_qzv_exchange.py --awkward FILE

With --awkward it writes a small file of awkward values instead, as Python's
csv module quotes them: type names holding semicolons, double quotes and
blanks, a decimal comma, a data line before its header, a control character
inside a field.

The bus and branch data are typed in from the published IEEE 14-bus test
case in the IEEE Common Data Format (University of Washington Power Systems
Test Case Archive, "ieee14cdf.txt", 08/19/93 UW ARCHIVE 100.0 1962 W IEEE
14 Bus Test Case): 14 buses, 20 branches, 100 MVA base. The file has the
tables the main program writes for the electrical program: NET, KNO, LEI and
TRA, each with its header line "REM FLDNAM <tag>" and semicolon-separated
data lines, in code page 1252 with CR LF line ends, written by Python's csv
module.

The case gives no base voltages (base kV 0), so this generator chooses them:
buses 1 to 5 at 132 kV, buses 6 to 14 at 33 kV. Per-unit impedances become
ohms at the chosen voltage and 100 MVA; the line charging becomes a
capacitance at 50 Hz (C = B / (2 pi f Zbase)); every line is 1 km long, so
its per-kilometre values are its totals. The three tapped branches (4-7,
4-9, 5-6) are transformers of 100 MVA whose rated voltages carry the
published off-nominal ratio on the high-voltage side (UOS = tap x 132 kV,
UUS = 33 kV) and whose short-circuit voltage is the branch reactance
(uk = x x 100 %). Buses:
  bus 1      slack "S" with its voltage set-point and angle,
  buses 2, 3, 6, 8  generator nodes "G" with their voltage set-points and
             net active power (generation minus load),
  the others load nodes with their P and Q (constant power).
The bus-9 shunt capacitor (B = 0.19 p.u.) is folded into the bus's reactive
load as the power it gives at the published solution voltage,
-B x V^2 x 100 Mvar (constant power): a busbar carries one load, and a
second busbar of the same node would replace the first one's load. At the
solution this is the same network; the check of the results therefore also
shows that the program lands on the published voltage there.

The IEEE 30-bus case (ieee30) is typed in the same way from the published
common-format case "08/20/93 UW ARCHIVE 100.0 1961 W IEEE 30 Bus Test Case":
30 buses, 41 branches; buses 1 to 8 and 28 at 132 kV, 11 and 13 at 11 kV,
the others (bus 9, the star point of a three-winding transformer, too) at
33 kV; its generator set-points are the solution's voltages (the case's
bus 2 ends at its reactive limit below its set-point, and this program's
generator nodes have no limits); its seven transformers carry the
published ratio on their upper side, those of ratio 1 the nominal one; its
shunts at buses 10 and 24 are folded into their loads as bus 9's is in the
14-bus case.

The case ieee14-islands is the 14-bus case with faults for the network
analyser: the branches 6-12, 6-13 and 13-14 are left out, so that buses 12
and 13 with their line form an island; a line from bus 14 to itself and a
33 kV line from bus 9 to the 132 kV bus 3 are added.

The NET row asks for the load flow (CALCSHORT 1) with the network balance,
by the direct method (POWERVERF 1) or by the method named last: "newton"
(POWERVERF 2, Newton-Raphson) or "gauss" (POWERVERF 3, Gauss-Seidel).

The short-circuit case sc1 is a small distribution network of our own: an
external 110 kV grid (INF, earthed) at busbar 1, a 40 MVA 110/20 kV
transformer Dyn5 with its 20 kV star point earthed through 2 ohms to
busbar 2, three 20 kV cables meshing busbars 2, 3 and 4 (one of them two
systems), a 10 MVA generator at busbar 4, a 630 kVA 20/0.4 kV transformer
Dyn5 (solidly earthed, five-limb core) to busbar 5 and an asynchronous
motor group there. The NET row asks for the fault type given (CALCSHORT 2
single-phase "einpol", 3 two-phase to earth "zweipolE", 4 two-phase
"zweipol", 5 three-phase "dreipol", as the exchange file's reader takes
them), for the largest currents (ZIELSHORT 0)
or the smallest (ZIELSHORT 1, which the exchange file's reader reads as
the smallest), at every busbar in turn (ZIELSHORT2 1) or, with a bus
number, at that busbar with the branch currents (ZIELSHORT2 3, ESHORTKNO).
"""

import csv
import math
import sys

BASE_MVA = 100.0
FREQUENCY = 50.0

# bus: (type, voltage p.u., angle deg, load MW, load Mvar, gen MW, shunt B p.u.)
# type 3 slack, 2 generator (PV), 0 load (PQ), as in the CDF.
BUSES = {
    1: (3, 1.060, 0.0, 0.0, 0.0, 232.4, 0.0),
    2: (2, 1.045, -4.98, 21.7, 12.7, 40.0, 0.0),
    3: (2, 1.010, -12.72, 94.2, 19.0, 0.0, 0.0),
    4: (0, 1.019, -10.33, 47.8, -3.9, 0.0, 0.0),
    5: (0, 1.020, -8.78, 7.6, 1.6, 0.0, 0.0),
    6: (2, 1.070, -14.22, 11.2, 7.5, 0.0, 0.0),
    7: (0, 1.062, -13.37, 0.0, 0.0, 0.0, 0.0),
    8: (2, 1.090, -13.36, 0.0, 0.0, 0.0, 0.0),
    9: (0, 1.056, -14.94, 29.5, 16.6, 0.0, 0.19),
    10: (0, 1.051, -15.10, 9.0, 5.8, 0.0, 0.0),
    11: (0, 1.057, -14.79, 3.5, 1.8, 0.0, 0.0),
    12: (0, 1.055, -15.07, 6.1, 1.6, 0.0, 0.0),
    13: (0, 1.050, -15.16, 13.5, 5.8, 0.0, 0.0),
    14: (0, 1.036, -16.04, 14.9, 5.0, 0.0, 0.0),
}

# The published generator reactive power (Mvar) of the case's solution.
PUBLISHED_QGEN = {1: -16.9, 2: 42.4, 3: 23.4, 6: 12.2, 8: 17.4}

# (from bus, to bus, R p.u., X p.u., B p.u., tap ratio; 0 = line)
BRANCHES = [
    (1, 2, 0.01938, 0.05917, 0.0528, 0.0),
    (1, 5, 0.05403, 0.22304, 0.0492, 0.0),
    (2, 3, 0.04699, 0.19797, 0.0438, 0.0),
    (2, 4, 0.05811, 0.17632, 0.0340, 0.0),
    (2, 5, 0.05695, 0.17388, 0.0346, 0.0),
    (3, 4, 0.06701, 0.17103, 0.0128, 0.0),
    (4, 5, 0.01335, 0.04211, 0.0, 0.0),
    (4, 7, 0.0, 0.20912, 0.0, 0.978),
    (4, 9, 0.0, 0.55618, 0.0, 0.969),
    (5, 6, 0.0, 0.25202, 0.0, 0.932),
    (6, 11, 0.09498, 0.19890, 0.0, 0.0),
    (6, 12, 0.12291, 0.25581, 0.0, 0.0),
    (6, 13, 0.06615, 0.13027, 0.0, 0.0),
    (7, 8, 0.0, 0.17615, 0.0, 0.0),
    (7, 9, 0.0, 0.11001, 0.0, 0.0),
    (9, 10, 0.03181, 0.08450, 0.0, 0.0),
    (9, 14, 0.12711, 0.27038, 0.0, 0.0),
    (10, 11, 0.08205, 0.19207, 0.0, 0.0),
    (12, 13, 0.22092, 0.19988, 0.0, 0.0),
    (13, 14, 0.17093, 0.34802, 0.0, 0.0),
]

NET = ["OPTNMETER", "CALCSHORT", "ZIELSHORT", "ZIELSHORT2", "IPSICHER15", "SPANNTOL6",
       "QZVREPORT", "POWERVERF", "SHORTTEMPN", "SHORTTEMPM", "ESHORTKNO", "ESHORTKNAM",
       "PWRITER", "PWRITERDO", "PWRINDEP"]
KNO = ["!RECNO", "KNAM", "ISSLACK", "USOLL", "DELTASOLL", "GPSOLL", "PNLAST", "QNLAST",
       "EXPOP", "EXPOQ"]
LEI = ["!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "CABLETYP",
       "SYSTEME", "RORL", "UN", "ID", "R1", "X1", "C1", "R0", "X0", "C0", "TANDELTA"]
TRA = ["!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "TRAFOTYP", "U1",
       "U2", "ID", "RMEOS", "XMEOS", "RMEUS", "XMEUS", "ERDUNGOBEN", "ERDUNGUNTE", "UOS", "UUS",
       "SR", "PVK", "UK", "KT", "SG", "KERN"]

# The IEEE 30-bus case: bus (type, voltage p.u., angle deg, load MW, load
# Mvar, gen MW, shunt B p.u.), the published generator reactive power and
# the branches (from, to, R, X, B p.u., tap; 0 = line, else transformer).
BUSES30 = {
    1: (3, 1.060, 0.0, 0.0, 0.0, 260.2, 0.0),
    2: (2, 1.043, -5.48, 21.7, 12.7, 40.0, 0.0),
    3: (0, 1.021, -7.96, 2.4, 1.2, 0.0, 0.0),
    4: (0, 1.012, -9.62, 7.6, 1.6, 0.0, 0.0),
    5: (2, 1.010, -14.37, 94.2, 19.0, 0.0, 0.0),
    6: (0, 1.010, -11.34, 0.0, 0.0, 0.0, 0.0),
    7: (0, 1.002, -13.12, 22.8, 10.9, 0.0, 0.0),
    8: (2, 1.010, -12.10, 30.0, 30.0, 0.0, 0.0),
    9: (0, 1.051, -14.38, 0.0, 0.0, 0.0, 0.0),
    10: (0, 1.045, -15.97, 5.8, 2.0, 0.0, 0.19),
    11: (2, 1.082, -14.39, 0.0, 0.0, 0.0, 0.0),
    12: (0, 1.057, -15.24, 11.2, 7.5, 0.0, 0.0),
    13: (2, 1.071, -15.24, 0.0, 0.0, 0.0, 0.0),
    14: (0, 1.042, -16.13, 6.2, 1.6, 0.0, 0.0),
    15: (0, 1.038, -16.22, 8.2, 2.5, 0.0, 0.0),
    16: (0, 1.045, -15.83, 3.5, 1.8, 0.0, 0.0),
    17: (0, 1.040, -16.14, 9.0, 5.8, 0.0, 0.0),
    18: (0, 1.028, -16.82, 3.2, 0.9, 0.0, 0.0),
    19: (0, 1.026, -17.00, 9.5, 3.4, 0.0, 0.0),
    20: (0, 1.030, -16.80, 2.2, 0.7, 0.0, 0.0),
    21: (0, 1.033, -16.42, 17.5, 11.2, 0.0, 0.0),
    22: (0, 1.033, -16.41, 0.0, 0.0, 0.0, 0.0),
    23: (0, 1.027, -16.61, 3.2, 1.6, 0.0, 0.0),
    24: (0, 1.021, -16.78, 8.7, 6.7, 0.0, 0.043),
    25: (0, 1.017, -16.35, 0.0, 0.0, 0.0, 0.0),
    26: (0, 1.000, -16.77, 3.5, 2.3, 0.0, 0.0),
    27: (0, 1.023, -15.82, 0.0, 0.0, 0.0, 0.0),
    28: (0, 1.007, -11.97, 0.0, 0.0, 0.0, 0.0),
    29: (0, 1.003, -17.06, 2.4, 0.9, 0.0, 0.0),
    30: (0, 0.992, -17.94, 10.6, 1.9, 0.0, 0.0),
}

PUBLISHED_QGEN30 = {1: -16.1, 2: 50.0, 5: 37.0, 8: 37.3, 11: 16.2, 13: 10.6}

BRANCHES30 = [
    (1, 2, 0.0192, 0.0575, 0.0528, 0.0), (1, 3, 0.0452, 0.1652, 0.0408, 0.0),
    (2, 4, 0.0570, 0.1737, 0.0368, 0.0), (3, 4, 0.0132, 0.0379, 0.0084, 0.0),
    (2, 5, 0.0472, 0.1983, 0.0418, 0.0), (2, 6, 0.0581, 0.1763, 0.0374, 0.0),
    (4, 6, 0.0119, 0.0414, 0.0090, 0.0), (5, 7, 0.0460, 0.1160, 0.0204, 0.0),
    (6, 7, 0.0267, 0.0820, 0.0170, 0.0), (6, 8, 0.0120, 0.0420, 0.0090, 0.0),
    (6, 9, 0.0, 0.2080, 0.0, 0.978), (6, 10, 0.0, 0.5560, 0.0, 0.969),
    (9, 11, 0.0, 0.2080, 0.0, 1.0), (9, 10, 0.0, 0.1100, 0.0, 1.0),
    (4, 12, 0.0, 0.2560, 0.0, 0.932), (12, 13, 0.0, 0.1400, 0.0, 1.0),
    (12, 14, 0.1231, 0.2559, 0.0, 0.0), (12, 15, 0.0662, 0.1304, 0.0, 0.0),
    (12, 16, 0.0945, 0.1987, 0.0, 0.0), (14, 15, 0.2210, 0.1997, 0.0, 0.0),
    (16, 17, 0.0524, 0.1923, 0.0, 0.0), (15, 18, 0.1073, 0.2185, 0.0, 0.0),
    (18, 19, 0.0639, 0.1292, 0.0, 0.0), (19, 20, 0.0340, 0.0680, 0.0, 0.0),
    (10, 20, 0.0936, 0.2090, 0.0, 0.0), (10, 17, 0.0324, 0.0845, 0.0, 0.0),
    (10, 21, 0.0348, 0.0749, 0.0, 0.0), (10, 22, 0.0727, 0.1499, 0.0, 0.0),
    (21, 22, 0.0116, 0.0236, 0.0, 0.0), (15, 23, 0.1000, 0.2020, 0.0, 0.0),
    (22, 24, 0.1150, 0.1790, 0.0, 0.0), (23, 24, 0.1320, 0.2700, 0.0, 0.0),
    (24, 25, 0.1885, 0.3292, 0.0, 0.0), (25, 26, 0.2544, 0.3800, 0.0, 0.0),
    (25, 27, 0.1093, 0.2087, 0.0, 0.0), (28, 27, 0.0, 0.3960, 0.0, 0.968),
    (27, 29, 0.2198, 0.4153, 0.0, 0.0), (27, 30, 0.3202, 0.6027, 0.0, 0.0),
    (29, 30, 0.2399, 0.4533, 0.0, 0.0), (8, 28, 0.0636, 0.2000, 0.0428, 0.0),
    (6, 28, 0.0169, 0.0599, 0.0130, 0.0),
]


def nominal_kv30(bus):
    if bus <= 8 or bus == 28:
        return 132.0
    return 11.0 if bus in (11, 13) else 33.0


# The 14-bus case with faults for the network analyser: without the
# branches 6-12, 6-13 and 13-14 buses 12 and 13 form an island with line
# 12-13; a line from bus 14 to itself and a 33 kV line from bus 9 to the
# 132 kV bus 3 are added.
BRANCHES_ISLANDS = [b for b in BRANCHES if b[:2] not in ((6, 12), (6, 13), (13, 14))]
BRANCHES_ISLANDS.append((14, 14, 0.1, 0.2, 0.0, 0.0))
BRANCHES_ISLANDS.append((9, 3, 0.05, 0.1, 0.0, 0.0))

CASES = {
    "ieee14": (BUSES, BRANCHES, lambda bus: 132.0 if bus <= 5 else 33.0, PUBLISHED_QGEN),
    "ieee14-islands": (BUSES, BRANCHES_ISLANDS, lambda bus: 132.0 if bus <= 5 else 33.0, PUBLISHED_QGEN),
    "ieee30": (BUSES30, BRANCHES30, nominal_kv30, PUBLISHED_QGEN30),
}


def number(value):
    return f"{value:.6g}"


def node_rows(case):
    buses, _, nominal_kv, _ = CASES[case]
    rows = []
    for bus, (kind, v, angle, pl, ql, pg, shunt) in buses.items():
        un = nominal_kv(bus)
        name = f"Bus {bus}"
        if kind == 3:
            rows.append([bus, name, "S", number(v * un), number(angle), 0, 0, 0, 0, 0])
        elif kind == 2:
            rows.append([bus, name, "G", number(v * un), 0, number(pg - pl), 0, 0, 0, 0])
        else:
            q = ql - shunt * v * v * BASE_MVA
            rows.append([bus, name, "", 0, 0, 0, number(pl), number(q), 0, 0])
    return rows


def line_rows(case):
    _, branches, nominal_kv, _ = CASES[case]
    rows = []
    for no, (a, b, r, x, bc, tap) in enumerate(branches, start=1):
        if tap:
            continue
        un = nominal_kv(a)
        zbase = un * un / BASE_MVA
        c_nf = bc / (2 * math.pi * FREQUENCY * zbase) * 1e9
        rows.append([no, f"Bus {a}", a, f"Bus {b}", b, 1, 1, f"IEEE{a}-{b}", 1, 1000,
                     number(un), 0, number(r * zbase), number(x * zbase), number(c_nf),
                     0, 0, 0, 0])
    return rows


def transformer_rows(case):
    _, branches, nominal_kv, _ = CASES[case]
    rows = []
    for no, (a, b, r, x, _, tap) in enumerate(branches, start=1):
        if not tap:
            continue
        hv, lv = nominal_kv(a), nominal_kv(b)
        rows.append([no, f"Bus {a}", a, f"Bus {b}", b, 1, 1, f"IEEE{a}-{b}", number(hv),
                     number(lv), 0, 0, 0, 0, 0, 0, 0, number(tap * hv), number(lv),
                     number(BASE_MVA), number(r * BASE_MVA * 1000), number(x * 100), 0,
                     "Yy0", ""])
    return rows


INF = ["!RECNO", "KNAM", "KNONUM", "SWITCH1", "UN", "SK", "R1", "SPE", "X0", "R0"]
ASY = ["!RECNO", "KNAM", "KNONUM", "SWITCH1", "UR", "IR", "IA", "RA", "XME"]
GEN = ["!RECNO", "KNAM", "KNONUM", "SWITCH1", "UN", "SR", "XD2", "RA", "X0", "COS", "SPE",
       "RME", "XME"]

# The sc1 network. Busbars by number; lines (from, to, length m, systems,
# R1, X1 ohm/km, C1 nF/km, R0, X0 ohm/km, C0 nF/km); transformers (from,
# to, U1, U2, RMEUS, XMEUS, earthed upper, earthed lower, UOS, UUS, SR MVA,
# PVK kW, UK %, vector group, core).
SC1_BUSES = [1, 2, 3, 4, 5]
SC1_INF = [(1, "Netz", 1, 110.0, 3000.0, 0.1, 1, 1.2, 0.3)]  # UN, SK, R/X, SPE, X0/X, R0/X0
SC1_LINES = [
    (2, 3, 2000, 1, 0.125, 0.112, 310.0, 0.5, 0.36, 310.0),
    (3, 4, 1500, 1, 0.206, 0.122, 250.0, 0.82, 0.4, 250.0),
    (2, 4, 3000, 2, 0.125, 0.112, 310.0, 0.5, 0.36, 310.0),
]
SC1_TRAFOS = [
    (1, 2, 110.0, 20.0, 2.0, 0.0, 0, 1, 110.0, 20.0, 40.0, 150.0, 12.0, "Dyn5", ""),
    (4, 5, 20.0, 0.4, 0.0, 0.0, 0, 1, 20.0, 0.4, 0.63, 6.5, 6.0, "Dyn5", "FSK"),
]
SC1_GEN = [(1, "G1", 4, 20.0, 10.0, 0.15, 50.0, 0.05, 0.8, 0, 0, 0)]  # UN SR XD2 RA X0 COS SPE RME XME
SC1_ASY = [(1, "M1", 5, 0.4, 0.2, 6.0, 40.0, 0)]  # UR IR IA RA(mOhm) XME

SC1_TYPES = {"einpol": 2, "zweipolE": 3, "zweipol": 4, "dreipol": 5}


def write_sc1(path, fault="dreipol", target="max", bus=""):
    with open(path, "w", newline="", encoding="cp1252") as out:
        w = csv.writer(out, delimiter=";", lineterminator="\r\n")
        w.writerow(["REM FLDNAM NET"] + NET)
        w.writerow(["NET", 0, SC1_TYPES[fault], 1 if target == "min" else 0, 3 if bus else 1,
                    0, 0, 0, 1, 20, 20, bus, "", 0, 0, 0])
        w.writerow(["REM FLDNAM KNO"] + KNO)
        for bus in SC1_BUSES:
            w.writerow(["KNO", bus, f"Bus {bus}", "", 0, 0, 0, 0, 0, 0, 0])
        w.writerow(["REM FLDNAM INF"] + INF)
        for no, name, bus, un, sk, rx, spe, x0x, r0x in SC1_INF:
            w.writerow(["INF", no, name, bus, 1, un, sk, rx, spe, x0x, r0x])
        w.writerow(["REM FLDNAM LEI"] + LEI)
        for no, (a, b, length, n, r1, x1, c1, r0, x0, c0) in enumerate(SC1_LINES, start=1):
            w.writerow(["LEI", no, f"Bus {a}", a, f"Bus {b}", b, 1, 1, f"Kabel{no}", n, length,
                        20, 0.3, r1, x1, c1, r0, x0, c0, 0])
        w.writerow(["REM FLDNAM TRA"] + TRA)
        for no, t in enumerate(SC1_TRAFOS, start=1):
            a, b, u1, u2, rmeus, xmeus, oben, unten, uos, uus, sr, pvk, uk, sg, kern = t
            w.writerow(["TRA", no, f"Bus {a}", a, f"Bus {b}", b, 1, 1, f"Trafo{no}", u1, u2, 0,
                        0, 0, rmeus, xmeus, oben, unten, uos, uus, sr, pvk, uk, 0, sg, kern])
        w.writerow(["REM FLDNAM GEN"] + GEN)
        for row in SC1_GEN:
            no, name, bus, un, sr, xd2, ra, x0, cos, spe, rme, xme = row
            w.writerow(["GEN", no, name, bus, 1, un, sr, xd2, ra, x0, cos, spe, rme, xme])
        w.writerow(["REM FLDNAM ASY"] + ASY)
        for no, name, bus, ur, ir, ia, ra, xme in SC1_ASY:
            w.writerow(["ASY", no, name, bus, 1, ur, ir, ia, ra, xme])


def write_sc1_library(path):
    """The element library of the sc1 network for a run from its text
    network file, which names the types instead of carrying them: the same
    values as the exchange file's rows."""
    lines = ["PC-Programm Netzberechnung, Systemzeit: 01.01.2026, 12:00:00",
             "Bibliothek: Transformatoren"]
    for no, t in enumerate(SC1_TRAFOS, start=1):
        uos, uus, sr, pvk, uk, sg, kern = t[8:15]
        lines.append(",".join(map(str, [f"TRA,Trafo{no}", uos, uus, sr, pvk, uk, sg,
                                        kern or "DSK"])))
    lines.append("Bibliothek: Leitungen")
    for no, (_, _, _, _, r1, x1, c1, r0, x0, c0) in enumerate(SC1_LINES, start=1):
        lines.append(",".join(map(str, [f"LTG,Kabel{no}", 20, r1, x1, c1, r0, x0, c0, 0, 0, 0])))
    lines.append("Bibliothek: Generatoren")
    for _, _, _, un, sr, xd2, ra, x0, cos, _, _, _ in SC1_GEN:
        lines.append(",".join(map(str, ["GEN,NoNameKZ", un, sr, xd2, ra, x0] + [0] * 11 + [cos])))
    lines.append("Bibliothek: Asynchronmaschinen")
    for _, _, _, ur, ir, ia, ra, _ in SC1_ASY:
        lines.append(",".join(map(str, ["DAM,NoNameKZ", ur, ir, ia, ra])))
    lines += ["", "---- Ende Bibliothek ----- "]
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


def write_awkward(path):
    with open(path, "w", newline="", encoding="cp1252") as out:
        w = csv.writer(out, delimiter=";", lineterminator="\r\n")
        w.writerow(["LEI", 1, "a", 1, "b", 2, "1", "1", 'Kabel;"NA2XS"', 2, "1,5", 20, 0.4,
                    0.1, 0.2, 300, 0, 0, 0, 0])
        w.writerow(["REM FLDNAM LEI"] + LEI)
        w.writerow(["LEI", 2, "a", 2, "b", 3, "y", "n", "Fre\xe4 leitung", 1, 250, 20, 0.4,
                    "0,125", "0.39", 9, 0, 0, 0, 0])
        w.writerow(["LEI", 3, "a", 3, "b", 4, "t", "T", "x\ty", 1, 1000, 20, 0, 1, 2, 3, 0, 0,
                    0, 0])


# The load-flow methods by their POWERVERF codes.
METHODS = {"direkt": 1, "newton": 2, "gauss": 3}


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--awkward":
        write_awkward(sys.argv[2])
        return
    if len(sys.argv) == 3 and sys.argv[1] == "sc1-library":
        write_sc1_library(sys.argv[2])
        return
    if len(sys.argv) >= 3 and sys.argv[1] == "sc1":
        write_sc1(sys.argv[2], *sys.argv[3:6])
        return
    method = 1
    if len(sys.argv) == 4 and sys.argv[1] in CASES and sys.argv[3] in METHODS:
        case, path, method = sys.argv[1], sys.argv[2], METHODS[sys.argv[3]]
    elif len(sys.argv) == 3 and sys.argv[1] in CASES:
        case, path = sys.argv[1], sys.argv[2]
    elif len(sys.argv) == 2:
        case, path = "ieee14", sys.argv[1]
    else:
        sys.exit(__doc__)
    with open(path, "w", newline="", encoding="cp1252") as out:
        w = csv.writer(out, delimiter=";", lineterminator="\r\n")
        w.writerow(["REM FLDNAM NET"] + NET)
        w.writerow(["NET", 0, 1, 0, 0, 0, 0, 0, method, 20, 20, "", "", 0, 0, 0])
        w.writerow(["REM FLDNAM KNO"] + KNO)
        for row in node_rows(case):
            w.writerow(["KNO"] + row)
        w.writerow(["REM FLDNAM LEI"] + LEI)
        for row in line_rows(case):
            w.writerow(["LEI"] + row)
        w.writerow(["REM FLDNAM TRA"] + TRA)
        for row in transformer_rows(case):
            w.writerow(["TRA"] + row)


if __name__ == "__main__":
    main()
