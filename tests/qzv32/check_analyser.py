#!/usr/bin/python3
"""Checks the network analyser's findings on an exchange file with networkx.

Usage: check_analyser.py ANALYSER.txt QZVData.csv QZVwin.BIB

The exchange file's busbars (KNO, named "K<number>" in the plan), lines
(LEI, "L<record>") and transformers (TRA, "T<record>") are read with
Python's csv module and built into a networkx multigraph of the busbars
with one edge per line or transformer whose two switches are closed. From
the graph alone it works out what the analyser must report:

  - the busbars in a component with the slack (the node count of the
    voltage series), the busbars outside (isolated busbars) and the lines
    and transformers with an end outside (isolated series elements);
  - the lines and transformers from a busbar to itself (networkx's
    self-loops);
  - the lines whose ends lie at different nominal voltages (the voltage of
    each busbar taken from its lines' UN and the transformers' U1 and U2);
  - the distinct nominal voltages of the transformers (U1 then U2) and of
    the busbars in the slack's component;
  - one slack, no name given twice (letter case not counted);
  - the lines and transformers whose type the library file does not hold.

Each finding of the analyser's text is compared with it; any difference is
printed and the exit status is 1.
"""

import csv
import re
import sys

import networkx as nx


def read_exchange(path):
    tables, headers = {}, {}
    with open(path, newline="", encoding="cp1252") as f:
        for row in csv.reader(f, delimiter=";"):
            if not row:
                continue
            if row[0].startswith("REM FLDNAM "):
                headers[row[0].split()[-1]] = row[1:]
            elif row[0] in headers:
                tables.setdefault(row[0], []).append(dict(zip(headers[row[0]], row[1:])))
    return tables


def library_types(path):
    with open(path, newline="", encoding="cp1252") as f:
        return {(row[0], row[1]) for row in csv.reader(f) if len(row) > 1 and row[0] in ("LTG", "TRA")}


def expected(tables, library):
    g = nx.MultiGraph()
    voltage = {}
    for kno in tables.get("KNO", []):
        g.add_node(int(kno["!RECNO"]), slack=kno["ISSLACK"] == "S")
    branches = []
    for table, kind, prefix, type_field in (("LEI", "LTG", "L", "CABLETYP"), ("TRA", "TRA", "T", "TRAFOTYP")):
        for row in tables.get(table, []):
            a, b = int(row["ANFNR"]), int(row["ENDNR"])
            name = prefix + row["!RECNO"]
            branches.append((kind, name, a, b, row[type_field]))
            if row["SWITCH1"] == "1" and row["SWITCH2"] == "1":
                g.add_edge(a, b, key=name)
            if table == "LEI":
                voltage.setdefault(a, float(row["UN"]))
                voltage.setdefault(b, float(row["UN"]))
            else:
                voltage.setdefault(a, float(row["U1"]))
                voltage.setdefault(b, float(row["U2"]))
    fed = set()
    for component in nx.connected_components(g):
        if any(g.nodes[n]["slack"] for n in component):
            fed |= component
    names = [f"K{n}" for n in g.nodes] + [b[1] for b in branches]
    lowered = [n.lower() for n in names]
    trafos = [row for row in tables.get("TRA", [])]
    trafo_levels = []
    for side in ("U1", "U2"):
        for row in trafos:
            if float(row[side]) not in trafo_levels:
                trafo_levels.append(float(row[side]))
    return {
        "elements": len(g.nodes) + len(branches),
        "nodes": len(fed),
        "isolated busbars": {f"K{n}" for n in g.nodes if n not in fed},
        "isolated series": {b[1] for b in branches if b[2] not in fed or b[3] not in fed},
        "self loops": {key for _, _, key in nx.selfloop_edges(g, keys=True)},
        "between levels": {b[1] for b in branches
                           if b[0] == "LTG" and voltage.get(b[2]) != voltage.get(b[3])},
        "trafo levels": sorted(trafo_levels),
        "model levels": sorted({voltage[n] for n in fed if n in voltage}),
        "slacks": min(2, sum(1 for n in g.nodes if g.nodes[n]["slack"])),  # 2: more than one
        "names twice": len(lowered) - len(set(lowered)),
        "not in library": {b[1] for b in branches if (b[0], b[4]) not in library},
    }


def section(lines, heading):
    """The lines after the heading up to its separator."""
    start = lines.index(heading) + 1
    end = next(i for i in range(start, len(lines)) if lines[i].startswith("-----"))
    return lines[start:end]


def listed_names(block):
    """The element names of a block's finding lines (kind, name, ...)."""
    found = set()
    for line in block:
        fields = line.split()
        if len(fields) >= 3 and fields[0] in ("LTG", "TRA", "DRO", "DTR", "KUP", "KTN", "GEN", "DAM", "NTZ"):
            found.add(fields[1])
    return found


def levels(block):
    return sorted(float(line.split()[1]) for line in block if re.match(r"^\d+ +[\d.]+$", line))


def analysed(text):
    lines = text.splitlines()
    count = lambda pattern: int(re.search(pattern, text, re.M).group(1))
    library = [l for l in lines if l.startswith("Fehler BM nicht in Bibliothek")]
    return {
        "elements": count(r"^Anzahl BM +(\d+)$"),
        "nodes": count(r"^ *Aktuelle Knoten +(\d+)$"),
        "isolated busbars": listed_names(section(lines, "Test auf isolierte Sammelschienen")),
        "isolated series": listed_names(section(lines, "Test auf isolierte L\u00e4ngs-Elemente")),
        "self loops": listed_names(section(lines, "Test auf L\u00e4ngs-Elemente KA=KB")),
        "between levels": listed_names(section(lines, "Test BM die verschiedene Spannungsebenen verbinden")),
        "trafo levels": levels(section(lines, "Vektor der Netznennspannungen aus den Trafodaten")),
        "model levels": levels(section(lines, "Vektor der Netznennspannungen des Netzmodells")),
        "slacks": 1 if "Test: Slack ok" in lines else
                  (2 if "Fehler: Mehr als ein Slack vorgegeben" in lines else 0),
        "names twice": count(r"^Test: Es wurden (\d+) Namen mehrfach"),
        "not in library": {l.split(")", 1)[1].split()[1] for l in library},
    }


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        found = analysed(f.read())
    want = expected(read_exchange(sys.argv[2]), library_types(sys.argv[3]))
    bad = 0
    for key, value in want.items():
        ok = found[key] == value
        bad += not ok
        shown = sorted(value) if isinstance(value, set) else value
        print(f"{'ok ' if ok else 'BAD'} {key}: networkx {shown}"
              + ("" if ok else f", analyser {sorted(found[key]) if isinstance(found[key], set) else found[key]}"))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
