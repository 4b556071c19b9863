#!/usr/bin/python3
"""Master tables for a new water network, made from the tables of an
existing one: empty tables with the structure of its node, pipe, consumer
and network-parameter tables, and the network log, written with GDAL into
<folder>/WATER. The command-line import makes its new network from them.

    make_sdf_masters.py <network directory> <network name> <folder>
"""
import os
import sys

from osgeo import ogr

MASTERS = {"K": "AKNOTEN.DBF", "S": "STRECKE.DBF", "A": "ABNEHMER.DBF", "G": "NETZPARA.DBF"}
LOG_FIELDS = [("TEXT", 254), ("X2", 1), ("NETNAME", 32), ("DATUM", 8), ("ZEIT", 8), ("USERNAME", 32),
              ("NAME", 32), ("VERSION", 16), ("COMPUTER", 32)]


def empty_copy(source, target, keep_first_record):
    src = ogr.Open(source)
    layer = src.GetLayer(0)
    driver = ogr.GetDriverByName("ESRI Shapefile")
    out = driver.CreateDataSource(target)
    copy = out.CreateLayer(os.path.splitext(os.path.basename(target))[0], geom_type=ogr.wkbNone)
    defn = layer.GetLayerDefn()
    for i in range(defn.GetFieldCount()):
        copy.CreateField(defn.GetFieldDefn(i))
    if keep_first_record:
        feature = layer.GetNextFeature()
        record = ogr.Feature(copy.GetLayerDefn())
        for i in range(defn.GetFieldCount()):
            record.SetField(i, feature.GetField(i))
        copy.CreateFeature(record)
    out = None


def log_table(target):
    out = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(target)
    layer = out.CreateLayer("ZLXLOG", geom_type=ogr.wkbNone)
    for name, width in LOG_FIELDS:
        field = ogr.FieldDefn(name, ogr.OFTString)
        field.SetWidth(width)
        layer.CreateField(field)
    out = None


def main():
    net_dir, name, folder = sys.argv[1:4]
    water = os.path.join(folder, "WATER")
    os.makedirs(water, exist_ok=True)
    for letter, master in MASTERS.items():
        # A new network starts with the one record of the parameters.
        empty_copy(os.path.join(net_dir, letter + name + ".DBF"), os.path.join(water, master), letter == "G")
    log_table(os.path.join(water, "ZLXLOG.DBF"))


if __name__ == "__main__":
    main()
