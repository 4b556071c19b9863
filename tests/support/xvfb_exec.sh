#!/bin/sh
# Runs a command under a virtual X server of its own and exits with the
# command's status:
#
#     xvfb_exec.sh <command> [arguments...]
#
# The server picks its display number itself (-displayfd): it takes the
# first number for which every one of its sockets could be bound, the
# abstract one included, so that two servers started at the same moment,
# or one in another container on the same host, never share a display, as
# they can with xvfb-run -a. A cookie of its own keeps other local clients
# away, and the server is ended with the command.
set -eu
dir=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server reads every cookie of its file at the start, whatever display
# it names; the client's entry for the chosen display follows below.
cookie=$(mcookie)
auth="$dir/Xauthority"
: >"$auth"
xauth -q -f "$auth" add :0 . "$cookie"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth "$auth" \
    3>"$dir/display" >"$dir/server.log" 2>&1 &
server=$!

i=0
while [ ! -s "$dir/display" ] && kill -0 "$server" 2>/dev/null && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
done
number=$(tr -dc 0-9 <"$dir/display")
if [ -z "$number" ]; then
    echo "the virtual X server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
xauth -q -f "$auth" add ":$number" . "$cookie"
export DISPLAY=":$number" XAUTHORITY="$auth"

status=0
"$@" || status=$?
exit $status
