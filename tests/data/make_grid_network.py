#!/usr/bin/python3
"""Writes a water network of 4 x 4 nodes in a grid into a directory.

    make_grid_network.py <directory> [<name>] [--separate-corner] [--lone-node]

The nodes G11 .. G44 (row, column) lie 100 m apart and are joined to their
neighbours by pipes of 100 mm; G11 feeds the network at a fixed pressure
and every other node draws 2 m3/h. --separate-corner leaves out the pipes
that join the corner G43 - G44 to the rest, so that those two nodes keep
their pipe and their draw without a way to the feed; --lone-node adds the node G99 that draws 5 m3/h and has no pipe at
all. The tables are those of make_sample_network.py (default name GRID).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sample_network as sample  # noqa: E402

SIZE = 4
SPACING = 100.0
DRAW = -2.0
LONE_DRAW = -5.0


def grid(separate, lone):
    """The nodes (name, east, north, ground height, inflow, fixed) and pipes (start, end)."""
    nodes = []
    for row in range(1, SIZE + 1):
        for col in range(1, SIZE + 1):
            name = "G%d%d" % (row, col)
            fixed = row == 1 and col == 1
            nodes.append((name, 1000.0 + col * SPACING, 2000.0 + row * SPACING, 100.0, 0.0 if fixed else DRAW, fixed))
    if lone:
        nodes.append(("G99", 1000.0 + 6 * SPACING, 2000.0 + 6 * SPACING, 100.0, LONE_DRAW, False))
    pipes = []
    for row in range(1, SIZE + 1):
        for col in range(1, SIZE + 1):
            if col < SIZE:
                pipes.append(("G%d%d" % (row, col), "G%d%d" % (row, col + 1)))
            if row < SIZE:
                pipes.append(("G%d%d" % (row, col), "G%d%d" % (row + 1, col)))
    if separate:
        cut = [("G42", "G43"), ("G33", "G43"), ("G34", "G44")]
        pipes = [p for p in pipes if p not in cut]
    return nodes, pipes


def main(argv):
    args = list(argv[1:])
    separate = "--separate-corner" in args
    lone = "--lone-node" in args
    args = [a for a in args if a not in ("--separate-corner", "--lone-node")]
    if len(args) not in (1, 2) or any(a.startswith("--") for a in args):
        sys.stderr.write(__doc__)
        return 2
    folder, name = args[0], (args[1] if len(args) == 2 else "GRID").upper()
    os.makedirs(folder, exist_ok=True)
    nodes, pipes = grid(separate, lone)
    sample.write_table(folder, name + ".ZLX", [("NETZNAME", "C", 20, 0)], [["ZOLVEX"]])
    sample.write_table(folder, "G" + name + ".DBF", [p[:4] for p in sample.PARAMS], [[p[4] for p in sample.PARAMS]])
    sample.write_table(folder, "K" + name + ".DBF",
                       [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3), ("GEOH", "N", 8, 2),
                        ("ZOLVEXID", "C", 24, 0), ("ZUFLUSS", "N", 12, 4), ("DSTATUS", "C", 1, 0),
                        ("FSTATUS", "C", 1, 0), ("PMESS", "N", 10, 4), ("PRECH", "N", 12, 5), ("HP", "N", 12, 4),
                        ("DP", "N", 10, 4), ("NETZNR", "N", 4, 0), ("CALCBAD", "N", 4, 0)],
                       [[n, x, y, h, "Z" + n, q, "!" if fixed else "", "?" if fixed else "", 3.0 if fixed else 0.0,
                         0.0, 0.0, 0.0, 0, 0] for n, x, y, h, q, fixed in nodes])
    number = {n[0]: i for i, n in enumerate(nodes, 1)}
    sample.write_table(folder, "S" + name + ".DBF",
                       [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0),
                        ("ZOLVEXID", "C", 24, 0), ("RORL", "N", 10, 2), ("DM", "N", 8, 1), ("RAU", "N", 8, 3),
                        ("FLUSS", "N", 12, 4), ("VM", "N", 10, 4), ("NETZNR", "N", 4, 0)],
                       [[a, e, number[a], number[e], "ZS%d" % i, SPACING, 100.0, 0.1, 0.0, 0.0, 0]
                        for i, (a, e) in enumerate(pipes, 1)])
    print("grid network %s: %d nodes, %d pipes in %s" % (name, len(nodes), len(pipes), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
