"""The element counts that the automatic tests' count check writes into
their test log, read back for the recounts of the networks the scenarios
leave in the test directory."""
import glob
import os
import re
import sys

import dbfread

COUNT = re.compile(r"(?:OK: |#### ERROR: )(\d+) Elements in Network")


def logged_count(log_path, title=None):
    """The element count the log reports for the scenario titled title (the
    first count line after the title), or without a title the log's last
    count; None when there is none."""
    with open(log_path, encoding="cp1252", errors="replace") as log:
        text = log.read()
    if title is None:
        found = COUNT.findall(text)
        return int(found[-1]) if found else None
    start = text.find(title)
    if start < 0:
        return None
    found = COUNT.search(text, start)
    return int(found.group(1)) if found else None


def recount_against_log(argv, usage, network, title, recount):
    """The recount of the network in the test directory argv[1] and the
    count that the test log argv[2] reports for the scenario titled title:
    (counts, expected), or (None, exit status) after a message when the
    arguments, the count or a table are missing."""
    if len(argv) != 3:
        sys.stderr.write(usage)
        return None, 2
    expected = logged_count(argv[2], title)
    if expected is None:
        print("no element count of %s in %s" % (title, argv[2]))
        return None, 1
    try:
        return recount(argv[1]), expected
    except Exception as error:  # a table that cannot be read back
        print("a table of %s cannot be read: %s" % (network, error))
        return None, 1


def element_tables(test_dir, network, not_counted=("L", "O")):
    """(file name, path) of each element table <letter><network>.<ext> in
    the test directory: the dBASE III tables but those whose letters are
    not counted (the network log and the layer list by default)."""
    for path in sorted(glob.glob(os.path.join(test_dir, "?" + network + ".*"))):
        name = os.path.basename(path)
        if name[0].upper() in not_counted:
            continue
        with open(path, "rb") as table:
            version = table.read(1)
        # Element tables are dBASE III tables; the graphic file is not.
        if version == b"\x03":
            yield name, path


def recount_tables(test_dir, network, not_counted, label=str.upper):
    """(label of the table file, records in use, deleted records) of each
    element table of the network, read back with python3-dbfread."""
    counts = []
    for name, path in element_tables(test_dir, network, not_counted):
        dbf = dbfread.DBF(path, load=True, encoding="cp1252", ignore_missing_memofile=True)
        counts.append((label(name), len(dbf.records), len(dbf.deleted)))
    return counts


def recount_main(argv, usage, network, title, recount):
    """Exit status of a recount script: the recount of the network against
    the count the test log reports for the scenario titled title."""
    counts, expected = recount_against_log(argv, usage, network, title, recount)
    return expected if counts is None else check_total(counts, expected, network)


def check_total(counts, expected, network):
    """Exit status of a recount that lists (name, records in use, deleted
    records) per table: 0 when the records total the logged count, with the
    listing printed either way."""
    total = sum(used + deleted for _, used, deleted in counts)
    listing = ", ".join(
        "%s %d%s" % (name, used, " (+%d deleted)" % deleted if deleted else "") for name, used, deleted in counts
    )
    if total != expected:
        print("%s: the tables hold %d records (%s), the test log counts %d" % (network, total, listing, expected))
        return 1
    print("%s: %d records as counted (%s)" % (network, total, listing))
    return 0
