#!/usr/bin/python3
"""Writes the card file of the transient gas simulation for a square grid
of pipes: m x m nodes, every node joined to its right and lower neighbour
by a pipe of 200 mm and 500 m, one feed at 40 bar in a corner, and
150 thousand m3/h drawn in equal shares at every node but the feed.

    make_gas_grid.py <pipes> <DELT, s> <hours> <card file>

m is the smallest size whose 2 m (m - 1) pipes reach <pipes>. The node
names are the node numbers in hexadecimal, which the simulation reads as
the numbers of its node order.
"""
import sys

TOTAL_LOAD = 150.0   # thousand m3/h


def grid_size(pipes):
    m = 2
    while 2 * m * (m - 1) < pipes:
        m += 1
    return m


def clock(seconds):
    """A duration as the cards give it: hhmm.ss."""
    hours, rest = divmod(int(seconds), 3600)
    minutes, secs = divmod(rest, 60)
    return "%04d.%02d00" % (hours * 100 + minutes, secs)


def cards(m, delt, hours):
    name = lambda r, c: "%04X" % (r * m + c + 1)
    lines = ["/GAD", "AKOM         1.0000", "BKOM         0.0000", "KLAM         1.0000", "", "/KNO"]
    lines += [name(r, c) for r in range(m) for c in range(m) if (r, c) != (0, 0)]
    lines += ["", "/ROR"]
    for r in range(m):
        for c in range(m):
            for rr, cc in ((r, c + 1), (r + 1, c)):
                if rr < m and cc < m:
                    lines.append("%-4s %-4s   200     500.00.100" % (name(r, c), name(rr, cc)))
    lines += ["", "/REG", "%-4s      P  40.000" % name(0, 0), ""]
    lines += ["/RED", "TEND      " + clock(hours * 3600), "DELT      " + clock(delt),
              "ZEPS         0.0010", "DELX      1000.0000", "DREP      0100.0000", ""]
    lines.append("/QPR")
    share = "%8.3f" % (TOTAL_LOAD / (m * m - 1))
    for r in range(m):
        for c in range(m):
            if (r, c) != (0, 0):
                for hour in ("0000", "1200"):
                    lines.append("%-4s  %s" % (name(r, c), hour) + share * 12)
    lines += ["", "/ANF", "%-4s 40.00" % name(0, 0)]
    lines += ["%-4s 39.00" % name(r, c) for r in range(m) for c in range(m) if (r, c) != (0, 0)]
    lines += ["", "/SIM", "", "/END", ""]
    return "\r\n".join(lines)


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    m = grid_size(int(argv[1]))
    with open(argv[4], "w", newline="") as f:
        f.write(cards(m, float(argv[2]), float(argv[3])))
    print("%d x %d nodes, %d pipes" % (m, m, 2 * m * (m - 1)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
