#!/bin/sh
# The GTK smoke runs of scripts/run (slots 2, 3 and 5), <times> times in a
# row, while another X server holds display :99, as on a host where other
# servers run:
#
#     gtk_smoke_repeat.sh <zolvex32> <times> <folder>
#
# The screenshots go to <folder>; the first run that fails ends the check
# with its output. Load the machine beside it (a parallel build) to check
# that the typist's answers do not depend on the timing.
set -eu
if [ $# -ne 3 ]; then
    echo "usage: gtk_smoke_repeat.sh <zolvex32> <times> <folder>" >&2
    exit 2
fi
exe="$1"
times="$2"
folder="$3"
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$folder"
other=""
cleanup() {
    [ -n "$other" ] && kill "$other" 2>/dev/null && wait "$other" 2>/dev/null || true
}
trap cleanup EXIT
# Display :99 taken by a server of this check, unless one holds it already.
if [ ! -e /tmp/.X11-unix/X99 ]; then
    Xvfb :99 -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
    other=$!
fi
i=1
while [ "$i" -le "$times" ]; do
    for spec in 2:0 3:5 5:0; do
        slot=${spec%:*}
        errors=${spec#*:}
        echo "gtk smoke run $i of $times, slot $slot"
        sh "$here/gtk_smoke.sh" "$exe" "$slot" "$folder/gtk-slot$slot-$i.png" "$errors"
    done
    i=$((i + 1))
done
echo "PASS: the GTK smoke runs of slots 2, 3 and 5 passed $times times in a row"
