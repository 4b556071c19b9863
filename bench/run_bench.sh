#!/bin/sh
# Runs the benchmarks on a build that holds netinfo and dbf_read_bench
# (figures only; no timing is ever asserted). scripts/bench builds the
# Release tree and calls this; the tests call it with the smallest sizes.
#
#     bench/run_bench.sh <build> <out> <records> <elements> <runs> <large elements> <grid limit> [raster side]
set -eu
cd "$(dirname "$0")/.."
BUILD=$1
OUT=$2
RECORDS=$3
ELEMENTS=$4
RUNS=$5
LARGE_ELEMENTS=$6
GRID_LIMIT=$7
RASTER_SIDE=${8:-2000}
mkdir -p "$OUT"
# The benchmarks run with a home of their own.
. tests/support/private_home.sh
zlx_private_home "$OUT/home"

echo "bench: repainting a raster picture of $RASTER_SIDE x $RASTER_SIDE pixels"
"$BUILD/bench/raster_repaint_bench" "$RASTER_SIDE" "$RUNS" | tee "$OUT/raster-repaint.txt"

echo "bench: reading a table of $RECORDS records"
"$BUILD/bench/dbf_read_bench" "$OUT/table" "$RECORDS" "$RUNS" | tee "$OUT/dbf-read.txt"

for N in "$ELEMENTS" "$LARGE_ELEMENTS"; do
    NET="$OUT/BIG$N"
    if [ ! -f "$NET/.complete" ]; then
        rm -rf "$NET"
        /usr/bin/python3 bench/make_big_network.py "$NET" BIG "$N"
        touch "$NET/.complete"
    fi
    echo "bench: opening a network of $N elements with netinfo, and its tables with ogrinfo"
    /usr/bin/python3 bench/time_netinfo.py "$BUILD/SOURCE/tools/netinfo" "$NET" BIG "$RUNS" --gdal |
        tee "$OUT/netinfo-open-$N.txt"
done

# The sample network of scripts/run (17 records): what opening costs
# whatever the network's size.
SAMPLE="$OUT/SAMPLE"
rm -rf "$SAMPLE"
/usr/bin/python3 tests/data/make_sample_network.py "$SAMPLE" SAMPLE >/dev/null
echo "bench: opening the sample network with netinfo"
/usr/bin/python3 bench/time_netinfo.py "$BUILD/SOURCE/tools/netinfo" "$SAMPLE" SAMPLE "$RUNS" | tail -n 3 | tee "$OUT/netinfo-sample.txt"

# The water calculation against EPANET's runner and library solve.
ORACLES="$BUILD/oracles"
../shared/oracles/build.sh "$ORACLES" >/dev/null
EPA="$ORACLES/epanet-2.3.5"
mkdir -p "$BUILD/bench"
c++ -O2 -std=c++20 -Wall -Wextra bench/EpanetSolve.cpp -I"$EPA/include" -L"$EPA/build/lib" -lepanet2 \
    -Wl,-rpath,"$(cd "$EPA/build/lib" && pwd)" -o "$BUILD/bench/epanet_solve"
CALC="$OUT/calc"
mkdir -p "$CALC"
TABLE="$OUT/calc.md"
{
    echo "| network | nodes | open (s) | open + calculation (s) | calculation (s) | EPANET runner (s) |" \
         "EPANET library solve (s) | calculation / runner | calculation / library | peak memory (MB) |" \
         "EPANET runner peak memory (MB) | largest head difference (m) | iterations |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
} > "$TABLE"
calc_network() { # name, generator arguments...
    name=$1
    shift
    if [ ! -f "$CALC/$name/.complete" ]; then
        rm -rf "$CALC/$name"
        /usr/bin/python3 bench/make_calc_networks.py "$@"
        touch "$CALC/$name/.complete"
    fi
}
for n in 1 2 3; do
    calc_network "NET$n" epanet "$EPA/example-networks/Net$n.inp" "$CALC/NET$n" "NET$n"
done
echo "bench: the water calculation against EPANET"
for n in 1 2 3; do
    /usr/bin/python3 bench/time_calc.py "$BUILD/SOURCE/tools/netinfo" "$EPA/build/bin/runepanet" \
        "$BUILD/bench/epanet_solve" "$CALC/NET$n" "NET$n" "$RUNS" "$TABLE"
done
for nodes in 1000 10000 100000 1000000; do
    [ "$nodes" -le "$GRID_LIMIT" ] || break
    name="G$nodes"
    calc_network "$name" grid "$CALC/$name" "$name" "$nodes"
    # EPANET's matrix set-up grows about quadratically: one run at 100,000
    # nodes takes minutes, at 1,000,000 it would take hours.
    runs=$RUNS
    epanet=""
    [ "$nodes" -lt 100000 ] || runs=1
    [ "$nodes" -lt 1000000 ] || epanet=--no-epanet
    /usr/bin/python3 bench/time_calc.py "$BUILD/SOURCE/tools/netinfo" "$EPA/build/bin/runepanet" \
        "$BUILD/bench/epanet_solve" "$CALC/$name" "$name" "$runs" "$TABLE" $epanet
done

echo "bench: outputs in $OUT"
