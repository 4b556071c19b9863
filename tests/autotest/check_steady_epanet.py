#!/usr/bin/python3
"""Checks the pressures and flows a steady-state calculation stored for a
water network against EPANET (the C library built from the kept sources)
on the network's EPANET export.

    check_steady_epanet.py <oracle dir> <directory> <name> <file.inp>

The library is the one the public benchmark networks are compared with
(tests/calcctl/public_networks.py), built once into <oracle dir> with the
program's friction law in place of the engine's own.

The engine solves the exported file once, for one steady state, with the
state the program's tables hold: every junction takes the stored node
inflow ZUFLUSS as its demand (negated, without pattern), a tank stands at
the level its stored pressure gives, and the water's kinematic viscosity
is the network parameters' (ETA over RHON), where the file writes that of
water at 20 degrees. The program's head of a node is its ground height
GEOH plus its stored pressure PRECH in metres of water (10.197162129779283
m per bar, as the file writes the feeds' heads). Each head must agree with
the engine's within 1 cm plus 1 % of the node's loss from the highest feed
head, and each pipe's stored flow FLUSS with the engine's within 0.5 % of
the largest flow.

Printed: one line per node and per pipe with both values; a pipe without
a stored flow is listed and not compared. The exit status is 1 when a
value is out of tolerance, a node of the file has no stored pressure, or
the engine does not solve the file.
"""
import ctypes
import os
import sys
import tempfile

from dbfread import DBF

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "calcctl"))
from public_networks import build_epanet  # noqa: E402

M_PER_BAR = 10.197162129779283
EN_BASEDEMAND, EN_PATTERN, EN_TANKLEVEL, EN_HEAD, EN_MINLEVEL, EN_MAXLEVEL = 1, 2, 8, 10, 20, 21
EN_FLOW = 8
EN_DURATION = 0
EN_SP_VISCOS = 13
# EPANET's kinematic viscosity of water at 20 degrees, 1.1e-5 ft2/s, in m2/s.
EPANET_WATER_VISCOSITY = 1.1e-5 * 0.3048 ** 2
EN_JUNCTION, EN_TANK = 0, 2
EN_NODECOUNT, EN_LINKCOUNT = 0, 2


def stored(directory, name):
    """The stored heads, inflows and pressures by node and flows by pipe."""
    nodes = {}
    for row in DBF(os.path.join(directory, "K%s.DBF" % name), encoding="cp1252"):
        if row["PRECH"] is not None:
            nodes[row["KNAM"].strip().lower()] = (row["GEOH"] + row["PRECH"] * M_PER_BAR, row["ZUFLUSS"] or 0.0,
                                                  row["PRECH"])
    pipes = {}
    for number, row in enumerate(DBF(os.path.join(directory, "S%s.DBF" % name), encoding="cp1252"), 1):
        pipes["L%d" % number] = row["FLUSS"]
    return nodes, pipes


class Engine:
    def __init__(self, lib, inp):
        self.en = ctypes.CDLL(lib)
        self.ph = ctypes.c_void_p()
        self.call("EN_createproject", ctypes.byref(self.ph))
        self.call("EN_open", self.ph, inp.encode(), os.devnull.encode(), b"")

    def call(self, what, *args):
        code = getattr(self.en, what)(*args)
        if code > 100:
            raise RuntimeError("EPANET %s failed with error %d" % (what, code))

    def ids(self, kind):
        count = ctypes.c_int()
        self.en.EN_getcount(self.ph, kind, ctypes.byref(count))
        name = ctypes.create_string_buffer(64)
        found = []
        for index in range(1, count.value + 1):
            (self.en.EN_getnodeid if kind == EN_NODECOUNT else self.en.EN_getlinkid)(self.ph, index, name)
            found.append((index, name.value.decode()))
        return found

    def value(self, getter, index, code):
        value = ctypes.c_double()
        getattr(self.en, getter)(self.ph, index, code, ctypes.byref(value))
        return value.value

    def node_type(self, index):
        kind = ctypes.c_int()
        self.en.EN_getnodetype(self.ph, index, ctypes.byref(kind))
        return kind.value


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    oracle, directory, inp = (os.path.abspath(path) for path in (argv[1], argv[2], argv[4]))
    lib = build_epanet(oracle)
    nodes, pipes = stored(directory, argv[3])
    # The engine keeps its scratch files in the working directory.
    with tempfile.TemporaryDirectory() as scratch:
        os.chdir(scratch)
        return compare(Engine(lib, inp), directory, argv[3], nodes, pipes)


def compare(engine, directory, name, nodes, pipes):
    """Sets the stored state, solves and compares; the exit status."""
    status = 0
    for index, node in engine.ids(EN_NODECOUNT):
        if node.lower() not in nodes:
            print("node %s: no stored pressure" % node)
            status = 1
            continue
        kind = engine.node_type(index)
        if kind == EN_JUNCTION:
            engine.call("EN_setnodevalue", engine.ph, index, EN_BASEDEMAND, ctypes.c_double(-nodes[node.lower()][1]))
            engine.call("EN_setnodevalue", engine.ph, index, EN_PATTERN, ctypes.c_double(0))
        elif kind == EN_TANK:
            # Held inside the tank's levels, which the engine insists on:
            # the stored pressure is rounded to its table's decimals.
            low = engine.value("EN_getnodevalue", index, EN_MINLEVEL)
            high = engine.value("EN_getnodevalue", index, EN_MAXLEVEL)
            level = min(max(nodes[node.lower()][2] * M_PER_BAR, low), high)
            engine.call("EN_setnodevalue", engine.ph, index, EN_TANKLEVEL, ctypes.c_double(level))
    params = next(iter(DBF(os.path.join(directory, "G%s.DBF" % name), encoding="cp1252")))
    viscosity = params["ETA"] * 1e-6 / params["RHON"] / EPANET_WATER_VISCOSITY
    engine.call("EN_setoption", engine.ph, EN_SP_VISCOS, ctypes.c_double(viscosity))
    # One steady state: the file's day-long duration would report its end.
    engine.call("EN_settimeparam", engine.ph, EN_DURATION, ctypes.c_long(0))
    engine.call("EN_solveH", engine.ph)
    feed = max(head for head, _, _ in nodes.values())
    for index, node in engine.ids(EN_NODECOUNT):
        if node.lower() not in nodes:
            continue
        ours = nodes[node.lower()][0]
        theirs = engine.value("EN_getnodevalue", index, EN_HEAD)
        allowed = 0.01 + 0.01 * max(feed - theirs, 0.0)
        ok = abs(ours - theirs) <= allowed
        status = status if ok else 1
        print("node %s: head %.3f m, EPANET %.3f m%s" % (node, ours, theirs, "" if ok else " (out of tolerance)"))
    links = engine.ids(EN_LINKCOUNT)
    largest = max(abs(engine.value("EN_getlinkvalue", index, EN_FLOW)) for index, _ in links) if links else 0.0
    for index, link in links:
        if pipes.get(link) is None:
            print("pipe %s: no stored flow, not compared" % link)
            continue
        ours, theirs = pipes[link], engine.value("EN_getlinkvalue", index, EN_FLOW)
        ok = abs(ours - theirs) <= 0.005 * largest
        status = status if ok else 1
        print("pipe %s: flow %.3f, EPANET %.3f%s" % (link, ours, theirs, "" if ok else " (out of tolerance)"))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
