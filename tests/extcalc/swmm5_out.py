"""Storm-water binary results for the tests, outside our own code.

  swmm5_out.py read LIB OUT
      The values of every period as the engine's own output library
      (libswmm-output) reads them: one line per object and period,
      "stamp|kind|index|name|v0|v1|...", kind 0 subcatchment, 1 node,
      2 link; the stamp yyyymmddhhmm from Python's datetime (days since
      30 December 1899).
  swmm5_out.py write OUT SPEC
      A file in the published binary layout, written with struct from the
      JSON SPEC: names (lists per kind), vars [VS, VN, VL, VSYS], periods
      (a list of {date, values: [[...] per object, kinds in order]}, the
      system values added as zeros),
      and the damages below.

Damages (keys of SPEC): magic (the first integer), end_magic (the last),
count_override {kind index: count}, name_length_override {"kind:i": n},
truncate (bytes kept), trailing (bytes after the closing records),
props ([cs, cn, cl] property counts, default [1, 3, 5]).
"""
import ctypes
import datetime
import json
import struct
import sys

MAGIC = 516114522
BASE = datetime.datetime(1899, 12, 30)


def stamp(days):
    return (BASE + datetime.timedelta(days=days)).strftime('%Y%m%d%H%M')


def read(lib_path, out_path):
    lib = ctypes.CDLL(lib_path)
    handle = ctypes.c_void_p()
    assert lib.SMO_init(ctypes.byref(handle)) == 0
    assert lib.SMO_open(handle, out_path.encode()) == 0, 'the library refuses the file'
    counts = ctypes.POINTER(ctypes.c_int)()
    length = ctypes.c_int()
    assert lib.SMO_getProjectSize(handle, ctypes.byref(counts), ctypes.byref(length)) == 0
    n = [counts[i] for i in range(length.value)]
    periods = ctypes.c_int()
    step = ctypes.c_int()
    assert lib.SMO_getTimes(handle, 1, ctypes.byref(periods)) == 0
    assert lib.SMO_getTimes(handle, 0, ctypes.byref(step)) == 0
    start = ctypes.c_double()
    assert lib.SMO_getStartDate(handle, ctypes.byref(start)) == 0
    getters = [lib.SMO_getSubcatchResult, lib.SMO_getNodeResult, lib.SMO_getLinkResult]
    names = []
    for kind in range(3):
        kind_names = []
        for i in range(n[kind]):
            text = ctypes.c_char_p()
            size = ctypes.c_int()
            assert lib.SMO_getElementName(handle, kind, i, ctypes.byref(text), ctypes.byref(size)) == 0
            kind_names.append(text.value.decode('cp1252'))
        names.append(kind_names)
    for k in range(periods.value):
        when = stamp(start.value + (k + 1) * step.value / 86400.0)
        for kind in range(3):
            for i in range(n[kind]):
                values = ctypes.POINTER(ctypes.c_float)()
                count = ctypes.c_int()
                assert getters[kind](handle, k, i, ctypes.byref(values), ctypes.byref(count)) == 0
                row = [when, str(kind), str(i), names[kind][i]]
                row += ['%.9g' % values[v] for v in range(count.value)]
                print('|'.join(row))
    lib.SMO_close(ctypes.byref(handle))


def write(out_path, spec):
    names = spec['names']
    while len(names) < 4:
        names.append([])
    vs, vn, vl, vsys = spec['vars']
    counts = [len(k) for k in names]
    for kind, count in spec.get('count_override', {}).items():
        counts[int(kind)] = count
    lengths = spec.get('name_length_override', {})
    props = spec.get('props', [1, 3, 5])
    b = bytearray()
    b += struct.pack('<7i', spec.get('magic', MAGIC), 51000, 4, *counts)
    for kind in range(4):
        for i, name in enumerate(names[kind]):
            raw = name.encode('cp1252')
            b += struct.pack('<i', lengths.get('%d:%d' % (kind, i), len(raw))) + raw
    b += struct.pack('<%di' % counts[3], *([0] * counts[3])) if counts[3] > 0 else b''
    ids_end = len(b)
    for objects, c in zip([len(k) for k in names[:3]], props):
        b += struct.pack('<i', c) + struct.pack('<%di' % c, *range(c))
        b += struct.pack('<%df' % (c * objects), *([1.0] * (c * objects)))
    for v in (vs, vn, vl, vsys):
        b += struct.pack('<i', v) + struct.pack('<%di' % v, *range(v))
    b += struct.pack('<di', spec.get('start', 45443.0), 300)
    results_at = len(b)
    for p in spec.get('periods', []):
        b += struct.pack('<d', p['date'])
        for values in p['values']:
            b += struct.pack('<%df' % len(values), *values)
        b += struct.pack('<%df' % vsys, *([0.0] * vsys))
    b += struct.pack('<6i', 28, ids_end, results_at, len(spec.get('periods', [])), 0,
                     spec.get('end_magic', MAGIC))
    b += b'\0' * spec.get('trailing', 0)
    if 'truncate' in spec:
        b = b[:spec['truncate']]
    with open(out_path, 'wb') as f:
        f.write(bytes(b))


if __name__ == '__main__':
    if sys.argv[1] == 'read':
        read(sys.argv[2], sys.argv[3])
    else:
        write(sys.argv[2], json.loads(sys.argv[3]))
