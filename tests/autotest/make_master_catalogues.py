#!/usr/bin/python3
"""Catalogue tables of an installation's Master folder that the scenario
runs need: the consumption-profile catalogue PROFIL.DBF, which the
calculation of a network with consumers reads (two flat profiles, TARIF and
GEWERBE: every hour 1, no temperature or date dependence, the ones the
heating scenario's consumers choose), and the pipe types of thermal
networks ROHRTYP_HEATING.DBF (the steel pipes "100 ST" and "150 ST" the
heating scenario draws, with their inner diameters), which the pipes take
their diameters from. Each table is made in a folder of its own and moved
into place in one step, so that runs started at the same time never read
half a table.

    make_master_catalogues.py <master folder>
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


# The pipe-type record by field number: 1 nominal diameter, 2 material, 3
# pressure class, 4 nominal diameter as text, 5 wall thickness, 6 inner
# diameter, 7 a remark, 8 the type's name, 9 roughness, 10 selected for the
# calculations, 11 price, 12 heat transfer value.
PIPE_TYPE_FIELDS = [num("DN", 6, 0), ("MATERIAL", "C", 10, 0), num("PN", 6, 1), ("DNTEXT", "C", 10, 0),
                    num("WANDDICKE", 8, 2), num("DI", 8, 1), ("BEMERKUNG", "C", 20, 0), ("ROHRTYP", "C", 20, 0),
                    num("RAU", 8, 3), ("AUSWAHL", "L", 1, 0), num("PREIS", 10, 2), num("WDZAHL", 8, 3)]
# Steel pipes after EN 10220: outer diameter 114.3 and 168.3 mm.
PIPE_TYPES = [[100, "ST", 25.0, "", 3.6, 107.1, "", "100 ST", 0.1, "F", 0.0, 0.3],
              [150, "ST", 25.0, "", 4.0, 160.3, "", "150 ST", 0.1, "F", 0.0, 0.35]]


def place_table(master, name, fields, rows):
    with tempfile.TemporaryDirectory(dir=master) as work:
        write_table(work, name, fields, rows)
        os.replace(os.path.join(work, name), os.path.join(master, name))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    assert [f[0] for f in FIELDS].index("FAKTOR") == 28
    master = argv[1]
    os.makedirs(master, exist_ok=True)
    place_table(master, "PROFIL.DBF", FIELDS,
                [flat_profile("TARIF", "Tarifkunde"), flat_profile("GEWERBE", "Gewerbe")])
    place_table(master, "ROHRTYP_HEATING.DBF", PIPE_TYPE_FIELDS, PIPE_TYPES)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
