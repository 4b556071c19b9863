#!/usr/bin/python3
"""Recounts, with python3-dbfread, the records of the water fire-flow
network that the automatic tests leave in their test directory, and checks
that they are the element count the test log reports for that scenario.
Counted are the element tables of CREATE_FIREFLOW, every file
<letter>CREATE_FIREFLOW.<ext> that is a table, except the network log (L)
and the layer list (O), which the program keeps outside its element
managers; a table dbfread cannot read fails the check.

It checks as well that every element dialog and table-editor step of the
scenario had its effect, so that an answer lost on the way fails even when
the count holds: the first node's given pressure and the height typed into
its table row, the tank's dialog values and the levels and name typed into its row,
the four consumers' consumptions, the nine hydrants' fire-flow amounts,
the four measuring points on the consumers, the twelve typed measured
values, and a layer list in which the exchange-text round trip made no
layer of its own (a layer name cut short on export comes back as a new
layer).

    check_fireflow_records.py <test directory> <test log>
"""
import os
import sys

import dbfread

from scenario_log import element_tables, recount_against_log

NETWORK = "CREATE_FIREFLOW"
TITLE = "Create Water Fireflow Network"
NOT_COUNTED = ("L", "O")


def recount(test_dir):
    """The records of the network's element tables, by file."""
    counts = {}
    for name, path in element_tables(test_dir, NETWORK, NOT_COUNTED):
        counts[name] = len(dbfread.DBF(path, load=True, encoding="cp1252").records)
    return counts


def table(test_dir, letter, ext="DBF"):
    """The records of one table of the network, as dicts; none when the
    table was never made."""
    path = os.path.join(test_dir, letter + NETWORK + "." + ext)
    if not os.path.exists(path):
        return []
    return list(dbfread.DBF(path, load=True, encoding="cp1252").records)


def near(value, wanted):
    return value is not None and abs(value - wanted) < 1e-6


def answers_lost(test_dir):
    """What the scenario's dialogs and table rows did not leave behind."""
    lost = []
    nodes = table(test_dir, "K")
    first = nodes[0] if nodes else {"PMESS": None, "DSTATUS": None, "GEOH": None}
    if not (near(first["PMESS"], 3.0) and first["DSTATUS"] == "!"):
        lost.append("the node dialog's given pressure 3.00 (PMESS %r, DSTATUS %r)"
                    % (first["PMESS"], first["DSTATUS"]))
    if not near(first["GEOH"], 125.0):
        lost.append("the height 125 typed into the first node's row (GEOH %r)" % first["GEOH"])
    tanks = table(test_dir, "B")
    tank = tanks[0] if tanks else {}
    if not (near(tank.get("FLAECHE"), 50.0) and near(tank.get("HSTART"), 1.0)):
        lost.append("the tank dialog's area 50 and start level 1 (%r, %r)"
                    % (tank.get("FLAECHE"), tank.get("HSTART")))
    # The tank's row: the lower level 1 at which its pump starts, the set
    # level 4.5 at which it stops, and the tank's name HOCH1.
    if not (near(tank.get("HMIN"), 1.0) and near(tank.get("HSOLL"), 4.5)
            and (tank.get("BNAM") or "").upper() == "HOCH1"):
        lost.append("the levels 1 and 4.5 and the name HOCH1 typed into the tank's row (HMIN %r, HSOLL %r, BNAM %r)"
                    % (tank.get("HMIN"), tank.get("HSOLL"), tank.get("BNAM")))
    uses = [r["VERBRAUCH"] for r in table(test_dir, "A")]
    if uses != [50.0, 30.0, 20.0, 30.0]:
        lost.append("the consumer dialogs' consumptions 50, 30, 20, 30 (%r)" % uses)
    amounts = [r["FWMENGE"] for r in table(test_dir, "D", "HYD")]
    if amounts != [120.0, 25.0, 35.0, 35.0, 45.0, 45.0, 55.0, 55.0, 65.0]:
        lost.append("the hydrants confirmed and their amounts typed (%r)" % amounts)
    consumers = {r["ZOLVEXID"] for r in table(test_dir, "A")}
    points = table(test_dir, "M", "TYP")
    if len(points) != 4 or any(p["CLIENTTYP"] != 5 or p["CLIENTID"] not in consumers for p in points):
        lost.append("four measuring points confirmed on the consumers (%r)"
                    % [(p["CLIENTTYP"], p["CLIENTID"]) for p in points])
    values = sorted(r["VALUE"] for r in table(test_dir, "M", "DAT") if r["VALUE"])
    if values != [10.0] * 4 + [15.0] * 4 + [20.0] * 4:
        lost.append("the twelve typed measured values (%r)" % values)
    titles = [r["TITEL"] for r in table(test_dir, "O")]
    cut = [a for a in titles for b in titles if a != b and b.startswith(a)]
    if cut or len(set(titles)) != len(titles):
        lost.append("the layer names through the exchange text (%r)" % titles)
    return lost


def main(argv):
    counts, expected = recount_against_log(argv, __doc__, NETWORK, TITLE, recount)
    if counts is None:
        return expected
    total = sum(counts.values())
    listing = ", ".join("%s %d" % item for item in counts.items())
    if total != expected:
        print("%s holds %d records (%s), the test log counts %d" % (NETWORK, total, listing, expected))
        return 1
    lost = answers_lost(argv[1])
    if lost:
        print("%s misses %s" % (NETWORK, "; ".join(lost)))
        return 1
    print("%s: %d records as counted (%s), every answer taken" % (NETWORK, total, listing))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
