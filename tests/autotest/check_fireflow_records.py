#!/usr/bin/python3
"""Recounts, with python3-dbfread, the records of the water fire-flow
network that the automatic tests leave in their test directory, and checks
that they are the element count the test log reports for that scenario.
Counted are the element tables of CREATE_FIREFLOW, every file
<letter>CREATE_FIREFLOW.<ext> that is a table, except the network log (L)
and the layer list (O), which the program keeps outside its element
managers; a table dbfread cannot read fails the check.

    check_fireflow_records.py <test directory> <test log>
"""
import glob
import os
import re
import sys

import dbfread

NETWORK = "CREATE_FIREFLOW"
TITLE = "Create Water Fireflow Network"
NOT_COUNTED = ("L", "O")


def logged_count(log_path):
    """The element count of the scenario's section of the test log."""
    with open(log_path, encoding="cp1252", errors="replace") as log:
        text = log.read()
    start = text.find(TITLE)
    if start < 0:
        return None
    found = re.search(r"(?:OK: |ERROR: )(\d+) Elements in Network", text[start:])
    return int(found.group(1)) if found else None


def recount(test_dir):
    """The records of the network's element tables, by file."""
    counts = {}
    for path in sorted(glob.glob(os.path.join(test_dir, "?" + NETWORK + ".*"))):
        name = os.path.basename(path)
        if name[0].upper() in NOT_COUNTED:
            continue
        with open(path, "rb") as table:
            version = table.read(1)
        # Element tables are dBASE III tables; the graphic file is not.
        if version != b"\x03":
            continue
        counts[name] = len(dbfread.DBF(path, load=True, encoding="cp1252").records)
    return counts


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    expected = logged_count(argv[2])
    if expected is None:
        print("no element count of %s in %s" % (TITLE, argv[2]))
        return 1
    try:
        counts = recount(argv[1])
    except Exception as error:  # a table that cannot be read back
        print("a table of %s cannot be read: %s" % (NETWORK, error))
        return 1
    total = sum(counts.values())
    listing = ", ".join("%s %d" % item for item in counts.items())
    if total != expected:
        print("%s holds %d records (%s), the test log counts %d" % (NETWORK, total, listing, expected))
        return 1
    print("%s: %d records as counted (%s)" % (NETWORK, total, listing))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
