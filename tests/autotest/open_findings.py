#!/usr/bin/python3
"""The checks of the scenarios that still fail, held by name in
open_findings.txt, against the error lines of a test log.

Every failed result check ("### ERROR Unexpected result") and every
failed element count ("#### ERROR: A Elements in Network / N Expected")
of the log is named by the test it belongs to (the title line after an
empty line), the object, the field and the step of its checks (the last
"Checks of step N" line) or "elements", the expected value and the value
got. A failure not in the file fails, and so does a finding of the file
that applies to the run (all its slots run) but is not in the log: a
check that starts or stops failing changes the file.

    open_findings.py [--all] <open_findings.txt> <test log> <slots, comma separated>

Prints each open finding seen, then "known errors: K" and "known counts:
A/N ..." (the failed counts the findings expect, for the element-count
check of run_slots.sh). With --all, any other error line of the log fails
as well (for runs whose every error is a finding).
"""
import re
import sys

RESULT = re.compile(r"^### ERROR Unexpected result (\S+) (\d+): (\S+) is\s+(.*?) instead of\s+(.*?)\s*$")
COUNT = re.compile(r"^#### ERROR: (\d+) Elements in Network / (\d+) Expected\s*$")
STEP = re.compile(r"^Checks of step (\d+)\s*$")


def read_findings(path, slots):
    """(title, check, expected, got) of each finding whose slots all run."""
    findings = []
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [field.strip() for field in line.split("|")]
            if len(fields) != 5:
                raise SystemExit("%s:%d: five fields expected: %s" % (path, number, line))
            needs = set(fields[0].split(","))
            if needs <= slots:
                findings.append(tuple(fields[1:]))
    return findings


def log_failures(path):
    """(failures as (title, check, expected, got), other error lines)."""
    failures, others = [], []
    title, step, blank = "", "", True
    with open(path, encoding="cp1252", errors="replace") as log:
        for line in log:
            line = line.rstrip("\r\n")
            if blank and line:
                title, step = line, ""
            blank = not line
            found = STEP.match(line)
            if found:
                step = found.group(1)
                continue
            found = RESULT.match(line)
            if found:
                kind, obj, field, got, expected = found.groups()
                check = "%s %s %s at step %s" % (kind, obj, field, step or "?")
                failures.append((title, check, expected, got))
                continue
            found = COUNT.match(line)
            if found:
                failures.append((title, "elements", found.group(2), found.group(1)))
            elif "ERROR" in line:
                others.append(line)
    return failures, others


def describe(finding):
    return "%s: %s: expected %s, got %s" % finding


def main(argv):
    every = argv[1:2] == ["--all"]
    args = argv[2:] if every else argv[1:]
    if len(args) != 3:
        sys.stderr.write(__doc__)
        return 2
    findings = read_findings(args[0], set(args[2].split(",")))
    failures, others = log_failures(args[1])
    status = 0
    for failure in failures:
        if failure in findings:
            print("open finding: " + describe(failure))
        elif failure[1] != "elements" or every:
            print("not an open finding: " + describe(failure))
            status = 1
    for finding in findings:
        if finding not in failures:
            print("open finding no longer seen (mend open_findings.txt): " + describe(finding))
            status = 1
    if every:
        for line in others:
            print("error line that is no open finding: " + line)
            status = 1
    known = [f for f in failures if f in findings]
    print("known errors: %d" % len(known))
    print("known counts: " + " ".join("%s/%s" % (f[3], f[2]) for f in known if f[1] == "elements"))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
