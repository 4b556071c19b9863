#!/usr/bin/python3
"""Checks that the lower layers of the program do not reach up.

Usage: check_layers.py [--nm NM] [--partial] LIBRARY...

Every LIBRARY is a built static library (lib<target>.a); its layer comes from
its target name through LAYERS below. Any library not named there belongs to
the program, the top layer. For every library of a lower layer, each symbol
it leaves undefined and that a library of a higher layer defines is printed
with the library that defines it and the object files that use it. A library
with a restricted list in MAY_USE may in addition reach only the libraries
named there, even below it.

Exit status: 0 when nothing reaches up, 1 when something does, 2 on a usage
error (no library, an unreadable library, a lower-layer library of the table
not given; --partial lets a run on an incomplete tree go on without it).
"""

import argparse
import collections
import os
import re
import subprocess
import sys

# The layers from the bottom up; each may use only those below it (and its
# own). The program's libraries are everything not named here.
LAYERS = [
    ("os", ["zlx_os"]),
    ("kit and res", ["zlx_kit", "zlx_kit_gtk", "zlx_res", "zlx_zip", "zlx_imaging", "zlx_web", "zlx_forms",
                     "zlx_forms_gtk"]),
    ("base", ["zlx_base"]),
    ("solver", ["zlx_ccalc"]),
    ("DXF library", ["zlx_dxf"]),
    ("table engine", ["zlx_dbf"]),
    ("coordinate module", ["zlx_pylos"]),
    ("electrical program", ["zlx_qzv_calc", "zlx_qzv_model", "zlx_qzv_power", "zlx_qzv_shell",
                            "zlx_qzv_grading", "zlx_qzv_app"]),
    ("transient gas program", ["zlx_mrx"]),
]
PROGRAM_LAYER = "program"

# Libraries that may use only some of the layers below them.
MAY_USE = {
    "zlx_ccalc": {"zlx_os", "zlx_base"},
    # The DXF library reads and writes through the solver's buffered files.
    "zlx_dxf": {"zlx_os", "zlx_base", "zlx_ccalc"},
    # The coordinate module traces and reports through the base services.
    "zlx_pylos": {"zlx_os", "zlx_base"},
    # The electrical program is a program of its own beside the main one:
    # its forms layer stands on the operating-system layer alone, and its
    # complex numbers, model, load flow and shell use only that and each
    # other, in that order from the bottom.
    "zlx_forms": {"zlx_os"},
    # Its GTK backend plays the recorded canvas onto its drawing pages.
    "zlx_forms_gtk": {"zlx_os", "zlx_forms"},
    "zlx_qzv_calc": {"zlx_os", "zlx_forms"},
    "zlx_qzv_model": {"zlx_os", "zlx_forms", "zlx_qzv_calc"},
    "zlx_qzv_power": {"zlx_os", "zlx_forms", "zlx_qzv_model", "zlx_qzv_calc"},
    "zlx_qzv_shell": {"zlx_os", "zlx_forms", "zlx_forms_gtk", "zlx_qzv_power", "zlx_qzv_model",
                      "zlx_qzv_calc"},
    # The grading stands on the shell's presets.
    "zlx_qzv_grading": {"zlx_os", "zlx_forms", "zlx_qzv_shell", "zlx_qzv_power", "zlx_qzv_model",
                        "zlx_qzv_calc"},
    # The program put together: the grading's commands and windows.
    "zlx_qzv_app": {"zlx_os", "zlx_forms", "zlx_forms_gtk", "zlx_qzv_grading", "zlx_qzv_shell",
                    "zlx_qzv_power", "zlx_qzv_model", "zlx_qzv_calc"},
    # The transient gas program is a program of its own as well: it uses the
    # solver's formatted I/O run time, the base services and the os layer.
    "zlx_mrx": {"zlx_os", "zlx_base", "zlx_ccalc"},
}

# nm -P prints "archive[member]: name type value size"; a symbol of an
# object file given directly has no member part.
NM_LINE = re.compile(r"^(?P<file>.*?)(?:\[(?P<member>[^\]]*)\])?: (?P<name>\S+) (?P<type>\S)(?: |$)")
UNDEFINED_TYPES = {"U", "w", "v"}


def library_name(path):
    """Target name of a static library file: libzlx_base.a -> zlx_base."""
    base = os.path.basename(path)
    if base.endswith(".a"):
        base = base[:-2]
    if base.startswith("lib"):
        base = base[3:]
    return base


def layer_index():
    index = {}
    for rank, (_, libs) in enumerate(LAYERS):
        for lib in libs:
            index[lib] = rank
    return index


def is_global_definition(sym_type):
    """A definition another object file can link against."""
    if sym_type in ("u", "i"):
        return True
    return sym_type.isupper() and sym_type not in ("U", "N")


def run_nm(nm, path, flag):
    """The (member, symbol, type) lines of nm for one library."""
    result = subprocess.run([nm, "-P", "-A", flag, path], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{nm} failed on {path}: {result.stderr.strip()}")
    for line in result.stdout.splitlines():
        match = NM_LINE.match(line)
        if match:
            member = match.group("member") or os.path.basename(match.group("file"))
            yield member, match.group("name"), match.group("type")


class Library:
    def __init__(self, nm, path):
        self.path = path
        self.name = library_name(path)
        self.defined = set()
        for _, name, sym_type in run_nm(nm, path, "--defined-only"):
            if is_global_definition(sym_type):
                self.defined.add(name)
        # Undefined in one member but defined in another member of the same
        # library is no reference out of the library.
        self.undefined = collections.defaultdict(set)
        for member, name, sym_type in run_nm(nm, path, "--undefined-only"):
            if sym_type in UNDEFINED_TYPES and name not in self.defined:
                self.undefined[name].add(member)


def demangle(names):
    """Readable names for the report, in the order given."""
    if not names:
        return {}
    try:
        result = subprocess.run(["c++filt"], input="\n".join(names) + "\n",
                                capture_output=True, text=True, check=True)
        readable = result.stdout.splitlines()
        if len(readable) == len(names):
            return dict(zip(names, readable))
    except (OSError, subprocess.CalledProcessError):
        pass
    return {name: name for name in names}


def find_upward(libraries):
    """For each lower-layer library, {symbol: (defining library, members)}."""
    ranks = layer_index()
    program_rank = len(LAYERS)

    def rank_of(lib):
        return ranks.get(lib.name, program_rank)

    definers = collections.defaultdict(list)
    for lib in libraries:
        for name in lib.defined:
            definers[name].append(lib)

    findings = {}
    for lib in libraries:
        rank = rank_of(lib)
        if rank == program_rank:
            continue
        allowed = MAY_USE.get(lib.name)
        found = {}
        for name, members in lib.undefined.items():
            owners = definers.get(name)
            if not owners:
                continue  # system and run-time libraries
            # A symbol defined in an allowed library is fine even where a
            # higher library defines it as well (an inline function, a
            # template instance).
            if any(rank_of(o) <= rank and (allowed is None or o.name in allowed or o is lib)
                   for o in owners):
                continue
            owner = min(owners, key=rank_of)
            found[name] = (owner.name, sorted(members))
        findings[lib.name] = found
    return findings


def layer_label(name):
    for label, libs in LAYERS:
        if name in libs:
            return label
    return PROGRAM_LAYER


def report(libraries, findings, out):
    total = 0
    all_names = sorted({n for found in findings.values() for n in found})
    readable = demangle(all_names)
    ranks = layer_index()
    for lib in sorted(libraries, key=lambda l: (ranks.get(l.name, len(LAYERS)), l.name)):
        found = findings.get(lib.name)
        if found is None:
            continue
        if not found:
            print(f"{lib.name} ({layer_label(lib.name)}): no upward references", file=out)
            continue
        print(f"{lib.name} ({layer_label(lib.name)}): {len(found)} upward references", file=out)
        for name in sorted(found, key=lambda n: (found[n][0], readable[n])):
            owner, members = found[name]
            print(f"  {readable[name]}  -> {owner} ({layer_label(owner)})"
                  f"  used in {', '.join(members)}", file=out)
        total += len(found)
    print(f"{total} upward references in total", file=out)
    return total


def main(argv):
    parser = argparse.ArgumentParser(description="Fails when a lower layer uses a higher one.")
    parser.add_argument("--nm", default="nm", help="the nm program to use")
    parser.add_argument("--partial", action="store_true",
                        help="go on when a lower-layer library of the table is not given")
    parser.add_argument("libraries", nargs="+", help="built static libraries")
    args = parser.parse_args(argv)

    given = {library_name(p) for p in args.libraries}
    missing = [lib for _, libs in LAYERS for lib in libs if lib not in given]
    if missing and not args.partial:
        print(f"lower-layer libraries not given: {', '.join(missing)}", file=sys.stderr)
        return 2
    try:
        libraries = [Library(args.nm, p) for p in args.libraries]
    except (OSError, RuntimeError) as err:
        print(err, file=sys.stderr)
        return 2
    findings = find_upward(libraries)
    return 1 if report(libraries, findings, sys.stdout) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
