#!/usr/bin/python3
"""Recounts, with python3-dbfread, the networks that the import tests
create in the test directory: each must hold as many records as the test
log counted after the last import into it (a row into the open network
adds to the network of the row above, make_imex_data.py's ROWS). A test
whose import made no network is reported by its count check already and
is only listed here.

    check_import_records.py <test directory> <test log>
"""
import os
import re
import sys

from make_imex_data import ROWS
from scenario_log import check_total, recount_tables

TITLE = re.compile(r'^Test Import (?:Mettenmeier|Configuration "(.*)")$', re.M)
COUNT = re.compile(r"(OK: |#### ERROR: )(\d+) Elements in Network")
ZUNDARI_NETWORK = "IMPORT_Zundari_G1"


def network_name(name):
    """IMPORT_<name> as the tests make it, up to its first "."."""
    made = ("IMPORT_" + name)[:30]
    for bad in '*\\/,; ':
        made = made.replace(bad, "_")
    return made.split(".")[0]


def logged_tests(text):
    """(network, count) of each import test in log order; the count None
    when the test has no count line, and for a failed check, whose count
    is that of whatever network was open then."""
    titles = list(TITLE.finditer(text))
    tests = []
    for i, title in enumerate(titles):
        end = titles[i + 1].start() if i + 1 < len(titles) else len(text)
        found = COUNT.search(text, title.end(), end)
        name = title.group(1)
        count = int(found.group(2)) if found and found.group(1) == "OK: " else None
        tests.append((ZUNDARI_NETWORK if name is None else network_name(name), count))
    return tests


def final_counts(tests):
    """The network of each group of rows and the count after its last row."""
    finals = {}
    network = None
    for i, (name, count) in enumerate(tests):
        opens = i > 0 and i - 1 < len(ROWS) and ROWS[i - 1][4]
        if not opens or network is None:
            network = name
        finals[network] = count
    return finals


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    test_dir, log_path = argv[1], argv[2]
    with open(log_path, encoding="cp1252", errors="replace") as log:
        tests = logged_tests(log.read())
    if len(tests) != len(ROWS) + 1:
        print("%d import tests in %s, %d expected" % (len(tests), log_path, len(ROWS) + 1))
        return 1
    status = 0
    for network, count in final_counts(tests).items():
        if count is None:
            print("%s: its count check failed" % network)
            continue
        counts = recount_tables(test_dir, network, ("L", "O"))
        if not counts:
            print("%s: no tables in %s" % (network, test_dir))
            status = 1
            continue
        status |= check_total(counts, count, network)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
