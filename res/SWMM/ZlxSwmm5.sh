#!/bin/sh
# The newer storm-water model's start script: the main program starts it
# with its own path, the program directory and the work directory. It runs
# the public storm-water engine runswmm (the one ZLX_SWMM_ENGINE names,
# else the one on PATH) in the work directory on the input file
# ZolvSwmm.inp, writes the report ZOLVSWMM.rpt and the binary results
# SWMM5OUT.out that the main program reads, keeps the engine's console
# output there as ZlxSwmm5.txt, and deletes Calc.Mem when the run has
# ended, which tells the main program to read the results.
cd "$2" || exit 1

# The run is over however it ends: without Calc.Mem the main program reads
# what the engine left, and a missing or failed report fails the read.
finish() {
    rm -f Calc.Mem
    exit "$1"
}
refuse() {
    echo "ZlxSwmm5.sh: $1" | tee ZlxSwmm5.txt >&2
    finish 2
}

engine=${ZLX_SWMM_ENGINE:-$(command -v runswmm || true)}
if [ -z "$engine" ]; then
    refuse "no storm-water engine: set ZLX_SWMM_ENGINE to the path of runswmm or put runswmm on PATH"
fi
if [ ! -x "$engine" ] || [ -d "$engine" ]; then
    refuse "the storm-water engine \"$engine\" is not a program that can be run"
fi
if [ ! -r ZolvSwmm.inp ]; then
    refuse "there is no input file ZolvSwmm.inp in $2"
fi

# The input asks the program's own engine for ";" separated report tables
# (USE_CSV_FORMAT), an option the public engine refuses; it runs on a copy
# without that line and writes its tables separated by blanks, which the
# report reader reads as well.
LC_ALL=C grep -v -i '^[[:space:]]*USE_CSV_FORMAT\([[:space:]]\|$\)' ZolvSwmm.inp >ZlxSwmm5.inp
"$engine" ZlxSwmm5.inp ZOLVSWMM.rpt SWMM5OUT.out >ZlxSwmm5.txt 2>&1
status=$?
# The engine ends with status 0 after input errors too; it says so on its
# console, and its report holds the errors.
if [ "$status" -eq 0 ] && grep -q "There are errors" ZlxSwmm5.txt; then
    status=1
fi
finish "$status"
