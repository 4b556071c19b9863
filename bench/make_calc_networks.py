#!/usr/bin/python3
"""Writes the water networks of the calculation benchmark, each both as the
program's tables and as an EPANET input file with the same physics.

    make_calc_networks.py grid <directory> <name> <nodes>
    make_calc_networks.py epanet <input.inp> <directory> <name>

grid: a meshed square grid of about <nodes> nodes, 100 m apart on flat
ground, joined to their four neighbours by pipes of 200 mm (along the rows)
and 150 mm (along the columns); every 32nd node of every 32nd row (from the
16th) is a feed at a fixed head of 30 m over the ground, every other node
draws 0.05 m3/h.

epanet: an EPANET network (US or SI units, any head-loss formula)
converted: lengths, diameters, elevations and heads to metres and
millimetres, demands (times the first factor of their pattern) to m3/h,
Darcy-Weisbach with a roughness of 0.1 mm for every pipe; reservoirs and
tanks (at their initial level) become fixed heads, a pump becomes a fixed
head at its outlet (its inlet's head plus the head of its curve's design
point), closed pipes, valves and the nodes no fixed head reaches are left
out.

Both write the file set of the sample generator (tests/data/make_sample_network.py,
GDAL's dBASE writer): <name>.ZLX, G<name>.DBF (its calculation parameters),
K<name>.DBF and S<name>.DBF, and <name>.inp beside them, with
<name>.ground: the ground heights of the fixed heads and of every node,
which the benchmark's check of the heads needs for the air column. A fixed head
appears in the tables as a node with a prescribed pressure over its
ground (DSTATUS "!") and in EPANET as a reservoir.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data"))
import make_sample_network as sample  # noqa: E402

PARAMS = dict((p[0], p[4]) for p in sample.PARAMS)
RHO = PARAMS["RHON"]
FEED_DEPTH = 20.0  # metres of a fixed head's node below its head
FT, IN, GPM = 0.3048, 25.4, 0.2271247  # m, mm, m3/h
# m3/h of one unit of each of EPANET's flow units; the first five are US
# units (lengths in feet, diameters in inches), the others SI (metres and
# millimetres).
FLOW_UNITS = {"CFS": 101.9406, "GPM": GPM, "MGD": 157.7255, "IMGD": 189.4210, "AFD": 51.39, "LPS": 3.6,
              "LPM": 0.06, "MLD": 1000.0 / 24.0, "CMH": 1.0, "CMD": 1.0 / 24.0}
US_UNITS = ("CFS", "GPM", "MGD", "IMGD", "AFD")


class Net:
    def __init__(self, title):
        self.title = title
        self.nodes = {}   # name -> [east, north, ground, draw m3/h, fixed head or None]
        self.pipes = []   # (name, from, to, length m, diameter mm)


def make_grid(nodes):
    side = max(2, int(round(math.sqrt(nodes))))
    net = Net("Meshed grid of %d nodes" % (side * side))
    for r in range(side):
        for c in range(side):
            feed = r % 32 == 16 % side and c % 32 == 16 % side
            net.nodes["N%d" % (r * side + c + 1)] = [c * 100.0, r * 100.0, 50.0, 0.0 if feed else 0.05,
                                                     80.0 if feed else None]
    for r in range(side):
        for c in range(side):
            v = r * side + c + 1
            if c + 1 < side:
                net.pipes.append(("P%d" % (len(net.pipes) + 1), "N%d" % v, "N%d" % (v + 1), 100.0, 200.0))
            if r + 1 < side:
                net.pipes.append(("P%d" % (len(net.pipes) + 1), "N%d" % v, "N%d" % (v + side), 100.0, 150.0))
    return net


def sections(path):
    """The lines of each [SECTION] of an EPANET input file, comments removed."""
    out, current = {}, None
    with open(path, errors="replace") as f:
        for line in f:
            line = line.split(";", 1)[0].strip()
            if not line:
                continue
            if line.startswith("["):
                current = line.upper()
                out.setdefault(current, [])
            elif current:
                out[current].append(line.split())
    return out


def units(s):
    """The length unit (m), the diameter unit (mm) and the flow unit (m3/h) of the file's flow units."""
    flow = "GPM"
    for row in s.get("[OPTIONS]", []):
        if row[0].upper() == "UNITS" and len(row) > 1:
            flow = row[1].upper()
    if flow not in FLOW_UNITS:
        raise SystemExit("make_calc_networks.py: unknown flow units %s" % flow)
    return (FT, IN, FLOW_UNITS[flow]) if flow in US_UNITS else (1.0, 1.0, FLOW_UNITS[flow])


def convert_epanet(path):
    s = sections(path)
    FT, IN, GPM = units(s)  # noqa: N806 - the file's units under the names of the US ones
    net = Net("EPANET " + os.path.basename(path))
    patterns = {}
    for row in s.get("[PATTERNS]", []):
        patterns.setdefault(row[0], float(row[1]))
    coords = {row[0]: (float(row[1]) * FT, float(row[2]) * FT) for row in s.get("[COORDINATES]", [])}
    default_pattern = patterns.get("1", 1.0)
    for row in s.get("[JUNCTIONS]", []):
        demand = float(row[2]) if len(row) > 2 else 0.0
        factor = patterns.get(row[3], 1.0) if len(row) > 3 else default_pattern
        net.nodes[row[0]] = [0.0, 0.0, float(row[1]) * FT, demand * factor * GPM, None]
    for row in s.get("[RESERVOIRS]", []):
        net.nodes[row[0]] = [0.0, 0.0, float(row[1]) * FT - FEED_DEPTH, 0.0, float(row[1]) * FT]
    for row in s.get("[TANKS]", []):
        head = (float(row[1]) + float(row[2])) * FT
        net.nodes[row[0]] = [0.0, 0.0, head - FEED_DEPTH, 0.0, head]
    closed = {row[0] for row in s.get("[STATUS]", []) if row[1].upper() == "CLOSED"}
    for row in s.get("[PIPES]", []):
        status = row[7].upper() if len(row) > 7 else "OPEN"
        if status == "CLOSED" or row[0] in closed:
            continue
        net.pipes.append((row[0], row[1], row[2], float(row[3]) * FT, float(row[4]) * IN))
    curves = {}
    for row in s.get("[CURVES]", []):
        curves.setdefault(row[0], []).append(float(row[2]) * FT)
    for row in s.get("[PUMPS]", []):
        inlet, outlet = net.nodes[row[1]], net.nodes[row[2]]
        if inlet[4] is None or "HEAD" not in [w.upper() for w in row]:
            continue
        points = curves[row[[w.upper() for w in row].index("HEAD") + 1]]
        head = inlet[4] + points[len(points) // 2]
        outlet[2], outlet[3], outlet[4] = head - FEED_DEPTH, 0.0, head
    for name, (x, y) in coords.items():
        if name in net.nodes:
            net.nodes[name][0:2] = [x, y]
    keep_reached(net)
    for v in net.nodes.values():
        v[2] = round(v[2], 2)
    return net


def keep_reached(net):
    """Leaves out the nodes (and their pipes) that no fixed head reaches, and fixed heads without a pipe."""
    links = {}
    for _, a, b, _, _ in net.pipes:
        links.setdefault(a, []).append(b)
        links.setdefault(b, []).append(a)
    reached = [n for n, v in net.nodes.items() if v[4] is not None]
    seen = set(reached)
    while reached:
        for w in links.get(reached.pop(), []):
            if w not in seen and w in net.nodes:
                seen.add(w)
                reached.append(w)
    net.pipes = [p for p in net.pipes if p[1] in seen and p[2] in seen]
    net.nodes = {n: v for n, v in net.nodes.items() if n in seen and n in links}


def write_tables(net, folder, name):
    os.makedirs(folder, exist_ok=True)
    params = [(n, k, w, d, v) for n, k, w, d, v in sample.PARAMS]
    params = [p if p[0] != "KTEX" else (p[0], p[1], p[2], p[3], net.title[:40]) for p in params]
    sample.write_table(folder, name + ".ZLX", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    sample.write_table(folder, "G" + name + ".DBF", [p[:4] for p in params], [[p[4] for p in params]])
    names = list(net.nodes)
    number = {n: i for i, n in enumerate(names, 1)}
    rows = []
    for n in names:
        x, y, ground, draw, head = net.nodes[n]
        fixed = head is not None
        press = (head - ground) * RHO * sample.GRAVITY / 1e5 if fixed else 0.0
        rows.append([n, x, y, ground, "Z" + n, -draw, "!" if fixed else "", "?" if fixed else "", press,
                     0.0, 0.0, 0.0, 0, 0])
    sample.write_table(folder, "K" + name + ".DBF",
                       [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3), ("GEOH", "N", 8, 2),
                        ("ZOLVEXID", "C", 24, 0), ("ZUFLUSS", "N", 12, 4), ("DSTATUS", "C", 1, 0),
                        ("FSTATUS", "C", 1, 0), ("PMESS", "N", 10, 6), ("PRECH", "N", 12, 5), ("HP", "N", 12, 4),
                        ("DP", "N", 10, 4), ("NETZNR", "N", 4, 0), ("CALCBAD", "N", 4, 0)], rows)
    sample.write_table(folder, "S" + name + ".DBF",
                       [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
                        ("ZOLVEXID", "C", 24, 0), ("RORL", "N", 10, 2), ("DM", "N", 8, 1), ("RAU", "N", 8, 3),
                        ("FLUSS", "N", 12, 4), ("VM", "N", 10, 4), ("NETZNR", "N", 4, 0)],
                       [[a, b, number[a], number[b], "ZS" + p, length, d, 0.1, 0.0, 0.0, 0]
                        for p, a, b, length, d in net.pipes])


def write_epanet(net, path):
    """The same network for EPANET: the tables' values as they are stored."""
    with open(path, "w") as out:
        out.write("[TITLE]\n%s\n\n[JUNCTIONS]\n" % net.title)
        for n, (_, _, ground, draw, head) in net.nodes.items():
            if head is None:
                out.write("%s %.2f %.4f\n" % (n, ground, draw))
        out.write("\n[RESERVOIRS]\n")
        for n, (_, _, ground, _, head) in net.nodes.items():
            if head is not None:
                press = round((head - ground) * RHO * sample.GRAVITY / 1e5, 6)
                out.write("%s %.6f\n" % (n, ground + press * 1e5 / (RHO * sample.GRAVITY)))
        out.write("\n[PIPES]\n")
        for p, a, b, length, d in net.pipes:
            out.write("%s %s %s %.2f %.1f 0.1 0 Open\n" % (p, a, b, length, d))
        out.write("\n[OPTIONS]\nUnits CMH\nHeadloss D-W\nViscosity %.8f\nAccuracy 0.000001\nTrials 200\n"
                  "\n[END]\n" % (PARAMS["ETA"] * 1e-6 / RHO / sample.EPANET_NU))


def write_ground_heights(net, path):
    """The ground heights of the fixed heads, then of every node, for the air-column term of the check."""
    with open(path, "w") as out:
        out.write("fixed %s\n" % " ".join("%.2f" % g for g in sorted({v[2] for v in net.nodes.values()
                                                                       if v[4] is not None})))
        for n, v in net.nodes.items():
            out.write("%s %.2f\n" % (n, v[2]))


def main(argv):
    if len(argv) == 5 and argv[1] == "grid":
        net, folder, name = make_grid(int(argv[4])), argv[2], argv[3].upper()
    elif len(argv) == 5 and argv[1] == "epanet":
        net, folder, name = convert_epanet(argv[2]), argv[3], argv[4].upper()
    else:
        sys.stderr.write(__doc__)
        return 2
    write_tables(net, folder, name)
    write_epanet(net, os.path.join(folder, name + ".inp"))
    write_ground_heights(net, os.path.join(folder, name + ".ground"))
    fixed = sum(1 for v in net.nodes.values() if v[4] is not None)
    print("%s: %d nodes (%d fixed heads), %d pipes in %s" % (name, len(net.nodes), fixed, len(net.pipes), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
