#!/usr/bin/python3
"""Recounts, with python3-dbfread, the networks that the export and
re-import scenario creates in the test directory, and checks that each
holds the element count its test expected, that is the count of what the
test exported; the exchange texts EXPORT_SDF.txt and EXPORT_CSV.txt must
have been written. A new network is named after what was typed into its
file dialog up to the last ".", the network's own extension following
(IMPORT_ImEx2_unsort._Obj._m._K becomes IMPORT_ImEx2_unsort._Obj._m).

Beyond the counts: each configuration's export holds one ";"-delimited
line per node and pipe of the network its import made, and all five
networks hold the same node names in the same order, since each test
exports the network the one before re-imported.

    check_reimport_records.py <test directory> <test log>
"""
import glob
import os
import re
import sys

import dbfread

from scenario_log import check_total, recount_tables

# (test title in the log, network the test re-imports into, the export
# of a configuration test)
TESTS = (
    ("Test Export and ReImport ZOLVEX-SDF", "REIMPORT_SDF", None),
    ("Test Export and ReImport ZOLVEX-CSV", "REIMPORT_CSV", None),
    (
        'Test Export and ReImport Configuration "ImEx2 unsort. Obj. m. K."',
        "IMPORT_ImEx2_unsort._Obj._m._K",
        "EXPORT_ImEx2_unsort._Obj._m._K.txt",
    ),
    (
        'Test Export and ReImport Configuration "ImEx3 Tab. n. Kennzeile"',
        "IMPORT_ImEx3_Tab._n._Kennzeile",
        "EXPORT_ImEx3_Tab._n._Kennzeile.txt",
    ),
    (
        'Test Export and ReImport Configuration "ImEx4 Tab. m. Trennzeile"',
        "IMPORT_ImEx4_Tab._m._Trennzeil",
        "EXPORT_ImEx4_Tab._m._Trennzeil.txt",
    ),
)
EXPORTS = ("EXPORT_SDF.txt", "EXPORT_CSV.txt")
CHECK = re.compile(r"OK: (\d+) Elements in Network|#### ERROR: \d+ Elements in Network / (-?\d+) Expected")


def expected_count(text, title):
    """The count the test titled title expected (its first check line after
    the title), None when the log has none."""
    start = text.find(title)
    found = CHECK.search(text, start) if start >= 0 else None
    if found is None:
        return None
    return int(found.group(1) or found.group(2))


def table(test_dir, letter, network):
    """The records in use of the network's table of that letter."""
    found = glob.glob(os.path.join(test_dir, letter + glob.escape(network) + ".DBF"))
    if not found:
        return []
    return list(dbfread.DBF(found[0], load=True, encoding="cp1252", ignore_missing_memofile=True).records)


def check_configuration_export(test_dir, network, export):
    """0 when the export holds one data line per node and pipe of the
    network its import made."""
    with open(os.path.join(test_dir, export), encoding="cp1252") as text:
        lines = sum(1 for line in text if ";" in line)
    records = len(table(test_dir, "K", network)) + len(table(test_dir, "S", network))
    if lines != records:
        print("%s: %d data lines, %s holds %d nodes and pipes" % (export, lines, network, records))
        return 1
    return 0


def check_node_names(test_dir, networks):
    """0 when every network holds the node names of the first, in order."""
    names = [[r["KNAM"] for r in table(test_dir, "K", n)] for n in networks]
    status = 0
    for network, held in zip(networks[1:], names[1:]):
        if held != names[0]:
            print("%s holds the nodes %s, %s holds %s" % (network, held, networks[0], names[0]))
            status = 1
    return status


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    test_dir, log_path = argv[1], argv[2]
    with open(log_path, encoding="cp1252", errors="replace") as log:
        text = log.read()
    status = 0
    for name in EXPORTS:
        path = os.path.join(test_dir, name)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            print("%s was not written" % name)
            status = 1
    networks = []
    for title, full_name, export in TESTS:
        network = os.path.splitext(full_name)[0]
        networks.append(network)
        expected = expected_count(text, title)
        if expected is None:
            print("no count check of %s in %s" % (title, log_path))
            status = 1
            continue
        counts = recount_tables(test_dir, network, ("L", "O"))
        if not counts:
            print("%s: no tables in %s" % (network, test_dir))
            status = 1
            continue
        status |= check_total(counts, expected, full_name)
        if export is not None:
            status |= check_configuration_export(test_dir, network, export)
    return status | check_node_names(test_dir, networks)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
