#!/usr/bin/python3
"""Checks the grading report and the settings sheet of a grading run.

Usage: check_grading_plan.py PDF SHEET CHECK_INPUT

PDF is the grading report (read with pdftotext -layout), SHEET the settings
sheet as text (cells separated by tabs), CHECK_INPUT the strand's line
impedances and rule factors in the input form of check_grading.py, which
computes the zone reaches by hand. The report's result table must hold a
row "L<n> A" or "L<n> B" for each of the six relays with its reaches
Z, X, R of the three zones (three decimals); the plan must name the
stations K1 to K4 and the lines; every relay row of the sheet must hold
the grading times 0.10, 0.70, 1.70, 2.10 s. Prints what it compared.
"""

import subprocess
import sys


def expected(check_input):
    out = subprocess.run(["/usr/bin/python3", sys.path[0] + "/check_grading.py", check_input],
                         check=True, capture_output=True, text=True).stdout
    reach = {}
    for line in out.splitlines():
        relay, zone, r, x, z = line.split()
        reach.setdefault(relay, {})[int(zone)] = (float(z), float(x), float(r))
    return reach


def report_rows(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    rows = {}
    for line in text.splitlines():
        words = line.split()
        if len(words) >= 11 and words[0] in ("L1", "L2", "L3") and words[1] in ("A", "B"):
            rows[words[0][1] + words[1]] = [float(w) for w in words[2:11]]
    return text, rows


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    pdf, sheet, check_input = sys.argv[1:]
    reach = expected(check_input)
    text, rows = report_rows(pdf)
    failures = []
    for relay in ("1A", "2A", "3A", "1B", "2B", "3B"):
        row = rows.get(relay)
        if row is None:
            failures.append(f"no row for relay {relay} in the report")
            continue
        for zone in (1, 2, 3):
            got = row[3 * (zone - 1):3 * zone]
            want = reach[relay][zone]
            ok = all(abs(g - w) <= 0.0006 for g, w in zip(got, want))
            print(f"relay {relay} zone {zone}: report Z X R {got}, by hand "
                  f"{[round(w, 4) for w in want]} {'ok' if ok else 'DIFFERS'}")
            if not ok:
                failures.append(f"relay {relay} zone {zone}")
    for name in ("K1", "K2", "K3", "K4", "L1", "L2", "L3", "M 01", "Distanzschutzeinstellung"):
        if name not in text:
            failures.append(f"{name!r} is not in the report")
    with open(sheet, encoding="utf-8") as src:
        relay_rows = [line.split("\t") for line in src.read().splitlines()[1:]
                      if line.split("\t")[0] in ("K1", "K2", "K3", "K4")]
    print(f"settings sheet: {len(relay_rows)} relay rows")
    if len(relay_rows) != 6:
        failures.append(f"the sheet has {len(relay_rows)} relay rows, not 6")
    for cells in relay_rows:
        times = [cells[24], cells[25], cells[27], cells[28]]
        if times != ["0.10", "0.70", "1.70", "2.10"]:
            failures.append(f"sheet row {cells[:2]}: times t1 t2 t> t<> {times}")
    if failures:
        print("FAILED: " + "; ".join(failures))
        sys.exit(1)
    print("the report and the sheet agree with the hand computation")


if __name__ == "__main__":
    main()
