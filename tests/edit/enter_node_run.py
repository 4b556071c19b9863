"""Enters one node into the sample network through the running program.

    enter_node_run.py <zolvex32> <appdata dir> <network dir> <name> <x> <y>

Starts zolvex32 without windows on the network, with the kit's run input
read from a pipe (ZLX_KIT_INPUT=-), and gives it one action at a time: the
node input mode from the input menu, a press and release at pixel (x, y)
of the graphic window, then the commands Undo (32041) and Redo (20418),
twice over. After each action has been handled, the node table K<name>.DBF
is read from disk with python3-dbfread: its live records, the header's
record count and the records marked deleted are printed, with the new
node's name and position. The program's own output goes to
zolvex32-input.txt in the appdata directory's parent. Exits 1 when an
action fails, a count is not the one the action must leave, the header
counts other records than the file holds, the redone node differs from the
entered one, or the program reports a node without a name on the way.
"""
import os
import subprocess
import sys

from dbfread import DBF

MENU_NODES = "menu Eingabe/Knoten"
UNDO = "command 32041"
REDO = "command 20418"


def node_rows(folder, name):
    """The live records of the node table, its header's record count and
    the number of records marked deleted."""
    table = DBF(os.path.join(folder, "K" + name + ".DBF"), encoding="cp1252", ignore_missing_memofile=True)
    return list(table), table.header.numrecords, len(list(table.deleted))


def run_action(program, log, line):
    """Gives the program one action; returns whether it was handled and
    whether its output reported a node without a name."""
    program.stdin.write(line + "\n")
    program.stdin.flush()
    nameless = False
    for out in program.stdout:
        log.write(out)
        nameless = nameless or "ohne Namen" in out
        if out.startswith("kit input: " + line):
            return out.rstrip("\n") == "kit input: " + line, nameless
    return False, nameless


def main():
    exe, appdata, folder, name, x, y = sys.argv[1:7]
    before = len(node_rows(folder, name)[0])
    print("enter-node: %d nodes in K%s.DBF before" % (before, name))
    env = dict(os.environ, ZLX_KIT_INPUT="-")
    env["ZLX_KIT"] = "headless"
    program = subprocess.Popen(
        [exe, "/T=1", "/AppData=" + appdata, "/N=" + os.path.join(folder, name)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
        env=env, text=True, encoding="utf-8", errors="replace")
    steps = [(MENU_NODES, "node input mode", before),
             ("click %s %s" % (x, y), "entered", before + 1),
             (UNDO, "undone", before),
             (REDO, "redone", before + 1),
             (UNDO, "undone again", before),
             (REDO, "redone again", before + 1)]
    entered = None
    failed = None
    with open(os.path.join(os.path.dirname(appdata), "zolvex32-input.txt"), "w") as log:
        for line, label, expected in steps:
            handled, nameless = run_action(program, log, line)
            if not handled:
                failed = "the action \"%s\" failed" % line
                break
            if nameless:
                failed = "%s: the program reported a node without a name" % label
                break
            rows, counted, deleted = node_rows(folder, name)
            extra = ""
            if len(rows) > before:
                extra = ", the new one %s at X %s, Y %s" % (rows[-1]["KNAM"], rows[-1]["XRECHTS"], rows[-1]["YHOCH"])
            print("enter-node: %-16s %d nodes in K%s.DBF (header %d, %d deleted)%s"
                  % (label + ":", len(rows), name, counted, deleted, extra))
            if len(rows) != expected or deleted != 0:
                failed = "%s: %d nodes (%d deleted), %d expected" % (label, len(rows), deleted, expected)
                break
            if counted != len(rows):
                failed = "%s: the header of K%s.DBF counts %d records, the file holds %d" % (
                    label, name, counted, len(rows))
                break
            if expected > before:
                entered = entered or dict(rows[-1])
                if dict(rows[-1]) != entered:
                    failed = "%s: the node differs from the entered one: %s" % (label, dict(rows[-1]))
                    break
        program.stdin.close()
        for out in program.stdout:
            log.write(out)
    status = program.wait()
    after = len(node_rows(folder, name)[0])
    print("enter-node: %d nodes in K%s.DBF after the program ended (status %d)" % (after, name, status))
    if failed is None and (status != 0 or after != before + 1):
        failed = "the end left %d nodes (status %d)" % (after, status)
    if failed:
        print("enter-node: " + failed, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
