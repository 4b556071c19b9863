#!/usr/bin/python3
"""Checks a Power.txt of qzv32 against an independent solution.

Usage: check_power.py POWER_TXT EXCHANGE_CSV [--published ieee14|ieee30]
                      [--same-as OTHER_POWER_TXT]

Reads the result file by the main program's rules (skip 23 lines, node
lines whose first word is "K<n>" with seven numbers up to the first empty
line; two heading lines and the branch powers up to the next empty line;
two heading lines and the branch currents up to the next), builds the node
admittance matrix of the same network from the exchange file's values by
the program's model formulas (pi lines with half the capacitive
susceptance at each end, transformers as the pi of the ideal ratio of the
rated voltages with the impedance on the upper-voltage side and the
no-load admittance from the rated power), solves the power flow with its
own Newton-Raphson iteration to 1e-10 (numpy.linalg.solve) and compares
every node voltage: relative difference at most 1e-4, the stop bound of
the program's method. With --published it also compares with the
published solution of the case as its common-format file prints it, within
the bounds of BOUNDS: |U|/Un, the angle, the slack's P, and the slack's and
generators' Q (the node's Q plus its load). The printed solutions are not
exact solutions of the files' own data (an exact solution, numpy's here as
any other, gives the 14-bus case's bus 4 1.0177 p.u. against the printed
1.019, and angles of the 30-bus case up to 0.43 degrees and the slack's
power 0.75 MW away from the printed ones), and the program's transformers
carry their no-load admittance, which the cases do not have: hence bounds
wider than the printed digits, and no angle bound for the 30-bus case,
whose angles are printed for the eye only. With --same-as it also
compares every bus with the same bus in another Power.txt of the same
network (another solution method): the voltage within relative 1e-4 (the
stop bound) plus the printed digits, P and Q within 0.05 MW and Mvar. One
line per bus with both values; exit status 1 on any difference.
"""

import csv
import math
import sys

import numpy as np

FREQUENCY = 50.0

# Published-solution bounds per case: |U|/Un, angle (degrees; None: not
# compared), slack P (MW), reactive power (Mvar).
BOUNDS = {"ieee14": (0.002, 0.05, 0.5, 2.0), "ieee30": (0.002, None, 1.5, 2.0)}


def read_power(path):
    with open(path, encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")
    rest = lines[23:]
    nodes, i = {}, 0
    while i < len(rest) and rest[i].strip():
        words = rest[i].split()
        if words[0].startswith("K") and words[0][1:].isdigit():
            nodes[int(words[0][1:])] = [float(w) for w in words[1:8]]
        i += 1
    sections = []
    for _ in range(2):
        i += 3  # the empty line and two heading lines
        rows = {}
        while i < len(rest) and rest[i].strip():
            words = rest[i].split()
            if words[1] not in ("LTG", "TRA"):
                raise SystemExit(f"unexpected branch line: {rest[i]!r}")
            rows[words[0]] = [float(w) if w != "......." else None for w in words[2:]]
            i += 1
        sections.append(rows)
    return nodes, sections[0], sections[1]


def read_exchange(path):
    tables, headers = {}, {}
    with open(path, encoding="cp1252", newline="") as f:
        for row in csv.reader(f, delimiter=";"):
            if row[0].startswith("REM FLDNAM"):
                headers[row[0].split()[-1]] = row[1:]
            elif row[0] in headers:
                tables.setdefault(row[0], []).append(dict(zip(headers[row[0]], row[1:])))
    return tables


def f32(text):
    """An element or type value as the program holds it: single precision."""
    return float(np.float32(float(text)))


def model(tables):
    """Node data and the true admittance matrix (S) by node number."""
    nodes = {}
    for r in tables["KNO"]:
        n = int(r["!RECNO"])
        nodes[n] = {"typ": r["ISSLACK"], "u": f32(r["USOLL"]), "delta": f32(r["DELTASOLL"]),
                    "pg": f32(r["GPSOLL"]), "p": f32(r["PNLAST"]), "q": f32(r["QNLAST"]),
                    "ep": f32(r["EXPOP"]), "eq": f32(r["EXPOQ"])}
    un = {}
    for r in tables.get("LEI", []):
        un[int(r["ANFNR"])] = un[int(r["ENDNR"])] = f32(r["UN"])
    for r in tables.get("TRA", []):
        un[int(r["ANFNR"])], un[int(r["ENDNR"])] = f32(r["U1"]), f32(r["U2"])
    order = sorted(nodes)
    index = {n: i for i, n in enumerate(order)}
    y = np.zeros((len(order), len(order)), dtype=complex)

    def branch(a, b, ys, ya, yb):
        i, j = index[a], index[b]
        y[i, j] -= ys
        y[j, i] -= ys
        y[i, i] += ys + ya
        y[j, j] += ys + yb

    for r in tables.get("LEI", []):
        length, n = f32(float(r["RORL"]) / 1000), int(r["SYSTEME"]) or 1
        z = complex(f32(r["R1"]) * length / n, f32(r["X1"]) * length / n)
        b0 = math.pi * 1e-9 * FREQUENCY * f32(r["C1"]) * length * n
        tan = f32(r["TANDELTA"])
        g0 = b0 * tan if 0 < tan < 0.7 else 0.0
        branch(int(r["ANFNR"]), int(r["ENDNR"]), 1 / z, complex(g0, b0), complex(g0, b0))
    for r in tables.get("TRA", []):
        uos, uus, sr = f32(r["UOS"]), f32(r["UUS"]), f32(r["SR"])
        uk, pk = f32(r["UK"]), f32(r["PVK"])
        t = f32(uos / uus)
        zk = uk / 100 * uos * uos / sr
        rk = (uos / sr) ** 2 * 0.001 * pk
        xk = math.sqrt(zk * zk - rk * rk)
        d = f32(rk * rk + xk * xk)
        ys = complex(rk, -xk) / d
        ya, yb = (1 - t) * ys, t * (t - 1) * ys
        p0 = f32(0.14074933 * sr ** -0.2726852 / 100)
        i0 = f32(0.78512946 * sr ** -0.2587828 / 100)
        big_p0 = p0 * sr
        q0 = math.sqrt((i0 * sr) ** 2 - big_p0 ** 2)
        ya += complex(big_p0, -q0) / uos ** 2
        if f32(r["U1"]) < f32(r["U2"]):
            ya, yb = yb, ya
        branch(int(r["ANFNR"]), int(r["ENDNR"]), t * ys, ya, yb)
    return nodes, un, order, y


def newton(nodes, un, order, y):
    """Voltages (kV, complex) by Newton-Raphson on the power mismatches."""
    v = np.array([nodes[n]["u"] if nodes[n]["typ"] in ("S", "G") else un[n] for n in order],
                 dtype=float)
    th = np.array([math.radians(nodes[n]["delta"]) if nodes[n]["typ"] == "S" else 0.0
                   for n in order])
    pv = [i for i, n in enumerate(order) if nodes[n]["typ"] == "G"]
    pq = [i for i, n in enumerate(order) if nodes[n]["typ"] not in ("S", "G")]
    ang = pv + pq

    def mismatch(v, th):
        u = v * np.exp(1j * th)
        s = u * np.conj(y @ u)  # injected
        out = []
        for i in ang:
            nd = nodes[order[i]]
            if nd["typ"] == "G":
                out.append(s[i].real - nd["pg"])
            else:
                a = v[i] / un[order[i]]
                out.append(s[i].real + nd["p"] * a ** nd["ep"])
        for i in pq:
            nd = nodes[order[i]]
            a = v[i] / un[order[i]]
            out.append(s[i].imag + nd["q"] * a ** nd["eq"])
        return np.array(out)

    for _ in range(50):
        f = mismatch(v, th)
        if np.max(np.abs(f)) < 1e-10:
            break
        jac = np.zeros((len(f), len(f)))
        h = 1e-7
        for k, i in enumerate(ang):
            t2 = th.copy()
            t2[i] += h
            jac[:, k] = (mismatch(v, t2) - f) / h
        for k, i in enumerate(pq):
            v2 = v.copy()
            v2[i] += h * v[i]
            jac[:, len(ang) + k] = (mismatch(v2, th) - f) / (h * v[i])
        dx = np.linalg.solve(jac, -f)
        th[ang] += dx[:len(ang)]
        v[pq] += dx[len(ang):]
    else:
        raise SystemExit("numpy Newton-Raphson did not converge")
    return {n: v[i] * np.exp(1j * th[i]) for i, n in enumerate(order)}, y


def main():
    args = sys.argv[1:]
    published = option(args, "--published")
    other = option(args, "--same-as")
    power, branch_powers, branch_currents = read_power(args[0])
    tables = read_exchange(args[1])
    nodes, un, order, y = model(tables)
    if sorted(power) != order:
        raise SystemExit(f"node lines {sorted(power)} != nodes {order}")
    if len(branch_powers) != len(branch_currents) or not branch_powers:
        raise SystemExit("branch sections missing or of different length")
    solution, _ = newton(nodes, un, order, y)
    failed = False
    print("bus    |U|/kV prog   numpy   angle prog   numpy")
    for n in order:
        values = power[n]
        u_prog = values[1] * np.exp(1j * math.radians(values[3]))
        u_np = solution[n]
        diff = abs(u_prog - u_np) / abs(u_np)
        # The printed digits limit the comparison: 0.01 kV and 0.001 degree.
        bad = diff > 1e-4 + 0.005 / abs(u_np) + math.radians(0.0006)
        failed |= bad
        print(f"K{n:<4} {values[1]:10.3f} {abs(u_np):9.3f} {values[3]:10.3f} "
              f"{math.degrees(np.angle(u_np)):9.3f}{'  DIFFERS' if bad else ''}")
    if published:
        failed |= compare_published(published, power, nodes)
    if other:
        failed |= compare_other(other, power)
    sys.exit(1 if failed else 0)


def option(args, name):
    """The value after `name` in args, both taken out; None without it."""
    if name not in args:
        return None
    k = args.index(name)
    value = args[k + 1]
    del args[k:k + 2]
    return value


def compare_other(path, power):
    other, _, _ = read_power(path)
    if sorted(other) != sorted(power):
        print(f"same as {path}: node lines {sorted(other)} != {sorted(power)}  DIFFERS")
        return True
    failed = False
    print(f"same as {path}: bus  |U| this  other  angle this  other  P, Q this  other")
    for n in sorted(power):
        a, b = power[n], other[n]
        ua = a[1] * np.exp(1j * math.radians(a[3]))
        ub = b[1] * np.exp(1j * math.radians(b[3]))
        bad = abs(ua - ub) / abs(ub) > 1e-4 + 0.01 / abs(ub) + math.radians(0.0012)
        bad |= abs(a[4] - b[4]) > 0.05 or abs(a[5] - b[5]) > 0.05
        failed |= bad
        print(f"  K{n:<4} {a[1]:9.3f} {b[1]:9.3f} {a[3]:9.3f} {b[3]:9.3f} "
              f"{a[4]:8.2f} {b[4]:8.2f} {a[5]:8.2f} {b[5]:8.2f}{'  DIFFERS' if bad else ''}")
    return failed


def compare_published(case, power, nodes):
    sys.path.insert(0, __file__.rsplit("/", 3)[0] + "/tests/data")
    import make_qzv_exchange as gen
    buses, _, _, qgen = gen.CASES[case]
    du, dangle, dp, dq = BOUNDS[case]
    failed = False
    print(f"published {case}: bus  U/Un prog  publ  angle prog  publ  Q/P prog  publ")
    for n, (kind, v, angle, pl, ql, pg, _) in buses.items():
        values = power[n]
        bad = abs(values[2] - v) > du + 1e-9
        if dangle is not None:
            bad |= abs(values[3] - angle) > dangle + 1e-9
        extra = ""
        if kind == 3:
            p, q = -values[4], -values[5]
            extra = f"  P {p:8.2f} {pg:8.2f}  Q {q:8.2f} {qgen[n]:8.2f}"
            bad |= abs(p - pg) > dp or abs(q - qgen[n]) > dq
        elif kind == 2:
            q = -values[5] + ql
            extra = f"  Q {q:8.2f} {qgen[n]:8.2f}"
            bad |= abs(q - qgen[n]) > dq
        failed |= bad
        print(f"  K{n:<4} {values[2]:7.3f} {v:7.3f} {values[3]:9.2f} {angle:7.2f}{extra}"
              f"{'  DIFFERS' if bad else ''}")
    return failed


if __name__ == "__main__":
    main()
