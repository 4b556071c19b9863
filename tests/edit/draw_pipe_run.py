"""Draws one pipe with two bends into the sample network through the
running program.

    draw_pipe_run.py <zolvex32> <appdata dir> <network dir> <name> <picture>
                     <ax> <ay> <b1x> <b1y> <b2x> <b2y> <bx> <by>

Starts zolvex32 once without windows on the network, with the kit's run
input read from a pipe (ZLX_KIT_INPUT=-) and the graphic window's picture
kept in <picture> (ZLX_KIT_SAVE_PNG). It enters two nodes A and B with the
node input mode at the pixels (ax, ay) and (bx, by), then draws a pipe with
the pipe input mode: a click on A, Shift-clicks at the two bend pixels, a
click on B. After the drawing the pipe table S<name>.DBF and the bend table
Y<name>.DBF are read from disk with python3-dbfread: the counts, the new
pipe's ends and RORL, its bends with their numbers are printed, and RORL is
compared with the length of the route through the stored coordinates of A,
the bends and B (kilometres unless the general parameters' OPTNMETER says
metres). A network without a bend table gets one first, holding one bend in
the middle of its first pipe: the water medium has no master bend table and
an empty table is dropped when the network is opened. Then, in the same
start, the node-insertion mode splits the new pipe with a click between the
two bends: the two pipes' ends and RORL are printed, and they must meet at
the new node, carry one bend each numbered 1 and have equal lengths. Last, a
zoom step in and back out draws the window again, so that <picture> shows
the pipes as they now are. The
program's own output goes to zolvex32-draw.txt in the
appdata directory's parent. Exits 1 when an action fails, the pipe or its
bends are not as drawn, or RORL differs from the route.
"""
import math
import os
import subprocess
import sys

from dbfread import DBF

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from copy_paste_run import end_run, run_action  # noqa: E402

MENU_NODES = "menu Eingabe/Knoten"
MENU_PIPES = "menu Eingabe/Leitungen"
MENU_INSERT = "menu Eingabe/Knoten einfügen"
REPAINT = ["command 20206", "command 20207"]


def table(folder, letter, name):
    path = os.path.join(folder, letter + name + ".DBF")
    if not os.path.exists(path):
        return []
    return list(DBF(path, encoding="cp1252", ignore_missing_memofile=True))


def make_bend_table(folder, name):
    """The network gets a bend table when it has none: the water medium
    has no master table to make one from, and a network's empty table is
    dropped when it is opened. Its one bend lies in the middle of the
    first pipe, so that the pipe's route stays as it is."""
    path = os.path.join(folder, "Y" + name + ".DBF")
    if os.path.exists(path):
        return
    import dbf
    nodes = {r["KNAM"].strip(): r for r in table(folder, "K", name)}
    pipe = table(folder, "S", name)[0]
    a, b = nodes[pipe["ANFNAM"].strip()], nodes[pipe["ENDNAM"].strip()]
    t = dbf.Table(path, "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)",
                  dbf_type="db3", codepage="cp1252")
    t.open(dbf.READ_WRITE)
    t.append((1, 1, "", (a["XRECHTS"] + b["XRECHTS"]) / 2, (a["YHOCH"] + b["YHOCH"]) / 2))
    t.close()
    print("draw-pipe: made the bend table Y%s.DBF with one bend in the middle of the first pipe" % name)


def check(folder, name, pipes_before, bends_before):
    """Prints what the drawing left on disk; the reason it is wrong, or None."""
    nodes = table(folder, "K", name)
    pipes = table(folder, "S", name)
    bends = table(folder, "Y", name)
    print("draw-pipe: %d pipes in S%s.DBF (%d before), %d bends in Y%s.DBF (%d before)"
          % (len(pipes), name, pipes_before, len(bends), name, bends_before))
    if len(pipes) != pipes_before + 1 or len(bends) != bends_before + 2:
        return "one pipe and two bends were expected"
    pipe = pipes[-1]
    a, b = nodes[-2], nodes[-1]
    print("draw-pipe: the new pipe runs from %s to %s, RORL %s"
          % (pipe["ANFNAM"].strip(), pipe["ENDNAM"].strip(), pipe["RORL"]))
    if pipe["ANFNAM"].strip() != a["KNAM"].strip() or pipe["ENDNAM"].strip() != b["KNAM"].strip():
        return "the pipe does not join the two entered nodes"
    own = [r for r in bends[bends_before:]]
    for bend in own:
        print("draw-pipe: bend %s of pipe %s at X %s, Y %s"
              % (bend["KNICKNO"], bend["SNUM"], bend["XRECHTS"], bend["YHOCH"]))
    if [int(r["KNICKNO"]) for r in own] != [1, 2] or any(int(r["SNUM"]) != len(pipes) for r in own):
        return "the bends are not numbered 1 and 2 on the new pipe"
    points = [(a["XRECHTS"], a["YHOCH"])] + [(r["XRECHTS"], r["YHOCH"]) for r in own] + [(b["XRECHTS"], b["YHOCH"])]
    # Coordinates count in metres when the general parameters' OPTNMETER
    # is set, else in kilometres, and RORL in metres.
    general = table(folder, "G", name)
    unit = 1.0 if general and general[0].get("OPTNMETER") else 1000.0
    route = unit * sum(math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(points, points[1:]))
    print("draw-pipe: the route through the stored coordinates is %.3f m long" % route)
    # The stored coordinates are rounded to three decimals: each end of a
    # segment may lie half a unit of the last decimal off.
    tolerance = 0.01 + unit * 0.001 * (len(points) - 1)
    if pipe["RORL"] is None or abs(pipe["RORL"] - route) > tolerance:
        return "RORL %s differs from the route %.3f" % (pipe["RORL"], route)
    return None


def check_split(folder, name, pipes_before, bends_before):
    """Prints the two pipes the split left on disk; the reason they are
    wrong, or None."""
    pipes = table(folder, "S", name)
    bends = table(folder, "Y", name)
    if len(pipes) != pipes_before + 2:
        return "the split did not add one pipe"
    old, copy = pipes[pipes_before], pipes[-1]
    print("split: %s-%s RORL %s and %s-%s RORL %s"
          % (old["ANFNAM"].strip(), old["ENDNAM"].strip(), old["RORL"],
             copy["ANFNAM"].strip(), copy["ENDNAM"].strip(), copy["RORL"]))
    if old["ENDNAM"].strip() != copy["ANFNAM"].strip():
        return "the two pipes do not meet at the new node"
    own = bends[bends_before:]
    if [(int(r["SNUM"]), int(r["KNICKNO"])) for r in own] != [(pipes_before + 1, 1), (len(pipes), 1)]:
        return "the bends are not one on each pipe, numbered 1"
    if old["RORL"] is None or copy["RORL"] is None or abs(old["RORL"] - copy["RORL"]) > 0.01:
        return "a click in the middle of the route did not give two equal lengths"
    return None


def main():
    exe, appdata, folder, name, picture = sys.argv[1:6]
    ax, ay, b1x, b1y, b2x, b2y, bx, by = sys.argv[6:14]
    make_bend_table(folder, name)
    pipes_before = len(table(folder, "S", name))
    bends_before = len(table(folder, "Y", name))
    env = dict(os.environ, ZLX_KIT_INPUT="-", ZLX_KIT_SAVE_PNG=os.path.abspath(picture))
    env["ZLX_KIT"] = "headless"
    program = subprocess.Popen(
        [exe, "/T=1", "/AppData=" + appdata, "/N=" + os.path.join(folder, name)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
        env=env, text=True, encoding="utf-8", errors="replace")
    steps = [MENU_NODES, "click %s %s" % (ax, ay), "click %s %s" % (bx, by),
             MENU_PIPES, "click %s %s" % (ax, ay), "click %s %s shift" % (b1x, b1y),
             "click %s %s shift" % (b2x, b2y), "click %s %s" % (bx, by)]
    failed = None
    with open(os.path.join(os.path.dirname(appdata), "zolvex32-draw.txt"), "w") as log:
        for line in steps:
            if not run_action(program, log, line):
                failed = "the action \"%s\" failed" % line
                break
        if failed is None:
            failed = check(folder, name, pipes_before, bends_before)
        # The node-insertion mode splits the new pipe in the middle of its
        # route, between the two bends; the question is answered with OK.
        middle = "click %d %d" % ((int(b1x) + int(b2x)) // 2, (int(b1y) + int(b2y)) // 2)
        for line in ([MENU_INSERT, middle] if failed is None else []):
            if not run_action(program, log, line):
                failed = "the action \"%s\" failed" % line
                break
        if failed is None:
            failed = check_split(folder, name, pipes_before, bends_before)
        # A zoom step in and back out draws the graphic window again from
        # the network, so that the kept picture shows the drawn and split
        # pipe: the drawing itself paints only onto the window.
        for line in (REPAINT if failed is None else []):
            if not run_action(program, log, line):
                failed = "the action \"%s\" failed" % line
                break
        failed = end_run(program, log, failed)
    if failed is None and not (os.path.exists(picture) and os.path.getsize(picture) > 0):
        failed = "the picture %s was not written" % picture
    if failed:
        print("draw-pipe: " + failed, file=sys.stderr)
        return 1
    print("draw-pipe: the picture of the graphic window: %s" % picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
