"""Recounts with dbfread the records of the network CREATE_WATER that the
water network scenario (slot 8) leaves in the test directory: they must be
the records the test log reports for the network.

    check_water_tables.py <test directory> <test log>

The recount takes every
table of the network that the program keeps in an element manager: all
tables named <letter>CREATE_WATER.<ext> except the network list (.ZLX),
the network log (L) and the project list (O), which the program keeps
outside its element managers."""
import glob
import os
import sys

from dbfread import DBF

from scenario_log import logged_count

NET = "CREATE_WATER"
NOT_COUNTED = {"L" + NET + ".DBF", "O" + NET + ".DBF"}


def recount(test_dir):
    total = 0
    for path in sorted(glob.glob(os.path.join(test_dir, "?" + NET + ".*"))):
        name = os.path.basename(path).upper()
        if name in NOT_COUNTED or name.endswith((".ZLX", ".BIN", ".DBT", ".LST")):
            continue
        records = len(list(DBF(path, ignore_missing_memofile=True)))
        print(f"{name}: {records}")
        total += records
    return total


def main():
    test_dir, log = sys.argv[1], sys.argv[2]
    logged = logged_count(log)
    if logged is None:
        sys.exit("FAIL: the test log holds no element count")
    counted = recount(test_dir)
    print(f"test log: {logged} records, tables: {counted} records")
    if logged != counted:
        sys.exit("FAIL: the network's tables do not hold the records the program counts")


if __name__ == "__main__":
    main()
