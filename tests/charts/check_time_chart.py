"""Reads the printed time chart of the node results with pdftotext and
checks its legend, whose lines carry the objects' ID names: a line of each
node marked for the time charts (K1 and K3, ZK1 and ZK3) and none of the
nodes left unmarked."""
import re
import subprocess
import sys

MARKED = ("ZK1", "ZK3")
UNMARKED = ("ZK2", "ZK4", "ZK5", "ZK6", "ZK7")


def main(argv):
    text = subprocess.run(["pdftotext", "-layout", argv[1], "-"], check=True, capture_output=True,
                          text=True).stdout
    words = set(re.findall(r"\bZK\d+\b", text))
    missing = [n for n in MARKED if n not in words]
    extra = [n for n in UNMARKED if n in words]
    print("time chart: legend names %s" % ", ".join(sorted(words)))
    if missing or extra:
        print("time chart: missing %s, not marked but shown %s" % (missing, extra))
        return 1
    print("time chart: the marked nodes K1 and K3 are charted, the others not")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
