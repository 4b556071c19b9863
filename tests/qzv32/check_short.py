#!/usr/bin/python3
"""Checks the short-circuit export ShortData.txt of qzv32 against numpy.

Usage: check_short.py ShortData.txt QZVData.csv

Reads the exchange file the run calculated (its NET row gives the fault
type, maximum or minimum currents, the peak-factor safety factor and the
low-voltage tolerance) and builds from its values the positive- and
zero-sequence node admittance matrices of the network after IEC 60909 with
numpy, written here from the standard's rules and not from the program:

  voltage factor c: 1.1 for the largest currents (1.05 at or below 1 kV
    with the 6 % tolerance), 1.0 for the smallest (0.95 at or below 1 kV);
  external grid: ZQ = c Un^2 / Sk'', XQ = ZQ / sqrt(1 + (R/X)^2), and for
    an earthed grid X0 = (X0/X) XQ, R0 = (R0/X0) X0;
  two-winding transformer: ZT = uk Ur^2 / Sr, RT = Pk Ur^2 / Sr^2,
    corrected by K_T = 0.95 c / (1 + 0.6 xT) with c of the lower side, as a
    pi that carries the rated ratio t = UrOS/UrUS; zero sequence of a Dyn
    transformer earthed on its lower side: Z0 = 3 t^2 ZE + f Z1 seen from
    the lower side, f = 0.5 + 0.5 w / (w + 0.5) with w = 5 for the
    three-limb core and f = 1 otherwise;
  line: Z1 = (R1 kR + j X1) L / n with kR = 1.24 for the smallest currents,
    no capacitance in the positive sequence; Z0 = (R0 + j X0) L / n with
    half of the zero-sequence capacitance at each end;
  synchronous generator: K_G = c (Un / UrG) / (1 + xd'' sin phi),
    ZG = K_G (RG + j xd'' UrG^2 / SrG);
  asynchronous motor (largest currents only): ZM = Ur / (sqrt 3 Ir ILR/Ir),
    RM from the file, XM = sqrt(ZM^2 - RM^2).

It inverts both matrices (numpy.linalg.inv; busbar lines without a fault
location, as in a run at one marked busbar, are listed and skipped) and
for every busbar compares the exported Ik'' with c Un / (sqrt 3 |Z1kk|) (three-phase),
sqrt 3 c Un / |2 Z1kk + Z0kk| (single-phase), c Un / |2 Z1kk| (two-phase)
or the larger phase current of the two-phase fault to earth, the exported
|Zk1| with |Z1kk|, for unbalanced faults Zk0 with |Z0kk|, and for the
three-phase fault ip with sqrt 2 kappa Ik'' (kappa = 1.02 + 0.98 e^(-3 R/X)
times the safety factor, at most 2.0, 1.8 below 1 kV). In a three-phase run at one busbar each branch line's
current at its end A is compared with the current that numpy's voltage
changes drive through the branch. A value passes
within 1e-4 relative or half a unit of its last printed digit. One line per
busbar is printed; the exit status is 1 when any value is off.
"""

import csv
import math
import sys

import numpy as np

FREQUENCY = 50.0
A = complex(-0.5, math.sqrt(3) / 2)


def tables(path):
    heads, rows = {}, {}
    with open(path, encoding="cp1252", newline="") as f:
        for row in csv.reader(f, delimiter=";"):
            if not row:
                continue
            if row[0].startswith("REM FLDNAM"):
                heads[row[0].split()[-1]] = row[1:]
            elif row[0] in heads:
                rows.setdefault(row[0], []).append(dict(zip(heads[row[0]], row[1:])))
    return rows


def num(row, key, default=0.0):
    text = row.get(key, "").strip().replace(",", ".")
    return float(text) if text else default


def yes(row, key):
    return row.get(key, "").strip().lower() in ("1", "j", "y", "t")


class Network:
    def __init__(self, path):
        self.rows = tables(path)
        net = self.rows["NET"][0]
        calc = int(num(net, "CALCSHORT", 1))
        self.fault = {2: 0, 3: 1, 4: 2, 5: 3}[calc]
        self.maximum = int(num(net, "ZIELSHORT")) != 1
        self.ipfactor = 1.15 if int(num(net, "IPSICHER15")) == 1 else 1.0
        self.tolerance_large = int(num(net, "SPANNTOL6")) != 1
        self.buses = ["K" + r["!RECNO"].strip() for r in self.rows["KNO"]]
        self.index = {b: i for i, b in enumerate(self.buses)}
        n = len(self.buses)
        self.y1 = np.zeros((n, n), complex)
        self.y0 = np.zeros((n, n), complex)
        self.un = self.voltages()
        self.branches = {}  # name: (bus A, bus B, series, shunt at A, shunt at B), positive sequence

    def c(self, un):
        if self.maximum:
            return 1.1 if un > 1 or self.tolerance_large else 1.05
        return 0.95 if un <= 1 else 1.0

    def voltages(self):
        un = {}
        for r in self.rows.get("INF", []):
            un["K" + r["KNONUM"].strip()] = num(r, "UN")
        for r in self.rows.get("TRA", []):
            un["K" + r["ANFNR"].strip()] = num(r, "U1")
            un["K" + r["ENDNR"].strip()] = num(r, "U2")
        for _ in self.buses:
            for r in self.rows.get("LEI", []):
                a, b = "K" + r["ANFNR"].strip(), "K" + r["ENDNR"].strip()
                if a in un:
                    un.setdefault(b, un[a])
                if b in un:
                    un.setdefault(a, un[b])
        return un

    def series(self, y, a, b, value):
        i, k = self.index[a], self.index[b]
        y[i, i] += value
        y[k, k] += value
        y[i, k] -= value
        y[k, i] -= value

    def shunt(self, y, a, value):
        y[self.index[a], self.index[a]] += value

    def build(self):
        zero = self.fault in (0, 1)
        for r in self.rows.get("INF", []):
            bus, un = "K" + r["KNONUM"].strip(), num(r, "UN")
            zq = self.c(un) * un * un / num(r, "SK")
            rx = num(r, "R1")
            xq = zq / math.sqrt(1 + rx * rx)
            self.shunt(self.y1, bus, 1 / complex(rx * xq, xq))
            if zero and yes(r, "SPE"):
                x0 = num(r, "X0") * xq
                z0 = complex(num(r, "R0") * x0, x0)
                self.shunt(self.y0, bus, 1 / (z0 if abs(z0) >= 1e-6 else 1e-6j))
        for r in self.rows.get("TRA", []):
            self.transformer(r, zero)
        for r in self.rows.get("LEI", []):
            a, b = "K" + r["ANFNR"].strip(), "K" + r["ENDNR"].strip()
            n = int(num(r, "SYSTEME", 1)) or 1
            length = num(r, "RORL", 1000) / 1000
            kr = 1.0 if self.maximum else 1.24
            y1 = 1 / complex(num(r, "R1") * kr, num(r, "X1")) * n / length
            self.series(self.y1, a, b, y1)
            self.branches["L" + r["!RECNO"].strip()] = (a, b, y1, 0, 0)
            if zero:
                self.series(self.y0, a, b, 1 / complex(num(r, "R0"), num(r, "X0")) * n / length)
                half = 1j * math.pi * 1e-9 * FREQUENCY * num(r, "C0") * length * n
                self.shunt(self.y0, a, half)
                self.shunt(self.y0, b, half)
        for r in self.rows.get("GEN", []):
            bus = "K" + r["KNONUM"].strip()
            un, ur, sr = self.un[bus], num(r, "UN"), num(r, "SR")
            xd2, ra, cos = num(r, "XD2"), num(r, "RA"), num(r, "COS", 0.95)
            kg = self.c(un) * (un / ur) / (1 + xd2 * math.sin(math.acos(cos)))
            z = complex(kg * ra / 1000, kg * xd2 * ur * ur / sr)
            self.shunt(self.y1, bus, 1 / z)
            if zero and yes(r, "SPE"):
                self.shunt(self.y0, bus, 1 / complex(z.real + num(r, "RME"),
                                                     z.imag * num(r, "X0") + num(r, "XME")))
        if self.maximum:
            for r in self.rows.get("ASY", []):
                bus = "K" + r["KNONUM"].strip()
                zm = num(r, "UR") / (math.sqrt(3) * num(r, "IR") * num(r, "IA"))
                rm = num(r, "RA") / 1000
                self.shunt(self.y1, bus, 1 / complex(rm, math.sqrt(zm * zm - rm * rm)))

    def transformer(self, r, zero):
        a, b = "K" + r["ANFNR"].strip(), "K" + r["ENDNR"].strip()
        u1, u2 = num(r, "U1"), num(r, "U2")
        uos, uus, sr = num(r, "UOS"), num(r, "UUS"), num(r, "SR")
        t = uos / uus
        zt = num(r, "UK") / 100 * uos * uos / sr
        rt = (uos / sr) ** 2 * num(r, "PVK") / 1000
        xt = math.sqrt(zt * zt - rt * rt)
        k = num(r, "KT")
        if k == 0:
            k = 0.95 * self.c(min(u1, u2)) / (1 + 0.6 * xt * sr / (uos * uos))
        z1 = complex(k * rt, k * xt)
        y = 1 / z1
        upper, lower = (a, b) if u1 >= u2 else (b, a)
        self.shunt(self.y1, upper, (1 - t) * y)
        self.shunt(self.y1, lower, t * (t - 1) * y)
        self.series(self.y1, upper, lower, t * y)
        ya, yb = ((1 - t) * y, t * (t - 1) * y) if upper == a else (t * (t - 1) * y, (1 - t) * y)
        self.branches["T" + r["!RECNO"].strip()] = (a, b, t * y, ya, yb)
        if not zero:
            return
        group = r["SG"].strip().lower()
        if not group.startswith("dy"):
            sys.exit(f"check_short.py: vector group {r['SG']} is not modelled here")
        if not yes(r, "ERDUNGUNTE"):
            return
        three_limb = "FSK" not in r["KERN"]
        w = 5.0 if three_limb else 100.0
        f = 0.5 + 0.5 * w / (w + 0.5) if three_limb else 1.0
        ze = 3 * t * t * complex(num(r, "RMEUS"), num(r, "XMEUS"))
        self.shunt(self.y0, lower, t * t / (ze + f * z1))


def expected(net, z1, z0, un):
    c = net.c(un)
    e = c * un / math.sqrt(3)
    if net.fault == 3:
        return e / abs(z1), e / z1
    if net.fault == 0:
        return 3 * e / abs(2 * z1 + z0), None
    if net.fault == 2:
        return math.sqrt(3) * e / abs(2 * z1), None
    i1 = e / (z1 + z1 * z0 / (z1 + z0))
    i2 = -i1 * z0 / (z1 + z0)
    i0 = -i1 * z1 / (z1 + z0)
    l2 = A * A * i1 + A * i2 + i0
    l3 = A * i1 + A * A * i2 + i0
    return max(abs(l2), abs(l3)), None


def kappa(current, un, factor):
    r = abs(current.real / current.imag) if abs(current.imag) > 1e-6 else 16.0
    k = 1.02 if r > 15 else (1.02 + 0.98 * math.exp(-3 * r)) * factor if r > 1e-8 else 2.0
    k = min(k, 2.0)
    return 1.8 if k > 1.8 and un < 1 else k


def check_branches(net, z1, lines):
    """The three-phase branch currents at end A of a run at one busbar: the
    change of the node voltages -Z[:, f] Ik'' drives them (before the fault
    no branch carries current at rated voltages)."""
    start = lines.index("") + 2
    failed = 0
    for line in lines[start:]:
        parts = line.split()
        if not parts or parts[4] == "()" or net.fault != 3:
            continue
        f = net.index[parts[4][1:-1]]
        e = net.c(net.un[net.buses[f]]) * net.un[net.buses[f]] / math.sqrt(3)
        dv = -z1[:, f] * e / z1[f, f]
        a, b, ys, ya, yb = net.branches[parts[0]]
        va, vb = dv[net.index[a]], dv[net.index[b]]
        current = abs(ya * va + ys * (va - vb))
        value = float(parts[1])
        ok = close(value, current, 3) and parts[1] == parts[2] == parts[3]
        failed += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {parts[0]:4s} Ik''L1 at A {value:.5f} numpy {current:.5f}")
    return failed


def close(value, reference, decimals):
    return abs(value - reference) <= max(1e-4 * abs(reference), 0.5 * 10 ** -decimals + 1e-12)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    export, exchange = sys.argv[1], sys.argv[2]
    net = Network(exchange)
    net.build()
    z1 = np.linalg.inv(net.y1)
    z0 = np.linalg.inv(net.y0) if net.fault in (0, 1) else None
    with open(export, encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")
    node_lines = []
    for line in lines[1:]:
        if not line:
            break
        node_lines.append(line.split())
    words = ("maximal" if net.maximum else "minimal",
             ["einpol", "zweipolE", "zweipol", "dreipol"][net.fault])
    failed = 0
    if len(node_lines) != len(net.buses):
        print(f"FAIL: {len(node_lines)} node lines for {len(net.buses)} busbars")
        failed += 1
    checked = 0
    for parts in node_lines:
        name = parts[0]
        if parts[12] == "()":
            print(f"     {name:4s} not the fault location of this run")
            continue
        checked += 1
        i = net.index[name]
        values = [float(x) for x in parts[1:12]]
        un, ik, ip, zk1, zk0 = values[0], values[1], values[2], values[6], values[7]
        ref_ik, current = expected(net, z1[i, i], z0[i, i] if z0 is not None else 0, un)
        checks = [("Ik", ik, ref_ik, 3), ("|Zk1|", zk1, abs(z1[i, i]), 5)]
        if current is not None:
            ref_ip = math.sqrt(2) * kappa(current, un, net.ipfactor) * ref_ik
            checks.append(("ip", ip, ref_ip, 3))
        if z0 is not None:
            checks.append(("Zk0", zk0, abs(z0[i, i]), 5))
        ok = all(close(v, r, d) for _, v, r, d in checks)
        ok = ok and parts[12] == f"({name})" and tuple(parts[13:15]) == words
        failed += not ok
        text = ", ".join(f"{label} {v:.5f} numpy {r:.5f}" for label, v, r, _ in checks)
        print(f"{'ok  ' if ok else 'FAIL'} {name:4s} Un {un:7.3f} kV: {text}")
    failed += check_branches(net, z1, lines)
    if not checked:
        print("FAIL: no busbar carries a fault of this run")
        failed += 1
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
