"""Opens the pipe table of a network in the table editor of the running
program, sorts it by diameter through its filter and checks the filter file
the program writes.

    editor_filter_run.py <zolvex32> <appdata dir> <network dir> <name> <picture>

The appdata directory's configuration must have the editor take up a
filter file it finds beside a table (netinfo /Option=gOptnEdi.OptnFltAutoSet=1).
Beside the pipe table S<name>.DBF this driver writes the filter file
S<name>.FLT of an earlier session: the sort by DM descending, written for the
table's record count, with the records still in their table order. Then it
starts zolvex32 without windows on the network, with the kit's run input
read from a pipe (ZLX_KIT_INPUT=-), and gives it one action at a time: the
pipe entry of the table menu opens the pipe table in an editor window (which
takes up the filter file), the command that applies the filter and the
groups again (20319) sorts the records anew, and the editor window's picture
is saved. After the program has ended, the filter file is read with python's
struct: its header, its sort condition (DM's column, descending), the
table's record count and the record numbers, which must be the order that
python's stable sort gives for the pipes by DM, descending, over what
dbfread reads. The program's own output goes to zolvex32-editor.txt in the
appdata directory's parent. Exits 1 when an action fails or the file is not
as described.
"""
import os
import struct
import subprocess
import sys

from dbfread import DBF

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "edit"))
from copy_paste_run import end_run, run_action  # noqa: E402

HEADER = b"ZOLVEX(R)FilterDatei V1.6\0"
COND_SIZE = 314
CONDS = 5
MENU_PIPES = "menu Tabellenmenüs/Leitungen (S)"
REAPPLY = "command 20319"


def condition(fld=0, opt=0, op=b"="):
    """One stored condition: field, Opt, NotOpt, then zeros but the
    operator text at 273."""
    raw = bytearray(COND_SIZE)
    struct.pack_into("<hhh", raw, 0, fld, opt, 0 if opt else 1)
    raw[273:273 + len(op)] = op
    return bytes(raw)


def write_filter_file(path, dm_column, count):
    """The sort by DM descending with the records in table order."""
    conds = condition(dm_column, 1) + b"".join(condition() for _ in range(CONDS - 1))
    records = struct.pack("<%di" % count, *range(count))
    with open(path, "wb") as out:
        out.write(HEADER + conds + struct.pack("<ii", count, count) + records)


def read_filter_file(path):
    """Header, the sort field and Opt, the stored count and the records."""
    data = open(path, "rb").read()
    header = data[:len(HEADER)]
    fld, opt = struct.unpack_from("<hh", data, len(HEADER))
    at = len(HEADER) + CONDS * COND_SIZE
    stored, n = struct.unpack_from("<ii", data, at)
    if n < 0 or len(data) != at + 8 + 4 * n:
        return header, fld, opt, stored, None
    return header, fld, opt, stored, list(struct.unpack_from("<%di" % n, data, at + 8))


def main():
    exe, appdata, folder, name, picture = sys.argv[1:6]
    table = DBF(os.path.join(folder, "S" + name + ".DBF"), encoding="cp1252", ignore_missing_memofile=True)
    rows = list(table)
    dm_column = table.field_names.index("DM") + 1
    expected = sorted(range(len(rows)), key=lambda i: rows[i]["DM"], reverse=True)
    flt = os.path.join(folder, "S" + name + ".FLT")
    write_filter_file(flt, dm_column, table.header.numrecords)
    print("editor-filter: %s written for %d pipes, records in table order" % (os.path.basename(flt), len(rows)))
    env = dict(os.environ, ZLX_KIT_INPUT="-")
    env["ZLX_KIT"] = "headless"
    program = subprocess.Popen(
        [exe, "/T=2", "/AppData=" + appdata, "/N=" + os.path.join(folder, name)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
        env=env, text=True, encoding="utf-8", errors="replace")
    failed = None
    save = "save %s Leitungen*" % os.path.abspath(picture)
    with open(os.path.join(os.path.dirname(appdata), "zolvex32-editor.txt"), "w") as log:
        for line, label in ((MENU_PIPES, "pipe table opened"), (REAPPLY, "filter applied again"),
                            (save, "picture saved")):
            if not run_action(program, log, line):
                failed = "the action \"%s\" failed" % line
                break
            print("editor-filter: " + label)
        failed = end_run(program, log, failed)
    if failed is None:
        header, fld, opt, stored, records = read_filter_file(flt)
        print("editor-filter: %s: sort field %d, descending %d, %d records in the table, order %s" % (
            os.path.basename(flt), fld, opt, stored, records))
        print("editor-filter: dbfread and sorted(): order %s" % expected)
        if header != HEADER:
            failed = "the filter file's header is %r" % header
        elif (fld, opt) != (dm_column, 1) or stored != table.header.numrecords:
            failed = "the filter file does not sort by column %d descending for %d records" % (
                dm_column, table.header.numrecords)
        elif records != expected:
            failed = "the filter file's records are not in the order of the pipes by DM, descending"
    if failed:
        print("editor-filter: " + failed, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
