#!/bin/sh
# The node data boxes of the sample network as zolvex32 paints them without
# windows, once with two and once with three node plot fields: every text
# pixel lies inside its box (check_value_texts.py reads the pictures).
# Skipped (77) without python3's PIL and dbfread on a developer's machine;
# a failure under CI.
#
#     run_data_box_texts.sh <zolvex32> <netinfo> <sample generator> <checker>
set -eu
exe=$1
netinfo=$2
generator=$3
checker=$4
if ! /usr/bin/python3 -c "import PIL, dbfread" 2>/dev/null; then
    [ -n "${CI:-}" ] && { echo "python3-pil or python3-dbfread is missing; run scripts/setup" >&2; exit 1; }
    echo "python3-pil or python3-dbfread is not installed: data box check skipped"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZLX_KIT=headless
/usr/bin/python3 "$generator" "$tmp/net" SAMPLE >/dev/null

# Paints the sample with the node plot fields given (none: without a list)
# into $tmp/<name>.png and keeps the run's trace as $tmp/<name>.log.
paint() {
    name=$1
    shift
    "$netinfo" "$tmp/net" SAMPLE "$@" "/WriteKonfig=$tmp/$name/Config/ZOLVEX.INI" >/dev/null
    ZLX_KIT_SAVE_PNG="$tmp/$name.png" "$exe" /T=1 "/AppData=$tmp/$name" "/N=$tmp/net/SAMPLE" \
        >"$tmp/$name.txt" 2>&1 || { cat "$tmp/$name.txt"; exit 1; }
    cp "$tmp/$name/Temp/ZOLVEX.Log" "$tmp/$name.log"
}

paint plain
status=0
for fields in KNAM,GEOH KNAM,GEOH,ZUFLUSS; do
    paint "$fields" "/PlotFields=NODE:$fields"
    echo "node plot fields $fields:"
    /usr/bin/python3 "$checker" "$tmp/$fields.png" "$tmp/plain.png" "$tmp/$fields.log" "$tmp/net" SAMPLE || status=1
done
exit $status
