#!/usr/bin/python3
"""Checks the sample network's round trip through the SDF exchange text.

    check_sdf_roundtrip.py <network dir> <name> <imported dir> <name2> <SDF file> <CSV file>

Every table of the network that the SDF file describes must have the same
records in the imported network, field by field as python3-dbfread reads
them; the one value an import sets by its own rule (a consumer's DELTAX of
0 becomes 4000, the default place of its symbol) is expected so, and a
number the sample's calculation left blank comes back as the 0 the SDF
text writes for it. The CSV
file's data lines must parse with Python's csv module (";") into as many
fields as the file's field descriptions give their table, plus the tag.
Prints what it checked; exit status 1 on the first difference.
"""
import csv
import os
import sys

from dbfread import DBF

LETTERS = {"KNO": "K", "LEI": "S", "ABN": "A", "NET": "G"}


def table(directory, letter, name):
    return list(DBF(os.path.join(directory, letter + name + ".DBF"), encoding="cp1252"))


def compare(tag, sent, received):
    if len(sent) != len(received):
        sys.exit("%s: %d records sent, %d received" % (tag, len(sent), len(received)))
    for n, (a, b) in enumerate(zip(sent, received)):
        for field, value in a.items():
            if field not in b:
                sys.exit("%s: the imported table lacks %s" % (tag, field))
            expected = 4000 if (tag == "ABN" and field == "DELTAX" and value == 0) else value
            if expected is None and b[field] == 0:
                continue
            if b[field] != expected:
                sys.exit("%s record %d %s: %r became %r" % (tag, n + 1, field, value, b[field]))
    print("%s: %d records, %d fields alike" % (tag, len(sent), len(sent[0]) if sent else 0))


def csv_fields(path):
    described = {}
    rows = {}
    with open(path, encoding="cp1252", newline="") as f:
        for row in csv.reader(f, delimiter=";"):
            if not row:
                continue
            if row[0] == "FEL":
                described[row[2]] = described.get(row[2], 0) + 1
            elif row[0] in LETTERS:
                if len(row) != described.get(row[0], -1) + 1:
                    sys.exit("CSV %s line with %d fields, %d described" % (row[0], len(row), described.get(row[0], 0)))
                rows[row[0]] = rows.get(row[0], 0) + 1
    for tag, count in sorted(rows.items()):
        print("CSV %s: %d data lines of %d fields" % (tag, count, described[tag] + 1))


def main():
    net, name, imported, name2, sdf, csv_path = sys.argv[1:7]
    with open(sdf, encoding="cp1252") as f:
        tags = {line[3:11].strip() for line in f if line.startswith("FEL")}
    for tag, letter in LETTERS.items():
        if tag in tags:
            compare(tag, table(net, letter, name), table(imported, letter, name2))
    csv_fields(csv_path)


if __name__ == "__main__":
    main()
