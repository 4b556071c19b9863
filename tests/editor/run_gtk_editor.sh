#!/bin/sh
# The table editor of zolvex32 with GTK windows under a virtual X server,
# on the sample network. The program takes its run input from a pipe: a
# pointer move lets it paint, so that its trace file gives the
# world-to-pixel mapping, and a click three eighths of the way along the
# first pipe shows the pipe table in the editor window, a sub window of the
# task window with GTK scroll bars. Its picture (the input's save line) is
# found on a screenshot of the screen, which gives the window's place.
#  - Scrolling: a click at the right end of its horizontal scroll bar
#    shows the columns further right, then one at the lower end of its
#    vertical bar the lines further down (the sample's seven pipes do not
#    fit its few lines): each time the window's picture changes
#    (screenshot gtk_editor_scrolled.png).
#  - Typing: xdotool gives the window the focus, goes to the first line and
#    the sixth column (the pipe length RORL), types 7 and Return; the
#    pipe table on disk (python3-dbfread) then holds 7.0 as the first
#    pipe's length and nothing else changed (gtk_editor_typed.png). The
#    undo command (32041) brings the table back to what it was
#    (gtk_editor_undone.png).
# The screenshots are kept in the working directory. Skipped (77) without
# Xvfb, xdotool or ImageMagick's import on a developer's machine; a
# failure under CI.
#
#     run_gtk_editor.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK table editor test" "xdotool import" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
here="${0%/*}"
shots="$PWD"
gtk_scratch
mkfifo "$tmp/input"
export ZLX_KIT_INPUT="$tmp/input"
. "${0%/*}/../support/gtk_session.sh"

# The pipe table as dbfread reads it, one record a line.
pipes() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF
for r in DBF(sys.argv[1]): print(dict(r))' "$tmp/net/SSAMPLE.DBF"
}
# The pipe table with the first pipe's length set to $1.
pipes_with_length() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF
for i, r in enumerate(DBF(sys.argv[1])):
    r = dict(r)
    if i == 0: r["RORL"] = float(sys.argv[2])
    print(r)' "$tmp/net/SSAMPLE.DBF" "$1"
}

# Gives the program one input line and waits up to 10 s until it says it
# handled it (the number of such lines grows); its answer is in $said.
said=""
say() {
    n=$(grep -c -F "kit input: $1" "$tmp/out.txt" || true)
    echo "$1" >&3
    i=0
    while [ $i -lt 300 ]; do
        i=$((i + 1))
        if [ "$(grep -c -F "kit input: $1" "$tmp/out.txt" || true)" -gt "$n" ]; then
            said=$(grep -F "kit input: $1" "$tmp/out.txt" | tail -n 1)
            return 0
        fi
        sleep 0.1
    done
    fail "the input line \"$1\" was not handled"
}

# Keeps the editor window's picture in $1 (its title is the pipes' list
# name with the record count).
save_editor() {
    say "save $1 Leitungen (7)"
    [ "$said" = "kit input: save $1 Leitungen (7)" ] || fail "no editor picture: $said"
}

# Lets the program handle what xdotool gave it until the command $1
# succeeds: a pointer move of the input lets the queued events run (up to
# 50 times).
pump_until() {
    i=0
    while [ $i -lt 50 ]; do
        i=$((i + 1))
        "$@" && return 0
        say "move 1 1"
        sleep 0.1
    done
    "$@"
}

# Keeps the editor's picture in $1 once two pictures in a row are the
# same, so that a later change is the work of the action in between.
steady_picture() {
    save_editor "$1"
    i=0
    while [ $i -lt 20 ]; do
        i=$((i + 1))
        save_editor "$tmp/again.png"
        same_pictures "$1" "$tmp/again.png" && return 0
        cp "$tmp/again.png" "$1"
    done
    fail "the editor's picture does not settle"
}

same_pictures() {
    cmp -s "$1" "$2"
}
differs_from() {
    save_editor "$tmp/now.png"
    ! same_pictures "$1" "$tmp/now.png"
}
table_is() {
    [ "$(pipes)" = "$1" ]
}

before=$(pipes)
typed=$(pipes_with_length 7)

gtk_session_start
exec 3<>"$tmp/input"
paint_network
at=$(first_pipe_pixel) || fail "no pixel of the first pipe"
say "click $at"
wait_trace "OpenEdiWin(2, 0, 0)" || fail "the click on the first pipe opened no pipe editor"

# The window's place on the screen.
steady_picture "$tmp/editor.png"
import -window root "$tmp/screen.png" 2>/dev/null || fail "no screenshot"
place=$(/usr/bin/python3 "$here/find_picture.py" "$tmp/screen.png" "$tmp/editor.png") ||
    fail "the editor's picture is not on the screen"
set -- $place
ex=$1
ey=$2
ew=$3
eh=$4
echo "the editor window lies at $ex,$ey, $ew x $eh pixels"

# Scrolling: the horizontal bar lies right below the window's picture.
n=0
while [ $n -lt 3 ]; do
    n=$((n + 1))
    xdotool mousemove --sync $((ex + ew - 12)) $((ey + eh + 4)) click 1
    pump_until differs_from "$tmp/editor.png" && break
done
differs_from "$tmp/editor.png" || fail "a click on the horizontal scroll bar did not scroll the editor"
# The vertical bar lies right of it: its lower end shows the last line.
steady_picture "$tmp/across.png"
n=0
while [ $n -lt 3 ]; do
    n=$((n + 1))
    xdotool mousemove --sync $((ex + ew + 4)) $((ey + eh - 6)) click 1
    pump_until differs_from "$tmp/across.png" && break
done
differs_from "$tmp/across.png" || fail "a click on the vertical scroll bar did not scroll the editor"
import -window root "$shots/gtk_editor_scrolled.png" 2>/dev/null || fail "no screenshot"

# Typing into the first pipe's length. The click gives the window the
# focus (a box it opens on a cell is left with Escape); the keys go to the
# first column of the first line, then five columns right. Given again
# (up to three times) only while the table is as it was: a loaded machine
# may have taken the click before the window was ready for it.
n=0
while [ $n -lt 3 ]; do
    n=$((n + 1))
    xdotool mousemove --sync $((ex + ew / 2)) $((ey + eh / 2)) click 1
    xdotool key --delay 30 Escape ctrl+Home Up Up Up Up Up Up Up Up Home Right Right Right Right Right
    xdotool type --delay 30 7
    xdotool key --delay 30 Return
    pump_until table_is "$typed" && break
    table_is "$before" || fail "the typed length changed the pipe table otherwise: $(pipes | head -n 1)"
done
table_is "$typed" || fail "the typed length did not reach the pipe table: $(pipes | head -n 1)"
import -window root "$shots/gtk_editor_typed.png" 2>/dev/null || fail "no screenshot"

say "command 32041"
pump_until table_is "$before" || fail "the undo command did not bring the pipe table back: $(pipes | head -n 1)"
import -window root "$shots/gtk_editor_undone.png" 2>/dev/null || fail "no screenshot"

exec 3>&-
gtk_session_end
[ "$rc" -eq 0 ] || fail "session end: exit status $rc"
echo "GTK table editor: the pipe editor at $ex,$ey scrolled with both scroll bars; a length typed with xdotool reached SSAMPLE.DBF and the undo command took it back; screenshots in $shots"
