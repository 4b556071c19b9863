#!/usr/bin/python3
"""Times the electrical program's load flow (direct method and
Newton-Raphson) and its short circuit at every busbar on meshed 20 kV
networks of the given sizes, against a plain sparse Newton-Raphson written
with numpy and scipy (polar form, the Jacobian assembled with scipy.sparse,
solved with spsolve), whose voltages the program's are compared with.

    qzv_scale.py QZV32 WORKDIR [NODES ...]     (default 1000 10000 100000)

Each network is a square grid of about NODES busbars, 200 m cables
(R 0.2, X 0.12 ohm/km, no capacitance) to their four neighbours, the slack
busbar K1 at a corner at 20.6 kV with an external grid of 1000 MVA for the
short circuit, and a constant-power load of 10 MW x (1, 0.3) spread evenly
over the other busbars. The program runs as the main program starts it
(ZLXCSV_01 and the exchange file QZVData.csv, the element library of the
program's folder written first). A line per run: the size, the run, its
status, its seconds, and for the load flows the largest voltage
difference to the reference in p.u. of 20 kV (the goal: within 1e-4).
"""
import csv
import math
import os
import re
import subprocess
import sys
import time

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spl

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "data"))
import make_qzv_exchange as ex  # noqa: E402

UN, USLACK, LENGTH_KM, R1, X1 = 20.0, 20.6, 0.2, 0.2, 0.12


def grid(nodes):
    side = max(2, round(math.sqrt(nodes)))
    n = side * side
    lines = []
    for r in range(side):
        for c in range(side):
            k = r * side + c + 1
            if c + 1 < side:
                lines.append((k, k + 1))
            if r + 1 < side:
                lines.append((k, k + side))
    p = 10.0 / (n - 1)
    return n, lines, p, 0.3 * p


def write_exchange(path, n, lines, p, q, calc, method):
    with open(path, "w", newline="", encoding="cp1252") as out:
        w = csv.writer(out, delimiter=";", lineterminator="\r\n")
        w.writerow(["REM FLDNAM NET"] + ex.NET)
        w.writerow(["NET", 0, calc, 0, 1, 0, 0, 0, method, 20, 20, "", "", 0, 0, 0])
        w.writerow(["REM FLDNAM KNO"] + ex.KNO)
        w.writerow(["KNO", 1, "Bus 1", "S", USLACK, 0, 0, 0, 0, 0, 0])
        for k in range(2, n + 1):
            w.writerow(["KNO", k, f"Bus {k}", "", 0, 0, 0, f"{p:.9g}", f"{q:.9g}", 0, 0])
        w.writerow(["REM FLDNAM INF"] + ex.INF)
        w.writerow(["INF", 1, "Netz", 1, 1, UN, 1000.0, 0.1, 1, 1.0, 0.3])
        w.writerow(["REM FLDNAM LEI"] + ex.LEI)
        for no, (a, b) in enumerate(lines, start=1):
            w.writerow(["LEI", no, f"Bus {a}", a, f"Bus {b}", b, 1, 1, "Kabel", 1, LENGTH_KM * 1000,
                        UN, 0.3, R1, X1, 0, 0.8, 0.4, 0, 0])


def reference(n, lines, p, q):
    """Polar Newton-Raphson with scipy: voltages in p.u. of 20 kV, angles in degrees."""
    y = 1.0 / complex(R1 * LENGTH_KM, X1 * LENGTH_KM)
    a = np.array([l[0] - 1 for l in lines])
    b = np.array([l[1] - 1 for l in lines])
    ones = np.full(len(lines), y)
    Y = sp.coo_matrix((np.concatenate([-ones, -ones]), (np.concatenate([a, b]), np.concatenate([b, a]))),
                      shape=(n, n)).tocsr()
    diag = np.zeros(n, dtype=complex)
    np.add.at(diag, a, y)
    np.add.at(diag, b, y)
    Y = (Y + sp.diags(diag)).tocsr()
    s_load = np.full(n, complex(p, q))
    s_load[0] = 0
    v = np.full(n, USLACK + 0j)
    pq = np.arange(1, n)
    for _ in range(30):
        i = Y @ v
        mis = v * np.conj(i) + s_load
        f = np.concatenate([mis[pq].real, mis[pq].imag])
        if np.max(np.abs(f)) < 1e-9:
            break
        dv = sp.diags(v)
        dva = 1j * dv @ np.conj(sp.diags(i) - Y @ dv)
        dvm = dv @ np.conj(Y @ sp.diags(v / np.abs(v))) + np.conj(sp.diags(i)) @ sp.diags(v / np.abs(v))
        j = sp.bmat([[dva[pq][:, pq].real, dvm[pq][:, pq].real],
                     [dva[pq][:, pq].imag, dvm[pq][:, pq].imag]], format="csc")
        dx = spl.spsolve(j, -f)
        m = len(pq)
        va = np.angle(v)
        vm = np.abs(v)
        va[pq] += dx[:m]
        vm[pq] += dx[m:]
        v = vm * np.exp(1j * va)
    return np.abs(v) / UN, np.degrees(np.angle(v))


def results(power_txt, n):
    u = np.full(n, np.nan)
    with open(power_txt, encoding="cp1252") as f:
        for line in f:
            m = re.match(r"^\s*K(\d+)\s+(\S+)\s+(\S+)\s", line)
            if m and int(m.group(1)) <= n:
                u[int(m.group(1)) - 1] = float(m.group(3)) / UN
    return u


def run(qzv32, work, n, lines, p, q, calc, method):
    os.makedirs(work, exist_ok=True)
    for old in ("Power.txt", "ShortData.txt", "Calc.Err"):
        if os.path.exists(os.path.join(work, old)):
            os.remove(os.path.join(work, old))
    path = os.path.join(work, "QZVData.csv")
    write_exchange(path, n, lines, p, q, calc, method)
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "appdata"))
    env.pop("DISPLAY", None)
    start = time.monotonic()
    status = subprocess.run([qzv32, "ZLXCSV_01", path], cwd=work, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL).returncode
    return status, time.monotonic() - start


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    qzv32, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sizes = [int(a) for a in sys.argv[3:]] or [1000, 10000, 100000]
    subprocess.run([sys.executable, os.path.join(HERE, "..", "tests", "data", "make_qzv_library.py"),
                    os.path.join(os.path.dirname(qzv32), "QZVwin.BIB")], check=True)
    for nodes in sizes:
        n, lines, p, q = grid(nodes)
        start = time.monotonic()
        vm, _ = reference(n, lines, p, q)
        print(f"{n:7d} nodes {len(lines):7d} lines  scipy Newton-Raphson   {time.monotonic() - start:8.2f} s",
              flush=True)
        for name, calc, method in (("direct method", 1, 1), ("Newton-Raphson", 1, 2)):
            d = os.path.join(work, f"{n}_{method}")
            status, secs = run(qzv32, d, n, lines, p, q, calc, method)
            text = f"{n:7d} nodes  qzv32 {name:16s} status {status}  {secs:8.2f} s"
            power = os.path.join(d, "Power.txt")
            if status == 0 and os.path.exists(power):
                u = results(power, n)
                have = ~np.isnan(u)
                text += f"  max |dU| {np.max(np.abs(u[have] - vm[have])):.2e} p.u. ({have.sum()} nodes)"
            print(text, flush=True)
        d = os.path.join(work, f"{n}_short")
        status, secs = run(qzv32, d, n, lines, p, q, 5, 1)
        print(f"{n:7d} nodes  qzv32 short circuit    status {status}  {secs:8.2f} s", flush=True)


if __name__ == "__main__":
    main()
