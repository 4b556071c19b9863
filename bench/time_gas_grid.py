#!/usr/bin/python3
"""Times the transient gas simulation on square pipe grids (see
make_gas_grid.py): the steady state and a day at DELT 60 s of grids of
1,000, 10,000 and 30,000 pipes, and the 9,940-pipe grid at the default
PIVO at every DELT from 10 s to 1 h over two hours.

    time_gas_grid.py <zlxmrx> <work folder>

Prints one line per run: pipes, DELT, simulated hours, exit status,
steady passes, time steps, wall time, the time of the steady state and
the mean time per step, and the program's own per-node-and-step figure.
A run that stops (a limit line, no convergence) says so in its line.
"""
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_gas_grid  # noqa: E402


def run(program, folder, pipes, delt, hours):
    net = os.path.join(folder, "net")
    os.makedirs(net, exist_ok=True)
    os.makedirs(os.path.join(folder, "TEMP"), exist_ok=True)
    m = make_gas_grid.grid_size(pipes)
    with open(os.path.join(net, "MEROXA.NET"), "w", newline="") as f:
        f.write(make_gas_grid.cards(m, delt, hours))
    for name in ("MEROXA.PRN", "MEROXA.LOG", "MEROXA.OUT"):
        if os.path.exists(os.path.join(net, name)):
            os.remove(os.path.join(net, name))
    start = time.monotonic()
    done = subprocess.run([program], cwd=net, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.monotonic() - start
    with open(os.path.join(net, "MEROXA.LOG"), encoding="cp1252") as f:
        log = f.read()
    passes = len(re.findall(r"\d+\. ITERATION\b", log))
    steps = re.search(r"Zeitschritte:\s*(\d+)", log)
    steps = int(steps.group(1)) if steps else 0
    per_node = re.search(r"je Knoten und Zeitschritt:\s*([\d.E+-]+)", log)
    notes = []
    if "FELDGRENZE" in log:
        notes.append("limit line " + re.search(r"FELDGRENZE\s+(\w+)", log).group(1))
    if "KONVERGIERT NICHT" in log:
        notes.append("steady state not converged")
    if "P R O G R A M M" in log:
        notes.append("abort")
    return {"pipes": 2 * m * (m - 1), "delt": delt, "hours": hours, "status": done.returncode,
            "passes": passes, "steps": steps, "wall": wall, "per_node": per_node.group(1) if per_node else "-",
            "notes": ", ".join(notes)}


def steady_time(program, folder, pipes):
    """The wall time of a run that ends right after the steady state."""
    return run(program, folder, pipes, 60, 0)["wall"]


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    program, folder = os.path.abspath(argv[1]), argv[2]
    print("%7s %6s %5s %4s %6s %6s %9s %9s %11s  %s" % ("pipes", "DELT", "h", "exit", "passes", "steps",
                                                      "wall s", "steady s", "ms per step", "notes"))
    cases = [(1000, 60, 24), (10000, 60, 24), (30000, 60, 24)]
    cases += [(9940, delt, 2) for delt in (10, 60, 900, 3600)]
    for pipes, delt, hours in cases:
        steady = steady_time(program, folder, pipes)
        r = run(program, folder, pipes, delt, hours)
        per_step = (r["wall"] - steady) / r["steps"] * 1000 if r["steps"] else 0.0
        print("%7d %6d %5d %4d %6d %6d %9.2f %9.2f %11.2f  %s" % (r["pipes"], delt, hours, r["status"], r["passes"],
                                                                r["steps"], r["wall"], steady, per_step, r["notes"]))
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
