#!/usr/bin/python3
"""Recounts, with python3-dbfread, the tables of the gas network over
background pictures (slot 2) that the automatic tests leave in their test
directory: the element tables of CREATE_GAS must add up to the element
count the test log reports for the scenario, its picture table
(XCREATE_GAS.PIC) must hold one record for each picture of the test data
(the two raster maps and every drawing of DXF/), each naming its file, and
the copy CREATE_GAS_COPY must be there, and the replace of the meters'
table must have written every meter's yearly consumption (VERBRAUCH) as
500 times its hourly one (NORMFLUSS, empty read as 0). Counted, as the
program counts,
are all records of the tables <letter>CREATE_GAS.<ext> but the network log
(L) and the layer list (O), deleted records included. The output lists the
records per table.

    check_gas_picture_tables.py <test directory> <test log>
"""
import os
import sys

import dbfread

from make_gas_pictures import DXF_DRAWINGS, MAPS
from scenario_log import recount_main, recount_tables

NETWORK = "CREATE_GAS"
COPY = NETWORK + "_COPY"
TITLE = "Create Gas-Network"
NOT_COUNTED = ("L", "O")
PICTURES = "X" + NETWORK + ".PIC"
METERS = "M" + NETWORK + ".CON"
REPLACE_FACTOR = 500


def find_no_case(test_dir, name):
    for entry in os.listdir(test_dir):
        if entry.upper() == name.upper():
            return os.path.join(test_dir, entry)
    return None


def picture_problems(test_dir):
    """What the picture table lacks: a record for each picture file."""
    path = find_no_case(test_dir, PICTURES)
    if path is None:
        return ["no picture table %s" % PICTURES]
    table = dbfread.DBF(path, load=True, encoding="cp1252", ignore_missing_memofile=True)
    texts = " ".join(str(v) for record in table.records for v in record.values()).upper()
    wanted = list(MAPS) + ["GAS_%02d.DXF" % (i + 1) for i in range(DXF_DRAWINGS)]
    problems = ["the picture table does not name %s" % name for name in wanted if name.upper() not in texts]
    if len(table.records) != len(wanted):
        problems.append("the picture table holds %d pictures, the test data %d" % (len(table.records), len(wanted)))
    return problems


def meter_problems(test_dir):
    """Meters whose yearly consumption the replace did not compute."""
    path = find_no_case(test_dir, METERS)
    if path is None:
        return ["no meter table %s" % METERS]
    table = dbfread.DBF(path, load=True, encoding="cp1252")
    problems = []
    for number, record in enumerate(table.records, 1):
        hourly = record["NORMFLUSS"] or 0.0
        if record["VERBRAUCH"] is None or abs(record["VERBRAUCH"] - REPLACE_FACTOR * hourly) > 1e-6:
            problems.append("meter %d: yearly consumption %s, not %g x %g" %
                            (number, record["VERBRAUCH"], REPLACE_FACTOR, hourly))
    if not table.records:
        problems.append("the meter table holds no meters")
    return problems


def recount(test_dir):
    return recount_tables(test_dir, NETWORK, NOT_COUNTED)


def main(argv):
    problems = [] if len(argv) != 3 else picture_problems(argv[1]) + meter_problems(argv[1])
    if len(argv) == 3 and find_no_case(argv[1], COPY + ".ZLX") is None:
        problems.append("no copy %s" % COPY)
    status = recount_main(argv, __doc__, NETWORK, TITLE, recount)
    for problem in problems:
        print("FAIL: %s: %s" % (NETWORK, problem))
    return status or (1 if problems else 0)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
