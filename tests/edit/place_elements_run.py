"""A node, a valve, a tank, a house and a label placed in the sample
network through the Eingabe menu, and found in the network's tables after
the program has ended.

    place_elements_run.py <zolvex32> <scratch dir> <sample generator>

Writes the sample network into <scratch dir>/net (nodes, pipes and
consumers only) and starts zolvex32 once without windows on it, with the
kit's run input read from a pipe (ZLX_KIT_INPUT=-). A first pointer move
lets the window paint, so that the trace file gives the world-to-pixel
mapping; then each element's entry of the Eingabe menu is chosen and the
plan clicked as a user places it: the node on an empty spot inside the
ring, the valve from K1 to K5, the tank on K4 (which has no consumer), the
house and the label on empty spots. The tables the network lacked are made
from the installation's masters. After the program has ended, python3-
dbfread reads the tables: one record more in each, at the clicked place
(the valve between K1 and K5, the tank on K4). The program's output is kept
in <scratch dir>/zolvex32-place.txt. Exits 1 naming what is missing or a
note the program showed.
"""
import os
import shutil
import subprocess
import sys

from dbfread import DBF

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from copy_paste_run import end_run, world_to_pixel  # noqa: E402
from input_menu_walk import Program, boxes  # noqa: E402

MENU = "Eingabe"
# Entry, world points clicked, table letter and extension.
PLACED = [("Knoten", [(1225, 2075)], "K", "DBF"),
          ("Armaturen und Einbauten/Ventile", [(1000, 2000), (1150, 2150)], "V", "DBF"),
          ("Behälter", [(1300, 2150)], "B", "DBF"),
          ("Hausanschlüsse/Häuser", [(1380, 2075)], "H", "DBF"),
          ("Zeichenobjekte/Beschriftungen", [(1080, 2075)], "X", "LBL")]


def table(folder, letter, ext):
    path = os.path.join(folder, letter + "SAMPLE." + ext)
    return list(DBF(path, encoding="cp1252", ignore_missing_memofile=True)) if os.path.exists(path) else []


def near(value, wanted, tolerance=3.0):
    return value is not None and abs(float(value) - wanted) <= tolerance


def check(folder, before):
    """The reasons why a placed element is missing or misplaced."""
    failed = []
    counts = {letter: len(table(folder, letter, ext)) for _, _, letter, ext in PLACED}
    for entry, _, letter, ext in PLACED:
        if counts[letter] != before[letter] + 1:
            failed.append("%s: %d records in %s%s.%s, %d expected" % (
                entry, counts[letter], letter, "SAMPLE", ext, before[letter] + 1))
    nodes = table(folder, "K", "DBF")
    if nodes and not (near(nodes[-1]["XRECHTS"], 1225) and near(nodes[-1]["YHOCH"], 2075)):
        failed.append("the new node lies at (%s, %s)" % (nodes[-1]["XRECHTS"], nodes[-1]["YHOCH"]))
    valves = table(folder, "V", "DBF")
    if valves and {valves[-1]["ANFNAM"].strip(), valves[-1]["ENDNAM"].strip()} != {"K1", "K5"}:
        failed.append("the valve joins %s and %s" % (valves[-1]["ANFNAM"], valves[-1]["ENDNAM"]))
    tanks = table(folder, "B", "DBF")
    if tanks and tanks[-1]["KNAM"].strip() != "K4":
        failed.append("the tank stands on %s" % tanks[-1]["KNAM"])
    return failed


def main():
    exe, scratch, generator = sys.argv[1:4]
    shutil.rmtree(scratch, ignore_errors=True)
    folder = os.path.join(scratch, "net")
    appdata = os.path.join(scratch, "appdata")
    subprocess.run(["/usr/bin/python3", generator, folder, "SAMPLE"], check=True, stdout=subprocess.DEVNULL)
    before = {letter: len(table(folder, letter, ext)) for _, _, letter, ext in PLACED}
    failed = []
    with open(os.path.join(scratch, "zolvex32-place.txt"), "w") as log:
        program = Program(exe, folder, appdata, log)
        reply, _ = program.act("move 0 0")
        pixel = None if reply else world_to_pixel(os.path.join(appdata, "Temp", "ZOLVEX.Log"))
        if pixel is None:
            failed.append("the trace file gives no view of the graphic window")
        for entry, points, _, _ in PLACED if pixel else []:
            lines = []
            for line in ["menu %s/%s" % (MENU, entry)] + ["click %d %d" % tuple(round(v) for v in pixel(*p))
                                                          for p in points]:
                reply, seen = program.act(line)
                lines += seen
                if reply:
                    failed.append("%s: %s: %s" % (entry, line, reply))
            failed += ["%s: %s" % (entry, box) for box in boxes(lines)]
        program.act("menu %s/Standardmodus" % MENU)
        status = end_run(program.process, log, None)
    if status:
        failed.append(status)
    failed += check(folder, before)
    for reason in failed:
        print("place-elements: " + reason, file=sys.stderr)
    if not failed:
        print("place-elements: a node, a valve, a tank, a house and a label placed and read back")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
