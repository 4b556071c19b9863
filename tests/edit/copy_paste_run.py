"""Copies a pipe of the sample network and pastes it back through the
running program.

    copy_paste_run.py <zolvex32> <appdata dir> <network dir> <name>

Starts zolvex32 without windows on the network, with the kit's run input
read from a pipe (ZLX_KIT_INPUT=-), and gives it one action at a time. A
first pointer move lets the graphic window paint, so that the last
"PaintGrafWin: world view" line of the trace file gives the mapping from
world coordinates to the window's pixels. Then, in the standard mode, a
click a quarter of the way along the first pipe of S<name>.DBF (away from a
bend in its middle) selects it; the
commands copy (32043) and paste (32044) follow, the paste's question being
answered by the unattended run's first button (OK); last Undo (32041).
After each action the node, pipe and bend tables are read from disk with
python3-dbfread and their counts printed. The paste must add one pipe, its
two end nodes and its bends, the pipe joining the two new nodes (its
end-node numbers renumbered to theirs), the new nodes shifted by the same
amount in x and y from the copied ones; Undo must take all of them back. The program's own
output goes to zolvex32-copy.txt in the appdata directory's parent. Exits 1
when an action fails or a count or the pasted pipe is not as described.
"""
import os
import re
import subprocess
import sys

from dbfread import DBF

COPY = "command 32043"
PASTE = "command 32044"
UNDO = "command 32041"


def rows(folder, letter, name):
    path = os.path.join(folder, letter + name + ".DBF")
    if not os.path.exists(path):
        return []
    return list(DBF(path, encoding="cp1252", ignore_missing_memofile=True))


def world_to_pixel(trace_path):
    """The mapping of the last painted view (not rotated), or None."""
    text = open(trace_path, encoding="cp1252", errors="replace").read()
    views = re.findall(r"PaintGrafWin: world view (\S+) (\S+) (\S+) (\S+) (\S+) (\S+), origin (\S+) (\S+), "
                       r"GSSyMax (-?\d+)", text)
    if not views:
        return None
    sx, sy, ax, ay, cos, sin, _, _, ymax = (float(v) for v in views[-1])
    if (cos, sin) not in ((0, 0), (1, 0)):
        return None
    return lambda x, y: (x * sx + ax, ymax - (y * sy + ay))


def run_action(program, log, line):
    """Gives the program one action; whether it was handled."""
    program.stdin.write(line + "\n")
    program.stdin.flush()
    for out in program.stdout:
        log.write(out)
        if out.startswith("kit input: " + line):
            return out.rstrip("\n") == "kit input: " + line
    return False


def end_run(program, log, failed):
    """Ends the run input, keeps the rest of the program's output in the
    log and waits for the program: the reason of a failure so far, else one
    for a program that did not end with status 0, else None."""
    program.stdin.close()
    for out in program.stdout:
        log.write(out)
    status = program.wait()
    if failed is None and status != 0:
        return "the program ended with status %d" % status
    return failed


def counts(folder, name):
    """Nodes, pipes and bends."""
    return tuple(len(rows(folder, letter, name)) for letter in "KSY")


def check_paste(folder, name, before):
    """The pasted pipe, its nodes and bends against the copied ones: a
    reason, or None."""
    nodes, pipes, bends = rows(folder, "K", name), rows(folder, "S", name), rows(folder, "Y", name)
    own = sum(1 for r in bends[:before[2]] if r["SNUM"] == 1)
    expected = (before[0] + 2, before[1] + 1, before[2] + own)
    if (len(nodes), len(pipes), len(bends)) != expected:
        return "%d nodes, %d pipes and %d bends after the paste, %d, %d and %d expected" % (
            (len(nodes), len(pipes), len(bends)) + expected)
    before_nodes = before[0]
    copied, pasted = pipes[0], pipes[-1]
    if (pasted["ANFNR"], pasted["ENDNR"]) != (before_nodes + 1, before_nodes + 2):
        return "the pasted pipe joins nodes %s and %s, not the new nodes %d and %d" % (
            pasted["ANFNR"], pasted["ENDNR"], before_nodes + 1, before_nodes + 2)
    shifts = set()
    for old, new in ((nodes[copied["ANFNR"] - 1], nodes[-2]), (nodes[copied["ENDNR"] - 1], nodes[-1])):
        dx, dy = new["XRECHTS"] - old["XRECHTS"], new["YHOCH"] - old["YHOCH"]
        print("copy-paste: node %s at (%s, %s) pasted as %s at (%s, %s)" % (
            old["KNAM"].strip(), old["XRECHTS"], old["YHOCH"], new["KNAM"].strip(), new["XRECHTS"], new["YHOCH"]))
        shifts.add((round(dx, 3), round(dy, 3)))
    if len(shifts) != 1:
        return "the two nodes were shifted differently: %s" % sorted(shifts)
    dx, dy = shifts.pop()
    if dx == 0 or abs(abs(dx) - abs(dy)) > 0.01:
        return "the shift (%s, %s) is not the same nonzero amount in x and y" % (dx, dy)
    return None


def main():
    exe, appdata, folder, name = sys.argv[1:5]
    trace = os.path.join(appdata, "Temp", "ZOLVEX.Log")
    before = counts(folder, name)
    print("copy-paste: %d nodes, %d pipes, %d bends before" % before)
    env = dict(os.environ, ZLX_KIT_INPUT="-")
    env["ZLX_KIT"] = "headless"
    program = subprocess.Popen(
        [exe, "/T=1", "/AppData=" + appdata, "/N=" + os.path.join(folder, name)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
        env=env, text=True, encoding="utf-8", errors="replace")
    failed = None
    with open(os.path.join(os.path.dirname(appdata), "zolvex32-copy.txt"), "w") as log:
        if not run_action(program, log, "move 0 0"):
            failed = "the first action failed"
        pixel = None if failed else world_to_pixel(trace)
        if not failed and pixel is None:
            failed = "the trace file gives no view of the graphic window"
        steps = []
        if not failed:
            nodes = {r["KNAM"].strip(): r for r in rows(folder, "K", name)}
            pipe = rows(folder, "S", name)[0]
            a, b = nodes[pipe["ANFNAM"].strip()], nodes[pipe["ENDNAM"].strip()]
            x, y = pixel((3 * a["XRECHTS"] + b["XRECHTS"]) / 4, (3 * a["YHOCH"] + b["YHOCH"]) / 4)
            steps = [("click %d %d" % (round(x), round(y)), "pipe clicked"), (COPY, "copied"), (PASTE, "pasted"),
                     (UNDO, "undone")]
        for line, label in steps:
            if not run_action(program, log, line):
                failed = "the action \"%s\" failed" % line
                break
            now = counts(folder, name)
            print("copy-paste: %-14s %d nodes, %d pipes, %d bends" % ((label + ":",) + now))
            if line == PASTE:
                failed = check_paste(folder, name, before)
            elif now != before:
                failed = "%s: %d nodes, %d pipes and %d bends, " % ((label,) + now) + \
                    "%d, %d and %d expected" % before
            if failed:
                break
        failed = end_run(program, log, failed)
    if failed:
        print("copy-paste: " + failed, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
