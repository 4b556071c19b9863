#!/usr/bin/python3
"""open_findings.py against small test logs: a run passes only when its
failed checks are the open findings that apply to its slots, no more and
no fewer, and with --all when it has no other error line.

    open_findings_test.py
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

FINDINGS = """# slots | test | check | expected | got
3 | Gas | Knoten 5 ZUFLUSS at step 32 | -10.0000 | 0.0000
8 | Water | elements | 1115 | 1103
8,9 | Paste | elements | 184 | 202
"""

GAS_FAIL = ("\nGas\nChecks of step 32\n"
            "### ERROR Unexpected result Knoten 5: ZUFLUSS is       0.0000 instead of     -10.0000\n"
            "OK: 88 Elements in Network\n")
GAS_OTHER_STEP = GAS_FAIL.replace("step 32", "step 30")
GAS_PASS = "\nGas\nChecks of step 32\nOK: 88 Elements in Network\n"
WATER_FAIL = "\nWater\n#### ERROR: 1103 Elements in Network / 1115 Expected\n"
PASTE_FAIL = "\nPaste\n#### ERROR: 202 Elements in Network / 184 Expected\n"
INTERNAL = "### ERROR: Internal Error: x\n"

# (what, log, slots, --all, expected exit status, a line the output holds)
CASES = [
    ("the findings of the slots run", GAS_FAIL, "3", False, 0, "known errors: 1"),
    ("a finding that passes now", GAS_PASS, "3", False, 1, "no longer seen"),
    ("the same check failing at another step", GAS_OTHER_STEP, "3", False, 1, "not an open finding"),
    ("a finding of a slot not run", GAS_FAIL, "3,9", False, 0, "known errors: 1"),
    ("a finding that needs two slots", WATER_FAIL + PASTE_FAIL, "8,9", False, 0, "known counts: 1103/1115 202/184"),
    ("a count failure left to the count check", GAS_FAIL + PASTE_FAIL, "3", False, 0, "known errors: 1"),
    ("a count failure no finding names, with --all", GAS_FAIL + PASTE_FAIL, "3", True, 1, "not an open finding"),
    ("another error line, with --all", GAS_FAIL + INTERNAL, "3", True, 1, "no open finding"),
    ("only findings, with --all", GAS_FAIL, "3", True, 0, "known errors: 1"),
]


def run(directory, log, slots, every):
    findings = os.path.join(directory, "findings.txt")
    path = os.path.join(directory, "AutoTest.log")
    with open(findings, "w", encoding="utf-8") as out:
        out.write(FINDINGS)
    with open(path, "w", encoding="cp1252") as out:
        out.write("12/31/26 03:01:46 root\n" + log)
    args = [sys.executable, os.path.join(HERE, "open_findings.py")] + (["--all"] if every else [])
    done = subprocess.run(args + [findings, path, slots], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as directory:
        for what, log, slots, every, status, line in CASES:
            got, output = run(directory, log, slots, every)
            if got != status or line not in output:
                failed += 1
                print("FAIL: %s: exit status %d (expected %d), output:\n%s" % (what, got, status, output))
    print("%d of %d cases pass" % (len(CASES) - failed, len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
