#!/usr/bin/python3
"""The consumption-profile catalogue PROFIL.DBF of an installation's Master
folder, which the calculation of a network with consumers reads: its
columns and two flat profiles, TARIF and GEWERBE (every hour 1, no
temperature or date dependence), the ones the heating scenario's consumers
choose. The table is made in a folder of its own and moved into place in
one step, so that runs started at the same time never read half a table.

    make_profile_catalogue.py <master folder>
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_sample_network import write_table  # noqa: E402


def num(name, width=10, decimals=3):
    return (name, "N", width, decimals)


# The readers take the hour values by their offset from S0 (hours 0 to 23
# in fields 4 to 27), their times by the offset from T0, the scale FAKTOR
# by its number 29, and the further (value, time) pairs from S24 on.
FIELDS = ([("PROFILBZ", "C", 20, 0), ("NAME", "C", 20, 0), ("TEXT", "C", 40, 0)]
          + [num("S%d" % h) for h in range(24)]
          + [("VERBRATYP", "C", 20, 0), num("FAKTOR")]
          + [num(n) for n in ("TAU", "GRUNDLAST", "RUNHOURS", "TEMP1", "DAYRUN1", "TEMP2", "DAYRUN2", "TEMP3",
                              "DAYRUN3", "TEMP4", "DAYRUN4")]
          + [("TEMPTYP", "C", 1, 0), ("DAYTYP", "C", 1, 0)]
          + [(n, "C", 8, 0) for n in ("DATEA1", "DATEA2", "DATEB1", "DATEB2")]
          + [num("FAKTOR_" + d, 6, 1) for d in ("MO", "DI", "MI", "DO", "FR", "SA", "SO", "FF")]
          + [num(n, 12, 6) for n in ("TUM_A", "TUM_B", "TUM_C", "TUM_D")]
          + [num("USEDATE", 1, 0), num("INTERPOL", 1, 0), num("PMAX"), num("PMIN"), num("SUMM100PNT", 1, 0)]
          + [num(n) for n in ("TEMPTRESH", "TEMPAVERG", "TAUPLUS", "TEMPTRESHP")]
          + [num("T%d" % h, 5, 2) for h in range(24)]
          + [num("S24"), num("T24", 5, 2)])


def flat_profile(name, text):
    row = {f[0]: (0 if f[1] == "N" else "") for f in FIELDS}
    row.update(PROFILBZ=name, NAME=name, TEXT=text, TEMPTYP="-", DAYTYP="C", FAKTOR=1.0)
    row.update({"S%d" % h: 1.0 for h in range(24)})
    row.update({"T%d" % h: float(h) for h in range(24)})
    row.update(S24=None, T24=None)
    return [row[f[0]] for f in FIELDS]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    assert [f[0] for f in FIELDS].index("FAKTOR") == 28
    master = argv[1]
    os.makedirs(master, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=master) as work:
        write_table(work, "PROFIL.DBF", FIELDS,
                    [flat_profile("TARIF", "Tarifkunde"), flat_profile("GEWERBE", "Gewerbe")])
        os.replace(os.path.join(work, "PROFIL.DBF"), os.path.join(master, "PROFIL.DBF"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
