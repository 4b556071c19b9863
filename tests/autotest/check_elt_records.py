#!/usr/bin/python3
"""Recounts, with python3-dbfread, the tables of the electricity network
that the automatic tests leave in their test directory, and checks that
they hold the element count the test log reports for that scenario.

The count check adds up the record counts of the network's element
tables as the tables' headers give them, so a deleted record (a node
merged into another) still counts; counted are the files
<letter>CREATE_ELT.<ext> that are tables, except the network log (L) and
the layer list (O), which the program keeps outside its element managers.
The element table of each type is named by its letter and extension. The
output lists, per element type, the records in use and the deleted ones,
so that the log shows which elements make the count. A table dbfread
cannot read fails the check.

    check_elt_records.py <test directory> <test log>
"""
import os
import sys

from scenario_log import recount_main, recount_tables

NETWORK = "CREATE_ELT"
TITLE = "Create Electricity-Network"
NOT_COUNTED = ("L", "O")
CATALOGUE_EXT = ".TBL"
# The element types of the network's tables, by letter and extension.
KINDS = {
    ("K", ".DBF"): "nodes",
    ("S", ".DBF"): "links",
    ("T", ".RFO"): "transformers",
    ("I", ".FLW"): "inflows",
    ("D", ".YNM"): "generators",
    ("A", ".DBF"): "consumers",
    ("D", ".DBF"): "switches",
    ("G", ".DBF"): "network parameters",
}


def kind(name):
    """The element type of a table file, by its letter and extension."""
    return KINDS.get((name[0].upper(), os.path.splitext(name)[1].upper()), name)


def recount(test_dir):
    """(kind, records in use, deleted records) of each element table; the
    catalogue tables a later slot opens for the network (<letter>CREATE_ELT.TBL,
    copies of the master catalogues) hold no elements."""
    counts = recount_tables(test_dir, NETWORK, NOT_COUNTED, kind)
    return [c for c in counts if not c[0].upper().endswith(CATALOGUE_EXT)]


if __name__ == "__main__":
    sys.exit(recount_main(sys.argv, __doc__, NETWORK, TITLE, recount))
