#!/bin/sh
# Runs a GTK test program under a virtual X server of its own. Without
# Xvfb the test fails in CI (scripts/setup installs it) and is skipped
# (exit 77) on a developer's machine.
set -eu
program="$1"
for tool in Xvfb xauth mcookie; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        if [ -n "${CI:-}" ]; then
            echo "$tool is missing; run scripts/setup" >&2
            exit 1
        fi
        echo "$tool is not installed: GTK test skipped"
        exit 77
    fi
done
exec sh "${0%/*}/../support/xvfb_exec.sh" "$program"
