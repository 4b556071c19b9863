#!/usr/bin/python3
"""Writes the import tests' data files below IMEX_DATA of a test
directory, and gives the element counts the tests expect.

    make_imex_data.py <test directory>
    make_imex_data.py --counts

Every file is ours and synthetic, written in the layout its configuration
of the test configuration reads: the text configurations read ";"-delimited
lines tagged "K" (node: name, x, y) and "S" (pipe: names of its start and
end node); the MapInfo row reads MIF/MID pairs, pipes as "Line" objects
with their end names in the MID file and nodes as "Point" objects with
their names; and the row of measured values "M" lines (measuring point,
time, value) into the measured-data table; the ZUNDARI ASCII import reads its pipe blocks (a "10" line, the
polyline's "x;y" lines, a "20" line and fourteen attribute lines) and the
fixed columns of its consumer and meter files; the ODBC row's database is
a SQLite file with a table of nodes and one of pipes, reached through the
run's own data source: ODBC/odbc.ini of the test directory names the data
source "MainsTest" of the SQLite3 driver, with no database of its own (the
import test types the file's path), and ODBC/odbcinst.ini the driver, from
the machine's own entry (the slot scripts point ODBCINI and ODBCSYSINI at
them).

ROWS is the one place where the expected counts come from: a new network
holds its parameter record, then every node and pipe of its file (the
values row: every measured value); a row
that imports into the open network ("open") adds its nodes and pipes to
the count of the row above. --counts prints the 23 counts in run order,
as run_slots.sh takes them.
"""
import configparser
import os
import sqlite3
import sys

# The ZUNDARI test: its pipes as polylines; every distinct end point of a
# pipe becomes a node of the network, every point between a pipe's ends a
# bend. Its large consumer and its meters. The pipe ends name no node,
# and the reorganisation after the import asks for each end whether the
# pipe goes, and for the consumer, which names no node either; the test
# answers that the first two ends stay, then that all further ends stay,
# then that the consumer stays, and has the free ends connected, new nodes
# made where no node lies: answers for one consumer.
ZUNDARI_DIR = "zundari_g1"
ZUNDARI_PIPES = [
    [(1000.0, 2000.0), (1050.0, 2010.0), (1100.0, 2000.0)],
    [(1100.0, 2000.0), (1200.0, 2000.0)],
    [(1200.0, 2000.0), (1250.0, 2050.0), (1300.0, 2100.0), (1300.0, 2200.0)],
    [(1200.0, 2000.0), (1200.0, 1900.0)],
    [(1300.0, 2200.0), (1400.0, 2200.0)],
]
ZUNDARI_CONSUMERS = [("Consumer A", 1110.0, 2020.0)]
ZUNDARI_METERS = [("101", "12", "Town East", "Meter 1"), ("101", "14", "Town East", "Meter 2"),
                  ("102", "3a", "Town West", "Meter 3")]

# The text rows in run order: (data directory, file, nodes, pipes, into
# the open network); the values row holds measured values in place of
# nodes.
ROWS = [
    ("text_w1", "w1.txt", 4, 3, False),
    ("files_w2", "w2_%s.txt", 6, 5, False),
    ("mif_g3", "g3_%s.mif", 7, 6, False),
    ("logger/w4", "w4.txt", 5, 4, False),
    ("logger/w5", "w5.txt", 6, 5, False),
    ("logger/w6", "w6 day 2.txt", 7, 6, False),
    ("measure_f", "f7.csv", 4, 3, False),
    ("measure_f", "f8/f8.csv", 5, 4, False),
    ("measure_f", "f9_values.txt", 11, 0, False),
    ("gis_d", "d10_works.txt", 5, 4, False),
    ("gis_d", "d11_line.txt", 3, 3, True),
    ("gis_d", "d12_line.txt", 3, 3, True),
    ("odbc_w13", "w13.sqlite", 6, 5, False),
    ("text_w14", "w14.txt", 8, 7, False),
    ("text_w15", "w15.op.txt", 5, 4, False),
    ("text_w15", "w16.op.txt", 3, 3, True),
    ("text_w17", "w17.txt", 6, 5, False),
    ("gis_w18", "w18_pipes.csv", 6, 5, False),
    ("gis_w18", "w19_houses.csv", 3, 3, True),
    ("gis_w18", "w20_meters.csv", 3, 3, True),
    ("gis_w18", "w21_valves.csv", 3, 3, True),
    ("gis_w18", "w22_hydrants.csv", 3, 3, True),
]
# The row of the ODBC database; a file name with "%s" is one file per
# table ("nodes", "pipes"), the others hold both tables.
ODBC_ROW = 12
# The MapInfo row.
MIF_ROW = 2
# The row of measured values: one measuring point's values every quarter
# of an hour.
VALUES_ROW = 8


def zundari_count():
    """The parameter record, the pipes, their distinct end points, their
    bends, the consumers and the meters."""
    ends = {p[0] for p in ZUNDARI_PIPES} | {p[-1] for p in ZUNDARI_PIPES}
    bends = sum(len(p) - 2 for p in ZUNDARI_PIPES)
    return 1 + len(ZUNDARI_PIPES) + len(ends) + bends + len(ZUNDARI_CONSUMERS) + len(ZUNDARI_METERS)


def row_counts():
    counts = []
    for _, _, nodes, pipes, open_net in ROWS:
        base = counts[-1] if open_net else 1
        counts.append(base + nodes + pipes)
    return counts


def node_names(row, nodes):
    return ["r%dn%d" % (row + 1, i + 1) for i in range(nodes)]


def row_elements(row):
    """The row's nodes (name, x, y) and pipes (start, end): a chain, and
    for a row into the open network one more pipe closing it to a ring."""
    _, _, nodes, pipes, _ = ROWS[row]
    names = node_names(row, nodes)
    points = [(n, 100.0 * (row + 1) + 25.0 * i, 50.0 * i) for i, n in enumerate(names)]
    chain = [(names[i], names[i + 1]) for i in range(nodes - 1)]
    if pipes > len(chain):
        chain.append((names[-1], names[0]))
    return points, chain[:pipes]


def write_lines(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="cp1252", newline="\r\n") as out:
        for line in lines:
            out.write(line + "\n")


def write_text_row(data, row):
    directory, name = ROWS[row][0], ROWS[row][1]
    points, pipes = row_elements(row)
    nodes = ['K;"%s";%.3f;%.3f' % p for p in points]
    links = ['S;"%s";"%s"' % p for p in pipes]
    if "%s" not in name:
        write_lines(os.path.join(data, directory, name), nodes + links)
        return
    write_lines(os.path.join(data, directory, name % "nodes"), nodes)
    if links:
        write_lines(os.path.join(data, directory, name % "pipes"), links)


def write_values_row(data, row):
    directory, name, values = ROWS[row][0], ROWS[row][1], ROWS[row][2]
    lines = ['M;"F9 supply";"20040915%02d%02d00";%.2f' % (i // 4, 15 * (i % 4), 80.0 + 0.5 * i)
             for i in range(values)]
    write_lines(os.path.join(data, directory, name), lines)


def write_mif(path, columns, objects, rows):
    """A MIF file of the objects with its MID file of the rows."""
    header = ['Version 300', 'Charset "WindowsLatin1"', 'Delimiter ","',
              'CoordSys NonEarth Units "m" Bounds (0, 0) (100000, 100000)', "Columns %d" % len(columns)]
    header += ["  %s Char(20)" % c for c in columns]
    write_lines(path, header + ["Data", ""] + objects)
    write_lines(os.path.splitext(path)[0] + ".mid", [",".join('"%s"' % v for v in r) for r in rows])


def write_mif_row(data, row):
    directory, name = ROWS[row][0], ROWS[row][1]
    points, pipes = row_elements(row)
    at = {n: (x, y) for n, x, y in points}
    write_mif(os.path.join(data, directory, name % "nodes"), ["KNAM"],
              ["Point %.3f %.3f" % (x, y) for _, x, y in points], [(n,) for n, _, _ in points])
    write_mif(os.path.join(data, directory, name % "pipes"), ["ANFNAM", "ENDNAM"],
              ["Line %.3f %.3f %.3f %.3f" % (at[a] + at[e]) for a, e in pipes], pipes)


def write_odbc_row(data, row):
    """The SQLite database of the ODBC row: a table of nodes (KNAM,
    XRECHTS, YHOCH) and one of pipes (ANFNAM, ENDNAM)."""
    path = os.path.join(data, ROWS[row][0], ROWS[row][1])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        os.remove(path)
    points, pipes = row_elements(row)
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE NODES (KNAM TEXT, XRECHTS REAL, YHOCH REAL)")
        db.execute("CREATE TABLE PIPES (ANFNAM TEXT, ENDNAM TEXT)")
        db.executemany("INSERT INTO NODES VALUES (?, ?, ?)", points)
        db.executemany("INSERT INTO PIPES VALUES (?, ?)", pipes)
    db.close()


ODBC_DSN = "MainsTest"
ODBC_DRIVER = "SQLite3"
ODBC_DRIVER_LIB = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"


def driver_library():
    """The SQLite3 driver's library as the machine's driver file names it
    (read only), else where Debian's libsqliteodbc puts it."""
    machine = configparser.ConfigParser(interpolation=None)
    try:
        machine.read("/etc/odbcinst.ini")
        return machine.get(ODBC_DRIVER, "Driver", fallback=ODBC_DRIVER_LIB)
    except configparser.Error:
        return ODBC_DRIVER_LIB


def write_odbc_source(test_dir):
    folder = os.path.join(test_dir, "ODBC")
    os.makedirs(folder, exist_ok=True)
    library = driver_library()
    with open(os.path.join(folder, "odbcinst.ini"), "w") as out:
        out.write("[%s]\nDescription=SQLite3 ODBC Driver\nDriver=%s\nSetup=%s\n" % (ODBC_DRIVER, library, library))
    with open(os.path.join(folder, "odbc.ini"), "w") as out:
        out.write("[%s]\nDescription=Import test data\nDriver=%s\n" % (ODBC_DSN, ODBC_DRIVER))


def fixed(fields, width=130):
    """A line with each (column, text) placed from its column on."""
    line = [" "] * width
    for at, text in fields:
        line[at:at + len(text)] = list(text)
    return "".join(line).rstrip()


def write_zundari(data):
    folder = os.path.join(data, ZUNDARI_DIR)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "G-ROHR.ASC"), "w", encoding="cp1252", newline="\r\n") as out:
        for i, points in enumerate(ZUNDARI_PIPES):
            out.write("10\n")
            for x, y in points:
                out.write("%.2f;%.2f\n" % (x, y))
            out.write("20\n")
            attributes = [""] * 14
            attributes[1] = "%d" % (100 + i)
            attributes[2] = "%d" % (i + 1)
            attributes[4] = "Street %d" % (i + 1)
            attributes[7] = "100"
            attributes[8] = "1.0"
            attributes[9] = "PE"
            attributes[11] = "0.1"
            for line in attributes:
                out.write(line + "\n")
    # The columns are read from 73, 110 and 120 (consumers) and 6, 12, 19
    # and 73 (meters): every value starts one column later and ends one
    # column before the next, so that either count of columns reads it.
    with open(os.path.join(folder, "G-GROSSABN.ASC"), "w", encoding="cp1252", newline="\r\n") as out:
        for name, x, y in ZUNDARI_CONSUMERS:
            out.write(fixed([(74, name), (111, "%8.1f" % x), (121, "%.1f" % y)]) + "\n")
    with open(os.path.join(folder, "G-VERBRAUCH.ASC"), "w", encoding="cp1252", newline="\r\n") as out:
        for street, house, town, name in ZUNDARI_METERS:
            out.write(fixed([(7, street), (13, house), (20, town), (74, name)]) + "\n")


def make(test_dir):
    data = os.path.join(test_dir, "IMEX_DATA")
    write_zundari(data)
    write_odbc_source(test_dir)
    for row in range(len(ROWS)):
        if row == ODBC_ROW:
            write_odbc_row(data, row)
        elif row == MIF_ROW:
            write_mif_row(data, row)
        elif row == VALUES_ROW:
            write_values_row(data, row)
        else:
            write_text_row(data, row)


def main(argv):
    if len(argv) == 2 and argv[1] == "--counts":
        print(" ".join(str(c) for c in [zundari_count()] + row_counts()))
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    make(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
