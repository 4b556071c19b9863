#!/usr/bin/python3
"""Checks the iterative load-flow methods of qzv32 on a small network.

Usage: check_iteration.py solve FIXTURE
       check_iteration.py jacobian FIXTURE

The fixture is the network as the program's equation store holds it, one
item a line:
  N n                                  node count
  K k type Un w1 w2 w3 w4 re im        node k: type 0 load (P0, Q0 at Un and
                                       the exponents of P and Q), 1 generator
                                       (|U| set-point, P in the load sign),
                                       2 slack (|U|, angle in radians); re im
                                       its voltage in the store
  D k re im                            diagonal element (siemens, negated)
  E i k re im                          off-diagonal entry (siemens, negated)
  J r c value, X r value               solve: none; jacobian: the program's
                                       Jacobian (dense, nonzero elements) and
                                       right-hand side

solve: finds the load flow with scipy's root finder on the node balances in
line-to-line kV (S_k = U_k conj(sum Y U), the load sign because the matrix is
negated; a load node draws P0 a^n + j Q0 a^m with a = |U|/Un and the
exponents rounded half to even; a generator node has its P and |U|; the
slack its voltage) and compares the voltages of the K lines (the program's
result) with it: relative difference at most TOLERANCE.

jacobian: the program's voltages are phase values (kV / sqrt 3) at which it
built its Jacobian. The mismatch F of every node other than the slack is
F_P = P - Pv and F_Q = Q - Qv (a generator: F_V = w1^2/3 - |U|^2) with
P + jQ = U conj(3 sum Y U) over the unknowns f_1..f_n (imaginary parts) and
e_1..e_n (real parts); a central finite difference of F gives numpy's
Jacobian, and the program's must equal it within 1e-6 (relative to the
largest element), and its right-hand side must be -F. The slack's rows and
columns are identity rows.

Exit status 1 on any difference; one line per checked value group.
"""

import math
import sys

import numpy as np
from scipy.optimize import root

TOLERANCE = 2e-5


def read(path):
    net = {"K": {}, "D": {}, "E": [], "J": {}, "X": {}}
    with open(path) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == "N":
                net["N"] = int(w[1])
            elif w[0] == "K":
                net["K"][int(w[1])] = (int(w[2]), *map(float, w[3:8]), complex(float(w[8]), float(w[9])))
            elif w[0] == "D":
                net["D"][int(w[1])] = complex(float(w[2]), float(w[3]))
            elif w[0] == "E":
                net["E"].append((int(w[1]), int(w[2]), complex(float(w[3]), float(w[4]))))
            elif w[0] == "J":
                net["J"][(int(w[1]), int(w[2]))] = float(w[3])
            elif w[0] == "X":
                net["X"][int(w[1])] = float(w[2])
    n = net["N"]
    y = np.zeros((n, n), dtype=complex)
    for k, v in net["D"].items():
        y[k - 1, k - 1] = v
    for i, k, v in net["E"]:
        y[i - 1, k - 1] += v
        y[k - 1, i - 1] += v
    net["Y"] = y
    return net


def load(p0, exponent, ratio):
    return p0 * ratio ** round(exponent)


def solve(net):
    n, y, nodes = net["N"], net["Y"], net["K"]
    slack = next(k for k, v in nodes.items() if v[0] == 2)
    free = [k for k in sorted(nodes) if k != slack]
    u_slack = nodes[slack][2] * np.exp(1j * nodes[slack][3])

    def voltages(z):
        u = np.zeros(n, dtype=complex)
        u[slack - 1] = u_slack
        for j, k in enumerate(free):
            u[k - 1] = complex(z[2 * j], z[2 * j + 1])
        return u

    def residual(z):
        u = voltages(z)
        s = u * np.conj(y @ u)
        out = []
        for k in free:
            typ, un, w1, w2, w3, w4, _ = nodes[k]
            sk = s[k - 1]
            if typ == 1:
                out += [sk.real - w2, abs(u[k - 1]) - w1]
            else:
                a = abs(u[k - 1]) / un
                out += [sk.real - load(w1, w3, a), sk.imag - load(w2, w4, a)]
        return out

    start = []
    for k in free:
        start += [nodes[k][1], 0.0]
    r = root(residual, start, method="hybr", tol=1e-12)
    if max(abs(v) for v in residual(r.x)) > 1e-8:
        raise SystemExit(f"scipy found no solution: {r.message}")
    return voltages(r.x)


def check_solve(net):
    u = solve(net)
    failed = False
    for k, v in sorted(net["K"].items()):
        prog, ref = v[6], u[k - 1]
        diff = abs(prog - ref) / abs(ref)
        bad = diff > TOLERANCE
        failed |= bad
        print(f"K{k} prog {abs(prog):.6f} {math.degrees(np.angle(prog)):.5f}  scipy "
              f"{abs(ref):.6f} {math.degrees(np.angle(ref)):.5f}  rel {diff:.2e}"
              f"{'  DIFFERS' if bad else ''}")
    return failed


def mismatch(net, z):
    """F of the unknowns z = (f_1..f_n, e_1..e_n) of phase voltages."""
    n, y, nodes = net["N"], net["Y"], net["K"]
    u = z[n:] + 1j * z[:n]
    s = u * np.conj(3 * (y @ u))
    f = np.zeros(2 * n)
    for k, (typ, un, w1, w2, w3, w4, _) in nodes.items():
        i = k - 1
        if typ == 2:
            continue
        if typ == 1:
            f[i] = s[i].real - w2
            f[n + i] = w1 ** 2 / 3 - abs(u[i]) ** 2
        else:
            a = abs(u[i]) / (un / math.sqrt(3))
            f[i] = s[i].real - load(w1, w3, a)
            f[n + i] = s[i].imag - load(w2, w4, a)
    return f


def check_jacobian(net):
    n, nodes = net["N"], net["K"]
    z = np.zeros(2 * n)
    for k, v in nodes.items():
        z[k - 1], z[n + k - 1] = v[6].imag, v[6].real
    slack_rows = {k - 1 for k, v in nodes.items() if v[0] == 2}
    slack_rows |= {n + r for r in slack_rows}
    jac = np.zeros((2 * n, 2 * n))
    for c in range(2 * n):
        h = 1e-5 * max(1.0, abs(z[c]))
        zp, zm = z.copy(), z.copy()
        zp[c] += h
        zm[c] -= h
        jac[:, c] = (mismatch(net, zp) - mismatch(net, zm)) / (2 * h)
    for r in slack_rows:
        jac[r, :] = 0
        jac[:, r] = 0
        jac[r, r] = 1
    prog = np.zeros((2 * n, 2 * n))
    for (r, c), v in net["J"].items():
        prog[r - 1, c - 1] = v
    scale = np.abs(jac).max()
    diff = np.abs(prog - jac).max() / scale
    x = np.array([net["X"].get(r + 1, 0.0) for r in range(2 * n)])
    f = mismatch(net, z)
    xdiff = np.abs(x + f).max() / max(1.0, np.abs(f).max())
    print(f"Jacobian {2 * n}x{2 * n}: largest element {scale:.4g}, largest difference "
          f"{diff:.2e} (relative); right-hand side vs -F {xdiff:.2e}")
    if xdiff > 1e-9:
        print("x + F:", x + f)
    return diff > 1e-6 or xdiff > 1e-9


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("solve", "jacobian"):
        sys.exit(__doc__)
    net = read(sys.argv[2])
    failed = check_solve(net) if sys.argv[1] == "solve" else check_jacobian(net)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
