# The start shared by the GTK tests that drive real windows under a virtual
# X server. A test script sources this file after `set -eu`:
#
#     . "${0%/*}/../support/gtk_xvfb.sh"
#     run_under_xvfb "GTK menu test" "xdotool" "$0" "$@"
#     gtk_scratch

# Runs the calling script again under a virtual X server of its own
# (xvfb_exec.sh), with "--inside" in front of its arguments; inside, it
# returns. A missing tool skips the test (77) on
# a developer's machine and fails it under CI.
run_under_xvfb() {
    name=$1
    tools=$2
    script=$3
    shift 3
    [ "${1:-}" = "--inside" ] && return 0
    for tool in Xvfb xauth mcookie $tools; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            if [ -n "${CI:-}" ]; then
                echo "$tool is missing; run scripts/setup" >&2
                exit 1
            fi
            echo "$tool is not installed: $name skipped"
            exit 77
        fi
    done
    exec sh "${0%/*}/../support/xvfb_exec.sh" sh "$script" --inside "$@"
}

# A scratch directory in $tmp, removed at the end. What the desktop
# libraries keep until the process ends is no leak of the program's (a
# sanitizer build reports it otherwise).
gtk_scratch() {
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    printf 'leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgtk-3.so\nleak:libgdk-3.so\n' >"$tmp/lsan.supp"
    export LSAN_OPTIONS="suppressions=$tmp/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}
