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
                             dropped below 5.6, the size recomputed
  patch SRC DST OFFSET HEX   SRC with the bytes HEX written at OFFSET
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
        out += body + data[p["vars_end"]:]
        open(dst, "wb").write(bytes(out))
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
