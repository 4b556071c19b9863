#!/usr/bin/python3
"""Writes a colour-state table FARBEN.DBF with one pipe colour style.

    make_color_states.py <directory>

The table has the 27 fields the program reads (python3-dbf writes it, so
it is a plain dBASE III file the program did not make): 1 name, 2 element
manager, 3 value field, 4 step count, 5 filter, 6 usable, 7-15 the labels of
the bounds, 16-23 the step attribute values, 24 the style type code, 25 in
legend, 26 on and one further field. Its one record is the colour style
(type 1) of the pipes (manager 2) over the diameter DM with three steps,
switched on, whose steps take the colour rows STEP_ROWS.

    make_color_states.py <directory> --print-rows

prints the colour rows of the steps instead, for the checks of the plan.

    make_color_states.py <directory> --background-fill

writes the same record as a background fill (type 14) of the pipes: the
plan's background takes the colours of the pipes' ends and bends.

    make_color_states.py <directory> --four-classes

writes the colour style with five anchor colours FOUR_CLASS_ROWS: with the
shading the program keeps for a style of the table, four classes between
automatic bounds.
"""
import os
import sys

# Colour rows of the three steps: red, green and blue of the colour map.
STEP_ROWS = (8, 13, 14)

# Colour rows of the five anchors of the four-class style: red, green,
# blue, magenta and dark cyan of the colour map.
FOUR_CLASS_ROWS = (8, 13, 14, 11, 3)

NAME = "Durchmesser"
PIPE_MANAGER = 2
FIELD = "DM"
COLOR_STYLE = 1
BACKGROUND_FILL = 14


def columns():
    text = "NAME C(40); MNGR N(4,0); FIELD C(10); STEPS N(3,0); FILTER C(10); USABLE L"
    text += "".join("; LABEL%d C(32)" % i for i in range(9))
    text += "".join("; ATTR%d N(4,0)" % i for i in range(8))
    return text + "; TYP N(3,0); LEGEND L; ISON L; EXTRA C(10)"


def main(argv):
    if len(argv) == 3 and argv[2] == "--print-rows":
        print(" ".join(str(r) for r in STEP_ROWS))
        return 0
    kind = COLOR_STYLE
    rows = STEP_ROWS
    if len(argv) == 3 and argv[2] == "--background-fill":
        kind = BACKGROUND_FILL
        argv = argv[:2]
    elif len(argv) == 3 and argv[2] == "--four-classes":
        rows = FOUR_CLASS_ROWS
        argv = argv[:2]
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    import dbf
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    table = dbf.Table(os.path.join(folder, "FARBEN.DBF"), columns(), codepage="cp1252")
    table.open(dbf.READ_WRITE)
    attribs = list(rows) + [0] * (8 - len(rows))
    table.append(tuple([NAME, PIPE_MANAGER, FIELD, len(rows), "", True] + [""] * 9 + attribs
                       + [kind, True, True, ""]))
    table.close()
    print("colour states: style %s (type %d) of manager %d over %s, %d steps, on, in %s"
          % (NAME, kind, PIPE_MANAGER, FIELD, len(rows), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
