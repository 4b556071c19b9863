"""Reads every table of the installation's Master folder with GDAL and with
python3-dbfread and compares what the two see.

    master_tables_check.py <Master folder>

Every .DBF below the folder must open in both readers with the same column
names, the same kind of column (text, number, truth value) and the same
records, value by value. Each medium folder holds the general parameters
with that medium's letter in its one record, the folder DEFAULT the masters
of the element types, and the folder itself the catalogue and configuration
tables the program opens there. Exits 1 naming the first table that fails.
"""
import os
import sys

from dbfread import DBF
from osgeo import gdal, ogr

gdal.UseExceptions()

MEDIA = {"GAS": "G", "WATER": "W", "HEATING": "F", "STEAM": "D", "COOL": "C", "SWMM": "S", "ELECTRIC": "E",
         "SEGAS": "A", "SEWATER": "R", "SEHEAT": "T", "SESTEAM": "H", "SECOOL": "K", "DRUMAXGS": "P",
         "DRUMAX": "O", "DRUMAXELT": "V"}
DEFAULT_TABLES = ["NETZVOR.DBF", "AKNOTEN.DBF", "STRECKE.DBF", "PUMPE.DBF", "VENTIL.DBF", "ABNEHMER.DBF",
                  "BEHAELTE.DBF", "BEHAELT2.DBF", "REGLER.DBF", "HAUS.DBF", "EFIXPNKT.DBF", "KNICK.DBF",
                  "SCHIEBER.DBF", "HYDRANT.DBF", "RUCK.DBF", "REGK.DBF", "KKS.DBF", "HCONNECT.DBF", "METER.DBF",
                  "HKNOTEN.DBF", "HSTRECKE.DBF", "HKNICK.DBF", "HSCHIEBR.DBF", "EVENT.DBF", "MESSAPP.DBF",
                  "MESSDATA.DBF", "RULE.DBF", "WCHLOR.DBF", "WCALZIT.DBF", "WPROBE.DBF", "CHART.DBF",
                  "EFIXPNKT.DBF", "OPTSCHA.DBF", "STATION.DBF", "ZLXLS.DBF", "LABEL.DBF", "ARC.DBF",
                  "ELIPSE.DBF", "POLYGON.DBF", "RECT.DBF", "PICTURE.DBF", "PROJEKT.DBF", "ZLXLOG.DBF",
                  "GEBIET.DBF", "TRAFO.DBF", "GENERATR.DBF", "KNORES.DBF", "LEIRES.DBF"]
FOLDER_TABLES = ["ALTYPEN.DBF", "REKTABLE.DBF", "SWMMSHAP.DBF", "SWMMPUMP.DBF", "SWMMRSRV.DBF", "SWMMDROS.DBF",
                 "STRASSEN.DBF", "CABLES.DBF", "Trafos.DBF", "Genertrs.DBF", "MinMax.DBF", "Kataster.DBF",
                 "Symleg.DBF", "SFil.DBF", "ROHRTYP.DBF", "ROHRTYP_GAS.DBF", "ROHRTYP_WATER.DBF",
                 "ROHRTYP_HEATING.DBF", "PUMTABLE.DBF", "PUMTABLE_WATER.DBF", "BEHTABLE.DBF", "PROFIL.DBF",
                 "Euler.DBF"]
KINDS = {"C": (ogr.OFTString,), "N": (ogr.OFTReal, ogr.OFTInteger, ogr.OFTInteger64),
         "L": (ogr.OFTString, ogr.OFTInteger)}


def same_value(mine, theirs):
    if mine is None or mine == "":
        return theirs is None or theirs == ""
    if isinstance(mine, bool):
        return theirs in (mine, int(mine), "T" if mine else "F")
    if isinstance(mine, (int, float)):
        return theirs is not None and abs(float(mine) - float(theirs)) <= 1e-9 * max(1.0, abs(float(mine)))
    return mine.rstrip() == (theirs or "").rstrip()


def check_table(path):
    """A reason why the two readers differ, or None."""
    table = DBF(path, encoding="cp1252", load=True)
    source = ogr.Open(path)  # the layer lives only as long as its source
    layer = source.GetLayer(0)
    definition = layer.GetLayerDefn()
    if definition.GetFieldCount() != len(table.fields):
        return "GDAL sees %d columns, dbfread %d" % (definition.GetFieldCount(), len(table.fields))
    for i, field in enumerate(table.fields):
        theirs = definition.GetFieldDefn(i)
        if theirs.GetName() != field.name:
            return "column %d is %s for GDAL, %s for dbfread" % (i + 1, theirs.GetName(), field.name)
        if theirs.GetType() not in KINDS.get(field.type, ()):
            return "column %s of kind %s is of GDAL type %s" % (field.name, field.type, theirs.GetTypeName())
    features = list(layer)
    if len(features) != len(table.records):
        return "GDAL reads %d records, dbfread %d" % (len(features), len(table.records))
    for n, (record, feature) in enumerate(zip(table.records, features)):
        for field in table.fields:
            theirs = feature.GetField(field.name) if feature.IsFieldSet(field.name) else None
            if not same_value(record[field.name], theirs):
                return "record %d, %s: %r and %r" % (n + 1, field.name, record[field.name], theirs)
    return None


def main():
    folder = sys.argv[1]
    missing = [os.path.join("DEFAULT", t) for t in DEFAULT_TABLES] + FOLDER_TABLES
    missing += [os.path.join(key, "NETZPARA.DBF") for key in MEDIA]
    missing = [t for t in missing if not os.path.isfile(os.path.join(folder, t))]
    if missing:
        print("master-tables: missing " + ", ".join(missing), file=sys.stderr)
        return 1
    count = 0
    for root, _, files in sorted(os.walk(folder)):
        for name in sorted(files):
            if not name.upper().endswith(".DBF"):
                continue
            path = os.path.join(root, name)
            reason = check_table(path)
            if reason:
                print("master-tables: %s: %s" % (path, reason), file=sys.stderr)
                return 1
            count += 1
    for key, letter in MEDIA.items():
        records = DBF(os.path.join(folder, key, "NETZPARA.DBF"), load=True).records
        if len(records) != 1 or records[0]["MEDI"] != letter:
            print("master-tables: %s/NETZPARA.DBF does not hold one record of medium %s" % (key, letter),
                  file=sys.stderr)
            return 1
    print("master-tables: %d tables read alike by GDAL and dbfread" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
