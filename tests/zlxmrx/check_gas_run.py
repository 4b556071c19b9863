#!/usr/bin/python3
"""Compares the transient gas simulation's steady state with the main
program's steady gas calculation of the same network.

    check_gas_run.py <network folder> <name> <MEROXA.OUT> <MEROXA.PRN> [<read-back folder> <its MEROXA.OUT>]

The main program's node pressures (PRECH, bar over the atmosphere) and its
pipes with their end nodes come from the calculated network's tables
K<name>.DBF and S<name>.DBF, read by python3-dbfread; the node table's
record order is the node numbering of the card file. The simulation's
pressures are those of its first time step in MEROXA.OUT, the steady
initial state. Both are printed side by side with every pipe's pressure
drop; a drop that differs by more than 0.5 % (at least 0.00002 bar, the
rounding of two stored pressures) fails the check. The balance box of
MEROXA.PRN (from its title to its closing line) is printed and its
relative error must be below 0.1 %. With a
read-back folder (a copy of the network whose transient calculation the
main program ran) and the MEROXA.OUT its reader took in, the node pressures
that the reader stored must be those of that file's last time step.

Exit status 0 when all agrees, 1 on a disagreement, 2 when an input is
missing or cannot be read; every failure says where the run stopped.
"""
import math
import re
import sys

DROP_TOLERANCE = 0.005
DROP_FLOOR = 2e-5
BALANCE_LIMIT = 0.1
VALUES_PER_LINE = 12
BOX_TITLE = "Mengenbilanz im letzten Zeitschritt"
BOX_BORDER = "*" * 55


class Unreadable(Exception):
    pass


def read_text(path, what):
    try:
        with open(path, encoding="cp1252") as f:
            return f.read()
    except OSError as e:
        raise Unreadable("%s %s cannot be read: %s" % (what, path, e.strerror))


def table_rows(folder, name, letter):
    """The records of the network's table <letter><name>.DBF."""
    import os
    from dbfread import DBF
    wanted = (letter + name + ".DBF").upper()
    for entry in sorted(os.listdir(folder)):
        if entry.upper() == wanted:
            try:
                return list(DBF(os.path.join(folder, entry)))
            except (OSError, ValueError) as e:
                raise Unreadable("%s cannot be read: %s" % (entry, e))
    raise Unreadable("the network in %s has no table %s" % (folder, wanted))


def main_results(folder, name):
    """The main program's node pressures by name (record order kept) and
    its pipes as (start, end) names."""
    nodes = {str(r["KNAM"]).strip(): float(r["PRECH"] or 0.0) for r in table_rows(folder, name, "K")}
    pipes = [(str(r["ANFNAM"]).strip(), str(r["ENDNAM"]).strip()) for r in table_rows(folder, name, "S")]
    if not nodes:
        raise Unreadable("the network has no nodes")
    return nodes, pipes


def value_line(line):
    fields = line.split()
    try:
        return float(fields[0]), [float(v) for v in fields[1:]]
    except (ValueError, IndexError):
        raise Unreadable("not a value line of MEROXA.OUT: %r" % line)


def meroxa_steps(text):
    """The node numbers and, per time step, (hours, pressures by node
    number) from MEROXA.OUT, laid out as the main program's reader reads it."""
    lines = text.splitlines()
    if len(lines) < 4 or ":" not in lines[2]:
        raise Unreadable("MEROXA.OUT has no header with the node and pipe counts: "
                         "the simulation wrote no results (see MEROXA.LOG)")
    counts = lines[2].split(":", 1)[1].split()
    try:
        node_count, pipe_count = int(counts[0]), int(counts[1])
    except (ValueError, IndexError):
        raise Unreadable("line 3 of MEROXA.OUT does not give the node and pipe counts")
    numbers = [int(n) for n in re.findall(r"\d+", lines[3])]
    if numbers:
        pipes = [int(n) for n in re.findall(r"\d+", lines[4])] if len(lines) > 4 else []
        at = 5 + 1
    else:
        numbers = list(range(1, node_count + 1))
        pipes = list(range(1, pipe_count + 1))
        at = 4 + 7
    node_lines = math.ceil(len(numbers) / VALUES_PER_LINE)
    pipe_lines = math.ceil(len(pipes) / VALUES_PER_LINE)
    steps = []
    while at + 2 * (node_lines + pipe_lines) <= len(lines):
        pressures, hours = [], None
        for block in range(node_lines):
            hours, values = value_line(lines[at + 2 * block])
            pressures += values
        at += 2 * (node_lines + pipe_lines) + 1
        steps.append((hours, dict(zip(numbers, pressures))))
    if not steps:
        raise Unreadable("MEROXA.OUT holds no time step: the simulation ended before its first "
                         "(see MEROXA.LOG)")
    return numbers, steps


def balance_box(listing):
    """The lines of the listing's balance box, from its title to its closing
    line, and its relative error (None without). Listing headings that also
    begin with " *" are not part of it."""
    lines = listing.splitlines()
    titles = [i for i, line in enumerate(lines) if BOX_TITLE in line]
    if not titles:
        return [], None
    box, relative, closing = [], None, False
    for line in lines[titles[-1]:]:
        if line.strip() and not line.startswith(" *"):
            break
        box.append(line)
        if "Absoluter Fehler" in line:
            closing = True
        elif "Relativer Fehler" in line:
            relative = float(line.split("=", 1)[1].split("%")[0])
        elif closing and line.strip() == BOX_BORDER:
            break
    while box and not box[-1].strip():
        box.pop()
    return box, relative


def compare_steady(main_nodes, pipes, mrx):
    """Prints both states side by side; the number of pipes whose drops differ."""
    names = list(main_nodes)
    mrx_by_name = {names[n - 1]: p for n, p in mrx.items() if 1 <= n <= len(names)}
    print("steady state, pressure in bar over the atmosphere:")
    print("  node      main program       zlxmrx")
    for name in names:
        other = mrx_by_name.get(name)
        print("  %-8s %12.5f %12s" % (name, main_nodes[name], "%.5f" % other if other is not None else "-"))
    print("pressure drop along each pipe, bar:")
    print("  pipe             main program      zlxmrx   difference   allowed")
    bad = 0
    for start, end in pipes:
        if start not in mrx_by_name or end not in mrx_by_name:
            print("  %-14s no pressure of zlxmrx at its ends" % (start + "-" + end))
            bad += 1
            continue
        main = main_nodes[start] - main_nodes[end]
        other = mrx_by_name[start] - mrx_by_name[end]
        allowed = max(DROP_TOLERANCE * abs(main), DROP_FLOOR)
        flag = "" if abs(main - other) <= allowed else "   DIFFERS"
        bad += 1 if flag else 0
        print("  %-14s %12.5f %12.5f %12.5f %9.5f%s" % (start + "-" + end, main, other, other - main, allowed, flag))
    return bad


def compare_read_back(folder, name, read_back):
    """The node pressures that the main program's reader stored against the
    last step of the file it took in; the number of nodes that differ."""
    _, steps = meroxa_steps(read_text(read_back, "the MEROXA.OUT read back"))
    hours, last = steps[-1]
    stored = [r["PRECH"] for r in table_rows(folder, name, "K")]
    bad = 0
    print("read back at %.3f h: node, MEROXA.OUT, stored PRECH" % hours)
    for number, pressure in sorted(last.items()):
        value = stored[number - 1] if number <= len(stored) else None
        ok = value is not None and abs(value - pressure) <= 1e-5 + 1e-6 * abs(pressure)
        bad += 0 if ok else 1
        print("  %4d %12.5f %12s%s" % (number, pressure, "-" if value is None else "%.5f" % value,
                                        "" if ok else "   DIFFERS"))
    return bad


def main(argv):
    if len(argv) not in (5, 7):
        sys.stderr.write(__doc__)
        return 2
    folder, name = argv[1], argv[2].upper()
    try:
        main_nodes, pipes = main_results(folder, name)
        _, steps = meroxa_steps(read_text(argv[3], "the simulation's result file"))
        box, relative = balance_box(read_text(argv[4], "the simulation's listing"))
        bad = compare_steady(main_nodes, pipes, steps[0][1])
        print("balance box of the simulation:")
        print("\n".join(box) if box else "  (none: the run did not reach its end)")
        failures = []
        if bad:
            failures.append("%d pipe pressure drops differ by more than %.1f %%" % (bad, DROP_TOLERANCE * 100))
        if relative is None:
            failures.append("the listing has no relative balance error")
        elif abs(relative) >= BALANCE_LIMIT:
            failures.append("the relative balance error %.2f %% is not below %.1f %%" % (relative, BALANCE_LIMIT))
        if len(argv) == 7 and compare_read_back(argv[5], name, argv[6]):
            failures.append("the main program did not store the pressures of the MEROXA.OUT it read")
    except Unreadable as e:
        print("gas run check: %s" % e)
        return 2
    for failure in failures:
        print("gas run check: %s" % failure)
    if not failures:
        print("gas run check: the steady states agree and the balance closes")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
