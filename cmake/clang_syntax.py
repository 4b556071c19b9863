#!/usr/bin/python3
"""Checks every test source with clang, as far as its syntax and its
warnings go, without compiling it.

    clang_syntax.py <build directory> [jobs]

The build directory is a clang configuration with the tests on and
CMAKE_EXPORT_COMPILE_COMMANDS; every translation unit of a test program in
its compile_commands.json runs through clang++ -fsyntax-only -Werror with
its own flags. The libraries are compiled with clang by the fuzz build
already; this pass keeps the test sources warning-free under both
compilers. Prints each failure and a closing count; exit status 1 when a
unit fails.
"""
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def check(entry):
    args = shlex.split(entry["command"])
    out = args.index("-o")
    del args[out:out + 2]
    args[1:1] = ["-fsyntax-only", "-Werror"]
    done = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], done.returncode, done.stderr


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    build = argv[1]
    jobs = int(argv[2]) if len(argv) == 3 else os.cpu_count() or 2
    with open(os.path.join(build, "compile_commands.json")) as f:
        units = [e for e in json.load(f) if "/tests/" in e["file"]]
    failed = 0
    with ThreadPoolExecutor(jobs) as pool:
        for name, status, errors in pool.map(check, units):
            if status != 0:
                failed += 1
                sys.stdout.write("%s:\n%s\n" % (name, errors))
    print("clang syntax check: %d test units, %d failed" % (len(units), failed))
    return 1 if failed or not units else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
