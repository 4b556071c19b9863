#!/usr/bin/python3
"""Solves an EPANET file that the program exported with epanet-js and
compares its heads with the heads HP that netinfo /Calc printed for the
same network.

    check_epanet_export.py <file.inp> <netinfo-calc.txt> <solve.mjs>

Printed: one line per node with the program's head, the engine's head and
both losses from the feed. The file's reservoir head converts the feed
pressure with water of 1000 kg/m3 and its viscosity is that of water at
20 degrees, and the engine takes the Swamee-Jain friction factor: each
node's loss from the feed must agree with the program's within 1 mm plus
5 % of the loss. The exit status is 1 when a node is missing from either
side, the engine does not solve the file, or a loss is out of tolerance.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "calcrun"))
from print_calc_results import netinfo_node_values  # noqa: E402


def netinfo_heads(path):
    """Node name -> HP from the node lines of netinfo's output."""
    return netinfo_node_values(path, 2)


def engine_heads(inp, script):
    run = subprocess.run(["node", script, inp], capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        return None
    heads = {}
    for line in run.stdout.splitlines():
        kind, ident, value = line.split()
        if kind == "N":
            heads[ident] = float(value)
    return heads


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    ours = netinfo_heads(argv[2])
    engine = engine_heads(argv[1], argv[3])
    if not ours or engine is None or set(ours) != set(engine):
        print("check-epanet: the nodes differ: program %s, engine %s" % (sorted(ours), sorted(engine or {})))
        return 1
    feed = max(ours, key=lambda n: ours[n])
    good = True
    print("check-epanet: node  program HP m  engine head m  program loss m  engine loss m")
    for node in sorted(ours):
        loss, engine_loss = ours[feed] - ours[node], engine[feed] - engine[node]
        ok = abs(loss - engine_loss) <= 1e-3 + 0.05 * abs(engine_loss)
        good = good and ok
        print("check-epanet: %-4s %12.4f %14.4f %15.4f %14.4f%s"
              % (node, ours[node], engine[node], loss, engine_loss, "" if ok else "  out of tolerance"))
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
