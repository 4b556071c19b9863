#!/bin/sh
# Builds a configured tree and fails when the compiler printed a warning,
# listing each:
#
#     build_no_warnings.sh <build directory> [cmake --build options...]
#
# The build's output is kept in <build directory>/build.log. Objects that
# are up to date are not compiled again, so a warning shows in the build
# that compiles its file (a cached compile prints it again).
set -eu
if [ $# -lt 1 ]; then
    echo "usage: build_no_warnings.sh <build directory> [cmake --build options...]" >&2
    exit 2
fi
build="$1"
shift
log="$build/build.log"
{
    status=0
    cmake --build "$build" "$@" 2>&1 || status=$?
    echo "$status" >"$log.status"
} | tee "$log"
status=$(cat "$log.status")
rm -f "$log.status"
if [ "$status" -ne 0 ]; then
    echo "FAIL: the build of $build failed (its output: $log)" >&2
    exit "$status"
fi
if grep -q 'warning:' "$log"; then
    grep 'warning:' "$log" | sort -u >&2
    echo "FAIL: the build of $build printed $(grep -c 'warning:' "$log") compiler warnings (its output: $log)" >&2
    exit 1
fi
