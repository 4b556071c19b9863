"""Runs the water network scenario (slot 8) headless and recounts with
dbfread the records of the network it leaves in the test directory: they
must be the records the test log reports for the network.

    check_water_tables.py <zolvex32>

This installation ships no master tables of its own: the run gets the
minimal set of make_water_masters.py in its user master folder. The recount takes every
table of the network that the program keeps in an element manager: all
tables named <letter>CREATE_WATER.<ext> except the network list (.ZLX),
the network log (L) and the project list (O), which the program keeps
outside its element managers."""
import glob
import os
import re
import subprocess
import sys
import tempfile

from dbfread import DBF

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_water_masters import write_water_masters  # noqa: E402

NET = "CREATE_WATER"
NOT_COUNTED = {"L" + NET + ".DBF", "O" + NET + ".DBF"}


def logged_count(log):
    with open(log, encoding="cp1252") as f:
        text = f.read()
    found = re.findall(r"(?:OK: |#### ERROR: )(\d+) Elements in Network", text)
    if not found:
        sys.exit("FAIL: the test log holds no element count:\n" + text)
    return int(found[-1])


def recount(test_dir):
    total = 0
    for path in sorted(glob.glob(os.path.join(test_dir, "?" + NET + ".*"))):
        name = os.path.basename(path).upper()
        if name in NOT_COUNTED or name.endswith(".ZLX") or name.endswith(".BIN") or name.endswith(".DBT"):
            continue
        records = len(list(DBF(path, ignore_missing_memofile=True)))
        print(f"{name}: {records}")
        total += records
    return total


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        appdata = os.path.join(tmp, "appdata")
        test_dir = os.path.join(tmp, "test")
        write_water_masters(os.path.join(appdata, "Config"))
        env = dict(os.environ, ZLX_KIT="headless")
        run = subprocess.run([exe, "/T=1", "/AppData=" + appdata, "/AutoTest=" + test_dir, "/AutoTestSlots=8"],
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        logged = logged_count(os.path.join(appdata, "Temp", "AutoTest.log"))
        counted = recount(test_dir)
        print(f"test log: {logged} records, tables: {counted} records")
        if logged != counted or logged == 0:
            print(run.stdout.decode(errors="replace")[-3000:])
            sys.exit("FAIL: the network's tables do not hold the records the program counts")


if __name__ == "__main__":
    main()
