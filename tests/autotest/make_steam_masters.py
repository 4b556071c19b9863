#!/usr/bin/python3
"""The master tables from which the program makes a new steam network,
written into <folder>/STEAM (the medium folder of the user's master
tables): the main file, the general parameters with their one record
(medium D), nodes, pipes and the network log, with the columns of the
heating network's tables (make_heating_masters.py).

    make_steam_masters.py <folder>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_heating_masters import NODES, PARAMS, PIPES, write_medium  # noqa: E402
from make_sample_network import LOG_FIELDS  # noqa: E402

STEAM_PARAMS = [p if p[0] != "MEDI" else ("MEDI", "C", 1, 0, "D") for p in PARAMS]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    write_medium(os.path.join(argv[1], "STEAM"), STEAM_PARAMS,
                 [("AKNOTEN.DBF", NODES), ("STRECKE.DBF", PIPES), ("ZLXLOG.DBF", LOG_FIELDS)])
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv))
