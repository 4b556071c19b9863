#!/bin/sh
# Runs a command with HOME pointed at an empty folder of its own and fails
# when the command wrote anything into it, listing what it wrote:
#
#     tests/support/empty_home.sh scripts/test
#
# CI runs the test command this way, so that a test, a benchmark or a run
# of the main job that falls back to the user's own data or settings is
# found. The compiler cache stays in the folder it had before.
set -eu
if [ $# -eq 0 ]; then
    echo "usage: empty_home.sh <command> [arguments...]" >&2
    exit 2
fi
. "$(dirname "$0")/private_home.sh"
zlx_keep_ccache_dir
home=$(mktemp -d "${TMPDIR:-/tmp}/zlx-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
status=0
HOME="$home" "$@" || status=$?
if [ -n "$(find "$home" -mindepth 1 -print -quit)" ]; then
    echo "FAIL: $* wrote into the home folder $home:" >&2
    find "$home" -mindepth 1 | sed "s|^$home|~|" | head -n 50 >&2
    [ $status -ne 0 ] || status=1
fi
exit $status
