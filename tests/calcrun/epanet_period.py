#!/usr/bin/python3
"""Runs the hydraulics of a network over its period with the public EPANET
library and prints "T <seconds> <node id> <head> <pressure>" for every node
at every hydraulic time (the units of the .inp file), as
tests/data/epanet/period.mjs does with epanet-js.

    epanet_period.py <libepanet2.so> <file.inp>
"""
import ctypes
import os
import sys
import tempfile

EN_NODECOUNT = 0
EN_HEAD = 10
EN_PRESSURE = 11


def run(library, inp):
    en = ctypes.CDLL(library)
    project = ctypes.c_void_p()
    work = tempfile.mkdtemp(prefix="epanet_period_")
    report = os.path.join(work, "report.rpt").encode()
    binary = os.path.join(work, "out.bin").encode()

    def call(name, *args):
        code = getattr(en, name)(*args)
        if code > 100:
            raise RuntimeError("%s failed with EPANET error %d" % (name, code))

    call("EN_createproject", ctypes.byref(project))
    call("EN_open", project, inp.encode(), report, binary)
    call("EN_openH", project)
    call("EN_initH", project, 0)
    count = ctypes.c_int()
    call("EN_getcount", project, EN_NODECOUNT, ctypes.byref(count))
    ident = ctypes.create_string_buffer(64)
    value = ctypes.c_double()
    step = ctypes.c_long(1)
    now = ctypes.c_long()
    while step.value > 0:
        call("EN_runH", project, ctypes.byref(now))
        for i in range(1, count.value + 1):
            call("EN_getnodeid", project, i, ident)
            call("EN_getnodevalue", project, i, EN_HEAD, ctypes.byref(value))
            head = value.value
            call("EN_getnodevalue", project, i, EN_PRESSURE, ctypes.byref(value))
            print("T", now.value, ident.value.decode(), "%.12g" % head, "%.12g" % value.value)
        call("EN_nextH", project, ctypes.byref(step))
    call("EN_closeH", project)
    call("EN_close", project)
    en.EN_deleteproject(project)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    run(argv[1], argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
