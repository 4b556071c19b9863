#!/usr/bin/python3
"""Extracts the table of option variables from a Markdown document.

    extract_option_vars.py <document.md> <fixture.tsv>

The table is the one whose header row reads
"| # | Name | Size | Format | Default | Step | Attributes |". Each row gives
an entry number, the variable's name in back quotes, its size in bytes, its
printf format and default text in double quotes (a dash for none), the step
of the up/down controls and the attribute letters: F font 0x1, S file
reference 0x2, U work option 0x100, P user-state value 0x200, W written
only 0x1000, and D followed by hexadecimal control-kind bits.

The fixture has one tab-separated line per entry:
    number, name, size, format, default, step, flags (hexadecimal)
where format and default are written in double quotes, or as "-" when the
table has none; a quote or backslash inside is escaped with a backslash.
The rows must be numbered 0, 1, 2 ... without a gap.
"""
import re
import sys

HEADER = "| # | Name | Size | Format | Default | Step | Attributes |"
LETTER_BITS = {"F": 0x1, "S": 0x2, "U": 0x100, "P": 0x200, "W": 0x1000}
NONE_MARKS = {"—", "-"}


def split_row(line):
    """The cells of a Markdown table row; "\\|" is a pipe inside a cell."""
    cells, cur, i = [], "", 0
    body = line.strip()
    if not (body.startswith("|") and body.endswith("|")):
        raise ValueError("not a table row: " + line)
    body = body[1:-1]
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body) and body[i + 1] == "|":
            cur += "|"
            i += 2
            continue
        if body[i] == "|":
            cells.append(cur.strip())
            cur = ""
        else:
            cur += body[i]
        i += 1
    cells.append(cur.strip())
    return cells


def quoted(cell, what, number):
    """The text inside double quotes, or None for a dash."""
    if cell in NONE_MARKS:
        return None
    m = re.fullmatch(r'"(.*)"', cell)
    if not m:
        raise ValueError(f"entry {number}: {what} is neither quoted nor a dash: {cell!r}")
    return m.group(1)


def flags_of(cell, number):
    flags = 0
    for word in cell.split():
        if word in LETTER_BITS:
            flags |= LETTER_BITS[word]
        elif re.fullmatch(r"D[0-9A-Fa-f]+", word):
            flags |= int(word[1:], 16)
        else:
            raise ValueError(f"entry {number}: unknown attribute {word!r}")
    return flags


def escape(text):
    if text is None:
        return "-"
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def parse(lines):
    rows, inside = [], False
    for line in lines:
        if line.strip() == HEADER:
            inside = True
            continue
        if not inside:
            continue
        if not line.startswith("|"):
            if rows:
                break
            continue
        cells = split_row(line)
        if set(cells[0]) <= {"-", ":"}:
            continue
        if len(cells) != 7:
            raise ValueError(f"row with {len(cells)} cells: {line}")
        number = int(cells[0])
        if number != len(rows):
            raise ValueError(f"entry {number} follows entry {len(rows) - 1}")
        name = re.fullmatch(r"`([^`]+)`", cells[1])
        if not name:
            raise ValueError(f"entry {number}: name not in back quotes: {cells[1]!r}")
        rows.append((number, name.group(1), int(cells[2]), quoted(cells[3], "format", number),
                     quoted(cells[4], "default", number), cells[5], flags_of(cells[6], number)))
    if not rows:
        raise ValueError("no option variable table found")
    return rows


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        rows = parse(f.readlines())
    with open(argv[2], "w", encoding="utf-8", newline="\n") as out:
        for number, name, size, fmt, default, step, flags in rows:
            out.write(f"{number}\t{name}\t{size}\t{escape(fmt)}\t{escape(default)}\t{step}\t{flags:#x}\n")
    print(f"{len(rows)} entries written to {argv[2]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
