#!/usr/bin/env python3
"""Batch runs of qzv32 on the IEEE 14-bus exchange file and on three cut
variants of it: the node row of bus 14 removed (its two lines then end at a
node without busbar), a line to a node number the file has no row for, and
an island of two loaded busbars joined by a line. The whole file ends with
status 0 and names nothing; each variant ends with status 3, no Calc.Err,
one warning line per busbar or terminal left out in Messages.txt, the
count of them on the closing warning, and the island's busbars in no result.

Usage: check_unreached.py WORKDIR QZV32 MAKE_EXCHANGE
"""
import os
import re
import subprocess
import sys


def variant(rows, name):
    if name == "ohne_k14":
        return [r for r in rows if not r.startswith("KNO;14;")], ["L17: Anschluss K14", "L20: Anschluss K14"]
    if name == "leitung_ins_leere":
        last = max(i for i, r in enumerate(rows) if r.startswith("LEI;"))
        extra = "LEI;21;Bus 13;13;Bus 99;99;1;1;X;1;1000;33;0;1;1;1;0;0;0;0\r\n"
        return rows[: last + 1] + [extra] + rows[last + 1:], ["L21: Anschluss K99"]
    if name == "insel":
        last_kno = max(i for i, r in enumerate(rows) if r.startswith("KNO;"))
        knoten = ["KNO;15;Bus 15;;0;0;0;5;1;0;0\r\n", "KNO;16;Bus 16;;0;0;0;3;1;0;0\r\n"]
        rows = rows[: last_kno + 1] + knoten + rows[last_kno + 1:]
        last = max(i for i, r in enumerate(rows) if r.startswith("LEI;"))
        extra = "LEI;22;Bus 15;15;Bus 16;16;1;1;X;1;1000;33;0;1;1;1;0;0;0;0\r\n"
        return rows[: last + 1] + [extra] + rows[last + 1:], ["Sammelschiene K15 ", "Sammelschiene K16 "]
    return rows, []


def main():
    work, qzv32, make = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    base = os.path.join(work, "base.csv")
    subprocess.run([sys.executable, make, "ieee14", base], check=True)
    with open(base, "rb") as f:
        rows = f.read().decode("cp1252").splitlines(keepends=True)
    failures = []
    for name in ["ganz", "ohne_k14", "leitung_ins_leere", "insel"]:
        d = os.path.join(work, name)
        os.makedirs(d, exist_ok=True)
        for old in ("Calc.Err", "Messages.txt", "Power.txt"):
            if os.path.exists(os.path.join(d, old)):
                os.remove(os.path.join(d, old))
        cut, expected = variant(rows, name)
        with open(os.path.join(d, "QZVData.csv"), "wb") as f:
            f.write("".join(cut).encode("cp1252"))
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "appdata"))
        env.pop("DISPLAY", None)
        status = subprocess.run([qzv32, "ZLXCSV_01", os.path.join(d, "QZVData.csv")], cwd=d, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        with open(os.path.join(d, "Messages.txt"), "rb") as f:
            messages = f.read().decode("cp1252")
        warnings = [l for l in messages.splitlines() if l.startswith("Warnung ")]
        named = [l for l in warnings if "Anschluss" in l or "Sammelschiene" in l]
        want_status = 3 if expected else 0
        if status != want_status:
            failures.append(f"{name}: status {status}, expected {want_status}")
        if os.path.exists(os.path.join(d, "Calc.Err")):
            failures.append(f"{name}: Calc.Err written")
        if len(named) != len(expected):
            failures.append(f"{name}: named {named}, expected {expected}")
        for text in expected:
            if not any(text in l for l in named):
                failures.append(f"{name}: no warning line with {text!r} in {named}")
        if expected and not any(re.search(rf"Warnung {len(expected)} Teile des Netzes nicht oder ohne ihre Daten berechnet", l)
                                for l in warnings):
            failures.append(f"{name}: no closing warning with the count {len(expected)}")
        with open(os.path.join(d, "Power.txt"), "rb") as f:
            power = f.read().decode("cp1252")
        if "K14" not in power and name == "ganz":
            failures.append("ganz: K14 missing from Power.txt")
        if name == "insel" and re.search(r"^\s*K1[56]\s", power, re.M):
            failures.append("insel: an island busbar has a result")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
