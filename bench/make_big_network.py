#!/usr/bin/python3
"""Writes a large water network for the opening benchmark.

    make_big_network.py <directory> <name> <elements>

The file set is the one the sample generator (tests/data/make_sample_network.py)
writes, with its table writer (GDAL's dBASE writer): the main file, the
general parameters, nodes, pipes and consumers, every record with its
ZOLVEX ID. The nodes form a grid of rows; pipes join each node to the next
one in its row and every tenth node to the one below it; every other node
supplies a consumer. The element count is split as 2/5 nodes, 2/5 pipes and
1/5 consumers.
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE_DIR = os.path.join(HERE, "..", "tests", "data")
SAMPLE = os.path.join(SAMPLE_DIR, "make_sample_network.py")


def load_sample_writer():
    # The sample writer imports its neighbours (the gas sample) by name.
    if SAMPLE_DIR not in sys.path:
        sys.path.insert(0, SAMPLE_DIR)
    spec = importlib.util.spec_from_file_location("make_sample_network", SAMPLE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.write_table


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    folder, name, elements = argv[1], argv[2].upper(), int(argv[3])
    if elements < 10:
        sys.stderr.write("make_big_network.py: at least 10 elements\n")
        return 2
    write_table = load_sample_writer()
    os.makedirs(folder, exist_ok=True)
    nodes = elements * 2 // 5
    consumers = elements // 5
    pipes = elements - nodes - consumers
    width = max(2, int(nodes ** 0.5))

    def pos(i):
        return 1000.0 + (i % width) * 50.0, 2000.0 + (i // width) * 50.0

    ends = []
    for i in range(nodes):
        if (i + 1) % width and i + 1 < nodes:
            ends.append((i, i + 1))
        if i % 10 == 0 and i + width < nodes:
            ends.append((i, i + width))
    ends = (ends * (pipes // max(1, len(ends)) + 1))[:pipes]

    write_table(folder, name + ".ZLX", [("NETZNAME", "C", 20, 0)], [[name]])
    write_table(folder, "G" + name + ".DBF", [("MEDI", "C", 1, 0), ("KTEX", "C", 40, 0)],
                [["W", "Benchmark water network"]])
    write_table(folder, "K" + name + ".DBF",
                [("KNAM", "C", 20, 0), ("XRECHTS", "N", 12, 3), ("YHOCH", "N", 12, 3), ("GEOH", "N", 8, 2),
                 ("ZOLVEXID", "C", 24, 0)],
                [["K%d" % i, pos(i)[0], pos(i)[1], 100.0 + (i % 37) * 0.25, "ZK%d" % i] for i in range(nodes)])
    write_table(folder, "S" + name + ".DBF",
                [("ANFNAM", "C", 20, 0), ("ENDNAM", "C", 20, 0), ("ZOLVEXID", "C", 24, 0)],
                [["K%d" % a, "K%d" % e, "ZS%d" % i] for i, (a, e) in enumerate(ends)])
    write_table(folder, "A" + name + ".DBF", [("KNAM", "C", 20, 0), ("ZOLVEXID", "C", 24, 0)],
                [["K%d" % (2 * i % nodes), "ZA%d" % i] for i in range(consumers)])
    print("network %s: %d nodes, %d pipes, %d consumers (%d elements) in %s"
          % (name, nodes, len(ends), consumers, nodes + len(ends) + consumers, folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
