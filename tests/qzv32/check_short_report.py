#!/usr/bin/python3
"""Checks the short-circuit report of qzv32 against its export ShortData.txt.

Usage: check_short_report.py REPORT ShortData.txt [--pdf]

REPORT is the report's text export (Short.txt, code page 1252) or, with
--pdf, its PDF preview, read through pdftotext -layout. The report must
hold the heading "Ergebnisausgabe Kurzschlussberechnung (nach DIN VDE 0102,
IEC 60909)" and its form code. For the report of every busbar (Short_01)
each busbar of ShortData.txt has one row whose Ik'' (third column) equals
the exported Ik'' at the report's two decimals. For the branch currents
(Short_02, Short_05) the rows are the branches: in Short_02 exactly those
whose exported Ik''(L1) exceeds 0.001 kA, with that value; in Short_05
every branch with its three phase currents. For the voltages (Short_03,
Short_04) every busbar has one row. Prints one line per row; exit status 1
on any failure.
"""

import subprocess
import sys

HEADING = "Ergebnisausgabe Kurzschlussberechnung (nach DIN VDE 0102, IEC 60909)"


def export(path):
    nodes, branches, part = {}, {}, None
    for line in open(path, encoding="cp1252"):
        words = line.split()
        if not words:
            continue
        if words[0] in ("Knoten", "Zweige"):
            part = words[0]
        elif part == "Knoten":
            nodes[words[0]] = float(words[2])
        elif part == "Zweige":
            branches[words[0]] = [float(w) for w in words[1:4]]
    return nodes, branches


def report_lines(path, pdf):
    if pdf:
        return subprocess.run(["pdftotext", "-layout", path, "-"], check=True,
                              capture_output=True, text=True).stdout.splitlines()
    return open(path, encoding="cp1252").read().splitlines()


def close(text, value, digits):
    return abs(float(text) - value) <= 0.5 * 10 ** -digits + 1e-9


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    pdf = len(argv) == 4 and argv[3] == "--pdf"
    lines = report_lines(argv[1], pdf)
    nodes, branches = export(argv[2])
    failures = []
    if not any(HEADING in line for line in lines):
        failures.append("no heading")
    codes = [c for c in ("Short_01", "Short_02", "Short_03", "Short_04", "Short_05")
             if any(c in line for line in lines)]
    if len(codes) != 1:
        failures.append(f"form codes {codes}")
        code = ""
    else:
        code = codes[0]
    rows = {}
    for line in lines:
        words = line.split()
        if words and (words[0] in nodes or words[0] in branches) and len(words) >= 3:
            rows.setdefault(words[0], words)
    if code == "Short_01":
        expected = list(nodes)
        for name in expected:
            row = rows.get(name)
            ok = row is not None and close(row[2], nodes[name], 2)
            print(("ok  " if ok else "FAIL"), name, "Ik''", row[2] if row else "missing",
                  f"export {nodes[name]:.3f}")
            if not ok:
                failures.append(name)
    elif code in ("Short_02", "Short_05"):
        expected = [n for n, i in branches.items() if code == "Short_05" or i[0] > 0.001]
        for name in expected:
            row = rows.get(name)
            phases = 1 if code == "Short_02" else 3
            ok = row is not None and all(
                close(row[2 + k], branches[name][k], 2 if branches[name][k] < 999 else 1)
                for k in range(phases))
            print(("ok  " if ok else "FAIL"), name, row[2:2 + phases] if row else "missing",
                  "export", branches[name][:phases])
            if not ok:
                failures.append(name)
        extra = [n for n in rows if n in branches and n not in expected]
        if extra:
            failures.append(f"rows not expected: {extra}")
    elif code in ("Short_03", "Short_04"):
        expected = list(nodes)
        for name in expected:
            ok = name in rows
            print(("ok  " if ok else "FAIL"), name, "row" if ok else "missing")
            if not ok:
                failures.append(name)
    print(f"{code}: {len(rows)} rows, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
