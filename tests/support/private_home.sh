# Sourced by the scripts before they start the programs and tests:
#
#     . tests/support/private_home.sh
#     zlx_private_home <folder>
#
# gives everything started afterwards a home of its own, made afresh in
# <folder>: HOME and the XDG data, configuration, cache and state folders
# below it. No program, test or tool of the run then reads or writes the
# user's own data or settings. XDG_RUNTIME_DIR is unset: each instance of
# the program then keeps its instance channel in its own user data folder,
# so that no instance of the run talks to one the user has open, nor the
# tests' instances to each other.
# The compiler cache stays where it was: its folder is fixed before HOME
# moves.
zlx_private_home() {
    zlx_keep_ccache_dir
    rm -rf "$1"
    mkdir -p "$1/home"
    HOME=$(cd "$1/home" && pwd)
    export HOME
    export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
    unset XDG_RUNTIME_DIR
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
