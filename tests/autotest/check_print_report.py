#!/usr/bin/python3
"""Reads what the print and report slot left in the test directory.

The prints of a test run go into Print-NN.pdf of the test directory;
poppler reads them: the network plot is the one pdfinfo titles with the
network's name, and pdftoppm finds ink on its page; the printed node
table, as pdftotext reads it, names the network and carries the table's field names, each
of them a field of the node table as dbfread reads its header.
The plot carries its sheet: the legend column names the network and its
node and link counts, as pdftotext reads them. EdiPrint.txt, the table
editor's print into a file, holds every node's row (the node names, CP1252
as the editor writes them). The object definitions' report exists; the
import/export definitions' report (ImExReport.txt) holds the definition of
every configuration of the test configuration, each headed once by its
name, the tagged one with the node columns it exchanges.

    check_print_report.py <test directory>
"""
import re
import subprocess
import sys
from pathlib import Path

from dbfread import DBF

NETWORK = "CREATE_ELT"
NODE_TABLE = "K" + NETWORK + ".DBF"
# The node name and fields of the node table that the editor's columns show.
NAME_FIELD = "KNAM"
FIELDS = (NAME_FIELD, "XRECHTS", "YHOCH", "ZOLVEXID")
# The object definitions' report.
REPORTS = ("ObDefReport.txt",)
# The import/export definitions' report: the three text configurations of
# the test configuration and the watch folders' two, each headed by its
# name in quotes on a line that begins with "==".
IMEX_REPORT = "ImExReport.txt"
IMEX_CONFIGS = ("ImEx2 unsort. Obj. m. K.", "ImEx3 Tab. n. Kennzeile", "ImEx4 Tab. m. Trennzeile",
                "ONLINE_IN", "ONLINE_OUT")
# The tagged configuration's node table: the node's name and position.
TAGGED_NODE_COLUMNS = ("KNAM", "XRECHTS", "YHOCH")
# The legend column of the plot: the network's counts of nodes and links.
SHEET_COUNTS = re.compile(r"Knoten: (\d+).*Leitungen: (\d+)", re.S)


def pdf_text(pdf):
    """The text of one PDF, as pdftotext reads it."""
    done = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, check=False)
    if done.returncode != 0:
        raise SystemExit(f"FAIL: pdftotext cannot read {pdf.name}: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8", errors="replace")


def pdf_title(pdf):
    """The document title pdfinfo reads."""
    done = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, check=True)
    for line in done.stdout.decode("utf-8", errors="replace").splitlines():
        if line.startswith("Title:"):
            return line[len("Title:"):].strip()
    return ""


def dark_pixels(pdf):
    """The pixels darker than mid-grey on the first page at 20 dpi."""
    done = subprocess.run(["pdftoppm", "-r", "20", "-gray", "-f", "1", "-l", "1", str(pdf)],
                          capture_output=True, check=True)
    # A binary PGM: "P5", width, height and the maximum value, each
    # followed by one blank, then the bytes.
    head = re.match(rb"P5\s+(\d+)\s+(\d+)\s+\d+\s", done.stdout)
    if not head:
        raise SystemExit(f"FAIL: pdftoppm gave no grey map for {pdf.name}")
    width, height = int(head.group(1)), int(head.group(2))
    pixels = done.stdout[head.end():head.end() + width * height]
    return sum(1 for v in pixels if v < 128)


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    test = Path(argv[1])
    table = DBF(str(test / NODE_TABLE), encoding="cp1252")
    names = [r[NAME_FIELD].strip() for r in table if r[NAME_FIELD].strip()]
    fields = [f for f in FIELDS if f in table.field_names]
    if len(fields) != len(FIELDS):
        return fail(f"{NODE_TABLE} has not the fields {FIELDS}: {table.field_names}")
    if not names:
        return fail(f"{NODE_TABLE} holds no named node")
    pdfs = sorted(test.glob("Print-*.pdf"))
    if len(pdfs) < 2:
        return fail(f"{len(pdfs)} PDFs in the test directory, expected the plot and the table at least")
    texts = {pdf.name: pdf_text(pdf) for pdf in pdfs}
    plots = [pdf for pdf in pdfs if pdf_title(pdf) == NETWORK]
    if not plots:
        return fail(f"no PDF is titled {NETWORK} (the network plot)")
    ink = dark_pixels(plots[0])
    if ink == 0:
        return fail(f"the plot {plots[0].name} is blank")
    table_pdfs = [n for n, t in texts.items() if NETWORK in t and all(f in t for f in fields)]
    if not table_pdfs:
        return fail(f"no PDF names the network {NETWORK} with the fields {fields}")
    edi = (test / "EdiPrint.txt").read_bytes().decode("cp1252")
    missing = [n for n in names if n not in edi]
    if missing:
        return fail(f"EdiPrint.txt lacks the rows of {missing}")
    for report in REPORTS:
        if not (test / report).is_file():
            return fail(f"no {report}")
    problem = check_sheet(texts[plots[0].name], len(names), test)
    if problem:
        return fail(problem)
    problem = check_imex_report(test / IMEX_REPORT)
    if problem:
        return fail(problem)
    print(f"PDFs {', '.join(texts)}; the plot {plots[0].name} ({ink} dark pixels at 20 dpi); "
          f"the table in {', '.join(table_pdfs)}; "
          f"EdiPrint.txt holds the {len(names)} nodes; {IMEX_REPORT} the {len(IMEX_CONFIGS)} configurations")
    return 0


def check_sheet(text, nodes, test):
    """The plot's legend column: the network's name and its counts of nodes
    and links (the link table recounted by dbfread)."""
    counts = SHEET_COUNTS.search(text)
    if NETWORK not in text or not counts:
        return f"the plot has no legend column with the network and its counts: {text[:200]!r}"
    links = len(DBF(str(test / ("S" + NETWORK + ".DBF")), encoding="cp1252"))
    if (int(counts.group(1)), int(counts.group(2))) != (nodes, links):
        return f"the plot's legend counts {counts.groups()}, the tables {nodes} nodes and {links} links"
    return None


def check_imex_report(path):
    """Every configuration's definition, each once, headed by its name; the
    tagged configuration's node table lists its columns."""
    if not path.is_file():
        return f"no {path.name}"
    text = path.read_bytes().decode("cp1252")
    heads = re.findall(r'^== .*"(.*)"$', text, re.M)
    if len(set(heads)) != len(heads) or not set(IMEX_CONFIGS) <= set(heads):
        return f"{path.name} heads {heads}, expected each once, among them {list(IMEX_CONFIGS)}"
    tagged = text.split('"%s"' % IMEX_CONFIGS[0], 1)[1].split("\n== ", 1)[0]
    columns = re.findall(r"^\s*\d+: (\S+) ", tagged, re.M)
    if tuple(columns[:len(TAGGED_NODE_COLUMNS)]) != TAGGED_NODE_COLUMNS:
        return f"the tagged configuration's node columns are {columns}"
    return None


def fail(text):
    print("FAIL: " + text)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
