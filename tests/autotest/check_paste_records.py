#!/usr/bin/python3
"""Recounts, with python3-dbfread, the tables of the network PASTE_WATER
that the copy-and-paste scenario leaves in the test directory, and checks
that they hold the element count the test log reports for that scenario.

Counted are the tables <letter>PASTE_WATER.<ext> but the network log (L)
and the layer list (O), which the program keeps outside its element
managers, deleted records included, as the count check counts them. The
output lists the records of each table, so that the log shows what the
three pastes brought: the network parameters the new network has from
its creation, and per element type three times what the copy took.

    check_paste_records.py <test directory> <test log>
"""
import sys

from scenario_log import recount_main, recount_tables

NETWORK = "PASTE_WATER"
TITLE = "CopyPaste-Network"
NOT_COUNTED = ("L", "O")


def recount(test_dir):
    """(table file, records in use, deleted records) of each element table."""
    return recount_tables(test_dir, NETWORK, NOT_COUNTED)


if __name__ == "__main__":
    sys.exit(recount_main(sys.argv, __doc__, NETWORK, TITLE, recount))
