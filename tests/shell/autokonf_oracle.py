#!/usr/bin/python3
"""An independent reader and writer of AUTOKONF.INI, the file of the
dynamic configurations, built with python's struct module only.

  dump <file>          prints the file as JSON (paths as hex of their bytes)
  write <file> <json>  writes a file from such a JSON description; optional
                       keys "header" (text before the zero), "count" (the
                       stored count) and "raw_path" (the 256 path bytes of an
                       entry as hex, no terminator added)

Several commands may follow one another, separated by ";", so that one
start of python serves a whole test.
"""
import json
import struct
import sys

HEADER = b"ZOLVEX(R)Dynamic Configuration Def File V1.0"
RECORD = struct.Struct("<256shiihc15s")
assert RECORD.size == 284


def dump(path):
    data = open(path, "rb").read()
    pos = 45
    header = data[:pos]
    assert header == HEADER + b"\0", header
    assert data[pos:pos + 1] == b"+", data[pos:pos + 1]
    (length,) = struct.unpack_from("<i", data, pos + 1)
    assert length == 18, length
    parts = list(struct.unpack_from("<9h", data, pos + 5))
    pos += 5 + 18
    (count,) = struct.unpack_from("<h", data, pos)
    pos += 2
    entries = []
    for _ in range(count):
        raw, use_scale, sfrom, sto, use_medium, medium, rest = RECORD.unpack_from(data, pos)
        pos += RECORD.size
        assert rest == b"\0" * 15, rest
        text, zero, tail = raw.partition(b"\0")
        assert zero == b"\0", "path without its zero"
        assert tail.strip(b"\0") == b"", "bytes behind the path's zero"
        entries.append({"path": text.hex(), "use_scale": use_scale, "from": sfrom, "to": sto,
                        "use_medium": use_medium, "medium": medium.decode("latin-1")})
    assert pos == len(data), (pos, len(data))
    print(json.dumps({"parts": parts, "entries": entries}, sort_keys=True))


def write(path, content):
    content = json.loads(content)
    header = content.get("header", HEADER.decode()).encode("latin-1")
    out = header.ljust(44, b"\0")[:44] + b"\0"
    out += b"+" + struct.pack("<i", 18) + struct.pack("<9h", *content["parts"])
    entries = content["entries"]
    out += struct.pack("<h", content.get("count", len(entries)))
    for e in entries:
        raw = bytes.fromhex(e["raw_path"]) if "raw_path" in e else bytes.fromhex(e["path"])
        out += RECORD.pack(raw.ljust(256, b"\0"), e["use_scale"], e["from"], e["to"], e["use_medium"],
                           e["medium"].encode("latin-1"), b"\0" * 15)
    open(path, "wb").write(out)


def run(args):
    if args[0] == "dump":
        dump(args[1])
    elif args[0] == "write":
        write(args[1], args[2])
    else:
        sys.exit("unknown command " + args[0])


if __name__ == "__main__":
    command = []
    for arg in sys.argv[1:] + [";"]:
        if arg != ";":
            command.append(arg)
        elif command:
            run(command)
            command = []
