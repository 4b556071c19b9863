#!/bin/sh
# Runs the GTK smoke test program under a virtual X server. Without
# xvfb-run the test fails in CI (scripts/setup installs it) and is skipped
# (exit 77) on a developer's machine.
set -eu
program="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
    if [ -n "${CI:-}" ]; then
        echo "xvfb-run is missing; run scripts/setup" >&2
        exit 1
    fi
    echo "xvfb-run is not installed: GTK smoke test skipped"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
