#!/usr/bin/python3
"""Times the opening of a network with netinfo.

    time_netinfo.py <netinfo> <directory> <name> [runs]

The first run of a new network finds no graphic file and writes it when
it closes the network; it is reported on its own. The following runs read
that graphic file, as every later open does; their best and median
wall-clock times are reported. netinfo's own output of the last run is printed first.
"""
import statistics
import subprocess
import sys
import time


def run(argv):
    start = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.stderr.write(done.stdout)
        raise SystemExit("time_netinfo.py: netinfo ended with status %d" % done.returncode)
    return seconds, done.stdout


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write(__doc__)
        return 2
    netinfo, folder, name = argv[1], argv[2], argv[3]
    runs = max(1, int(argv[4])) if len(argv) == 5 else 5
    first, _ = run([netinfo, folder, name])
    times = []
    output = ""
    for _ in range(runs):
        seconds, output = run([netinfo, folder, name])
        times.append(seconds)
    sys.stdout.write(output)
    print("netinfo %s, first open: %.3f s (it writes the graphic file when there was none)" % (name, first))
    print("netinfo %s, later opens: best %.3f s  median %.3f s  (%d runs)"
          % (name, min(times), statistics.median(times), runs))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
