#!/usr/bin/python3
"""Builds a complete test directory of the automatic tests from data this
project makes itself, for a run of zolvex32 /AutoTest=<test directory>.

    make_autotest_dir.py <test directory> <build directory of zolvex32> [<slots>]

KNF/AUTO_TEST.KNF comes from the program's own configuration writer
(make_test_konfig beside zolvex32), which also makes and marks the
directory as a run does. Then each generator below writes its slot's test
data into the directory; a generator given the build directory uses the
program's own exports to write its files. Nothing is taken from outside.
Given the slots a run runs (comma separated), a generator that serves
one slot only runs when that slot is among them; without, every one runs.
"""
import subprocess
import sys
from pathlib import Path

AUTOTEST = Path(__file__).resolve().parents[2] / "autotest"

# Each generator: its script below tests/autotest, whether it takes the
# build directory after the test directory, and the one slot it serves
# (None: more than one).
GENERATORS = [
    # The watch folders' online data (IMEX_DATA/VOSK).
    ("make_online_data.py", False, None),
    # The pictures (TIFF).
    ("make_test_pictures.py", False, None),
    # The import tests' data files (IMEX_DATA below the test directory),
    # most of them exported by zolvex32 from sample networks: some twenty
    # program runs, which only the import slot needs.
    ("make_imex_data.py", True, 12),
    # The gas network's background pictures (TIFF maps, DXF drawings).
    ("make_gas_pictures.py", False, None),
]


def run(args: list[str]) -> None:
    done = subprocess.run(args, stdout=subprocess.DEVNULL)
    if done.returncode != 0:
        sys.exit("make_autotest_dir: %s failed (status %d)" % (" ".join(args), done.returncode))


def main() -> int:
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    test_dir = Path(sys.argv[1]).resolve()
    build = Path(sys.argv[2]).resolve()
    slots = {int(s) for s in sys.argv[3].split(",") if s.strip()} if len(sys.argv) == 4 else None
    run([str(build / "make_test_konfig"), str(test_dir)])
    for script, wants_build, slot in GENERATORS:
        if slots is not None and slot is not None and slot not in slots:
            continue
        args = ["/usr/bin/python3", "-W", "ignore", str(AUTOTEST / script), str(test_dir)]
        run(args + [str(build)] if wants_build else args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
