"""The gas sample network of make_sample_network.py --gas.

Seven nodes: G1 feeds the network at a fixed pressure through the pipe
G1-G2 and the open valve G2-G3, and through the pipe G1-G3 beside them,
into the mesh of three pipes between G3, G4 and G5; the regulator G4-G6
holds its outlet at a lower pressure and the sixth pipe G6-G7 leads to the
second off-take. G5 draws a constant flow (a consumer
without profile); G7 draws by the hour (a consumer with the hourly profile
HSTD of the network's consumption-profile catalogue). The nodes carry the
draws of the start hour as their inflows. The gas data make both
the main program's steady calculation and the transient simulation use one
constant real-gas factor (the simulation's default AKOM with BKOM 0, the
calculation's RKCONST set to it with KPAR 0) and the flow-dependent
Colebrook friction factor (LAM 1). All nodes lie at one height, so that
neither program's height term enters.
"""

# Node name, east, north (metres), ground height (metres).
NODES = [
    ("G1", 0.0, 0.0, 100.0),
    ("G2", 300.0, 0.0, 100.0),
    ("G3", 320.0, 0.0, 100.0),
    ("G4", 720.0, 0.0, 100.0),
    ("G5", 520.0, 300.0, 100.0),
    ("G6", 740.0, 0.0, 100.0),
    ("G7", 1140.0, 0.0, 100.0),
]

# Start node, end node, length (m), diameter (mm), roughness (mm): the feed
# line G1-G2 with the pipe G1-G3 beside it, the mesh G3-G4-G5, and the
# pipe behind the regulator.
PIPES = [("G1", "G2", 300.0, 100.0, 0.1), ("G3", "G4", 400.0, 80.0, 0.1), ("G3", "G5", 500.0, 65.0, 0.1),
         ("G5", "G4", 300.0, 50.0, 0.1), ("G6", "G7", 400.0, 100.0, 0.1), ("G1", "G3", 600.0, 65.0, 0.1)]

# The feed: G1 at a fixed pressure, bar over the atmosphere.
FEED = ("G1", 4.0)

# The valve (start, end) and the regulator (inlet, outlet, outlet pressure
# in bar over the atmosphere).
VALVE = ("G2", "G3")
VALVE_DIAMETER = 300.0
REGULATOR = ("G4", "G6", 2.0)

# The constant off-take (node, Nm3/h) and the hourly one: node and its
# draw at each full hour 0..23 (Nm3/h), which its consumer's profile gives.
# The draws are multiples of a tenth of their mean, 320 Nm3/h, which is
# also the draw of the start hour: the profile's factors (draw over mean)
# have one decimal and a mean of 1, as the simulation takes a norm profile.
CONSTANT_OFFTAKE = ("G5", 600.0)
HOURLY_OFFTAKE = ("G7", [192.0, 192.0, 160.0, 160.0, 192.0, 256.0, 320.0, 448.0, 416.0, 384.0, 384.0, 320.0,
                         352.0, 352.0, 288.0, 320.0, 384.0, 448.0, 480.0, 448.0, 384.0, 320.0, 256.0, 224.0])

# The hour of the steady state both programs calculate.
START_HOUR = 6

# The simulation's default real-gas factor, which the card file leaves in
# force (it carries no AKOM card).
MRX_AKOM = 1.00216

# Calculation parameters: medium G, friction law 1 (Colebrook, flow
# dependent), natural gas (norm density kg/m3, viscosity 1e-6 Pa s,
# temperature degrees C), the constant real-gas factor, iteration limits and
# tolerances; the simulation's data: start hour, 24 hours, steps of 5 minutes,
# 25 steady passes, least pipe length 10 m, full Newton steps; the
# main program's valve is 0.1 m (the network's default valve length) of
# VALVE_DIAMETER, so that its loss is far below what the pressures show, as
# the simulation's open valve has none.
PARAMS = [("MEDI", "C", 1, 0, "G"), ("KTEX", "C", 40, 0, "Sample gas network"), ("LAM", "N", 4, 0, 1),
          ("RHON", "N", 10, 4, 0.8), ("ETA", "N", 10, 2, 11.0), ("TEMP", "N", 8, 2, 10.0),
          ("PATM", "N", 10, 5, 1.01325), ("KPAR", "N", 12, 8, 0.0), ("RKCONST", "N", 10, 5, MRX_AKOM),
          ("IMAX", "N", 6, 0, 200), ("KTOL", "N", 4, 0, 0), ("RTOL", "N", 12, 8, 0.000001),
          ("TOLP", "N", 12, 8, 0.0001), ("TOLQ", "N", 12, 8, 0.0001), ("NEUSTART", "C", 1, 0, "J"),
          ("QFAK", "N", 8, 3, 1.0), ("NETMAX", "N", 6, 0, 100), ("OPTNMETER", "N", 1, 0, 1),
          ("ZEITVON", "N", 8, 2, float(START_HOUR)), ("QELALEN", "N", 8, 2, 24.0), ("QELASTEP", "N", 6, 0, 5),
          ("KANF", "N", 6, 0, 25), ("MINLEN", "N", 8, 2, 10.0), ("RELAXNEWP", "N", 8, 3, 1.0),
          ("VENL", "N", 8, 2, 0.1), ("DM", "N", 8, 1, 150.0), ("RAU", "N", 8, 3, 0.1), ("RORL", "N", 10, 2, 100.0),
          ("NEWLAYER", "L", 1, 0, "T")]


# The consumption-profile catalogue of the network, V<name>.TBL, in the
# layout the load balancing and the card writer read: the profile's
# designation and name, the hourly values S0..S23, no temperature
# dependence, the overall factor FAKTOR at field 29 (where the balancing
# takes it by number: any other column there would scale the profile),
# no yearly hours, then the times T0..T23 of the values (hour N at N:00).
PROFILE = "HSTD"
PROFILE_FIELDS = ([("PROFILBZ", "C", 20, 0), ("NAME", "C", 20, 0)]
                  + [("S%d" % h, "N", 6, 3) for h in range(24)]
                  + [("TAU", "N", 8, 3), ("GRUNDLAST", "L", 1, 0), ("FAKTOR", "N", 8, 3), ("RUNHOURS", "N", 6, 0)]
                  + [("T%d" % h, "N", 5, 2) for h in range(24)])
PROFILE_SCALE_FIELD = 29
assert PROFILE_FIELDS[PROFILE_SCALE_FIELD - 1][0] == "FAKTOR"


def profile_factors():
    """The profile's factors of the full hours 0..23: the hourly draw over
    the mean draw, which is the draw of the start hour, so that the factor
    is 1 there, both programs' steady states draw the same and the factors
    add up to 24."""
    _, flows = HOURLY_OFFTAKE
    mean = sum(flows) / len(flows)
    assert mean == flows[START_HOUR]
    return [round(flows[h] / mean, 3) for h in range(24)]


def offtakes():
    """The nodes' draws at the start hour (Nm3/h, positive)."""
    node, flows = HOURLY_OFFTAKE
    return {CONSTANT_OFFTAKE[0]: CONSTANT_OFFTAKE[1], node: flows[START_HOUR]}


def given_pressure(node):
    """DSTATUS, FSTATUS and PMESS of a node: the feed's fixed pressure; the
    regulator's outlet carries no mark, its set pressure is the
    regulator's."""
    if node == FEED[0]:
        return ["!", "?", FEED[1]]
    return ["", "", 0.0]


def write(folder, name, write_table):
    """Writes the gas network's tables into folder with write_table of
    make_sample_network.py (kind "L" a logical column)."""
    number = {n: i for i, (n, _, _, _) in enumerate(NODES, 1)}
    write_table(folder, name + ".ZLX", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    write_table(folder, "G" + name + ".DBF", [p[:4] for p in PARAMS], [[p[4] for p in PARAMS]])
    write_table(folder, "K" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3), ("GEOH", "N", 8, 2),
                 ("ZOLVEXID", "C", 24, 0), ("ZUFLUSS", "N", 12, 4), ("DSTATUS", "C", 1, 0), ("FSTATUS", "C", 1, 0),
                 ("PMESS", "N", 10, 4), ("PRECH", "N", 12, 5), ("HP", "N", 12, 4), ("DP", "N", 10, 4),
                 ("NETZNR", "N", 4, 0), ("CALCBAD", "N", 4, 0)],
                [[n, x, y, h, "Z" + n, -offtakes().get(n, 0.0)] + given_pressure(n) + [0.0, 0.0, 0.0, 0, 0]
                 for n, x, y, h in NODES])
    write_table(folder, "S" + name + ".DBF",
                [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
                 ("ZOLVEXID", "C", 24, 0), ("TYP", "C", 10, 0), ("RORL", "N", 10, 2), ("DM", "N", 8, 1),
                 ("RAU", "N", 8, 3), ("ZETA", "N", 6, 2), ("FLUSS", "N", 12, 4), ("VM", "N", 10, 4),
                 ("DP", "N", 12, 6), ("NETZNR", "N", 4, 0)],
                [[a, e, number[a], number[e], "ZS%d" % i, "", length, d, k, 0.0, 0.0, 0.0, 0.0, 0]
                 for i, (a, e, length, d, k) in enumerate(PIPES, 1)])
    inlet, outlet, pressure = REGULATOR
    write_table(folder, "R" + name + ".DBF",
                [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
                 ("PARALLEL", "N", 4, 0), ("RNAM", "C", 12, 0), ("SYMBOL", "N", 2, 0), ("PMESS", "N", 8, 3),
                 ("QSOLL", "N", 8, 0), ("RTYP", "C", 1, 0), ("RSTATUS", "C", 1, 0), ("ZOLVEXID", "C", 24, 0)],
                [[inlet, outlet, number[inlet], number[outlet], 0, "REG 1", 1, pressure, 0, "P", "", "ZR1"]])
    start, end = VALVE
    write_table(folder, "V" + name + ".DBF",
                [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
                 ("PARALLEL", "N", 4, 0), ("EIN", "L", 1, 0), ("AUF", "L", 1, 0), ("DM", "N", 8, 1),
                 ("ZOLVEXID", "C", 24, 0)],
                [[start, end, number[start], number[end], 0, "T", "T", VALVE_DIAMETER, "ZV1"]])
    hourly_node, flows = HOURLY_OFFTAKE
    constant_node, constant_flow = CONSTANT_OFFTAKE
    write_table(folder, "A" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("ZOLVEXID", "C", 24, 0), ("KNONUM", "N", 8, 0), ("PROFIL", "C", 10, 0),
                 ("VERBRAUCH", "N", 10, 1), ("DELTAX", "N", 8, 0), ("DELTAY", "N", 8, 0)],
                [[constant_node, "ZA1", number[constant_node], "", constant_flow, 0, -15000],
                 [hourly_node, "ZA2", number[hourly_node], PROFILE, flows[START_HOUR], 0, -15000]])
    write_table(folder, "V" + name + ".TBL", PROFILE_FIELDS,
                [[PROFILE, PROFILE] + profile_factors() + [0.0, "F", 1.0, 0] + [float(h) for h in range(24)]])
    return len(NODES), len(PIPES), 2
