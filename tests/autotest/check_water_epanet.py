#!/usr/bin/python3
"""Checks the heads a time-dependent calculation stored for a water network
against epanet-js on the network's EPANET export.

    check_water_epanet.py <directory> <name> <file.inp> <states.mjs>

Every time the calculation stored (TIME of the node result table
K<name>.RLT) is one steady state of the network: epanet-js solves the
exported file (tests/data/epanet/states.mjs) once for each, with the state
the program's result tables hold for that time, so that what the events,
the rules and the tank switches changed in the program's run is given to
the engine rather than left to the file, which holds the network at one
time only:

- every junction takes the program's node inflow ZUFLUSS of that time as
  its demand (negated);
- a valve (V<n>, table V...RLT) is open or closed as its stored AUF;
- a pump (P<n>) and a regulator (R<n>) whose stored flow is 0 stand still;
- a tank stands at its stored level HIST.

The program's head of a node is its ground height GEOH plus its stored
pressure PRECH in metres of water as the file writes the feeds' heads
(10.197162129779283 m per bar). Each head must agree with the engine's
within 1 mm plus 5 % of the node's loss from the highest head of the
state's reservoirs and tanks (the file's viscosity is that of water at 20
degrees and the engine's friction factor Swamee and Jain's), or within the
given accuracy of the time-dependent calculation, 0.01 bar (0.102 m),
where that is more.

The engine holds an empty tank at its bottom and closes its links; a node
that only such a tank joins to a feed has no head there and is listed, not
compared. A reservoir of the file that the program did not hold at a time
(its stored head is not the file's: a regulator written as the feed of its
outlet that stood closed) is solved as a junction with the stored inflow.

Printed: one line per stored time with the nodes that agree and the
largest difference, then one line per node with its largest difference
over the times and the time of it. A node the file does not hold is listed
and not compared. The exit status is 1 when a node is out of tolerance at
any time, a stored time has no node, or the engine does not solve the file.
"""
import json
import os
import subprocess
import sys
import tempfile

from dbfread import DBF

BAR_TO_METRES = 10.197162129779283
# The given accuracy of the time-dependent calculation, 0.01 bar, in metres.
ACCURACY = 0.01 * BAR_TO_METRES
TRUE_CHARS = "JjTtYy1"


def table(folder, letter, name, ext):
    path = os.path.join(folder, letter + name + ext)
    if not os.path.exists(path):
        return []
    return list(DBF(path, encoding="cp1252", ignore_missing_memofile=True))


def section_lines(inp):
    """{section name: [fields of each line]} of the .inp file."""
    found = {}
    current = None
    with open(inp, encoding="cp1252") as f:
        for line in f:
            text = line.split(";", 1)[0].strip()
            if text.startswith("["):
                current = found.setdefault(text.upper(), [])
            elif text and current is not None:
                current.append(text.split())
    return found


def ids(secs, *names):
    return {fields[0] for name in names for fields in secs.get(name, [])}


def as_junctions(inp, released, ground, out):
    """Writes inp to out with the reservoirs in released moved to the
    junctions at their ground height."""
    moved, section, result = [], None, []
    with open(inp, encoding="cp1252") as f:
        lines = f.read().split("\n")
    for line in lines:
        text = line.split(";", 1)[0].strip()
        if text.startswith("["):
            section = text.upper()
        elif section == "[RESERVOIRS]" and text and text.split()[0] in released:
            moved.append("%s\t%.4f" % (text.split()[0], ground.get(text.split()[0], 0.0)))
            continue
        result.append(line)
    at = result.index("[JUNCTIONS]") + 1
    result[at:at] = moved
    with open(out, "w", encoding="cp1252") as f:
        f.write("\n".join(result))


def by_time(rows, key, value):
    """{TIME label: {key(row): value(row)}} of result rows."""
    result = {}
    for r in rows:
        result.setdefault(r["TIME"].strip(), {})[key(r)] = value(r)
    return result


def link_states(folder, name, links):
    """{TIME label: {link id: 0 or 1}}: valves as their stored AUF, pumps
    and regulators closed where their stored flow is 0."""
    status = {}
    for letter, value in (("V", lambda r: int((r["AUF"] or "N")[:1] in TRUE_CHARS)),
                          ("P", lambda r: None if r["FLUSS"] else 0),
                          ("R", lambda r: None if r["FLUSS"] else 0)):
        rows = table(folder, letter, name, ".RLT")
        for label, values in by_time(rows, lambda r, p=letter: p + str(r["CLIENTNO"]), value).items():
            status.setdefault(label, {}).update({k: v for k, v in values.items() if k in links and v is not None})
    return status


def states_of(folder, name, secs):
    """The stored times in order, each as (state for states.mjs, the
    program's heads {node: head or None}, the file's reservoirs that the
    program did not hold at that time), and the nodes' ground heights."""
    nodes = table(folder, "K", name, ".DBF")
    node_name = {r["ZOLVEXID"].strip(): r["KNAM"].strip() for r in nodes}
    ground = {r["KNAM"].strip(): r["GEOH"] or 0.0 for r in nodes}
    junctions = ids(secs, "[JUNCTIONS]")
    reservoirs = {fields[0]: float(fields[1]) for fields in secs.get("[RESERVOIRS]", [])}
    rows = table(folder, "K", name, ".RLT")
    labels = list(dict.fromkeys(r["TIME"].strip() for r in rows))
    of_node = lambda r: node_name.get(r["CLIENTID"].strip(), "?")  # noqa: E731
    pressures = by_time(rows, of_node, lambda r: r["PRECH"])
    inflows = by_time(rows, of_node, lambda r: r["ZUFLUSS"] or 0.0)
    status = link_states(folder, name, ids(secs, "[PIPES]", "[PUMPS]", "[VALVES]"))
    tank_node = {i + 1: r["KNAM"].strip() for i, r in enumerate(table(folder, "B", name, ".DBF"))}
    levels = by_time(table(folder, "B", name, ".RLT"), lambda r: tank_node.get(r["CLIENTNO"], "?"),
                     lambda r: r["HIST"] or 0.0)
    result = []
    for label in labels:
        heads = {n: None if p is None else ground.get(n, 0.0) + p * BAR_TO_METRES
                 for n, p in pressures.get(label, {}).items()}
        # A reservoir of the file whose stored head is not the file's was no
        # feed at that time (a regulator written as the feed of its outlet
        # that stood closed): the engine gets it as a junction.
        released = frozenset(n for n, h in reservoirs.items()
                             if heads.get(n) is not None and abs(heads[n] - h) > 1e-3)
        loads = junctions | released
        state = {"label": label,
                 "demands": {n: -q for n, q in inflows.get(label, {}).items() if n in loads},
                 "status": status.get(label, {}),
                 "levels": levels.get(label, {})}
        result.append((state, heads, released))
    return result, ground


def engine_heads(inp, states, script):
    """{label: {node: head}} of states.mjs; None when it fails."""
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(states, f)
    try:
        run = subprocess.run(["node", script, inp, f.name], capture_output=True, text=True, check=False)
    finally:
        os.unlink(f.name)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        return None
    heads = {}
    for line in run.stdout.splitlines():
        kind, label, node, head, reached = line.split()
        if kind == "S":
            heads.setdefault(label, {})[node] = float(head) if reached == "1" else None
    return heads


def solve_all(inp, stored, ground, script):
    """{label: {node: head}} for every stored state, the file's variants
    with released reservoirs solved apart; None when one fails."""
    heads = {}
    for released in sorted({r for _, _, r in stored}, key=sorted):
        states = [s for s, _, r in stored if r == released]
        path = inp
        if released:
            path = "%s.%s.inp" % (inp, "-".join(sorted(released)))
            as_junctions(inp, released, ground, path)
            print("check-water-epanet: %s not held by the program at %d times: solved as junctions"
                  % (" ".join(sorted(released)), len(states)))
        found = engine_heads(path, states, script)
        if found is None:
            return None
        heads.update(found)
    return heads


def compare(label, heads, theirs, fixed, worst, absent, cut):
    """The nodes compared at one time and those out of tolerance."""
    top = max((h for n, h in theirs.items() if n in fixed and h is not None),
              default=max((h for h in theirs.values() if h is not None), default=0.0))
    bad, compared, largest = [], 0, 0.0
    for node, head in sorted(heads.items()):
        if node not in theirs:
            absent.add(node)
            continue
        if theirs[node] is None:
            cut.add(node)
            continue
        compared += 1
        ours = head if head is not None else float("nan")
        difference = abs(ours - theirs[node])
        allowed = max(1e-3 + 0.05 * abs(top - theirs[node]), ACCURACY)
        ok = difference <= allowed
        if not ok:
            bad.append("%s %.4f m (engine %.4f m, allowed %.4f)" % (node, ours, theirs[node], allowed))
        largest = max(largest, difference) if ok or difference == difference else float("inf")
        if node not in worst or not worst[node][0] >= difference:
            worst[node] = (difference, label, ok)
    return compared, bad, largest


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    folder, name, inp, script = argv[1], argv[2].upper(), argv[3], argv[4]
    secs = section_lines(inp)
    stored, ground = states_of(folder, name, secs)
    engine = solve_all(inp, stored, ground, script) if stored else {}
    if engine is None or not stored:
        print("check-water-epanet: %s" % ("no stored times" if engine is not None else "epanet-js failed"))
        return 1
    good = True
    worst, absent = {}, set()
    for state, heads, released in stored:
        label = state["label"]
        fixed = ids(secs, "[RESERVOIRS]", "[TANKS]") - released
        cut = set()
        compared, bad, largest = compare(label, heads, engine.get(label, {}), fixed, worst, absent, cut)
        good = good and not bad and compared > 0
        print("check-water-epanet: TIME %s: %d of %d nodes agree, largest difference %.4f m%s%s"
              % (label, compared - len(bad), compared, largest,
                 "" if not cut else " (cut off by an empty tank, not compared: %s)" % " ".join(sorted(cut)),
                 "" if not bad else ": " + "; ".join(bad)))
    for node, (difference, label, ok) in sorted(worst.items()):
        print("check-water-epanet: node %-8s largest difference %.4f m at %s%s"
              % (node, difference, label, "" if ok else "  out of tolerance"))
    if absent:
        print("check-water-epanet: not in the file, not compared: %s" % " ".join(sorted(absent)))
    print("check-water-epanet: the stored heads of %d times %s epanet-js's" % (
        len(stored), "agree with" if good else "DIFFER FROM"))
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
