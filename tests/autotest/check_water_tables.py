"""Recounts with dbfread the records of the network CREATE_WATER that the
water network scenario (slot 8) leaves in the test directory: they must be
the records the test log reports for the network.

    check_water_tables.py <test directory> <test log>

The recount takes every
table of the network that the program keeps in an element manager: all
tables named <letter>CREATE_WATER.<ext> except the network list (.ZLX),
the network log (L) and the project list (O), which the program keeps
outside its element managers.

The supports (the profile points, table D...STL) are checked too: the
seven on the pipes carry the heights typed into their table, the eight on
the nodes follow, the replace gave every one the laying depth 1.5, and the
profile chart along the path wrote each one's sole (height less depth).

The control rules hold what their dialogs were given: the regulator
switched on while K1011 draws more than 50 and off otherwise, the first
consumer's draw 100 while k1008 stays below 2.49 bar and 50 otherwise.

When the calculation wrote results, every result table (.RLT, the archive
of the general parameters among them) stamps each record in its column
TIME, and all of them hold the same stored times."""
import glob
import os
import sys

from dbfread import DBF

from scenario_log import logged_count

NET = "CREATE_WATER"
NOT_COUNTED = {"L" + NET + ".DBF", "O" + NET + ".DBF"}


def recount(test_dir):
    total = 0
    for path in sorted(glob.glob(os.path.join(test_dir, "?" + NET + ".*"))):
        name = os.path.basename(path).upper()
        if name in NOT_COUNTED or name.endswith((".ZLX", ".BIN", ".DBT", ".LST")):
            continue
        records = len(list(DBF(path, ignore_missing_memofile=True)))
        print(f"{name}: {records}")
        total += records
    return total


# The heights typed into the supports' table from the last new support on
# the pipes upward, so in record order the reverse.
TYPED_HEIGHTS = [135.0, 127.0, 115.0, 104.0, 102.0, 101.0, 102.0]
LAYING_DEPTH = 1.5


def check_supports(test_dir):
    """The problems found in the supports' table; empty when it holds what
    the scenario's support steps give."""
    path = os.path.join(test_dir, "D" + NET + ".STL")
    if not os.path.exists(path):
        return ["no supports' table"]
    rows = list(DBF(path, ignore_missing_memofile=True))
    if len(rows) != len(TYPED_HEIGHTS) + 8:
        return [f"{len(rows)} supports, expected {len(TYPED_HEIGHTS) + 8}"]
    problems = []
    on_pipes, on_nodes = rows[:len(TYPED_HEIGHTS)], rows[len(TYPED_HEIGHTS):]
    if [r["CLIENTTYP"] for r in on_pipes] != [2] * len(on_pipes):
        problems.append("the first seven supports do not lie on pipes")
    if [r["GEOH"] for r in on_pipes] != TYPED_HEIGHTS:
        problems.append(f"the heights on the pipes are {[r['GEOH'] for r in on_pipes]}, typed {TYPED_HEIGHTS}")
    if len({r["CLIENTNO"] for r in on_nodes if r["CLIENTTYP"] == 1}) != len(on_nodes):
        problems.append("the last eight supports do not lie on eight nodes")
    for i, r in enumerate(rows, 1):
        if r["GEOREL"] != LAYING_DEPTH:
            problems.append(f"support {i}: depth {r['GEOREL']}, replaced by {LAYING_DEPTH}")
        elif r["SOLE"] is None or abs(r["SOLE"] - (r["GEOH"] - LAYING_DEPTH)) > 1e-3:
            problems.append(f"support {i}: sole {r['SOLE']}, the profile gives {r['GEOH'] - LAYING_DEPTH}")
    return problems


# (field, value, condition) of each rule in record order.
RULES = [("AKTIV", "J", "K1011.Zufluss < -50"), ("AKTIV", "N", "ELSE"),
         ("VERBRAUCH", "100", "k1008.PRECH < 2.49"), ("VERBRAUCH", "50", "ELSE")]


def check_rules(test_dir):
    """The problems found in the rules' table; empty when every rule holds
    its target field, value and condition."""
    path = os.path.join(test_dir, "R" + NET + ".EVT")
    if not os.path.exists(path):
        return ["no rules' table"]
    found = [((r["FIELD"] or "").strip(), (r["VALUE"] or "").strip(), (r["COND2"] or "").strip())
             for r in DBF(path, ignore_missing_memofile=True)]
    return [] if found == RULES else [f"the rules hold {found}, given {RULES}"]


def check_result_times(test_dir):
    """The problems found in the result tables' time column; empty when
    every result record carries one of the times all of them share."""
    problems = []
    times = {}
    for path in sorted(glob.glob(os.path.join(test_dir, "?" + NET + ".RLT"))):
        table = DBF(path, ignore_missing_memofile=True)
        rows = list(table)
        if not rows:
            continue
        name = os.path.basename(path).upper()
        if "TIME" not in table.field_names:
            problems.append(f"{name} has no column TIME")
            continue
        if any(not (r["TIME"] or "").strip() for r in rows):
            problems.append(f"{name} has records without a time")
        times[name] = sorted({r["TIME"] for r in rows})
    if len({tuple(t) for t in times.values()}) > 1:
        problems.append("the result tables hold different times: " +
                        "; ".join(f"{n} {t[0]}..{t[-1]} ({len(t)})" for n, t in times.items()))
    return problems


def main():
    test_dir, log = sys.argv[1], sys.argv[2]
    logged = logged_count(log, "Create Water-Network")
    if logged is None:
        sys.exit("FAIL: the test log holds no element count")
    counted = recount(test_dir)
    print(f"test log: {logged} records, tables: {counted} records")
    if logged != counted:
        sys.exit("FAIL: the network's tables do not hold the records the program counts")
    problems = check_supports(test_dir)
    if problems:
        sys.exit("FAIL: the supports: " + "; ".join(problems))
    print("supports: the typed heights, the replaced depth and the profile's soles")
    problems = check_rules(test_dir)
    if problems:
        sys.exit("FAIL: the rules: " + "; ".join(problems))
    print("rules: their fields, values and conditions")
    problems = check_result_times(test_dir)
    if problems:
        sys.exit("FAIL: the results: " + "; ".join(problems))


if __name__ == "__main__":
    main()
