#!/usr/bin/python3
"""Writes a strand file of the grading dialog (*.ssg): three lines of
3+j4 ohm from station K1 to K4, grading pattern "M 01" with the built-in
rule of that pattern (every one of the six relays calculated), the grading
times 0.1/0.7/1.2/1.7/2.1 s, one remark line.

Usage: make_qzv_strand.py FILE [CHECK_INPUT]

The file is Windows-1252 with CR LF line ends: one record a line, comma
text of key=value entries, the first entry "Typ=<record>". With
CHECK_INPUT the line impedances and the rule's factors are also written in
the input form of tests/qzv32/check_grading.py.
"""

import sys

# The rule of pattern M 01: factor name and value, relays 1A, 2A, 3A, 1B,
# 2B, 3B.
FACTORS_A = [
    ("1A", [("F1A11", 0.90), ("F1A21", 0.85), ("F1A22", 0.90), ("F1A31", 0.85), ("F1A32", 0.85),
            ("F1A33", 0.90)]),
    ("2A", [("F2A11", 0.90), ("F2A21", 0.85), ("F2A22", 0.90), ("F2A31", 0.85), ("F2A32", 1.20)]),
    ("3A", [("F3A11", 0.90), ("F3A21", 1.20), ("F3A31", 1.20)]),
]
FACTORS_B = [
    ("1B", [("F1B11", 0.90), ("F1B21", 1.20), ("F1B31", 1.20)]),
    ("2B", [("F2B11", 0.90), ("F2B21", 0.85), ("F2B22", 0.90), ("F2B31", 0.85), ("F2B32", 1.20)]),
    ("3B", [("F3B11", 0.90), ("F3B21", 0.85), ("F3B22", 0.90), ("F3B31", 0.85), ("F3B32", 0.85),
            ("F3B33", 0.90)]),
]
LINES = [(n, f"K{n}", f"K{n + 1}", f"L{n}", 3.0, 4.0) for n in (1, 2, 3)]


def quoted(entry):
    """A comma-text entry: quoted when it holds a blank, comma or quote."""
    if any(c in entry for c in ' ,"'):
        return '"' + entry.replace('"', '""') + '"'
    return entry


def record(*entries):
    return ",".join(quoted(e) for e in entries)


def rule_record(typ, groups, with_pattern):
    entries = [f"Typ={typ}"]
    if with_pattern:
        entries += ["Name=M 01", "Musterindex=1"]
    for relay, factors in groups:
        entries.append(f"BerR{relay}=1")
        entries += [f"{name}={value:.2f}" for name, value in factors]
    return record(*entries)


def line_record(n, a, b, name, r, x):
    times = []
    for end in "AB":
        times += [f"R{end}RLi=2.00", f"R{end}T1=0.10", f"R{end}T2=0.70", f"R{end}T3=1.20",
                  f"R{end}T4=1.70", f"R{end}T5=2.10", f"R{end}RiT4=0", f"R{end}RiT5=2"]
    return record(f"Typ=LTG{n}", f"KPA={a}", f"KPB={b}", f"NameLTG={name}", f"RL={r:.1f}",
                  f"XL={x:.1f}", "linkm=10.0", "Anz=1", *times)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    records = [
        record("Typ=Info0", "SchutzVersion=2005000", "Datum=46000", "Zeit=0.5", "Bearbeiter=Netzplanung"),
        record("Typ=Info1", "Text=Strang K1-K4, drei Leitungen 3+j4 Ohm"),
    ]
    records += [record(f"Typ=L{n}Aus", f"AUS={name}") for n, _, _, name, _, _ in LINES]
    records.append(record("Typ=Erdung", "IeinA=0", "Wandler=0"))
    records.append(rule_record("STMA", FACTORS_A, True))
    records.append(rule_record("STMB", FACTORS_B, False))
    records += [line_record(*line) for line in LINES]
    with open(sys.argv[1], "wb") as out:
        out.write("".join(r + "\r\n" for r in records).encode("cp1252"))
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w") as out:
            for n, _, _, _, r, x in LINES:
                out.write(f"L {n} {r} {x}\n")
            for _, factors in FACTORS_A + FACTORS_B:
                for name, value in factors:
                    out.write(f"F {name} {value}\n")


if __name__ == "__main__":
    main()
