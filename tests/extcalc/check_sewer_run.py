#!/usr/bin/python3
"""The storm-water run of the sample sewer network, checked outside our code.

    check_sewer_run.py <network folder> <name> <work folder> [--read-back]

Reads the engine's report ZOLVSWMM.rpt of the work folder (its tables
separated by blanks) and prints its two continuity errors, then a few node
depths and link flows. Fails when the report holds an error, has no flow
routing continuity, or the binary results SWMM5OUT.out are missing.

With --read-back the main program has read the run into the network's
tables: python3-dbfread reads the maximum depth WMAX of every node and the
maximum flow MAXFLOW of every pipe and one-way valve, printed beside the
report's rows, and the result tables K<name>.RLT, S<name>.RLT and
Q<name>.RLT (one record per element and period): the largest depth of a
node over the periods must be the report's "Reported Max Depth", the
largest flow of a link no more than the report's maximum. A value that differs fails the check.
"""

import os
import sys

from dbfread import DBF


def report_rows(text, title):
    """The rows under the report table of that title, by element name."""
    at = text.find(title)
    if at < 0:
        return {}
    lines = text[at:].splitlines()
    rows, dashes = {}, 0
    for line in lines[1:]:
        if line.strip().startswith("---"):
            dashes += 1
            continue
        if dashes < 2:
            continue
        cells = line.split()
        if not cells:
            break
        rows[cells[0]] = cells
    return rows


def continuity(text, title):
    at = text.find(title)
    end = text.find("Continuity Error (%)", at)
    if at < 0 or end < 0:
        return None
    return float(text[end:].split("\n", 1)[0].split()[-1])


def engine_name(name):
    return name.strip().replace(" ", "$").replace(",", "$")


def number(value):
    """A numeric field; the tables leave a value of 0 blank."""
    return 0.0 if value is None else float(value)


def table(folder, file_name):
    for entry in os.listdir(folder):
        if entry.upper() == file_name.upper():
            return list(DBF(os.path.join(folder, entry), encoding="cp1252"))
    return None


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 3:
        sys.stderr.write(__doc__)
        return 2
    folder, name, work = args
    read_back = "--read-back" in argv
    with open(os.path.join(work, "ZOLVSWMM.rpt"), encoding="cp1252") as f:
        text = f.read()
    out = os.path.join(work, "SWMM5OUT.out")
    failures = []
    if "ERROR" in text:
        failures.append("the engine's report holds an error")
    runoff = continuity(text, "Runoff Quantity Continuity")
    routing = continuity(text, "Flow Routing Continuity")
    if routing is None:
        failures.append("the report has no flow routing continuity")
    if not os.path.exists(out) or os.path.getsize(out) == 0:
        failures.append("the engine wrote no binary results SWMM5OUT.out")
    print("sewer run: continuity error of the runoff %s %%, of the flow routing %s %%" % (runoff, routing))

    depths = report_rows(text, "Node Depth Summary")
    flows = report_rows(text, "Link Flow Summary")
    if not read_back:
        for key in ("S1", "S$3", "O1"):
            if key in depths:
                print("sewer run: node %-4s maximum depth %s m (report)" % (key, depths[key][3]))
        for key in ("L1", "L4", "F1"):
            if key in flows:
                print("sewer run: link %-4s maximum flow %s l/s (report)" % (key, flows[key][2]))
    else:
        nodes = table(folder, "K%s.DBF" % name) or []
        node_results = table(folder, "K%s.RLT" % name) or []
        if not node_results:
            failures.append("the node result table K%s.RLT holds no records" % name)
        for no, node in enumerate(nodes, 1):
            key = engine_name(node["KNAM"])
            row = depths.get(key)
            if row is None:
                failures.append("node %s is not in the report" % key)
                continue
            periods = [number(r["WSTAND"]) for r in node_results if r["CLIENTNO"] == no]
            largest = max(periods) if periods else float("nan")
            print("sewer run: node %-4s WMAX %8.4f m, report %s m; largest of %d periods %8.4f m, report %s m"
                  % (key, number(node["WMAX"]), row[3], len(periods), largest, row[7]))
            if abs(number(node["WMAX"]) - float(row[3])) > 0.001 or not abs(largest - float(row[7])) <= 0.006:
                failures.append("node %s's depths differ from the report" % key)
        # The pipes with their results in S<name>.RLT, the one-way valves
        # with theirs in Q<name>.RLT, each numbered in its own table.
        links = []
        for elements, results in (("S%s.DBF", "S%s.RLT"), ("R%s.DBX", "Q%s.RLT")):
            rows = table(folder, results % name) or []
            if not rows:
                failures.append("the result table %s holds no records" % (results % name))
            links += [(no, r, rows) for no, r in enumerate(table(folder, elements % name) or [], 1)]
        for no, link, results in links:
            key = engine_name(link["ZOLVEXID"])
            row = flows.get(key)
            if row is None:
                failures.append("link %s is not in the report" % key)
                continue
            line = "sewer run: link %-4s MAXFLOW %9.4f l/s, report %s l/s" % (key, number(link["MAXFLOW"]), row[2])
            ok = abs(number(link["MAXFLOW"]) - float(row[2])) <= 0.001
            periods = [abs(number(r["FLUSS"])) for r in results if r["CLIENTNO"] == no]
            largest = max(periods) if periods else float("nan")
            line += "; largest of %d periods %9.4f l/s" % (len(periods), largest)
            ok = ok and largest <= float(row[2]) + 0.006
            print(line)
            if not ok:
                failures.append("link %s's flows differ from the report" % key)
    for failure in failures:
        print("sewer run: FAILED: %s" % failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
