#!/usr/bin/python3
"""Lists the times a time-dependent run stored in a network's node result
table and checks the pressure of every node at every stored time against
an extended-period run of epanet-js on the same network.

    print_period_results.py <directory> <name> [--epanet <libepanet2.so>] [--tank <node>]

The node result table K<name>.RLT is read by python3-dbfread: its TIME
labels in the order stored ("hh.mm", hours and minutes of a relative
time) and each record's PRECH (bar), bound to its node through CLIENTID
and the node table's ZOLVEXID. tests/data/epanet/period.mjs runs
<name>.inp over its period; EPANET's head less the node's ground height
GEOH (metres of water; the feed is EPANET's reservoir, whose own pressure
is 0) becomes bar with the network's density RHON. Every EPANET reporting time must be
stored once for every node, and nothing else; each pressure must lie
within 0.0001 bar plus 1 % of the node's loss from the feed (EPANET takes
the Swamee-Jain approximation of the Colebrook friction factor). The exit
status is 1 when a time or node is missing, extra or different.

--epanet runs the public EPANET library (epanet_period.py) in place of
epanet-js. --tank names the node of a tank: at every time its stored
head HP, and the tank's stored level HIST (B<name>.RLT) over the node's
ground, must lie within 1 cm (--tank-tolerance: that many metres) of the
head of EPANET's tank. EPANET's own steps between its reporting times
(where a tank fills or empties) are left out of the comparison.
"""
import os
import subprocess
import sys

from dbfread import DBF

from print_calc_results import find

GRAVITY = 9.80665
TOLERANCE = 0.0001
TANK_TOLERANCE = 0.01
EPANET_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "epanet")


def seconds_of(label):
    """The seconds of a label "hh.mm"."""
    hours, minutes = label.strip().split(".")
    return int(hours) * 3600 + int(minutes) * 60


def stored_heads(folder, name, node_name):
    """{label: HP} of one node."""
    nodes = {r["ZOLVEXID"].strip(): r["KNAM"].strip()
             for r in DBF(find(folder, "K" + name + ".DBF"), encoding="cp1252")}
    return {r["TIME"].strip(): r["HP"] for r in DBF(find(folder, "K" + name + ".RLT"), encoding="cp1252")
            if nodes.get(r["CLIENTID"].strip()) == node_name}


def stored_pressures(folder, name):
    """[(label, {node: PRECH})] in the order the labels were stored."""
    nodes = {r["ZOLVEXID"].strip(): r["KNAM"].strip()
             for r in DBF(find(folder, "K" + name + ".DBF"), encoding="cp1252")}
    times = []
    by_label = {}
    for record in DBF(find(folder, "K" + name + ".RLT"), encoding="cp1252"):
        label = record["TIME"].strip()
        if label not in by_label:
            by_label[label] = {}
            times.append((label, by_label[label]))
        node = nodes.get(record["CLIENTID"].strip(), "?" + record["CLIENTID"].strip())
        if node in by_label[label]:
            by_label[label]["!twice " + node] = record["PRECH"]
        by_label[label][node] = record["PRECH"]
    return times


def epanet_pressures(inp, ground, bar_per_metre, library):
    """{seconds: {node: (pressure bar, head m)}} of period.mjs (or of the
    EPANET library), the pressure over the node's ground height."""
    runner = ["node", os.path.join(EPANET_DIR, "period.mjs"), inp]
    if library:
        runner = [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "epanet_period.py"),
                  library, inp]
    out = subprocess.run(runner, check=True, stdout=subprocess.PIPE, universal_newlines=True).stdout
    result = {}
    for line in out.splitlines():
        kind, seconds, node, head, _ = line.split()
        if kind == "T":
            pressure = (float(head) - ground.get(node, float(head))) * bar_per_metre
            result.setdefault(int(seconds), {})[node] = (pressure, float(head))
    return result


def take_option(argv, option):
    """The value of "<option> VALUE" taken out of argv, or None."""
    if option not in argv:
        return None
    at = argv.index(option)
    value = argv[at + 1] if at + 1 < len(argv) else None
    del argv[at:at + 2]
    return value


def stored_levels(folder, name):
    """{label: HIST} of the (one) tank."""
    return {r["TIME"].strip(): r["HIST"] for r in DBF(find(folder, "B" + name + ".RLT"), encoding="cp1252")}


def report_step(inp):
    """The seconds of the report step of the [TIMES] section, or None."""
    with open(inp) as text:
        for line in text:
            words = line.split()
            if len(words) == 3 and words[0].upper() == "REPORT" and words[1].upper() == "TIMESTEP":
                hours, minutes = (words[2].split(":") + ["0"])[:2]
                return int(hours) * 3600 + int(minutes) * 60
    return None


def check_tank(folder, name, tank, epanet, ground, tolerance):
    """True when the tank node's stored head and the tank's level follow
    EPANET's tank."""
    ok = True
    worst = 0.0
    levels = stored_levels(folder, name)
    heads = stored_heads(folder, name, tank)
    if not heads or len(levels) != len(heads):
        print("tank %s: %d heads and %d levels stored" % (tank, len(heads), len(levels)))
        return False
    for label, head in sorted(heads.items()):
        reference = epanet.get(seconds_of(label), {}).get(tank)
        if reference is None:
            continue
        level = levels.get(label, float("nan")) + ground[tank]
        difference = max(abs(head - reference[1]), abs(level - reference[1]))
        worst = max(worst, difference)
        print("TANK %s %s head %.4f m, level %.4f m, EPANET %.4f m" % (label, tank, head, level, reference[1]))
        if not difference <= tolerance:
            ok = False
    print("tank %s %s EPANET's within %.2f m (largest difference %.4f m)"
          % (tank, "follows" if ok else "DOES NOT FOLLOW", tolerance, worst))
    return ok


def main(argv):
    argv = list(argv)
    library = take_option(argv, "--epanet")
    tank = take_option(argv, "--tank")
    tank_tolerance = float(take_option(argv, "--tank-tolerance") or TANK_TOLERANCE)
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    folder, name = argv[1], argv[2].upper()
    rho = list(DBF(find(folder, "G" + name + ".DBF")))[0]["RHON"]
    stored = stored_pressures(folder, name)
    ground = {r["KNAM"].strip(): r["GEOH"] for r in DBF(find(folder, "K" + name + ".DBF"), encoding="cp1252")}
    inp = find(folder, name + ".inp")
    epanet = epanet_pressures(inp, ground, rho * GRAVITY / 1e5, library)
    step = report_step(inp)
    if step:
        epanet = {t: v for t, v in epanet.items() if t % step == 0}
    ok = True
    worst = 0.0
    print("%d stored times: %s" % (len(stored), " ".join(label for label, _ in stored)))
    for label, pressures in stored:
        print("TIME %s  " % label + "  ".join("%s %.4f" % (n, p) for n, p in sorted(pressures.items())))
        reference = epanet.get(seconds_of(label))
        if reference is None:
            print("  %s: no reporting time of EPANET" % label)
            ok = False
            continue
        feed = max(head for _, head in reference.values())
        for node, (expected, head) in sorted(reference.items()):
            if node not in pressures:
                print("  %s: node %s not stored" % (label, node))
                ok = False
                continue
            difference = abs(pressures[node] - expected)
            allowed = TOLERANCE + 0.01 * (feed - head) * rho * GRAVITY / 1e5
            worst = max(worst, difference)
            if difference > allowed:
                print("  %s: %s %.5f bar, EPANET %.5f bar" % (label, node, pressures[node], expected))
                ok = False
        extra = [n for n in pressures if n not in reference]
        if extra:
            print("  %s: not in EPANET's network or stored twice: %s" % (label, " ".join(extra)))
            ok = False
    missing = sorted(set(epanet) - set(seconds_of(label) for label, _ in stored))
    if missing:
        print("EPANET's times %s are not stored" % " ".join("%d s" % s for s in missing))
        ok = False
    print("pressures of every stored time %s EPANET's extended-period run (largest difference %.6f bar)"
          % ("equal" if ok else "DIFFER FROM", worst))
    if tank and not check_tank(folder, name, tank, epanet, ground, tank_tolerance):
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
