#!/usr/bin/python3
"""Reads what the print and report slot left in the test directory.

The prints of a test run go into Print-NN.pdf of the test directory;
pdftotext reads them: the network plot is one of them, and the printed
node table names the network and carries the table's field names, each
of them a field of the node table as dbfread reads its header.
EdiPrint.txt, the table editor's print into a file, holds every node's
row (the node names, CP1252 as the editor writes them). The two report
files exist.

    check_print_report.py <test directory>
"""
import subprocess
import sys
from pathlib import Path

from dbfread import DBF

NETWORK = "CREATE_ELT"
NODE_TABLE = "K" + NETWORK + ".DBF"
# The node name and fields of the node table that the editor's columns show.
NAME_FIELD = "KNAM"
FIELDS = (NAME_FIELD, "XRECHTS", "YHOCH", "ZOLVEXID")
REPORTS = ("ImExReport.txt", "ObDefReport.txt")


def pdf_text(pdf):
    """The text of one PDF, as pdftotext reads it."""
    done = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, check=False)
    if done.returncode != 0:
        raise SystemExit(f"FAIL: pdftotext cannot read {pdf.name}: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8", errors="replace")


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
    print(f"PDFs {', '.join(texts)}; the table in {', '.join(table_pdfs)}; "
          f"EdiPrint.txt holds the {len(names)} nodes")
    return 0


def fail(text):
    print("FAIL: " + text)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
