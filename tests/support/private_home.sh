# Sourced by the scripts before they start the programs and tests:
#
#     . tests/support/private_home.sh
#     zlx_private_home <folder>
#
# gives everything started afterwards a home of its own, made afresh in
# <folder>: HOME, the XDG data, configuration, cache and state folders
# below it and a runtime folder (instance sockets) beside it. No program,
# test or tool of the run then reads or writes the user's own data or
# settings, and no instance of the run talks to one the user has open.
# The compiler cache stays where it was: its folder is fixed before HOME
# moves.
zlx_private_home() {
    zlx_keep_ccache_dir
    rm -rf "$1"
    mkdir -p "$1/home" "$1/runtime"
    chmod 700 "$1/runtime"
    zlx_home_root=$(cd "$1" && pwd)
    export HOME="$zlx_home_root/home"
    export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
    export XDG_RUNTIME_DIR="$zlx_home_root/runtime"
    unset zlx_home_root
}

# Fixes the compiler cache's folder (CCACHE_DIR, when not set yet) at the
# one ccache takes with the current HOME.
zlx_keep_ccache_dir() {
    if [ -z "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null 2>&1; then
        CCACHE_DIR=$(ccache -k cache_dir 2>/dev/null || true)
        if [ -n "$CCACHE_DIR" ]; then
            export CCACHE_DIR
        else
            unset CCACHE_DIR
        fi
    fi
}
