"""The load-case fields of the sample network's pipes.

    load_cases.py add <directory> <name>

adds the fields of the load cases to the pipes (S<name>.DBF, each 99 to
begin with), the column TMED to the nodes (K<name>.DBF, 1.5 times the
node's number) and the start hour ZEITVON 6.30 to the parameters
(G<name>.DBF).

    load_cases.py check <directory> <name> <case>...

reads the tables back with dbfread and checks the fields of each case
(MAX, MED, MIN, SPERR) against the pipe's flow, velocity and loss and the
pressures and TMED of its nodes, upstream and downstream by the sign of
the flow; ZERO:<case> expects 0 in every field of the case, KEPT:<case>
the 99 of the start. Prints each difference and "checked <n> pipes".
Exit status 1 when a field differs.
"""
import sys

import dbf
from dbfread import DBF

CASES = {
    "MAX": ["PMAX", "V_MAX", "FLUSSMAX", "DIFP", "PANF_MAX", "PEND_MAX"],
    "MED": ["PMITTEL", "V_MITTEL", "FLUSSMIT", "VERWEIL", "PANF_VOR", "PEND_VOR"],
    "MIN": ["PMIN"],
    "SPERR": ["V_SPERR", "FLUSSSPERR", "P_SPERR", "PANF_SPERR", "PEND_SPERR"],
}
START = 99.0


def add_fields(path, specs, value_of):
    table = dbf.Table(path)
    table.open(dbf.READ_WRITE)
    table.add_fields(";".join(specs))
    names = [s.split()[0] for s in specs]
    for number, record in enumerate(table, 1):
        with record:
            for name in names:
                record[name.lower()] = value_of(name, number)
    table.close()


def add(folder, name):
    fields = [f for case in CASES.values() for f in case]
    add_fields("%s/S%s.DBF" % (folder, name), ["%s N(14,5)" % f for f in fields], lambda f, n: START)
    add_fields("%s/K%s.DBF" % (folder, name), ["TMED N(10,3)"], lambda f, n: 1.5 * n)
    add_fields("%s/G%s.DBF" % (folder, name), ["ZEITVON N(8,2)"], lambda f, n: 6.3)
    return 0


def expected(case, pipe, nodes):
    start, end = nodes[pipe["ANFNAM"].strip()], nodes[pipe["ENDNAM"].strip()]
    up, down = (start, end) if pipe["FLUSS"] >= 0 else (end, start)
    flow, velocity, loss = pipe["FLUSS"], pipe["VM"], pipe["DP"]
    if case == "MAX":
        return [down["PRECH"], velocity, flow, loss, start["PRECH"], end["PRECH"]]
    if case == "MED":
        return [down["PRECH"], velocity, flow, up["TMED"], start["PRECH"], end["PRECH"]]
    if case == "MIN":
        return [up["PRECH"]]
    return [velocity, flow, loss, start["PRECH"], end["PRECH"]]


def check(folder, name, cases):
    nodes = {r["KNAM"].strip(): r for r in DBF("%s/K%s.DBF" % (folder, name))}
    pipes = list(DBF("%s/S%s.DBF" % (folder, name)))
    bad = 0
    for number, pipe in enumerate(pipes, 1):
        for entry in cases:
            kind, _, case = entry.rpartition(":")
            if kind == "ZERO":
                want = [0.0] * len(CASES[case])
            elif kind == "KEPT":
                want = [START] * len(CASES[case])
            else:
                want = expected(case, pipe, nodes)
            for field, value in zip(CASES[case], want):
                if abs(pipe[field] - value) > 1e-4:
                    print("pipe %d %s: %r, expected %r" % (number, field, pipe[field], value))
                    bad += 1
    print("checked %d pipes" % len(pipes))
    return 1 if bad else 0


def main(argv):
    if len(argv) >= 4 and argv[1] == "add":
        return add(argv[2], argv[3])
    if len(argv) >= 5 and argv[1] == "check":
        return check(argv[2], argv[3], argv[4:])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
