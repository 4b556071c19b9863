#!/usr/bin/python3
"""Times the water calculation of one benchmark network against EPANET.

    time_calc.py <netinfo> <runepanet> <epanet_solve> <directory> <name> <runs> <table.md> [--no-epanet]

The network is the one make_calc_networks.py wrote (tables, <name>.inp and
<name>.ground). First the heads are checked: netinfo /Calc must end with a
finished calculation, and every node's head must agree with the head of
EPANET's library solve within

    1 mm + the air column + 3 % of the node's head difference to the
    nearest fixed head (its head loss),

where the air column is the difference of the atmosphere's pressure
between the node's ground and the ground of any fixed head (the program
works with absolute pressures and gives heads over the local atmosphere,
EPANET with gauge heads throughout), and the 3 % cover the friction
factors: EPANET takes Swamee and Jain's approximation of Colebrook-White
(within about 1 %) and its own interpolation between laminar and turbulent
flow, where the program solves Colebrook-White itself. Only
then are times taken, best of <runs> wall-clock runs each:

- netinfo opening and closing the network alone, and netinfo /Calc (open,
  calculate, print the results, close); our calculation is the difference;
- EPANET's runner on <name>.inp, and EPANET's library solve alone
  (EN_openH, EN_initH, EN_runH, timed inside epanet_solve);
- the peak resident memory of netinfo /Calc and of EPANET's runner.

A row of the results is appended to <table.md> and printed. With
--no-epanet (networks where EPANET's quadratic set-up would take hours)
EPANET is not run and the heads are checked against the balance only: the
calculation must finish without a failure. Exit status 1 when a check
fails; no time is printed then.
"""
import math
import os
import re
import subprocess
import sys
import time

RHO = 999.7
G = 9.80665
PATM = 1.01325


def run(argv, out_path=None):
    """Runs argv; returns (seconds, peak RSS in MB, stdout text)."""
    out = open(out_path, "w") if out_path else subprocess.PIPE
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT, text=True, errors="replace")
    text = proc.stdout.read() if not out_path else ""
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if out_path:
        out.close()
        with open(out_path, errors="replace") as f:
            text = f.read()
    if proc.returncode != 0:
        sys.stderr.write(text[-4000:])
        raise SystemExit("time_calc.py: %s ended with status %d" % (os.path.basename(argv[0]), proc.returncode))
    return seconds, usage.ru_maxrss / 1024.0, text


def best(argv, runs, out_path=None):
    results = [run(argv, out_path) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results), results[-1][2]


def ratio(ours, theirs):
    """Our time over theirs; "-" where theirs is below the clock's resolution."""
    return "%.2f" % (ours / theirs) if theirs >= 0.001 else "-"


def our_heads(text):
    """The heads HP of netinfo /Calc's node list."""
    if "calculation: done" not in text:
        sys.stderr.write(text[-4000:])
        raise SystemExit("time_calc.py: the calculation did not finish")
    heads, inside = {}, False
    for line in text.splitlines():
        if line.startswith("node ") and "HP m" in line:
            inside = True
            continue
        if inside:
            parts = line.split()
            if len(parts) != 3 or not line.startswith("  "):
                break
            heads[parts[0]] = float(parts[2])
    return heads


def atmosphere(height):
    return PATM * math.exp(-1.293 * G * 1e-5 * height / PATM)


def check_heads(ours, theirs, grounds, fixed_grounds, fixed_heads):
    """The largest deviation; exits when a node is outside its tolerance."""
    worst, bad = 0.0, []
    for node, head in theirs.items():
        if node not in ours:
            bad.append("%s: no head of ours" % node)
            continue
        air = max(abs(atmosphere(f) - atmosphere(grounds[node])) for f in fixed_grounds) * 1e5 / (RHO * G)
        loss = min(abs(head - f) for f in fixed_heads) if fixed_heads else 0.0
        tolerance = 1e-3 + air + 0.03 * loss
        deviation = abs(ours[node] - head)
        worst = max(worst, deviation)
        if deviation > tolerance:
            bad.append("%s: ours %.4f m, EPANET %.4f m, tolerance %.4f m" % (node, ours[node], head, tolerance))
    if bad:
        sys.stderr.write("\n".join(bad[:20]) + "\n")
        raise SystemExit("time_calc.py: %d heads disagree with EPANET's" % len(bad))
    return worst


def reservoir_heads(inp):
    """The distinct heads of the fixed-head nodes of an input file."""
    with open(inp) as f:
        text = f.read()
    rows = text.split("[RESERVOIRS]", 1)[1].split("[", 1)[0].split("\n")
    return sorted({float(r.split()[1]) for r in rows if r.strip()})


def read_ground(path):
    grounds, fixed = {}, []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts[0] == "fixed":
                fixed = [float(v) for v in parts[1:]]
            else:
                grounds[parts[0]] = float(parts[1])
    return grounds, fixed


def main(argv):
    args = [a for a in argv[1:] if a != "--no-epanet"]
    if len(args) != 7:
        sys.stderr.write(__doc__)
        return 2
    netinfo, runepanet, solve, folder, name, runs, table = args
    runs = max(1, int(runs))
    with_epanet = "--no-epanet" not in argv
    inp = os.path.join(folder, name + ".inp")
    grounds, fixed = read_ground(os.path.join(folder, name + ".ground"))
    calc_out = os.path.join(folder, name + "-calc.txt")

    # The first open writes the graphic file; the check's run comes next.
    run([netinfo, folder, name])
    calc, calc_mem, text = best([netinfo, folder, name, "/Calc"], 1, calc_out)
    ours = our_heads(text)
    iterations = re.search(r"iterations: (\d+)", text)
    worst = float("nan")
    if with_epanet:
        heads_path = os.path.join(folder, name + "-epanet-heads.txt")
        _, _, solved = run([solve, inp, heads_path])
        library = float(re.search(r"library solve: ([0-9.]+)", solved).group(1))
        theirs = {}
        with open(heads_path) as f:
            for line in f:
                node, head = line.split()
                theirs[node] = float(head)
        worst = check_heads(ours, theirs, grounds, fixed, reservoir_heads(inp))
    elif len(ours) != len(grounds):
        raise SystemExit("time_calc.py: %d of %d heads printed" % (len(ours), len(grounds)))

    opened, _, _ = best([netinfo, folder, name], runs)
    if runs > 1:
        calc = min(calc, best([netinfo, folder, name, "/Calc"], runs - 1, calc_out)[0])
    ours_calc = calc - opened
    row = [name, "%d" % len(grounds), "%.3f" % opened, "%.3f" % calc, "%.3f" % ours_calc]
    if with_epanet:
        runner, runner_mem, _ = best([runepanet, inp, os.path.join(folder, name + ".rpt")], runs)
        for _ in range(runs - 1):
            library = min(library, float(re.search(r"library solve: ([0-9.]+)",
                                                   run([solve, inp, heads_path])[2]).group(1)))
        row += ["%.3f" % runner, "%.3f" % library, ratio(ours_calc, runner), ratio(ours_calc, library),
                "%.0f" % calc_mem, "%.0f" % runner_mem, "%.4f" % worst]
    else:
        row += ["-", "-", "-", "-", "%.0f" % calc_mem, "-", "-"]
    row.append(iterations.group(1) if iterations else "?")
    line = "| " + " | ".join(row) + " |"
    with open(table, "a") as f:
        f.write(line + "\n")
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
