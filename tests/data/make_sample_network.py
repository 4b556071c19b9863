#!/usr/bin/python3
"""Writes a small sample water network into a directory.

    make_sample_network.py <directory> [<name>]

The network (default name SAMPLE) is a ring of six nodes with one branch,
seven pipes between them and three consumers, in the file set the program
reads: the main file <name>.ZLX (the signature ZOLVEX in its first field), the general parameters G<name>.DBF (medium
letter W, title and what a water calculation reads: friction law,
viscosity, density, iteration limits and tolerances, coordinates in
metres), the nodes K<name>.DBF
(K1 feeds the network at a fixed pressure, K3, K5 and K7 draw water), the
pipes S<name>.DBF (length, diameter, roughness) and the consumers
A<name>.DBF. Every record carries its ZOLVEX ID; the pipes name their end
nodes and give their numbers. Nodes and pipes have empty result columns
that a calculation fills (the pipes' pressure loss, its loss per length
and head, Reynolds number, friction factor and dissipated power among
them). The network has the columns the program gives a new network and
checks for: the general parameters NEWLAYER and USESWMM5, both true (its
projects are layers already), the nodes' HO, the pipes' loss coefficient
ZETA and the consumers' consumption VERBRAUCH and profile PROFIL, so that
opening or exporting it tells the user nothing. The tables are written by
GDAL's dBASE writer, so they are plain dBASE III files that the program
did not make itself.

Beside them <name>.inp describes the same network for EPANET (K1 a
reservoir at its fixed head, Darcy-Weisbach friction, flows in m3/h), so
that a calculation of the program can be compared with EPANET's.

    make_sample_network.py <directory> [<name>] [--zero-length <pipe>]

--zero-length gives pipe number <pipe> (from 1) the length 0, an input error
of the calculation.

    make_sample_network.py <directory> [<name>] [--param <NAME>=<value>] [--inflow <node>=<m3/h>]

--param sets a calculation parameter (IMAX=2: two iterations at most),
--inflow a node's inflow (negative: drawn); both may be repeated.

    make_sample_network.py <directory> [<name>] [--max-flow] [--limit <node>=<bar>] [--techmax <node>=<m3/h>]

--max-flow adds the columns of the largest-draw analysis: the nodes' lower
pressure limit PLIMITLOW (0: none) and their results QMAX, QRESERV and
QMAXERR as character columns (they hold "N/A" or a number), the consumers'
draw ABFLUSS (their node's inflow), technical maximum QTECHMAX (0: none) and
reserve QRESERV. --limit sets a node's PLIMITLOW, --techmax the technical
maximum of the consumer on a node; both may be repeated and imply
--max-flow.

    make_sample_network.py <directory> [<name>] [--run-fields]

--run-fields adds the parameter columns that the Calculate command fills:
the run's duration ZEIT and its time of day CURTIME.

    make_sample_network.py <directory> [<name>] [--picture]

--picture adds a background picture: PLAN.TIF, a black GeoTIFF of 350 x 90
pixels (one metre each) with a white square in its middle, made by
gdal_translate with its world file PLAN.tfw (-co TFW=YES), lying over the
ring from east 1050 to 1400 and north 2030 to 2120, and the picture table
X<name>.PIC with one record of type 1022: the picture's path and its
corners, the opposite corners of the world file's extent.

    make_sample_network.py <directory> [<name>] [--coords <system>,<zone>,<east>,<north>]

--coords places the network in a map coordinate system: the general
parameters get the columns COORDSYS (<system>) and UTMZONE (<zone>), and
every node is moved by <east> and <north> metres (pipe lengths stay).

    make_sample_network.py <directory> [<name>] [--calib] [--zone <pipe>=<zone>]

--calib adds the columns of the discrete calibration: the pipes' roughness
zone RAUZONE (1 unless --zone gives another, repeated per pipe) and the
results RAUDISC, ZETADISC and ERRSUM, and the parameters RAUBER, SP and SQ.

    make_sample_network.py <directory> [<name>] [--helmert]

--helmert adds three identical points for the coordinate transformation
(the table P<name>.TFM of the transformation lines: two points each, from
a corner of the ring to where it lies in a survey system, turned by about
two degrees, scaled by 1.0001, shifted by 3500000 east and 5700000 north
and a few centimetres off, so that the fit leaves residuals) and the
network's empty log table L<name>.DBF.

    make_sample_network.py <directory> [<name>] [--chart]

--chart adds a chart object below the network, bound to node K1 (the chart
table X<name>.CRT: its corners, the bound object's ID, type and number, line
kind "L", quantity "P" (pressure) and colour 3), and the node result table
K<name>.RLT with K1's pressure PRECH at every full hour of one day, 25
records from 00:00 to 24:00, that the chart shows.

    make_sample_network.py <directory> [<name>] [--period] [--masters <folder>]

--period makes the network one for a two-hour time-dependent simulation:
the general parameters start it at 0:00 (ZEITVON), give it two hours
(QELALEN) on a 30-minute grid (QELASTEP) and the column TIME that the
archive of the general parameters keeps; the event table T<name>.EVT
raises K5's draw from 30 to 45 m3/h at 1:00; the column SWMMPRINT of the
node and pipe tables marks K1, K3 and the first pipe with "+" for the
time charts. <name>.inp then holds the
same period for EPANET: [TIMES] with the duration of two hours, the
hydraulic and report step of 30 minutes, and K5's demand pattern with the
pattern step of one hour (factor 1 in the first hour, 1.5 from 1:00).

--masters writes the master tables from which the program makes a
network's result tables into <folder>/WATER (the medium folder of water
in a folder of master tables, such as the Config folder of the program's
user data): the node results KNORES.DBF (PRECH, HP, ZUFLUSS), the pipe
results LEIRES.DBF (FLUSS, VM, DP), with --tank the tank results
RESBEH.DBF (HIST, ABFLUSS), each with the object reference
(CLIENTID, CLIENTTYP, CLIENTNO) and the time label TIME, and the general
parameters NETZPARA.DBF with the structure of G<name>.DBF, whose copy
archives them per time.

    make_sample_network.py <directory> [<name>] [--consumption]

--consumption gives the draws to the consumers instead of their nodes:
each consumer has the data source DATASRC "N" (its record holds the
hourly value) and its node's draw as VERBRAUCH (m3/h); the nodes' own
inflows are 0. The balancing of a calculation gives the nodes the
consumers' draws.

    make_sample_network.py <directory> [<name>] [--tank <area>[,<top>]] [--lps]

--tank puts a tank on K6 (the tank table B<name>.DBF: its node, level
HIST 40 m over the node's ground, HMAX <top> m (60 when not given), HMIN
and HSOLL 0, FLAECHE <area> m2, no tank type); the feed K1 fills it. <name>.inp holds it as
EPANET's tank of the same level, limits and area. --lps gives the
network's flows in litres per second (USELPERSEC; the inflows divided by
3.6, EPANET's units LPS).

    make_sample_network.py <directory> [<name>] [--shut]

--shut adds a valve V1 from K2 across the ring to K5 that is shut (AUF
false, the valve table V<name>.DBF) and a pump P1 from K6 to K3 that is
switched off (EIN false, the pump table P<name>.DBF, head 30 m over a
quadratic curve); <name>.inp holds both as closed links, so that EPANET
gives them no flow.

    make_sample_network.py <directory> [<name>] --gas [--masters <folder>]

--gas writes the gas sample network instead (default name GAS; see
sample_gas_network.py): a fixed-pressure feed, an open valve, six pipes, a
pressure regulator and two off-takes, one of them by the hour through a consumption
profile, with the regulators' table R<name>.DBF, the valves' V<name>.DBF
and the consumption-profile catalogue V<name>.TBL beside the others; with
--masters the master tables of its result tables and general parameters,
as above, go into <folder>/GAS.
"""
import math
import subprocess
import os
import sys

from osgeo import ogr

import sample_gas_network

ogr.UseExceptions()

# Node name, east, north (metres), ground height (metres).
NODES = [
    ("K1", 1000.0, 2000.0, 102.5),
    ("K2", 1150.0, 2000.0, 101.0),
    ("K3", 1300.0, 2000.0, 99.5),
    ("K4", 1300.0, 2150.0, 98.0),
    ("K5", 1150.0, 2150.0, 99.0),
    ("K6", 1000.0, 2150.0, 100.5),
    ("K7", 1450.0, 2150.0, 97.0),
]

# Start node, end node, length (m), diameter (mm), roughness (mm): the ring
# K1 .. K6 and the branch K4 - K7.
PIPES = [("K1", "K2", 160.0, 200.0, 0.1), ("K2", "K3", 155.0, 150.0, 0.1), ("K3", "K4", 150.0, 150.0, 0.1),
         ("K4", "K5", 152.0, 150.0, 0.1), ("K5", "K6", 151.0, 150.0, 0.1), ("K6", "K1", 158.0, 200.0, 0.1),
         ("K4", "K7", 150.0, 100.0, 0.05)]

# The feed: K1 at a fixed pressure (bar over the ground), its inflow is
# what the network draws.
FEED = ("K1", 4.0)

# Inflows of the nodes in m3/h (negative: drawn from the network).
INFLOWS = {"K3": -40.0, "K5": -30.0, "K7": -20.0}

# Calculation parameters: medium W, Darcy-Weisbach with Colebrook (LAM 5),
# water at 10 degrees C (density kg/m3, viscosity in 1e-6 Pa s), iteration
# limit and tolerances (bar, m3/h); the coordinates are metres (OPTNMETER,
# a one-digit number 1, which the program reads as true).
PARAMS = [("MEDI", "C", 1, 0, "W"), ("KTEX", "C", 40, 0, "Sample water network"), ("LAM", "N", 4, 0, 5),
          ("RHON", "N", 10, 3, 999.7), ("ETA", "N", 10, 2, 1306.0), ("TEMP", "N", 8, 2, 10.0),
          ("PATM", "N", 10, 5, 1.01325), ("IMAX", "N", 6, 0, 200), ("KTOL", "N", 4, 0, 0),
          ("RTOL", "N", 12, 8, 0.000001), ("TOLP", "N", 12, 8, 0.00001), ("TOLQ", "N", 12, 8, 0.0001),
          ("NLEI", "N", 4, 0, 3), ("NEUSTART", "C", 1, 0, "J"), ("QFAK", "N", 8, 3, 1.0),
          ("NETMAX", "N", 6, 0, 100), ("OPTNMETER", "N", 1, 0, 1),
          ("NEWLAYER", "L", 1, 0, "T"), ("USESWMM5", "L", 1, 0, "T")]

# The pipe and parameter columns of --calib and the zones --zone gives.
CALIB = {"on": False, "zones": {}}
CALIB_PIPE_FIELDS = [("RAUZONE", "N", 4, 0), ("RAUDISC", "N", 14, 6),
                     ("ZETADISC", "N", 14, 6), ("ERRSUM", "N", 14, 6)]
CALIB_PARAMS = [("RAUBER", "N", 2, 0, 0), ("SP", "N", 14, 6, 0.0), ("SQ", "N", 14, 6, 0.0)]

# The identical points of --helmert: the ring corners K1, K3 and K4 and
# the centimetres by which each target is off the exact transformation.
HELMERT = {"on": False, "nodes": ("K1", "K3", "K4"), "noise": ((0.02, -0.01), (-0.015, 0.005), (0.01, 0.012))}
# The exact part of those targets: x' = a x - b y + east, y' = b x + a y + north.
HELMERT_MAP = {"a": 1.0001 * 0.9993908270190958, "b": 1.0001 * 0.03489949670250097, "east": 3500000.0,
               "north": 5700000.0}
LOG_FIELDS = [("TEXT", "C", 120, 0), ("LEER", "C", 10, 0), ("NETZ", "C", 20, 0), ("DATUM", "D", 8, 0),
              ("ZEIT", "C", 8, 0), ("BENUTZER", "C", 20, 0), ("NAME", "C", 20, 0), ("VERSION", "C", 10, 0),
              ("RECHNER", "C", 64, 0)]

# The shut valve and the switched-off pump of --shut: start and end node,
# with the valve's length (m), diameter (mm) and roughness (mm) and the
# pump's head (m) and quadratic coefficient.
SHUT = {"on": False, "valve": ("K2", "K5", 10.0, 150.0, 0.1), "pump": ("K6", "K3", 30.0, 0.001)}

# The tank of --tank: node, level and top (m over the node's ground) and
# its area (m2, 0: no tank); --lps: flows in litres per second.
TANK = {"node": "K6", "level": 40.0, "max": 60.0, "area": 0.0}
FLOWS = {"lps": False}
# --consumption: the consumers carry the draws.
CONSUMPTION = {"on": False}
# The consumers' data source beside their consumption VERBRAUCH (a column
# every consumer table has, empty without --consumption).
CONSUMPTION_FIELDS = [("DATASRC", "C", 4, 0)]

# The placement of --coords: the move of the nodes in metres.
PLACE = {"east": 0.0, "north": 0.0}

# The parameter columns of --run-fields.
RUN_FIELDS = [("ZEIT", "N", 12, 3, 0.0), ("CURTIME", "N", 8, 2, 0.0)]

# The parameter columns of --period: the start 0:00, two hours on a
# 30-minute grid, and the time label of the parameters' archive.
PERIOD_FIELDS = [("ZEITVON", "N", 8, 2, 0.0), ("QELALEN", "N", 8, 2, 2.0), ("QELASTEP", "N", 4, 0, 30),
                 ("TIME", "C", 14, 0, "")]

# The nodes that --period marks for the time charts (with the first pipe).
CHARTED_NODES = ("K1", "K3")
# The event of --period: node, field, time, new inflow (m3/h).
PERIOD_EVENT = ("K5", "ZUFLUSS", "01:00", -45.0)

# Viscosity of the EPANET file: relative to 1.0219e-6 m2/s.
EPANET_NU = 1.0219e-6

# The density and gravity the program's heads use.
GRAVITY = 9.80665

# The nodes that supply a consumer.
CONSUMERS = ["K3", "K5", "K7"]

# The stored vertical offset of the consumers' symbols (300 offset units
# below their nodes).
CONSUMER_OFFSET_Y = -15000


# The columns of --max-flow and the values --limit and --techmax give.
MAX_FLOW = {"on": False, "limits": {}, "techmax": {}}
MAX_FLOW_NODE_FIELDS = [("PLIMITLOW", "N", 8, 3), ("QMAX", "C", 14, 0), ("QRESERV", "C", 14, 0),
                        ("QMAXERR", "C", 1, 0)]
MAX_FLOW_CONSUMER_FIELDS = [("ABFLUSS", "N", 12, 4), ("QTECHMAX", "N", 10, 3), ("QRESERV", "C", 14, 0)]


def max_flow_node_values(node):
    """The --max-flow columns of a node (none without --max-flow)."""
    if not MAX_FLOW["on"]:
        return []
    return [MAX_FLOW["limits"].get(node.upper(), 0.0), "", "", ""]


def max_flow_consumer_values(node):
    """The --max-flow columns of the consumer on a node."""
    if not MAX_FLOW["on"]:
        return []
    return [INFLOWS.get(node, 0.0), MAX_FLOW["techmax"].get(node.upper(), 0.0), ""]


def write_table(folder, file_name, fields, rows):
    """Writes one dBASE table; fields are (name, 'C', 'N', 'D' or 'L', width,
    decimals). GDAL has no logical column: an 'L' column is written as one
    character ("T" or "F") and its type letter set afterwards."""
    layer_name = "zlxsample_tmp"
    source = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(folder)
    layer = source.CreateLayer(layer_name, geom_type=ogr.wkbNone)
    for name, kind, width, decimals in fields:
        field = ogr.FieldDefn(name, {"C": ogr.OFTString, "L": ogr.OFTString, "D": ogr.OFTDate}.get(kind, ogr.OFTReal))
        field.SetWidth(width)
        field.SetPrecision(decimals)
        layer.CreateField(field)
    for row in rows:
        feature = ogr.Feature(layer.GetLayerDefn())
        for (name, _, _, _), value in zip(fields, row):
            feature.SetField(name, value)
        layer.CreateFeature(feature)
    source = None
    os.replace(os.path.join(folder, layer_name + ".dbf"), os.path.join(folder, file_name))
    logical = [i for i, (_, kind, _, _) in enumerate(fields) if kind == "L"]
    if logical:
        with open(os.path.join(folder, file_name), "r+b") as table:
            for i in logical:
                table.seek(32 + 32 * i + 11)
                table.write(b"L")
    for extension in (".cpg", ".shp", ".shx", ".prj"):
        path = os.path.join(folder, layer_name + extension)
        if os.path.exists(path):
            os.remove(path)


def write_epanet(path, pipes, period=False):
    """The same network as an EPANET input file (with --period its times and
    the demand pattern of the event's node)."""
    rho = dict((p[0], p[4]) for p in PARAMS)["RHON"]
    eta = dict((p[0], p[4]) for p in PARAMS)["ETA"] * 1e-6
    heights = {n: h for n, _, _, h in NODES}
    with open(path, "w") as out:
        out.write("[TITLE]\nSample water network\n\n[JUNCTIONS]\n")
        for n, _, _, h in NODES:
            if n != FEED[0] and not (TANK["area"] and n == TANK["node"]):
                pattern = " P" + n if period and n == PERIOD_EVENT[0] else ""
                out.write("%s %.4f %.4f%s\n" % (n, h, -INFLOWS.get(n, 0.0), pattern))
        if TANK["area"]:
            diameter = (4 * TANK["area"] / math.pi) ** 0.5
            out.write("\n[TANKS]\n%s %.4f %.4f 0 %.4f %.6f 0\n"
                      % (TANK["node"], heights[TANK["node"]], TANK["level"], TANK["max"], diameter))
        out.write("\n[RESERVOIRS]\n%s %.6f\n" % (FEED[0], heights[FEED[0]] + FEED[1] * 1e5 / (rho * GRAVITY)))
        out.write("\n[PIPES]\n")
        for i, (a, e, length, diameter, roughness) in enumerate(pipes, 1):
            out.write("S%d %s %s %.4f %.4f %.6f 0 Open\n" % (i, a, e, length, diameter, roughness))
        if SHUT["on"]:
            write_epanet_shut(out)
        if period:
            write_epanet_period(out)
        out.write("\n[OPTIONS]\nUnits %s\nHeadloss D-W\nViscosity %.8f\nAccuracy 0.000001\nTrials 200\n"
                  "\n[END]\n" % ("LPS" if FLOWS["lps"] else "CMH", eta / rho / EPANET_NU))


def write_epanet_shut(out):
    """The links of --shut, both closed: the valve as a pipe, the pump with
    a one-point head curve."""
    a, e, length, diameter, roughness = SHUT["valve"]
    out.write("V1 %s %s %.4f %.4f %.6f 0 Closed\n" % (a, e, length, diameter, roughness))
    a, e, head, _ = SHUT["pump"]
    out.write("\n[PUMPS]\nP1 %s %s HEAD C1\n\n[CURVES]\nC1 50 %.4f\n" % (a, e, head))
    out.write("\n[STATUS]\nP1 Closed\n")


def write_shut(folder, name, number):
    """The valve table and the pump table of --shut."""
    ends = [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
            ("ZOLVEXID", "C", 24, 0), ("FLUSS", "N", 12, 4)]
    a, e, length, diameter, roughness = SHUT["valve"]
    write_table(folder, "V" + name + ".DBF",
                ends + [("AUF", "L", 1, 0), ("RORL", "N", 10, 2), ("DM", "N", 8, 1), ("RAU", "N", 8, 3)],
                [[a, e, number[a], number[e], "ZV1", 0.0, "F", length, diameter, roughness]])
    a, e, head, quadratic = SHUT["pump"]
    write_table(folder, "P" + name + ".DBF",
                ends + [("EIN", "L", 1, 0), ("PSTAT", "N", 8, 2), ("PQ1", "N", 10, 5), ("PQ2", "N", 10, 5)],
                [[a, e, number[a], number[e], "ZP1", 0.0, "F", head, 0.0, quadratic]])


def write_epanet_period(out):
    """The two hours of --period: the event's node draws its base demand in
    the first hour and the event's value from 1:00 (the pattern's third
    period is the end time 2:00)."""
    node, _, _, value = PERIOD_EVENT
    factor = value / (INFLOWS[node] * (3.6 if FLOWS["lps"] else 1.0))
    out.write("\n[PATTERNS]\nP%s 1 %.6f %.6f\n" % (node, factor, factor))
    out.write("\n[TIMES]\nDuration 2:00\nHydraulic Timestep 0:30\nQuality Timestep 0:30\n"
              "Pattern Timestep 1:00\nPattern Start 0:00\nReport Timestep 0:30\nReport Start 0:00\n"
              "Start ClockTime 0:00\n")


def write_tank(folder, name, number):
    """The tank table B<name>.DBF of --tank."""
    node = TANK["node"]
    write_table(folder, "B" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("KNONUM", "N", 8, 0), ("ZOLVEXID", "C", 24, 0), ("BNAM", "C", 20, 0),
                 ("HIST", "N", 10, 4), ("HMAX", "N", 10, 3), ("HMIN", "N", 10, 3), ("HSOLL", "N", 10, 3),
                 ("FLAECHE", "N", 12, 3), ("ZUFLUSS", "N", 12, 4), ("ABFLUSS", "N", 12, 4),
                 ("VOLUMIST", "N", 12, 3), ("PIST", "N", 12, 6), ("BEHTYP", "C", 20, 0)],
                [[node, number[node], "ZB1", "HB1", TANK["level"], TANK["max"], 0.0, 0.0, TANK["area"], 0.0, 0.0,
                  0.0, 0.0, ""]])


def write_period_event(folder, name, number):
    """The event table T<name>.EVT: PERIOD_EVENT on its node."""
    node, field, time, value = PERIOD_EVENT
    if FLOWS["lps"]:
        value /= 3.6
    write_table(folder, "T" + name + ".EVT",
                [("CLIENTID", "C", 60, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0), ("FIELD", "C", 30, 0),
                 ("VALUE", "C", 40, 0), ("TIME", "C", 20, 0)],
                [["Z" + node, 1, number[node], field, "%g" % value, time]])


# The object reference and time label of every result table.
RESULT_REFERENCE = [("CLIENTID", "C", 24, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0),
                    ("TIME", "C", 14, 0)]


def write_masters(folder, medium="WATER", params=None):
    """The master tables of --masters in the medium's folder of folder (the
    general parameters with the structure of params, by default those of
    the water sample)."""
    medium_folder = os.path.join(folder, medium)
    os.makedirs(medium_folder, exist_ok=True)
    write_table(medium_folder, "KNORES.DBF",
                RESULT_REFERENCE + [("PRECH", "N", 12, 5), ("HP", "N", 12, 4), ("ZUFLUSS", "N", 12, 4)], [])
    write_table(medium_folder, "LEIRES.DBF",
                RESULT_REFERENCE + [("FLUSS", "N", 12, 4), ("VM", "N", 10, 4), ("DP", "N", 12, 6)], [])
    write_table(medium_folder, "NETZPARA.DBF", [p[:4] for p in (PARAMS if params is None else params)], [])
    if TANK["area"]:
        write_table(medium_folder, "RESBEH.DBF",
                    RESULT_REFERENCE + [("HIST", "N", 10, 4), ("ABFLUSS", "N", 12, 4)], [])


# The background picture of --picture: west, south, east, north (metres).
PICTURE_EXTENT = (1050.0, 2030.0, 1400.0, 2120.0)


def write_picture(folder, name):
    """Writes PLAN.TIF with its world file and the picture table X<name>.PIC."""
    from osgeo import gdal
    gdal.UseExceptions()
    west, south, east, north = PICTURE_EXTENT
    width, height = int(east - west), int(north - south)
    raw = os.path.join(folder, "plan_raw.tif")
    ds = gdal.GetDriverByName("GTiff").Create(raw, width, height, 3, gdal.GDT_Byte)
    for band in range(1, 4):
        data = bytearray(width * height)
        for y in range(height // 3, 2 * height // 3):
            for x in range(width // 2 - height // 6, width // 2 + height // 6):
                data[y * width + x] = 255
        ds.GetRasterBand(band).WriteRaster(0, 0, width, height, bytes(data))
    ds = None
    tif = os.path.join(folder, "PLAN.TIF")
    subprocess.run(["gdal_translate", "-q", "-co", "TFW=YES", "-a_ullr", str(west), str(north), str(east),
                    str(south), raw, tif], check=True)
    os.remove(raw)
    write_table(folder, "X" + name + ".PIC",
                [("PATH", "C", 200, 0), ("KEEPRATIO", "N", 2, 0), ("ASPRATIO", "N", 10, 4),
                 ("KBNEEDED", "N", 10, 0), ("NEEDRAMKB", "N", 10, 0), ("ROTANGLE", "N", 8, 3),
                 ("X1", "N", 12, 3), ("Y1", "N", 12, 3), ("X2", "N", 12, 3), ("Y2", "N", 12, 3)],
                [[os.path.abspath(tif), 0, height / width, 0, 0, 0.0, west, south, east, north]])


# The chart of --chart: west, south, east, north (metres), below the ring.
CHART_EXTENT = (1000.0, 1790.0, 1450.0, 1960.0)

# The pressures of K1 over one day in bar, one per full hour from 00:00 to
# 24:00: high at night, dips in the morning and evening, with flat stretches.
CHART_PRESSURES = [4.30, 4.30, 4.30, 4.30, 4.30, 4.20, 4.00, 3.80, 3.80, 3.80, 3.90, 4.00, 4.00, 4.00,
                   4.00, 3.95, 3.85, 3.70, 3.60, 3.60, 3.60, 3.80, 4.05, 4.30, 4.30]

# The day of the results.
CHART_DAY = "20260316"


def write_chart(folder, name):
    """Writes the chart table X<name>.CRT and the node result table K<name>.RLT."""
    node = "K1"
    number = [n for n, _, _, _ in NODES].index(node) + 1
    west, south, east, north = CHART_EXTENT
    write_table(folder, "X" + name + ".CRT",
                [("X1", "N", 12, 3), ("Y1", "N", 12, 3), ("X2", "N", 12, 3), ("Y2", "N", 12, 3),
                 ("CLIENTID", "C", 24, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0),
                 ("CHARTTYP1", "C", 1, 0), ("CHARTTYP2", "C", 1, 0), ("DATA1", "C", 1, 0), ("DATA2", "C", 1, 0),
                 ("COLOR1", "N", 2, 0), ("COLOR2", "N", 2, 0)],
                [[west, south, east, north, "Z" + node, 1, number, "L", "", "P", "", 3, 2]])
    # Hour 24 is midnight of the next day.
    next_day = "%s%02d" % (CHART_DAY[:6], int(CHART_DAY[6:]) + 1)
    times = ["%s%02d0000" % (CHART_DAY, h) for h in range(24)] + [next_day + "000000"]
    write_table(folder, "K" + name + ".RLT",
                [("CLIENTID", "C", 24, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0), ("TIME", "C", 14, 0),
                 ("PRECH", "N", 12, 5)],
                [["Z" + node, 1, number, t, p] for t, p in zip(times, CHART_PRESSURES)])


def write_helmert(folder, name):
    """The identical points and the empty network log of --helmert."""
    where = {n: (x + PLACE["east"], y + PLACE["north"]) for n, x, y, _ in NODES}
    m = HELMERT_MAP
    rows = []
    for node, (dx, dy) in zip(HELMERT["nodes"], HELMERT["noise"]):
        x, y = where[node]
        rows.append([2, x, y, m["a"] * x - m["b"] * y + m["east"] + dx, m["b"] * x + m["a"] * y + m["north"] + dy])
    write_table(folder, "P" + name + ".TFM",
                [("PNTCOUNT", "N", 6, 0), ("X1", "N", 14, 3), ("Y1", "N", 14, 3), ("X2", "N", 14, 3),
                 ("Y2", "N", 14, 3)], rows)
    write_table(folder, "L" + name + ".DBF", LOG_FIELDS, [])


def take_settings(args, option):
    """Removes every "<option> NAME=VALUE" pair from args; None when one is malformed."""
    settings = {}
    while option in args:
        at = args.index(option)
        if at + 1 >= len(args) or "=" not in args[at + 1]:
            return None
        name, value = args[at + 1].split("=", 1)
        settings[name.upper()] = float(value)
        del args[at:at + 2]
    return settings


def parse_args(argv):
    """The directory, the name and the pipe to be given length 0 (or 0)."""
    args = list(argv[1:])
    params = take_settings(args, "--param")
    inflows = take_settings(args, "--inflow")
    limits = take_settings(args, "--limit")
    techmax = take_settings(args, "--techmax")
    if params is None or inflows is None or limits is None or techmax is None:
        return None
    MAX_FLOW["on"] = bool(limits or techmax) or "--max-flow" in args
    if "--max-flow" in args:
        args.remove("--max-flow")
    MAX_FLOW["limits"] = limits
    MAX_FLOW["techmax"] = techmax
    PARAMS[:] = [(n, k, w, d, params.get(n, v)) for n, k, w, d, v in PARAMS]
    if "--run-fields" in args:
        args.remove("--run-fields")
        PARAMS.extend(RUN_FIELDS)
    period = "--period" in args
    if period:
        args.remove("--period")
        PARAMS.extend(PERIOD_FIELDS)
    masters = None
    if "--masters" in args:
        at = args.index("--masters")
        if at + 1 >= len(args):
            return None
        masters = args[at + 1]
        del args[at:at + 2]
    if "--coords" in args:
        at = args.index("--coords")
        values = args[at + 1].split(",") if at + 1 < len(args) else []
        if len(values) != 4:
            return None
        PARAMS.extend([("COORDSYS", "N", 4, 0, int(values[0])), ("UTMZONE", "N", 4, 0, int(values[1]))])
        PLACE["east"], PLACE["north"] = float(values[2]), float(values[3])
        del args[at:at + 2]
    picture = "--picture" in args
    if picture:
        args.remove("--picture")
    zones = take_settings(args, "--zone")
    if zones is None:
        return None
    CALIB["on"] = bool(zones) or "--calib" in args
    if "--calib" in args:
        args.remove("--calib")
    CALIB["zones"] = {int(k): int(v) for k, v in zones.items()}
    if CALIB["on"]:
        PARAMS.extend(CALIB_PARAMS)
    HELMERT["on"] = "--helmert" in args
    if HELMERT["on"]:
        args.remove("--helmert")
    chart = "--chart" in args
    if chart:
        args.remove("--chart")
    SHUT["on"] = "--shut" in args
    if SHUT["on"]:
        args.remove("--shut")
    if "--tank" in args:
        at = args.index("--tank")
        try:
            values = [float(v) for v in args[at + 1].split(",")]
        except (IndexError, ValueError):
            return None
        TANK["area"] = values[0]
        if len(values) > 1:
            TANK["max"] = values[1]
        del args[at:at + 2]
    CONSUMPTION["on"] = "--consumption" in args
    if CONSUMPTION["on"]:
        args.remove("--consumption")
    FLOWS["lps"] = "--lps" in args
    if FLOWS["lps"]:
        args.remove("--lps")
        PARAMS.append(("USELPERSEC", "C", 1, 0, "J"))
    INFLOWS.update(inflows)
    if FLOWS["lps"]:
        INFLOWS.update({n: q / 3.6 for n, q in INFLOWS.items()})
    zero = 0
    if "--zero-length" in args:
        at = args.index("--zero-length")
        if at + 1 >= len(args) or not args[at + 1].isdigit():
            return None
        zero = int(args[at + 1])
        del args[at:at + 2]
    if len(args) not in (1, 2) or zero > len(PIPES):
        return None
    return args[0], (args[1] if len(args) == 2 else "SAMPLE").upper(), zero, picture, chart, period, masters


def main_gas(args):
    """--gas: the gas sample network (with --masters the master tables of
    its result tables in the folder's GAS)."""
    masters = None
    if "--masters" in args:
        at = args.index("--masters")
        masters = args[at + 1] if at + 1 < len(args) else None
        if masters is None:
            sys.stderr.write(__doc__)
            return 2
        del args[at:at + 2]
    if len(args) not in (1, 2):
        sys.stderr.write(__doc__)
        return 2
    folder, name = args[0], (args[1] if len(args) == 2 else "GAS").upper()
    os.makedirs(folder, exist_ok=True)
    nodes, pipes, consumers = sample_gas_network.write(folder, name, write_table)
    if masters:
        write_masters(masters, "GAS", sample_gas_network.PARAMS)
    print("gas sample network %s: %d nodes, %d pipes, %d consumers, a valve and a regulator in %s"
          % (name, nodes, pipes, consumers, folder))
    return 0


def main(argv):
    if "--gas" in argv:
        return main_gas([a for a in argv[1:] if a != "--gas"])
    parsed = parse_args(argv)
    if not parsed:
        sys.stderr.write(__doc__)
        return 2
    folder, name, zero, picture, chart, period, masters = parsed
    os.makedirs(folder, exist_ok=True)
    pipes = [(a, e, 0.0 if i == zero else length, d, k) for i, (a, e, length, d, k) in enumerate(PIPES, 1)]

    write_table(folder, name + ".ZLX", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    write_table(folder, "G" + name + ".DBF", [p[:4] for p in PARAMS], [[p[4] for p in PARAMS]])
    # With --period the time charts' marks: K1, K3 and the first pipe "+".
    mark = [("SWMMPRINT", "C", 4, 0)] if period else []
    write_table(folder, "K" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3), ("GEOH", "N", 8, 2),
                 ("ZOLVEXID", "C", 24, 0), ("ZUFLUSS", "N", 12, 4), ("DSTATUS", "C", 1, 0), ("FSTATUS", "C", 1, 0),
                 ("PMESS", "N", 10, 4), ("PRECH", "N", 12, 5), ("HP", "N", 12, 4), ("DP", "N", 10, 4),
                 ("NETZNR", "N", 4, 0), ("CALCBAD", "N", 4, 0), ("HO", "N", 10, 4)] + mark
                + (MAX_FLOW_NODE_FIELDS if MAX_FLOW["on"] else []),
                [[n, x + PLACE["east"], y + PLACE["north"], h, "Z" + n,
                  0.0 if CONSUMPTION["on"] else INFLOWS.get(n, 0.0),
                  "!" if n == FEED[0] else "", "?" if n == FEED[0] else "", FEED[1] if n == FEED[0] else 0.0, 0.0, 0.0, 0.0, 0, 0,
                  0.0]
                 + (["+" if n in CHARTED_NODES else ""] if period else []) + max_flow_node_values(n)
                 for n, x, y, h in NODES])
    # The pipes name their nodes and give their numbers (record order of
    # the node table, from 1), by which the program links them.
    number = {n: i for i, (n, _, _, _) in enumerate(NODES, 1)}
    write_table(folder, "S" + name + ".DBF",
                [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
                 ("ZOLVEXID", "C", 24, 0), ("RORL", "N", 10, 2), ("DM", "N", 8, 1), ("RAU", "N", 8, 3),
                 ("FLUSS", "N", 12, 4), ("VM", "N", 10, 4), ("PLOSS", "N", 12, 6), ("DP", "N", 12, 6),
                 ("DPREL", "N", 12, 4), ("NETZNR", "N", 4, 0), ("DPM", "N", 12, 4), ("RE", "N", 12, 1),
                 ("LAMBDA", "N", 10, 6), ("MECHANLOSS", "N", 12, 5), ("ZETA", "N", 10, 4)] + mark
                + (CALIB_PIPE_FIELDS if CALIB["on"] else []),
                [[a, e, number[a], number[e], "ZS%d" % i, length, d, k, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0.0, 0.0, 0.0,
                  0.0, 0.0] + (["+" if i == 1 else ""] if period else [])
                 + ([CALIB["zones"].get(i, 1), 0.0, 0.0, 0.0] if CALIB["on"] else [])
                 for i, (a, e, length, d, k) in enumerate(pipes, 1)])
    # The consumers give their node's number and hang below it (offsets in
    # fiftieths of an offset unit).
    write_table(folder, "A" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("ZOLVEXID", "C", 24, 0), ("KNONUM", "N", 8, 0), ("DELTAX", "N", 8, 0),
                 ("DELTAY", "N", 8, 0), ("VERBRAUCH", "N", 12, 4), ("PROFIL", "C", 10, 0)]
                + (MAX_FLOW_CONSUMER_FIELDS if MAX_FLOW["on"] else [])
                + (CONSUMPTION_FIELDS if CONSUMPTION["on"] else []),
                [[n, "ZA%d" % i, number[n], 0, CONSUMER_OFFSET_Y, -INFLOWS.get(n, 0.0) if CONSUMPTION["on"] else None, ""]
                 + max_flow_consumer_values(n) + (["N"] if CONSUMPTION["on"] else [])
                 for i, n in enumerate(CONSUMERS, 1)])
    write_epanet(os.path.join(folder, name + ".inp"), pipes, period)
    if SHUT["on"]:
        write_shut(folder, name, number)
    if period:
        write_period_event(folder, name, number)
    if TANK["area"]:
        write_tank(folder, name, number)
    if masters:
        write_masters(masters)
    if picture:
        write_picture(folder, name)
    if chart:
        write_chart(folder, name)
    if HELMERT["on"]:
        write_helmert(folder, name)
    print("sample network %s: %d nodes, %d pipes, %d consumers in %s"
          % (name, len(NODES), len(PIPES), len(CONSUMERS), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
