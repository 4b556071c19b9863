#!/usr/bin/python3
"""Zone reaches of the six distance-protection relays of a strand, by hand.

Usage: check_grading.py FILE

FILE holds the strand, one item a line: "L n r x" the impedance (ohm) of
line n (1 to 4), "F name value" a factor of the calculation rule (names as
F2A31: line 2, end A, zone 3, factor 1). Prints one line per relay and zone,
"RELAY ZONE R X |Z|", with the reaches computed as complex numbers (cmath)
by the grading rules: zone 1 the relay's own line times its first factor;
zone 2 and 3 reaching over the following lines (end A: towards line 4,
end B: back towards line 1), each further line weighted by the next factor.
"""

import cmath
import sys


def main():
    z, f = {}, {}
    with open(sys.argv[1]) as src:
        for line in src:
            w = line.split()
            if w and w[0] == "L":
                z[int(w[1])] = complex(float(w[2]), float(w[3]))
            elif w and w[0] == "F":
                f[w[1]] = float(w[2])
    a, b, c, d = (z.get(n, 0j) for n in (1, 2, 3, 4))
    reach = {
        "1A": (f["F1A11"] * a, f["F1A21"] * (a + f["F1A22"] * b),
               f["F1A31"] * (a + f["F1A32"] * (b + f["F1A33"] * c))),
        "2A": (f["F2A11"] * b, f["F2A21"] * (b + f["F2A22"] * c),
               f["F2A31"] * (b + f["F2A32"] * (c + d))),
        "3A": (f["F3A11"] * c, f["F3A21"] * (c + d), f["F3A31"] * (c + d)),
        "1B": (f["F1B11"] * a, f["F1B21"] * a, f["F1B31"] * a),
        "2B": (f["F2B11"] * b, f["F2B21"] * (b + f["F2B22"] * a),
               f["F2B31"] * (b + f["F2B32"] * a)),
        "3B": (f["F3B11"] * c, f["F3B21"] * (c + f["F3B22"] * b),
               f["F3B31"] * (c + f["F3B32"] * (b + f["F3B33"] * a))),
    }
    for relay, zones in reach.items():
        for n, v in enumerate(zones, 1):
            print(f"{relay} {n} {v.real:.12g} {v.imag:.12g} {abs(v):.12g}")


if __name__ == "__main__":
    main()
