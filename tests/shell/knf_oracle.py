#!/usr/bin/python3
"""An independent reader and writer of configuration files, from the
option table's golden listing (index, name, size, format, default, step,
flags per line) and the byte layout of the format.

  check FILE TSV             prints "ok <size> <count> <end>" after walking
                             the header, every variable and the closing tag
  int16 FILE TSV NAME        the int16 stored for variable NAME
  bytes FILE TSV NAME        the stored bytes of NAME as hex
  convert SRC DST TSV VER [COUNT]
                             rewrites SRC as a file of format version VER
                             ("A.2", "9.2", "7.5", "5.0", "C.1") holding the
                             first COUNT variables: the filter strings are cut
                             to 34 bytes below B.1, the program version text
                             dropped below 5.6, the size recomputed; the
                             blocks the version does not have are dropped,
                             the printer records' sizes and the window list's
                             flags take that version's form
  fill SRC DST TSV [BLOCK...]
                             SRC (of the current version) with entries in
                             the blocks the program only keeps: import/export
                             configurations with tables and fields, windows,
                             a style, catalogue-table definitions, batch jobs,
                             and a report with lines and a column list (only
                             the blocks named, when some are)
  patch SRC DST OFFSET HEX   SRC with the bytes HEX written at OFFSET
  blocks FILE TSV            walks every block behind the variables and
                             prints one line per block: name, offset, end
                             and its entry count where it has one
  setint16 SRC DST FIELD V   sets ObjCount, FldCount, Size or Count
"""
import struct
import sys

HEADER = b"ZOLVEX(R)Konfigurations-Datei V"
FILTER_STRINGS = {"gEdiFlt[%d].String" % n for n in range(1, 5)}
SPEC_FIELDS = (4, 257, 256, 6, 512)


def version_number(text):
    return (ord(text[0]) - ord("0")) * 100 + (ord(text[2]) - ord("0"))


def table(tsv):
    rows = []
    for line in open(tsv, encoding="utf-8"):
        cells = line.rstrip("\n").split("\t")
        if len(cells) != 7:
            continue
        fmt = None if cells[3] == "-" else cells[3].strip('"')
        rows.append((int(cells[0]), cells[1], int(cells[2]), fmt, int(cells[6], 16)))
    return rows


def stored_width(row, version):
    _, name, size, fmt, _ = row
    f = fmt or "%d"
    if size == 4 and f.endswith("d") and not f.endswith("ld"):
        return 2
    if version < version_number("B.1") and name in FILTER_STRINGS:
        return 34
    return size


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise SystemExit("file ends at %d, %d bytes wanted" % (self.pos, n))
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def string_field(self, expected):
        if self.take(1) != b"+":
            raise SystemExit("no string field at %d" % (self.pos - 1))
        (n,) = struct.unpack("<i", self.take(4))
        if n != expected:
            raise SystemExit("string field of %d bytes at %d, %d expected" % (n, self.pos, expected))
        return self.take(n)


def parse(data, rows):
    r = Reader(data)
    head = r.take(35)
    if not head.startswith(HEADER) or head[-1] != 0:
        raise SystemExit("bad header %r" % head)
    version = version_number(head[31:34].decode())
    out = {"version": version, "head": head}
    if version >= version_number("5.6"):
        out["program"] = r.string_field(32)
    if version >= version_number("3.3"):
        out["tag"] = r.string_field(4)
    out["counts_at"] = r.pos
    out["objcount"], out["fldcount"], out["size"], out["count"] = struct.unpack("<hhhh", r.take(8))
    out["vars_at"] = r.pos
    out["vars"] = {}
    for row in rows[:out["count"]]:
        start = r.pos
        if row[4] & 0x1:
            r.take(50)
        elif row[4] & 0x2:
            for n in SPEC_FIELDS:
                r.string_field(n)
        else:
            r.take(stored_width(row, version))
        out["vars"].setdefault(row[1], (start, r.pos))
        out["vars"][(row[0], row[1])] = (start, r.pos)
    out["vars_end"] = r.pos
    return out


V = version_number


class Walker(Reader):
    """The blocks behind the variables, each in the form of the file's
    version."""

    def __init__(self, data, pos, version):
        Reader.__init__(self, data)
        self.pos = pos
        self.v = version

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def strfield(self):
        if self.take(1) != b"+":
            raise SystemExit("no string field at %d" % (self.pos - 1))
        return self.take(self.i32())

    def ddr(self):
        self.strfield()

    def struct_list(self, depth, given):
        rec = given
        if depth > 0 or self.v >= V("5.0"):
            rec = self.i16()
        nested = self.i16() if depth > 0 else 0
        if self.v >= V("4.2"):
            self.ddr()
        count = self.i16()
        if count < 0 or rec <= 0:
            raise SystemExit("list of %d entries of %d bytes at %d" % (count, rec, self.pos))
        records = [self.take(rec) for _ in range(count)]
        if depth > 0:
            for _ in range(count):
                self.struct_list(depth - 1, nested)
        return records

    def tree(self, depth, given):
        """A list block as (record size, nested size, records, nested)."""
        rec = given
        if depth > 0 or self.v >= V("5.0"):
            rec = self.i16()
        nested = self.i16() if depth > 0 else 0
        if self.v >= V("4.2"):
            self.ddr()
        count = self.i16()
        records = [self.take(rec) for _ in range(count)]
        children = [self.tree(depth - 1, nested) for _ in range(count)] if depth > 0 else []
        return rec, nested, records, children

    def fldref(self):
        if self.v < V("5.0"):
            self.take(1)
        elif self.v < V("5.2"):
            self.take(32)
        else:
            self.strfield()

    def fldarr(self):
        if self.v >= V("4.2"):
            self.ddr()
        if self.v >= V("5.0"):
            for _ in range(self.i16()):
                self.fldref()
        else:
            self.take(129)
        if self.v >= V("4.0"):
            if self.v >= V("5.2"):
                highest = self.i16()
            else:
                highest = 4096 if self.v >= V("5.0") else 128
            self.take(2 * (highest + 1))
            self.i16()
            if self.v >= V("5.0"):
                self.i16()
        if self.v >= V("4.1"):
            self.i16()

    def field_selections(self):
        for _ in range(self.i16()):
            self.strfield()
            end = self.i32()
            self.pos = end
        return None

    def old_field_selections(self):
        """As a program without element types stores them (see
        old_field_selections below)."""
        if self.v >= V("3.7"):
            if self.v >= V("3.4") and self.i16() != 33:
                raise SystemExit("no selection of type 33")
            self.fldarr()
            self.fldarr()
        for t in range(1, 18):
            if self.v < V("3.4") and t in (10, 11):
                continue
            if self.v >= V("3.4") and self.i16() != t:
                raise SystemExit("type tag %d missing" % t)
            if t == 17:
                self.take(4)

    def printer(self):
        if self.v >= V("4.2"):
            self.ddr()
        saved = self.i16()
        size = self.i32() if self.v >= V("A.3") else self.i16()
        if saved and size > 1:
            self.take(size)

    def font(self):
        self.take(self.i32())

    def reports(self):
        records = self.struct_list(1, 46)
        for rec in records:
            (n,) = struct.unpack_from("<h", rec, 36)
            for _ in range(n):
                self.strfield()
                self.fldarr()
        return len(records)

    def windows(self):
        if self.v >= V("7.9"):
            self.take(4)
        count = self.i16()
        for _ in range(count):
            kind = self.i16()
            self.take(10)
            if self.v >= V("5.3"):
                self.take(4)
            if kind == 5:
                self.take(4)
        return count

    def styles(self):
        self.i16()
        self.ddr()
        count = self.i16()
        for _ in range(count):
            self.i16()
            self.i16()
            self.strfield()
            self.i16()
            if self.v >= V("5.0"):
                self.take(16)
            if self.v >= V("4.3"):
                self.i16()
            self.take(10)
            if self.v >= V("9.0"):
                self.take(12)
            if self.v >= V("9.7"):
                self.strfield()
            self.take(16 + 9 * 32)
            if self.v >= V("5.0"):
                self.fldref()
            if self.v >= V("8.7"):
                self.i16()
                for _ in range(3):
                    self.fldref()
                size = self.i16() if self.v >= V("A.0") else 88
                self.take(3 * size)
        return count

    def type_tables(self):
        self.ddr()
        count = self.i16()
        for _ in range(count):
            self.strfield()
            fields = self.i16()
            if self.v >= V("6.0"):
                self.strfield()
            for _ in range(fields):
                self.fldref()
                self.i16()
            if self.v >= V("6.1"):
                self.take(2)
        self.ddr()
        return count

    def status_bar(self):
        self.ddr()
        count = self.i16()
        for _ in range(count):
            if self.v >= V("6.4"):
                self.i16()
            self.i16()
        self.ddr()
        return count

    def strings(self):
        (count,) = struct.unpack("<i", self.strfield())
        for _ in range(count):
            self.strfield()
        self.ddr()
        return count


# The blocks behind the printer records: first version, name, walk.
BLOCKS = [
    ("3.0", "gStndFilter", lambda w: len(w.struct_list(0, 1790))),
    ("3.1", "Font", lambda w: w.font()),
    ("3.2", "gReportList", lambda w: w.reports()),
    ("3.8", "gIMEXConfList", lambda w: len(w.struct_list(2, 3674))),
    ("3.9", "CSubWinMgr", lambda w: w.windows()),
    ("4.2", "gStyleMngr", lambda w: w.styles()),
    ("5.0", "gSpatialChartList", lambda w: len(w.struct_list(1, 500))),
    ("5.0", "OrtsListe", lambda w: len(w.struct_list(0, 68))),
    ("5.7", "TypeTableDefs", lambda w: w.type_tables()),
    ("5.8", "gTimeChartsCurSetup", lambda w: len(w.struct_list(1, 500))),
    ("5.9", "Layers", lambda w: w.take(720) and None),
    ("6.2", "StatusBarSetup", lambda w: w.status_bar()),
    ("6.5", "gZLXWatchFolder", lambda w: len(w.struct_list(0, 1628))),
    ("6.6", "gSEZoneList", lambda w: len(w.struct_list(0, 36))),
    ("7.0", "gImExBatchList", lambda w: len(w.struct_list(1, 38))),
    ("7.6", "gTimeChartList", lambda w: len(w.struct_list(1, 500))),
    ("7.6", "gSpatialChartCurSettings", lambda w: len(w.struct_list(1, 500))),
    ("A.2", "gTrassenFlussGrenzen", lambda w: len(w.struct_list(0, 8))),
    ("A.9", "RecentSearchStrings", lambda w: w.strings()),
]


def walk_blocks(data, pos, version):
    """(name, start, end, count) of every block in file order, the closing
    tag last."""
    w = Walker(data, pos, version)
    out = []

    def item(name, walk):
        start = w.pos
        try:
            count = walk(w)
        except SystemExit as e:
            done = ", ".join("%s %d-%d" % (n, a, b) for n, a, b, _ in out)
            raise SystemExit("block %s at %d: %s (after %s)" % (name, start, e, done))
        out.append((name, start, w.pos, count))

    if V("3.7") <= version < V("5.0"):
        item("CObjectDefList", lambda w: len(w.struct_list(1, 154)))
    if version >= V("5.0"):
        item("FieldSelections", lambda w: w.field_selections())
    else:
        item("FieldSelections", lambda w: w.old_field_selections())
    item("gGrafPrinter", lambda w: w.printer())
    if version >= V("3.1"):
        item("gEdiPrinter", lambda w: w.printer())
    for since, name, walk in BLOCKS:
        if version >= V(since):
            item(name, walk)
    if version >= V("4.2"):
        item("DDR", lambda w: w.strfield() and None)
    if w.pos != len(data):
        raise SystemExit("%d bytes behind the closing tag" % (len(data) - w.pos))
    return out


# The list blocks: nesting depth and record size.
LIST_SHAPES = {"gStndFilter": (0, 1790), "gReportList": (1, 46), "gIMEXConfList": (2, 3674),
               "gSpatialChartList": (1, 500), "OrtsListe": (0, 68), "gTimeChartsCurSetup": (1, 500),
               "gZLXWatchFolder": (0, 1628), "gSEZoneList": (0, 36), "gImExBatchList": (1, 38),
               "gTimeChartList": (1, 500), "gSpatialChartCurSettings": (1, 500), "gTrassenFlussGrenzen": (0, 8)}


def emit_tree(tree, depth, target):
    rec, nested, records, children = tree
    out = b""
    if depth > 0 or target >= V("5.0"):
        out += h(rec)
    if depth > 0:
        out += h(nested)
    if target >= V("4.2"):
        out += DDR
    out += h(len(records)) + b"".join(records)
    for child in children:
        out += emit_tree(child, depth - 1, target)
    return out


def old_field_selections(target):
    """Field selections below 5.0 as a program without element types
    stores them: type 33's signature and plot lists (from 3.7), then the
    type tags 1 to 17 with the search and replace fields of type 17."""
    def fldarr():
        out = (DDR if target >= V("4.2") else b"") + bytes(129)
        if target >= V("4.0"):
            out += h(*([0] * 129)) + h(0)
        if target >= V("4.1"):
            out += h(0)
        return out
    out = b""
    if target >= V("3.7"):
        out += (h(33) if target >= V("3.4") else b"") + fldarr() + fldarr()
    for t in range(1, 18):
        if target < V("3.4") and t in (10, 11):
            continue
        if target >= V("3.4"):
            out += h(t)
        if t == 17:
            out += h(4, 5)
    return out


def object_definitions(target):
    """Two object definitions of 154 bytes, each with field definitions of
    528 bytes, in the list form of a file of 3.7 to 4.9."""
    def flat(records):
        return (DDR if target >= V("4.2") else b"") + h(len(records)) + b"".join(records)
    defs = [record(154, b"AKNOTEN", 0x01), record(154, b"STRECKE", 0x02)]
    fields = [flat([record(528, b"NAME", 0x03)]), flat([record(528, b"DN", 0x04), record(528, b"LAENGE", 0x05)])]
    return h(154, 528) + (DDR if target >= V("4.2") else b"") + h(len(defs)) + b"".join(defs) + b"".join(fields)


def move_field_selections(blob, start, delta):
    """The manager blocks' end offsets (file positions) moved by delta."""
    out = bytearray(blob)
    w = Walker(bytes(blob), 0, V("B.1"))
    for _ in range(w.i16()):
        w.strfield()
        at = w.pos
        end = w.i32()
        out[at:at + 4] = struct.pack("<i", end + delta)
        w.pos = end - start
    return bytes(out)


def convert_block(name, blob, version, target):
    """A block of a file of version in the form of target (as far as the
    blocks written by the program differ)."""
    if name in ("gGrafPrinter", "gEdiPrinter") and version >= V("A.3") > target:
        head, size = blob[:11], struct.unpack_from("<i", blob, 11)[0]
        blob = head + struct.pack("<h", size) + blob[15:]
    if name in ("gGrafPrinter", "gEdiPrinter") and version >= V("4.2") > target:
        return blob[9:]
    if name == "CSubWinMgr" and version >= V("7.9") > target:
        return blob[4:]
    return blob


def convert_blocks(data, pos, version, target, new_pos):
    """The blocks for a file of target whose blocks start at new_pos."""
    out = bytearray()
    since = {name: V(v) for v, name, _ in BLOCKS}
    for name, start, end, _ in walk_blocks(data, pos, version):
        if target < since.get(name, 0):
            continue
        blob = data[start:end]
        if name == "FieldSelections" and target < V("5.0"):
            if target >= V("3.7"):
                out += object_definitions(target)
            out += old_field_selections(target)
            continue
        if name == "DDR" and target < V("4.2"):
            continue
        if name in LIST_SHAPES and target < V("5.0") <= version:
            depth, size = LIST_SHAPES[name]
            w = Walker(data, start, version)
            tree = w.tree(depth, size)
            if name == "gReportList" and any(struct.unpack_from("<h", r, 36)[0] for r in tree[2]):
                raise SystemExit("reports with column lists are not converted")
            out += emit_tree(tree, depth, target)
            continue
        if name == "FieldSelections":
            blob = move_field_selections(blob, start, new_pos + len(out) - start)
        out += convert_block(name, blob, version, target)
    return bytes(out)


def sfield(blob):
    return b"+" + struct.pack("<i", len(blob)) + blob


DDR = sfield(b"DDR\0")


def h(*values):
    return struct.pack("<%dh" % len(values), *values)


def record(size, name, fill_byte, extra=()):
    """A record of size bytes: name, then fill_byte, with (offset, bytes)
    pieces laid over it."""
    rec = bytearray(name.ljust(32, b"\0") + bytes([fill_byte]) * (size - 32))
    for at, blob in extra:
        rec[at:at + len(blob)] = blob
    return bytes(rec)


def flat_list(size, records):
    return h(size) + DDR + h(len(records)) + b"".join(records)


def nested_list(size, nested_size, records, nested):
    return h(size, nested_size) + DDR + h(len(records)) + b"".join(records) + b"".join(nested)


def filled_blocks():
    """The kept blocks with entries, in the current version's form."""
    # A text configuration (kind 0, fields of 1220 bytes); the slots that
    # held addresses in memory are stored as zeros.
    no_address = (32, b"\0" * 4)
    fields = [record(1220, b"FELD%d" % k, 0x40 + k) for k in range(2)]
    tables = nested_list(2934, 1220, [record(2934, b"AKNOTEN", 0x21, [no_address])], [flat_list(1220, fields)])
    imex = nested_list(3674, 2934, [record(3674, b"Import Knoten", 0x11, [no_address, (396, h(0))])], [tables])
    windows = struct.pack("<I", 3) + h(2) + h(2) + h(1, 2, 300, 400, 1) + struct.pack("<i", 0) + \
        h(5) + h(10, 20, 200, 500, 1) + struct.pack("<i", 7) + h(3, 1)
    style = h(1, 0) + sfield(b"Druckstufen".ljust(32, b"\0")) + h(3) + b"AKNOTEN".ljust(16, b"\0") + \
        h(1, 4, 1, 1, 1, 0) + h(0, 0, 1, 0, 0, 1) + sfield(b"".ljust(32, b"\0")) + h(14, 1, 8, 2, 3, 4, 5, 6) + \
        b"".join(b"Stufe %d" % k for k in range(9)).ljust(288, b"\0") + sfield(b"DRUCK\0") + \
        h(1) + b"".join(sfield(b"F%d\0" % k) for k in range(3)) + h(314) + \
        bytes((k * 7) % 256 for k in range(3 * 314))
    styles = h(1624) + DDR + h(1) + style
    table = sfield(b"PIPETYPE".ljust(32, b"\0")) + h(1) + sfield(b"DN 100".ljust(128, b"\0")) + \
        sfield(b"DN".ljust(32, b"\0")) + h(2) + b"\x01\x00"
    type_tables = DDR + h(2) + table + table.replace(b"PIPETYPE", b"CABLETYP") + DDR
    steps = [record(644, b"", 0x30 + k) for k in range(2)]
    # A job's slot of its step list held an address in memory too; its
    # reserved field behind it is kept as stored.
    batch = nested_list(38, 644, [record(38, b"Nacht", 0x05, [no_address])], [flat_list(644, steps)])
    columns = sfield(b"AKNOTEN".ljust(16, b"\0")) + DDR + h(1) + sfield(b"NAME".ljust(32, b"\0")) + h(0, 80, 5, 6, 7)
    report = nested_list(46, 1288, [record(46, b"Knotenbericht", 0x00, [(36, h(1))])],
                         [flat_list(1288, [record(1288, b"", 0x61)])]) + columns
    return {"gIMEXConfList": imex, "CSubWinMgr": windows, "gStyleMngr": styles, "TypeTableDefs": type_tables,
            "gImExBatchList": batch, "gReportList": report}


def fill(data, rows, names):
    p = parse(data, rows)
    blocks = {k: v for k, v in filled_blocks().items() if not names or k in names}
    out = bytearray(data[:p["vars_end"]])
    for name, start, end, _ in walk_blocks(data, p["vars_end"], p["version"]):
        out += blocks.get(name, data[start:end])
    # What was filled in must walk.
    walk_blocks(bytes(out), p["vars_end"], p["version"])
    return bytes(out)


def main():
    mode = sys.argv[1]
    if mode == "check":
        data = open(sys.argv[2], "rb").read()
        rows = table(sys.argv[3])
        p = parse(data, rows)
        expected_size = sum(stored_width(row, p["version"]) for row in rows[:p["count"]])
        if p["size"] != expected_size:
            raise SystemExit("size %d, computed %d" % (p["size"], expected_size))
        if (p["objcount"], p["fldcount"]) != (17, 4096):
            raise SystemExit("counts %d %d" % (p["objcount"], p["fldcount"]))
        if p["program"] != b"8.4.41".ljust(32, b"\0") or p["tag"] != b"WIN\0":
            raise SystemExit("program %r tag %r" % (p["program"], p["tag"]))
        walk_blocks(data, p["vars_end"], p["version"])
        end = b"+" + struct.pack("<i", 4) + b"DDR\0"
        if not data.endswith(end):
            raise SystemExit("no closing tag: %r" % data[-9:])
        print("ok %d %d %d" % (p["size"], p["count"], len(data) - p["vars_end"]))
    elif mode in ("int16", "bytes"):
        data = open(sys.argv[2], "rb").read()
        p = parse(data, table(sys.argv[3]))
        a, b = p["vars"][sys.argv[4]]
        if mode == "int16":
            print(struct.unpack("<h", data[a:b])[0])
        else:
            print(data[a:b].hex())
    elif mode == "convert":
        src, dst, tsv, ver = sys.argv[2:6]
        rows = table(tsv)
        data = open(src, "rb").read()
        p = parse(data, rows)
        count = int(sys.argv[6]) if len(sys.argv) > 6 else p["count"]
        v = version_number(ver)
        if v < V("3.7"):
            raise SystemExit("files below 3.7 are not written")
        out = bytearray(p["head"][:31] + ver.encode() + b"\0")
        if v >= version_number("5.6"):
            out += b"+" + struct.pack("<i", 32) + p["program"]
        out += b"+" + struct.pack("<i", 4) + p["tag"]
        body = bytearray()
        for row in rows[:count]:
            a, b = p["vars"][(row[0], row[1])]
            body += data[a:a + stored_width(row, v)] if not (row[4] & 0x3) else data[a:b]
        size = sum(stored_width(row, v) for row in rows[:count])
        out += struct.pack("<hhhh", p["objcount"], p["fldcount"], size, count)
        out += body
        out += convert_blocks(data, p["vars_end"], p["version"], v, len(out))
        open(dst, "wb").write(bytes(out))
    elif mode == "blocks":
        data = open(sys.argv[2], "rb").read()
        p = parse(data, table(sys.argv[3]))
        for name, start, end, count in walk_blocks(data, p["vars_end"], p["version"]):
            print(name, start, end, "-" if count is None else count)
    elif mode == "fill":
        data = open(sys.argv[2], "rb").read()
        open(sys.argv[3], "wb").write(fill(data, table(sys.argv[4]), sys.argv[5:]))
    elif mode == "patch":
        data = bytearray(open(sys.argv[2], "rb").read())
        at = int(sys.argv[4])
        blob = bytes.fromhex(sys.argv[5])
        data[at:at + len(blob)] = blob
        open(sys.argv[3], "wb").write(bytes(data))
    elif mode == "setint16":
        data = bytearray(open(sys.argv[2], "rb").read())
        p = parse(bytes(data), [])
        field = ["ObjCount", "FldCount", "Size", "Count"].index(sys.argv[4])
        at = p["counts_at"] + 2 * field
        data[at:at + 2] = struct.pack("<h", int(sys.argv[5]))
        open(sys.argv[3], "wb").write(bytes(data))
    else:
        raise SystemExit("unknown mode " + mode)


main()
