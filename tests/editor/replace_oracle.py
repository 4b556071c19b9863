"""Expected results of the table editor's replace run, by python's string
and arithmetic rules over what dbfread reads.

    replace_oracle.py snap <table> <field>
        prints the column as JSON (one value per record)
    replace_oracle.py check <table> <field> <before json> substr <search> <new>
        every value that contains <search> (ignoring case) has its first
        such part replaced by <new>; the others are unchanged
    replace_oracle.py check <table> <field> <before json> mul <factor>
        every value is <factor> times what it was

check prints one line per record that differs from the expectation and
exits 1 when there is one.
"""
import json
import sys

from dbfread import DBF


def column(path, field):
    return [r[field] for r in DBF(path, encoding="cp1252")]


def expected(before, mode, args):
    if mode == "mul":
        return [v * float(args[0]) for v in before]
    search, new = args
    out = []
    for v in before:
        old = v.strip()
        at = old.upper().find(search.upper())
        out.append(old[:at] + new + old[at + len(search):] if at >= 0 else v)
    return out


def main():
    cmd, path, field = sys.argv[1:4]
    if cmd == "snap":
        print(json.dumps(column(path, field)))
        return 0
    before = json.loads(sys.argv[4])
    want = expected(before, sys.argv[5], sys.argv[6:])
    got = column(path, field)
    bad = 0
    for i, (w, g) in enumerate(zip(want, got)):
        same = abs(w - g) < 1e-9 if isinstance(w, float) else w.strip() == g.strip()
        if not same:
            print("record %d: expected %r, found %r" % (i, w, g))
            bad = 1
    if len(want) != len(got):
        print("%d records before, %d after" % (len(want), len(got)))
        bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
