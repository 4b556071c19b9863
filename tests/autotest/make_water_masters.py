"""Writes a minimal set of water master tables for runs of the automatic
tests: this installation ships no master tables of its own, and a new
network is made from them (its tables are copies of the masters, made when
the network is created or when the first object of a type is entered).

    make_water_masters.py <folder>

The tables go into <folder>/WATER (the medium folder of water in a folder
of master tables, such as the Config folder of the program's user data).
They hold no records, except the general parameters: one record with the
network's name in its first column. The nodes, pipes, consumers and result
tables take the columns of the sample network (make_sample_network.py);
the other element types the columns that place them and that their
dialogs fill."""
import os
import subprocess
import sys
import tempfile

from dbfread import DBF

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "data"))
import make_sample_network as sample  # noqa: E402

GENERATOR = os.path.join(HERE, "..", "data", "make_sample_network.py")

ID = [("ZOLVEXID", "C", 24, 0), ("NETZNR", "N", 4, 0)]
LINK = [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ANFNR", "N", 8, 0), ("ENDNR", "N", 8, 0)] + ID
ON_NODE = [("KNAM", "C", 20, 0), ("KNONUM", "N", 8, 0), ("DELTAX", "N", 12, 3), ("DELTAY", "N", 12, 3)] + ID
ON_PIPE = [("PIPENO", "N", 8, 0), ("POS", "N", 10, 4), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3)] + ID
SHAPE = [("X1", "N", 12, 3), ("Y1", "N", 12, 3), ("X2", "N", 12, 3), ("Y2", "N", 12, 3), ("COLORNO", "N", 4, 0)]
CLIENT = [("CLIENTID", "C", 24, 0), ("CLIENTTYP", "N", 4, 0), ("CLIENTNO", "N", 8, 0)]

OTHER_MASTERS = {
    "PUMPE.DBF": LINK + [("PNAM", "C", 20, 0), ("PUMPTYP", "C", 20, 0), ("STATUS", "C", 1, 0)],
    "VENTIL.DBF": LINK + [("VNAM", "C", 20, 0), ("STATUS", "C", 1, 0)],
    "REGLER.DBF": LINK + [("RNAM", "C", 20, 0), ("DIFFP", "N", 10, 3), ("PSOLL", "N", 10, 3)],
    "BEHAELTE.DBF": ON_NODE + [("BNAM", "C", 20, 0), ("PIST", "N", 10, 3), ("ABFLUSS", "N", 12, 4),
                                ("VOLUMEN", "N", 12, 3), ("HMIN", "N", 10, 3), ("HMAX", "N", 10, 3)],
    "SCHIEBER.DBF": ON_PIPE + [("STATUS", "C", 1, 0)],
    "ZLXLS.DBF": ON_PIPE + [("VERLEGE", "N", 8, 2)],
    "LABEL.DBF": [("X1", "N", 12, 3), ("Y1", "N", 12, 3), ("XSCEME1", "N", 12, 3), ("YSCEME1", "N", 12, 3),
                  ("TEXT", "C", 254, 0), ("CLIENTLINE", "C", 80, 0), ("COLORNO", "N", 4, 0),
                  ("SIZE", "N", 6, 2), ("FONTNAME", "C", 40, 0), ("ROTATION", "N", 8, 2)] + CLIENT,
    "POLYGON.DBF": SHAPE + [("PNTCOUNT", "N", 6, 0)],
    "ELIPSE.DBF": SHAPE,
    "ARC.DBF": SHAPE,
    "CHART.DBF": SHAPE + [("NAME", "C", 40, 0)] + CLIENT,
    "EVENT.DBF": CLIENT + [("ZEIT", "C", 8, 0), ("FELD", "C", 20, 0), ("WERT", "C", 40, 0)] + ID,
    "RULE.DBF": CLIENT + [("BEDINGUNG", "C", 80, 0), ("FELD", "C", 20, 0), ("WERT", "C", 40, 0)] + ID,
}


def write_water_masters(folder):
    medium = os.path.join(folder, "WATER")
    os.makedirs(medium, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, GENERATOR, tmp, "SAMPLE", "--masters", tmp], check=True,
                       stdout=subprocess.DEVNULL)
        for table, master in (("KSAMPLE.DBF", "AKNOTEN.DBF"), ("SSAMPLE.DBF", "STRECKE.DBF"),
                              ("ASAMPLE.DBF", "ABNEHMER.DBF"), ("WATER/KNORES.DBF", "KNORES.DBF"),
                              ("WATER/LEIRES.DBF", "LEIRES.DBF")):
            fields = [(f.name, f.type, f.length, f.decimal_count) for f in DBF(os.path.join(tmp, table)).fields]
            if master == "ABNEHMER.DBF":
                fields += [("VERBRAUCH", "N", 12, 4), ("PROFIL", "C", 10, 0), ("AUSRICHTNG", "N", 2, 0),
                           ("JAHRMENGE", "N", 12, 2)]
            sample.write_table(medium, master, fields, [])
    # The network's name goes into the first column of its parameters.
    params = [("NETZNAME", "C", 20, 0)] + [p[:4] for p in sample.PARAMS] + [("NEWLAYER", "L", 1, 0),
                                                                          ("USESWMM5", "L", 1, 0)]
    values = ["MASTER"] + [p[4] for p in sample.PARAMS] + ["F", "F"]
    sample.write_table(medium, "NETZPARA.DBF", params, [values])
    sample.write_table(medium, "ZLXLOG.DBF", sample.LOG_FIELDS, [])
    sample.write_table(medium, "NETZVOR.DBF", [("NETZNAME", "C", 20, 0)], [])
    for name, fields in OTHER_MASTERS.items():
        sample.write_table(medium, name, fields, [])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_water_masters(sys.argv[1])
