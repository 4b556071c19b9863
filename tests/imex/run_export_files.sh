#!/bin/sh
# zolvex32 headless exports the sample network, placed at Gauss-Krueger
# coordinates with millimetres (K1 at 3501000.123 / 5702000.456), from the
# command line as SDF, CSV, EPANET, MapInfo and shapefiles:
# - every file carries the stored digits of the coordinates (not the value
#   cache's single precision) and the user's normal file mode;
# - on a full small file system (a tmpfs of 64 KiB filled up after the old
#   files were written) over existing files, each export keeps the old
#   files byte-equal, leaves no partial or temporary file, says so on
#   standard error and in the program's message (the file and the system's
#   reason, no "exported - done"), and ends with a non-zero status. Where no tmpfs can be
#   mounted (no privilege) that half is skipped (77).
#
#     run_export_files.sh <zolvex32> <source directory>
set -eu
exe="$1"
src="$2"
tmp=$(mktemp -d)
cleanup() {
    umount "$tmp/full" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
/usr/bin/python3 "$src/tests/data/make_sample_network.py" "$tmp/net" SAMPLE \
    --coords 1,3,3500000.123,5700000.456 >/dev/null
export ZLX_KIT=headless
umask 022
fail=0
# name of the export, the file named by /E, the files it writes
kinds='$ZolvexSDF NET.SDF NET.SDF
$ZolvexCSV NET.CSV NET.CSV
$EpaNet NET.INP NET.INP
$MapInfo NET.MIF NET_NODE.MIF NET_NODE.MID NET_PIPE.MIF NET_PIPE.MID
$ArcView NET.SHP NET_NODE.SHP NET_NODE.SHX NET_NODE.DBF NET_PIPE.SHP'

mkdir -p "$tmp/ok"
echo "$kinds" | while read -r name target files; do
    if ! "$exe" /T=1 "/AppData=$tmp/appdata" "/N=$tmp/net/SAMPLE" "/Y=$name" "/E=$tmp/ok/$target" \
        >"$tmp/ok.log" 2>&1; then
        echo "FAIL: $name over nothing ended non-zero"
        cat "$tmp/ok.log"
        exit 1
    fi
    for f in $files; do
        mode=$(stat -c %a "$tmp/ok/$f" 2>/dev/null || echo missing)
        if [ "$mode" != 644 ]; then
            echo "FAIL: $name wrote $f with mode $mode"
            exit 1
        fi
    done
done
for f in NET.SDF NET.CSV NET.INP NET_NODE.MID NET_NODE.DBF; do
    if ! grep -q "3501000.123" "$tmp/ok/$f" || ! grep -q "5702000.456" "$tmp/ok/$f"; then
        echo "FAIL: $f does not carry the stored coordinates 3501000.123 / 5702000.456"
        grep -a "350100" "$tmp/ok/$f" | head -3
        exit 1
    fi
done

mkdir -p "$tmp/full"
if ! mount -t tmpfs -o size=64k tmpfs "$tmp/full" 2>/dev/null; then
    echo "no tmpfs can be mounted here: the full-disk half is skipped"
    exit 77
fi
echo "$kinds" | while read -r name target files; do
    rm -rf "$tmp/full/"* "$tmp/full/".[!.]* 2>/dev/null || true
    for f in $files; do
        printf 'old %s\n' "$f" >"$tmp/full/$f"
    done
    cat /dev/zero >"$tmp/full/filler" 2>/dev/null || true
    status=0
    "$exe" /T=1 "/AppData=$tmp/appdata" "/N=$tmp/net/SAMPLE" "/Y=$name" "/E=$tmp/full/$target" \
        >"$tmp/full.log" 2>&1 || status=$?
    if [ "$status" = 0 ]; then
        echo "FAIL: $name on a full disk ended with status 0"
        cat "$tmp/full.log"
        exit 1
    fi
    if ! grep -q "failed: the old file is kept" "$tmp/full.log"; then
        echo "FAIL: $name on a full disk did not say so on standard error"
        cat "$tmp/full.log"
        exit 1
    fi
    # The program's own messages (the trace of a run without windows): the
    # file and the reason, and no report of a finished export.
    trace="$tmp/appdata/Temp/ZOLVEX.Log"
    if ! grep -a -q "No space left on device" "$trace" || grep -a -q "exportiert - fertig" "$trace"; then
        echo "FAIL: $name on a full disk did not name the file's error, or reported a finished export"
        grep -a -e "==>>" "$trace" | tail -5
        exit 1
    fi
    for f in $files; do
        if [ "$(cat "$tmp/full/$f")" != "old $f" ]; then
            echo "FAIL: $name on a full disk changed the old $f"
            exit 1
        fi
    done
    left=$(ls -A "$tmp/full" | grep -v -e '^filler$' $(for f in $files; do printf -- '-e ^%s$ ' "$f"; done) || true)
    if [ -n "$left" ]; then
        echo "FAIL: $name on a full disk left $left"
        exit 1
    fi
done
echo "exports: stored digits, normal file mode, failed writes keep the old files"
