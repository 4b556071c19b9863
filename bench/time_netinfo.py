#!/usr/bin/python3
"""Times the opening of a network with netinfo.

    time_netinfo.py <netinfo> <directory> <name> [runs] [--gdal]

The first run of a new network finds no graphic file and writes it when
it closes the network; it is reported on its own. The following runs read
that graphic file, as every later open does; their best and median
wall-clock times and the largest peak memory (resident set) of a run are
reported. netinfo's own output of the last run is printed first. With
--gdal, GDAL's `ogrinfo -q -al` then reads the same tables (every DBF
file of the directory) as many times, and the best times of both are
compared.
"""
import resource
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
        raise SystemExit("time_netinfo.py: %s ended with status %d" % (argv[0], done.returncode))
    return seconds, done.stdout


def times_of(argv, runs):
    times = []
    output = ""
    for _ in range(runs):
        seconds, output = run(argv)
        times.append(seconds)
    return times, output


def main(argv):
    gdal = "--gdal" in argv
    args = [a for a in argv if a != "--gdal"]
    if len(args) not in (4, 5):
        sys.stderr.write(__doc__)
        return 2
    netinfo, folder, name = args[1], args[2], args[3]
    runs = max(1, int(args[4])) if len(args) == 5 else 5
    command = [netinfo, folder, name]
    first, _ = run(command)
    times, output = times_of(command, runs)
    # The largest resident set of the children so far: the netinfo runs.
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    sys.stdout.write(output)
    print("netinfo %s, first open: %.3f s (it writes the graphic file when there was none)" % (name, first))
    print("netinfo %s, later opens: best %.3f s  median %.3f s  (%d runs)"
          % (name, min(times), statistics.median(times), runs))
    print("netinfo %s, peak memory: %.0f MB" % (name, peak / 1024.0))
    if gdal:
        ogr = ["ogrinfo", "-q", "-al", folder]
        ogr_times, _ = times_of(ogr, runs)
        print("ogrinfo -q -al %s: best %.3f s  median %.3f s  (%d runs)"
              % (name, min(ogr_times), statistics.median(ogr_times), runs))
        print("netinfo / ogrinfo (best times): %.2f" % (min(times) / min(ogr_times)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
