"""Every entry of the Eingabe menu on the sample network, as a user chooses
it, with the installation as the build makes it.

    input_menu_walk.py <zolvex32> <scratch dir> <sample generator>

Writes the sample network into <scratch dir>/net and starts zolvex32 once
without windows on it, with the kit's run input read from a pipe
(ZLX_KIT_INPUT=-) and no answers given beyond the unattended run's own. The
titles of the menu and its submenus are asked of the kit ("menu
Eingabe/?" names the titles there); every entry is chosen once and the
standard mode chosen after it. The two picture commands, which ask for a
file, and the new event and rule of the network, which show their modal
dialog at once, are left out. A note, question or internal error of the program after
the first action fails the walk: entering a mode needs no box, whatever
table the network lacks. The program's output is kept in
<scratch dir>/zolvex32-walk.txt. Exits 1 naming the entries that gave a
box, or when an entry cannot be chosen.
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from copy_paste_run import end_run  # noqa: E402

MENU = "Eingabe"
STANDARD = "Standardmodus"
# Entries that are no modes: the pictures open a file dialog, a new event
# or rule of the network shows its modal dialog at once, which a run
# without windows leaves open.
LEFT_OUT = {"Bilder", "Ereignis", "Steuerregel"}


class Program:
    """zolvex32 with its run input on a pipe; each action's output lines."""

    def __init__(self, exe, folder, appdata, log):
        env = dict(os.environ, ZLX_KIT_INPUT="-", ZLX_KIT="headless")
        self.process = subprocess.Popen(
            [exe, "/T=1", "/AppData=" + appdata, "/N=" + os.path.join(folder, "SAMPLE")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            env=env, text=True, encoding="utf-8", errors="replace")
        self.log = log

    def act(self, line):
        """The reply to the action (empty when done) and the lines before it."""
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        seen = []
        for out in self.process.stdout:
            self.log.write(out)
            if out.startswith("kit input: " + line):
                return out.rstrip("\n")[len("kit input: " + line):].lstrip(": "), seen
            seen.append(out)
        return "the program ended", seen


def titles(program, path):
    """The titles of the submenu at path; [] for an entry without one."""
    reply, _ = program.act("menu %s/?" % path)
    found = re.search(r"the titles there: (.*)$", reply)
    if not found or found.group(1) == "none":
        return []
    return found.group(1).split(", ")


def boxes(lines):
    return [line.strip() for line in lines if line.startswith("==>> ") or "Internal Error" in line]


def walk(program):
    """(entry, reason) of every entry that failed."""
    failed = []
    entries = []
    for title in titles(program, MENU):
        if title in LEFT_OUT or title == STANDARD:
            continue
        below = [t for t in titles(program, "%s/%s" % (MENU, title)) if t not in LEFT_OUT]
        entries += ["%s/%s/%s" % (MENU, title, t) for t in below] if below else ["%s/%s" % (MENU, title)]
    for entry in entries:
        reply, lines = program.act("menu " + entry)
        back, more = program.act("menu %s/%s" % (MENU, STANDARD))
        shown = boxes(lines + more)
        print("input-menu-walk: %s: %s" % (entry, reply or "entered"))
        if reply:
            failed.append((entry, reply))
        elif shown:
            failed.append((entry, "; ".join(shown)))
        elif back:
            failed.append((entry, "the standard mode: " + back))
    return entries, failed


def main():
    exe, scratch, generator = sys.argv[1:4]
    shutil.rmtree(scratch, ignore_errors=True)
    folder = os.path.join(scratch, "net")
    subprocess.run(["/usr/bin/python3", generator, folder, "SAMPLE"], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(scratch, "zolvex32-walk.txt"), "w") as log:
        program = Program(exe, folder, os.path.join(scratch, "appdata"), log)
        reply, _ = program.act("move 0 0")
        entries, failed = walk(program) if not reply else ([], [("start", reply)])
        status = end_run(program.process, log, None)
    if status:
        failed.append(("end", status))
    if len(entries) < 30:
        failed.append(("menu", "only %d entries found" % len(entries)))
    for entry, reason in failed:
        print("input-menu-walk: %s: %s" % (entry, reason), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
