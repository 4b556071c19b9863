#!/usr/bin/python3
"""Recounts the networks the gas consumption-distribution scenario leaves in
the test directory, with dbfread instead of the program: the network, its
copy "_K" and its copy "_2" must each be there with their node table, and
the records of the tables of "_2", the network left open, must add up to
the element count the test log reports for it. The records of a table are
all its records, deleted ones included, as the program's count takes them.
The main file (".ZLX") holds no elements; the network log (L<name>.DBF)
and the layer list (O<name>.DBF) are written by the network files, not
held by element managers, and the count leaves them out as well.

    check_gas_verbra_tables.py <test directory> <test log>
"""
import os
import sys

from dbfread import DBF

from scenario_log import logged_count

NETWORK = "CREATE_GAS_VERBRA"
# The network log and the layer list, by file name without the network.
UNCOUNTED = ("L", "O")
COPIES = [NETWORK, NETWORK + "_K", NETWORK + "_2"]


def is_dbase_table(path):
    """A dBASE table by its header: version byte, header and record sizes
    that fit the file."""
    with open(path, "rb") as f:
        head = f.read(32)
    if len(head) < 32 or head[0] not in (0x03, 0x83, 0x8B, 0x30, 0xF5):
        return False
    records = int.from_bytes(head[4:8], "little")
    header = int.from_bytes(head[8:10], "little")
    width = int.from_bytes(head[10:12], "little")
    return header >= 33 and width > 0 and header + records * width <= os.path.getsize(path)


def network_tables(directory, name):
    """The element tables of network name: <letter><name>.<extension>."""
    tables = {}
    for entry in sorted(os.listdir(directory)):
        stem = os.path.splitext(entry)[0]
        path = os.path.join(directory, entry)
        if len(stem) != len(name) + 1 or stem[1:].upper() != name:
            continue
        if entry.upper() not in [letter + name + ".DBF" for letter in UNCOUNTED] and is_dbase_table(path):
            tables[entry] = path
    return tables


def record_count(path):
    table = DBF(path, load=True, ignore_missing_memofile=True, encoding="cp1252")
    return len(table.records) + len(table.deleted)


def main():
    directory, log = sys.argv[1:3]
    problems = []
    for name in COPIES:
        if not os.path.isfile(os.path.join(directory, name + ".ZLX")) and not os.path.isfile(
                os.path.join(directory, name + ".zlx")):
            problems.append("%s: no main file" % name)
        if not any(entry.upper() == "K" + name + ".DBF" for entry in os.listdir(directory)):
            problems.append("%s: no node table" % name)
    counts = {entry: record_count(path) for entry, path in network_tables(directory, COPIES[2]).items()}
    total = sum(counts.values())
    expected = logged_count(log)
    for entry, count in counts.items():
        print("%s: %d records" % (entry, count))
    print("%s: %d records in all, the test log counts %s" % (COPIES[2], total, expected))
    if expected is None:
        problems.append("the test log holds no element count")
    elif total != expected:
        problems.append("%s holds %d records, the test log counts %d" % (COPIES[2], total, expected))
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
