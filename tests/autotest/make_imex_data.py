#!/usr/bin/python3
"""Writes the import tests' data files below IMEX_DATA of a test
directory, and gives the element counts the tests expect.

    make_imex_data.py <test directory> <build directory of zolvex32>
    make_imex_data.py --counts

The test directory must hold the test configuration already
(KNF/AUTO_TEST.KNF, written by make_test_konfig): the program's own
exports write most of the files through it. For each such row a sample
network of the row's nodes and pipes (the values row: its measured
values) is written here as the program's SDF exchange text; zolvex32
imports it from the command line into a new network ("$ZolvexSDF") and
exports that network with the row's configuration, loaded with the test
configuration (/K=), into the row's file (/E=; a configuration with one
file per table writes the files it names). The sample networks, the
runs' user data with their master tables and the copy of the
installation they start from (/D=) lie in a scratch directory that is
removed afterwards. Every exported file is read back and must hold the
row's nodes and pipes (values), else the script fails.

The program writes the files of the text configurations' rows (";"-
delimited lines tagged "K" for a node: name, x, y, and "S" for a pipe:
names of its start and end node), of the multi-file row (one file per
table, lines without tag) and of the row of measured values (one file of
lines without tag: measuring point, time, value). Python writes the
rest, which the program cannot export:

- the MapInfo row's MIF/MID pairs (pipes as "Line" objects with their
  end names in the MID file, nodes as "Point" objects with their names):
  a stored MapInfo configuration only imports; its export writes no
  object and ends with an error;
- the ODBC row's SQLite database (a table of nodes and one of pipes): an
  ODBC export only updates rows that the database holds already, and
  never inserts one (and the run's data source names no database, so its
  connection dialog would ask for the file, which a command-line run
  cannot answer);
- the ZUNDARI ASCII files (pipe blocks of a "10" line, the polyline's
  "x;y" lines, a "20" line and fourteen attribute lines; the fixed
  columns of the consumer and meter files): the program has no ZUNDARI
  export;
- the ODBC row's data source: ODBC/odbc.ini of the test directory names
  the data source "MainsTest" of the SQLite3 driver, with no database of
  its own (the import test types the file's path), and ODBC/odbcinst.ini
  the driver, from the machine's own entry (the slot scripts point ODBCINI
  and ODBCSYSINI at them).

ROWS is the one place where the expected counts come from: a new network
holds its parameter record, then every node and pipe of its file (the
values row: every measured value); a row that imports into the open
network ("open") adds its nodes and pipes to the count of the row above.
--counts prints the 23 counts in run order, as run_slots.sh takes them.
"""
import concurrent.futures
import configparser
import csv
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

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

# The rows in run order: (data directory, file, nodes, pipes, into the
# open network, the configuration that imports the file and, where the
# program writes it, exports it); the values row holds measured values in
# place of nodes.
ROWS = [
    ("text_w1", "w1.txt", 4, 3, False, "Text W1"),
    ("files_w2", "w2_%s.txt", 6, 5, False, "Files W2"),
    ("mif_g3", "g3_%s.mif", 7, 6, False, "Mif G3"),
    ("logger/w4", "w4.txt", 5, 4, False, "Logger W4"),
    ("logger/w5", "w5.txt", 6, 5, False, "Logger W5"),
    ("logger/w6", "w6 day 2.txt", 7, 6, False, "Logger W6"),
    ("measure_f", "f7.csv", 4, 3, False, "Csv F7"),
    ("measure_f", "f8/f8.csv", 5, 4, False, "Csv F8"),
    ("measure_f", "f9_values.txt", 11, 0, False, "Values F*9"),
    ("gis_d", "d10_works.txt", 5, 4, False, "Gis D10"),
    ("gis_d", "d11_line.txt", 3, 3, True, "Gis D10"),
    ("gis_d", "d12_line.txt", 3, 3, True, "Gis D10"),
    ("odbc_w13", "w13.sqlite", 6, 5, False, "Odbc W13"),
    ("text_w14", "w14.txt", 8, 7, False, "Text W14"),
    ("text_w15", "w15.op.txt", 5, 4, False, "Text W15"),
    ("text_w15", "w16.op.txt", 3, 3, True, "Text W16"),
    ("text_w17", "w17.txt", 6, 5, False, "Text W17"),
    ("gis_w18", "w18_pipes.csv", 6, 5, False, "Gis W18 pipes"),
    ("gis_w18", "w19_houses.csv", 3, 3, True, "Gis W18 houses"),
    ("gis_w18", "w20_meters.csv", 3, 3, True, "Gis W18 meters"),
    ("gis_w18", "w21_valves.csv", 3, 3, True, "Gis W18 valves"),
    ("gis_w18", "w22_hydrants.csv", 3, 3, True, "Gis W18 hydrants"),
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
    for _, _, nodes, pipes, open_net, _ in ROWS:
        base = counts[-1] if open_net else 1
        counts.append(base + nodes + pipes)
    return counts


def node_names(row, nodes):
    return ["r%dn%d" % (row + 1, i + 1) for i in range(nodes)]


def row_elements(row):
    """The row's nodes (name, x, y) and pipes (start, end): a chain, and
    for a row into the open network one more pipe closing it to a ring."""
    _, _, nodes, pipes, _, _ = ROWS[row]
    names = node_names(row, nodes)
    points = [(n, 100.0 * (row + 1) + 25.0 * i, 50.0 * i) for i, n in enumerate(names)]
    chain = [(names[i], names[i + 1]) for i in range(nodes - 1)]
    if pipes > len(chain):
        chain.append((names[-1], names[0]))
    return points, chain[:pipes]


def write_lines(path, lines, newline="\r\n"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="cp1252", newline=newline) as out:
        for line in lines:
            out.write(line + "\n")


def row_values(row):
    """The values row's measured values (measuring point, time, value):
    one point's values every quarter of an hour."""
    return [("F9 supply", "20040915%02d%02d00" % (i // 4, 15 * (i % 4)), 80.0 + 0.5 * i)
            for i in range(ROWS[row][2])]


# The tables of a sample network in the SDF exchange text: (tag, fields
# (name, type, width, decimals), records).
SDF_NODES = ("KNO", [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3)])
SDF_PIPES = ("LEI", [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0)])
SDF_VALUES = ("ME2", [("NAME", "C", 20, 0), ("TIME", "C", 20, 0), ("VALUE", "N", 12, 4)])
# The medium of every sample network: the exports write names,
# positions and values alike for every medium.
SAMPLE_MEDIUM = "W"


def sdf_value(value, field):
    _, typ, width, decimals = field
    return "%*.*f" % (width, decimals, value) if typ == "N" else ("%-*s" % (width, value))[:width]


def sdf_lines(tables):
    """The SDF exchange text of the tables: the header, every table's field
    descriptions ("FEL" lines at the columns the program reads them from),
    then one line of fixed columns per record behind its tag."""
    lines = ["KUVELORAM", "VERV1.0.0", "FMTSDF", "MED" + SAMPLE_MEDIUM, "TTR", "DTR."]
    for tag, fields, _ in tables:
        lines += ["FEL%-8s%-3s%-10s%s%3d%3d%s" % (tag, tag, name, typ, width, decimals, name)
                  for name, typ, width, decimals in fields]
    for tag, fields, records in tables:
        lines += ["%-8s" % tag + "".join(sdf_value(v, f) for v, f in zip(record, fields)) for record in records]
    return lines


def sample_tables(row):
    if row == VALUES_ROW:
        return [SDF_VALUES + (row_values(row),)]
    points, pipes = row_elements(row)
    return [SDF_NODES + (points,), SDF_PIPES + (pipes,)]


def expected_records(row):
    """What the row's exported file must hold, without the lines' tags,
    numbers rounded as the files write them."""
    if row == VALUES_ROW:
        return sorted(((n, t, round(v, 3)) for n, t, v in row_values(row)), key=repr)
    points, pipes = row_elements(row)
    return sorted([(n, round(x, 3), round(y, 3)) for n, x, y in points] + list(pipes), key=repr)


NUMBER = re.compile(r"-?[0-9]+\.[0-9]+")


def read_records(paths):
    """The records of the exported files: each line's fields after its
    tag, numbers (all but the first field) as numbers."""
    records = []
    for path in paths:
        if not os.path.isfile(path):
            continue
        with open(path, encoding="cp1252", newline="") as f:
            for fields in csv.reader(f, delimiter=";", quotechar='"'):
                records += [tuple(round(float(v), 3) if i > 0 and NUMBER.fullmatch(v) else v
                                  for i, v in enumerate(fields[1:]))] if fields else []
    return sorted(records, key=repr)


def exported_files(data, row):
    directory, name = ROWS[row][0], ROWS[row][1]
    if "%s" in name:
        return [os.path.join(data, directory, name % table) for table in ("nodes", "pipes")]
    return [os.path.join(data, directory, name)]


class ProgramRuns:
    """zolvex32 of a build directory, started headless with the test
    configuration of the test directory, each run on user data and a copy
    of the installation of its own below a scratch directory (runs side by
    side must not meet in one user data folder)."""

    def __init__(self, build, test_dir, scratch):
        self.exe = os.path.join(build, "zolvex32")
        self.knf = os.path.join(test_dir, "KNF", "AUTO_TEST.KNF")
        self.scratch = scratch
        self.config = os.path.join(scratch, "Config")
        os.makedirs(self.config)
        for script in ("make_scenario_masters.py", "make_water_masters.py"):
            subprocess.run(["/usr/bin/python3", "-W", "ignore", os.path.join(HERE, script), self.config],
                           stdout=subprocess.DEVNULL, check=True)
        self.prog = os.path.join(scratch, "prog")
        os.makedirs(self.prog)
        for folder in INSTALLATION_FOLDERS:
            if os.path.isdir(os.path.join(build, folder)):
                shutil.copytree(os.path.join(build, folder), os.path.join(self.prog, folder))
        self.env = dict(os.environ, ZLX_KIT="headless")
        self.env.pop("ZLX_KIT_INPUT", None)

    def export_sample(self, row, target):
        """Imports the row's sample network into a new network and exports
        it with the row's configuration into target; the program's output."""
        own = os.path.join(self.scratch, "R%d" % (row + 1))
        shutil.copytree(self.config, os.path.join(own, "appdata", "Config"))
        shutil.copytree(self.prog, os.path.join(own, "prog"))
        sample = os.path.join(own, "SAMPLE.SDF")
        write_lines(sample, sdf_lines(sample_tables(row)), newline="\n")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        # The batch calculation before the export fails on a network
        # without sources and ends the program with status 1: the
        # exported files are what counts.
        done = subprocess.run([self.exe, "/T=1", "/AppData=" + os.path.join(own, "appdata"),
                               "/D=" + os.path.join(own, "prog"), "/K=" + self.knf, "/X=$ZolvexSDF", "/F=" + sample,
                               "/N=" + os.path.join(own, "SAMPLE"), "/Y=" + ROWS[row][5], "/E=" + target],
                              env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=own)
        return done.stdout.decode("utf-8", "replace")


# The data folders beside zolvex32 that a run starts from (run_dir.sh).
INSTALLATION_FOLDERS = ("Master", "Bin", "SWMM", "MEROXA", "QZVWIN")
HERE = os.path.dirname(os.path.abspath(__file__))
# The program's runs side by side.
PARALLEL_RUNS = 4


def write_program_row(runs, data, row):
    """The row's files by the program's export; the reason when they do not
    hold the row's records or the program failed, else None."""
    files = exported_files(data, row)
    for path in files:
        if os.path.exists(path):
            os.remove(path)
    output = runs.export_sample(row, files[0])
    # A sanitized program that reports a memory fault fails, whatever it
    # wrote.
    if "ERROR: AddressSanitizer" in output or "runtime error:" in output:
        return "zolvex32 exporting %r: the sanitizer reported a fault:\n%s" % (ROWS[row][5], output)
    found = read_records(files)
    if found == expected_records(row):
        return None
    return "zolvex32 exported %r with %r into %s, expected %r; its output:\n%s" % (
        ROWS[row][5], found, " ".join(files), expected_records(row), output)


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


# The rows whose files Python writes: the program cannot export them.
PYTHON_ROWS = {MIF_ROW: write_mif_row, ODBC_ROW: write_odbc_row}


def make(test_dir, build):
    # The program runs in its scratch directory: every path it is given is
    # absolute.
    test_dir, build = os.path.abspath(test_dir), os.path.abspath(build)
    data = os.path.join(test_dir, "IMEX_DATA")
    write_zundari(data)
    write_odbc_source(test_dir)
    for row, writer in PYTHON_ROWS.items():
        writer(data, row)
    scratch = tempfile.mkdtemp(prefix="imex-data-")
    try:
        runs = ProgramRuns(build, test_dir, scratch)
        rows = [row for row in range(len(ROWS)) if row not in PYTHON_ROWS]
        with concurrent.futures.ThreadPoolExecutor(PARALLEL_RUNS) as pool:
            failures = [f for f in pool.map(lambda row: write_program_row(runs, data, row), rows) if f]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        sys.exit("make_imex_data: " + "\nmake_imex_data: ".join(failures))


def main(argv):
    if len(argv) == 2 and argv[1] == "--counts":
        print(" ".join(str(c) for c in [zundari_count()] + row_counts()))
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    make(argv[1], argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
