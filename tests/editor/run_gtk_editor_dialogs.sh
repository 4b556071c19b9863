#!/bin/sh
# The table editor's filter dialog (117) and replace dialog (118) as GTK
# dialogs of zolvex32 under a virtual X server, on the sample network's
# pipe table opened from the table menu.
#  - Filter: command 20104 opens the filter dialog over the pipe editor
#    (screenshot gtk_filter_dialog.png); the sort field is chosen with the
#    keyboard in its list (Down in the list's popup, Return) and OK is
#    clicked. The pipe table's filter file SSAMPLE.FLT then names a sort
#    field, and its records are the order that python's stable sort gives
#    for the pipes by that column over what dbfread reads.
#  - Replace: command 20107 opens the replace dialog (screenshot
#    gtk_replace_dialog.png); Escape closes it and the pipe table is as it
#    was.
# The screenshots are kept in the working directory. Skipped (77) without
# Xvfb, xdotool or ImageMagick's import on a developer's machine; a
# failure under CI.
#
#     run_gtk_editor_dialogs.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK table editor dialogs test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
mkfifo "$tmp/input"
export ZLX_KIT_INPUT="$tmp/input"
. "${0%/*}/../support/gtk_session.sh"
. "${0%/*}/../support/gtk_dialog.sh"

# Gives the program one input line and waits up to 20 s until it says it
# handled it.
say() {
    echo "$1" >&3
    handled "$1" || fail "the input line \"$1\" was not handled"
}
handled() {
    i=0
    while [ $i -lt 200 ]; do
        i=$((i + 1))
        grep -q -F "kit input: $1" "$tmp/out.txt" && return 0
        sleep 0.1
    done
    return 1
}
find_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}
focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
}
pipes() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF
for r in DBF(sys.argv[1]): print(dict(r))' "$tmp/net/SSAMPLE.DBF"
}

# The filter file's sort field and records against python's sort of the
# column over dbfread; prints the field's name.
check_filter_file() {
    /usr/bin/python3 - "$tmp/net/SSAMPLE.DBF" "$tmp/net/SSAMPLE.FLT" <<'PY'
import struct, sys
from dbfread import DBF
HEADER = b"ZOLVEX(R)FilterDatei V1.6\0"
table = DBF(sys.argv[1], encoding="cp1252")
rows = list(table)
data = open(sys.argv[2], "rb").read()
assert data[:len(HEADER)] == HEADER, "header %r" % data[:len(HEADER)]
fld, opt = struct.unpack_from("<hh", data, len(HEADER))
assert 1 <= fld <= len(table.field_names), "no sort field: %d" % fld
at = len(HEADER) + 5 * 314
stored, n = struct.unpack_from("<ii", data, at)
records = list(struct.unpack_from("<%di" % n, data, at + 8))
name = table.field_names[fld - 1]
key = lambda i: rows[i][name].strip().upper() if isinstance(rows[i][name], str) else rows[i][name]
expected = sorted(range(len(rows)), key=key, reverse=bool(opt))
assert records == expected, "records %s, python %s by %s" % (records, expected, name)
print(name)
PY
}

before=$(pipes)
gtk_session_start
exec 3<>"$tmp/input"
paint_network
say "menu Tabellenmenüs/Leitungen (S)"
wait_trace "OpenEdiWin(2, 0, 0)" || fail "the table menu opened no pipe editor"

# The filter dialog: the sort field's list is the first control.
echo "command 20104" >&3
dialog=$(find_window "Filter")
[ -n "$dialog" ] || fail "command 20104 showed no filter dialog"
settle_dialog
layoutW=620
layoutH=420
import -window "$dialog" "$shots/gtk_filter_dialog.png" 2>/dev/null || fail "no screenshot"
n=0
while [ $n -lt 3 ] && [ ! -f "$tmp/net/SSAMPLE.FLT" ]; do
    n=$((n + 1))
    focus "$dialog"
    click 10 160 30 360
    sleep 0.5
    xdotool key --clearmodifiers --delay 100 Down Down Return
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    click 310 10 334 150
    handled "command 20104" && break
done
handled "command 20104" || fail "the filter dialog did not end with OK"
[ -f "$tmp/net/SSAMPLE.FLT" ] || fail "the filter typed in the dialog wrote no SSAMPLE.FLT"
sorted=$(check_filter_file) || fail "SSAMPLE.FLT does not hold the sorted pipes"
echo "the filter dialog sorted the pipes by $sorted"

# The replace dialog, closed with Escape.
echo "command 20107" >&3
dialog=$(find_window "Ersetzen")
[ -n "$dialog" ] || fail "command 20107 showed no replace dialog"
settle_dialog
import -window "$dialog" "$shots/gtk_replace_dialog.png" 2>/dev/null || fail "no screenshot"
focus "$dialog"
xdotool key --clearmodifiers Escape
handled "command 20107" || fail "Escape did not close the replace dialog"
[ "$(pipes)" = "$before" ] || fail "the cancelled replace dialog changed the pipe table"

exec 3>&-
gtk_session_end
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK editor dialogs: the filter dialog sorted the pipes by $sorted into SSAMPLE.FLT, the replace dialog opened and closed; screenshots in $shots"
