#!/bin/sh
# Network objects travel between two instances of zolvex32 with GTK windows
# through the desktop clipboard of one virtual X server. The first instance,
# on the sample network, takes its run input from a pipe: a pointer move
# lets it paint, so that its trace file gives the world-to-pixel mapping;
# a click three eighths of the way along the first pipe (clear of the end
# node's symbol, which reaches far along a short pipe when the graphic
# window shares the screen with the tool bar and the map) selects the pipe
# in the standard mode and the copy command (32043) puts the pipe with its end
# nodes on the clipboard. Its input then ends and it serves the clipboard
# from its event loop. The second instance, on its own copy of the sample
# network with its own user data, runs the paste command (32044); its
# question is answered with Return (OK), and its node and pipe tables on
# disk (read with python3-dbfread) hold the two nodes and the pipe more.
# Skipped (77) without Xvfb or xdotool on a developer's machine; a
# failure under CI.
#
#     run_gtk_clipboard.sh <zolvex32> <res directory> <sample generator>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK clipboard test" "xdotool" "$0" "$@"
exe="$2"
res="$3"
generator="$4"
gtk_scratch
mkfifo "$tmp/input"
export ZLX_KIT_INPUT="$tmp/input"
. "${0%/*}/../support/gtk_session.sh"

counts() {
    /usr/bin/python3 -c 'import sys; from dbfread import DBF
print(len(DBF(sys.argv[1] + "/KSAMPLE.DBF")), len(DBF(sys.argv[1] + "/SSAMPLE.DBF")))' "$1"
}

# The first instance reads its input from the pipe, held open here for
# writing once it runs (read and write, so that opening it does not wait
# for the reader; after the start, so that the program holds no writer of
# its own and sees the end of its input when this script closes it).
gtk_session_start
first=$pid
exec 3<>"$tmp/input"
paint_network
at=$(first_pipe_pixel) || fail "no pixel of the first pipe"
echo "click $at" >&3
echo "command 32043" >&3
i=0
while ! grep -q "^kit input: command 32043" "$tmp/out.txt" && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
done
grep -q "^kit input: command 32043$" "$tmp/out.txt" || fail "the copy command was not played"
grep -q "Copied 3 Elements" "$trace" || fail "the first instance copied no pipe with its two nodes"
# The input ends: the first instance runs its event loop and serves the
# clipboard.
exec 3>&-

# The second instance: its own network, user data and trace file, and an
# input file that pastes. Its output takes the place of the first one's,
# which a failure shows.
mkdir "$tmp/second"
/usr/bin/python3 "$generator" "$tmp/second/net" SAMPLE >/dev/null
before=$(counts "$tmp/second/net")
echo "command 32044" >"$tmp/second/input"
mv "$tmp/out.txt" "$tmp/first.txt"
ZLX_KIT_INPUT="$tmp/second/input" "$exe" /T=1 "/AppData=$tmp/second/appdata" "/N=$tmp/second/net/SAMPLE" \
    >"$tmp/out.txt" 2>&1 &
second=$!
pid=$second
trace="$tmp/second/appdata/Temp/ZOLVEX.Log"
answer_notes_until grep -q "^kit input: command 32044" "$tmp/out.txt"
grep -q "^kit input: command 32044$" "$tmp/out.txt" || fail "the paste command was not played"
after=$(counts "$tmp/second/net")
set -- $before
expected="$(($1 + 2)) $(($2 + 1))"
[ "$after" = "$expected" ] || fail "the second instance holds $after nodes and pipes after the paste, $expected expected"
grep -q "Pasting Elements" "$trace" || fail "the second instance did not paste"

gtk_session_end
[ "$rc" -eq 0 ] || fail "second instance: exit status $rc"
pid=$first
trace="$tmp/ZOLVEX/Temp/ZOLVEX.Log"
gtk_session_end
[ "$rc" -eq 0 ] || fail "first instance: exit status $rc"
echo "GTK clipboard: a pipe with its nodes copied in one instance was pasted in another ($before -> $after nodes and pipes)"
