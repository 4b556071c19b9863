#!/usr/bin/python3
"""Reads what the print and report slot left in the test directory.

The prints of a test run go into Print-NN.pdf of the test directory;
poppler reads them: the network plot is the one pdfinfo titles with the
network's name, and pdftoppm finds ink on its page; the printed node
table, as pdftotext reads it, names the network and carries the table's field names, each
of them a field of the node table as dbfread reads its header.
EdiPrint.txt, the table editor's print into a file, holds every node's
row (the node names, CP1252 as the editor writes them). The object
definitions' report exists.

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
# The object definitions' report. The import/export definitions' report
# (ImExReport.txt) is not asked for: with a configuration selected the
# list asks which definitions to write, and the queued Return answers it
# with its first button, Cancel.
REPORTS = ("ObDefReport.txt",)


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
    print(f"PDFs {', '.join(texts)}; the plot {plots[0].name} ({ink} dark pixels at 20 dpi); "
          f"the table in {', '.join(table_pdfs)}; "
          f"EdiPrint.txt holds the {len(names)} nodes")
    return 0


def fail(text):
    print("FAIL: " + text)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
