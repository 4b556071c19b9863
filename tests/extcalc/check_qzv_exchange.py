#!/usr/bin/python3
"""Checks an exchange file QZVData.csv as the electrical program reads it.

Usage: check_qzv_exchange.py QZVData.csv

Every line is taken with all blanks removed and split at ";" by Python's csv
module; a table is found by its field-name line ("REM FLDNAM" and its tag)
and its data lines by the tag in their first field. The tables NET, KNO,
LEI, TRA and INF must be there with every column the electrical program
looks for, each written table's field names must end with "!RECNO", and
each table must have a data line. Prints one line per table: its tag, the
number of data lines and its columns; exits with 1 on the first fault.
"""
import csv
import sys

NEEDED = {
    "NET": ["OPTNMETER", "CALCSHORT", "ZIELSHORT", "ZIELSHORT2", "IPSICHER15", "SPANNTOL6", "QZVREPORT",
            "POWERVERF", "SHORTTEMPN", "SHORTTEMPM", "ESHORTKNO", "ESHORTKNAM", "PWRITER", "PWRITERDO",
            "PWRINDEP"],
    "KNO": ["!RECNO", "KNAM", "ISSLACK", "USOLL", "DELTASOLL", "GPSOLL", "PNLAST", "QNLAST", "EXPOP", "EXPOQ"],
    "LEI": ["!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "CABLETYP", "SYSTEME", "RORL",
            "UN", "ID", "R1", "X1", "C1", "R0", "X0", "C0", "TANDELTA"],
    "TRA": ["!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "TRAFOTYP", "U1", "U2", "ID",
            "RMEOS", "XMEOS", "RMEUS", "XMEUS", "ERDUNGOBEN", "ERDUNGUNTE", "UOS", "UUS", "SR", "PVK", "UK", "KT",
            "SG", "KERN"],
    "INF": ["!RECNO", "KNAM", "KNONUM", "SWITCH1", "UN", "SK", "R1", "SPE", "X0", "R0"],
}


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="cp1252", newline="") as f:
        rows = list(csv.reader((line.replace(" ", "") for line in f), delimiter=";"))
    columns = {}
    data = {}
    for row in rows:
        if row and row[0].startswith("REMFLDNAM"):
            columns[row[0][len("REMFLDNAM"):]] = row[1:]
        elif row:
            data[row[0]] = data.get(row[0], 0) + 1
    for tag, names in columns.items():
        if names[-1] != "!RECNO":
            print(f"{tag}: the field names end with {names[-1]}, not !RECNO")
            return 1
    for tag, needed in NEEDED.items():
        if tag not in columns:
            print(f"{tag}: no field-name line")
            return 1
        missing = [c for c in needed if c not in columns[tag]]
        if missing:
            print(f"{tag}: missing columns {' '.join(missing)}")
            return 1
        if not data.get(tag):
            print(f"{tag}: no data line")
            return 1
        print(f"{tag} {data[tag]} lines: {' '.join(columns[tag])}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
