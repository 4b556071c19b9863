#!/bin/sh
# zolvex32's open-network dialog (command 20211) under a virtual X server,
# on the sample network, with a second sample named TNETZ in the directory the
# dialog starts in (the directory of the network opened last): the GTK file
# chooser shows the program's panel below it with the open SAMPLE selected;
# TNETZ, the next line, selected with the Down key fills the preview and
# enables the actions (trace); Alt+K starts a copy from the panel, whose name
# dialog opens over the chooser; Escape ends it without a copy and the
# chooser stays open; Escape then cancels the chooser. A screenshot of the
# chooser with its panel is kept as gtk_open_dialog.png in the working
# directory. Skipped (77) without Xvfb, xdotool or ImageMagick's import
# on a developer's machine; a failure under CI.
#
#     run_gtk_open_dialog.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK open-network dialog test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
shots="$PWD"
gtk_scratch
# What GIO keeps of the file chooser's folder monitors until the end.
printf 'leak:libgio-2.0.so\n' >>"$tmp/lsan.supp"
echo "command 20211" >"$tmp/input.txt"
export ZLX_KIT_INPUT="$tmp/input.txt"
. "${0%/*}/../support/gtk_session.sh"
nets="$tmp/net"
/usr/bin/python3 "$generator" "$nets" TNETZ >/dev/null
export HOME="$tmp/home" GSETTINGS_BACKEND=memory
gtk_session_start

# The chooser titled with text 204, and a nested dialog titled $1.
find_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}

answer_notes_until wait_trace "Init Finished:"
chooser=$(find_window "Netz öffnen")
[ -n "$chooser" ] || fail "command 20211 showed no open-network dialog"
# The chooser fills its list in the background: Down moves from SAMPLE only
# once the list has it selected.
wait_trace "Open network dialog: 1 selected, 1 networks; actions enabled .*SAMPLE.ZLX" 300 ||
    fail "the chooser did not select the open network"
xdotool windowactivate --sync "$chooser" 2>/dev/null || xdotool windowfocus --sync "$chooser" 2>/dev/null || true
xdotool key --clearmodifiers Down
wait_trace "Open network dialog: 1 selected, 1 networks; actions enabled .*TNETZ.ZLX" 300 ||
    fail "selecting TNETZ did not enable the actions"
sleep 0.5
import -window "$chooser" "$shots/gtk_open_dialog.png" 2>/dev/null || fail "no screenshot"

# The copy's name dialog over the chooser; Escape cancels the copy.
files=$(ls "$nets" | wc -l)
xdotool windowactivate --sync "$chooser" 2>/dev/null || xdotool windowfocus --sync "$chooser" 2>/dev/null || true
xdotool key --clearmodifiers alt+k
named=$(find_window "Netz speichern als")
[ -n "$named" ] || fail "Alt+K showed no name dialog of the copy"
xdotool windowactivate --sync "$named" 2>/dev/null || xdotool windowfocus --sync "$named" 2>/dev/null || true
xdotool key --clearmodifiers Escape
sleep 0.5
[ -n "$(xdotool search --onlyvisible --name '^Netz öffnen$' 2>/dev/null || true)" ] ||
    fail "the chooser closed with the copy's name dialog"
grep -q "FileOpenMulti: .* -> 2 " "$tmp/out.txt" && fail "the chooser was answered while the copy ran"
grep -q "FileSave: .* -> 1 " "$tmp/out.txt" || fail "Escape did not cancel the copy's name dialog"
[ "$(ls "$nets" | wc -l)" -eq "$files" ] || fail "a cancelled copy left files"

# Escape closes the chooser as cancelled.
xdotool windowactivate --sync "$chooser" 2>/dev/null || xdotool windowfocus --sync "$chooser" 2>/dev/null || true
xdotool key --clearmodifiers Escape
i=0
while ! grep -q "FileOpenMulti: .* -> 1 " "$tmp/out.txt" && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
done
grep -q "FileOpenMulti: .* -> 1 " "$tmp/out.txt" || fail "Escape did not cancel the open-network dialog"

gtk_session_end
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK open-network dialog: panel shown, actions enabled by the selection, a copy started and cancelled from the panel, the dialog cancelled; screenshot $shots/gtk_open_dialog.png"
