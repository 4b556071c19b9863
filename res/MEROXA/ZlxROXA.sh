#!/bin/sh
# The transient gas calculation's start script: the main program starts it
# with its own path, the program directory and the work directory. It runs
# the simulation program beside it in the work directory, keeps its
# console output there as zlxmrx.txt, and deletes Calc.Mem when the run has
# ended, which tells the main program to read the results.
cd "$2" || exit 1
"$1/zlxmrx" >zlxmrx.txt 2>&1
status=$?
rm -f Calc.Mem
exit $status
