# Sourced by the scripts that run slots: the run's directory is the one
# ZLX_AUTOTEST_KEEP names, made anew and kept after the run, or else a new
# temporary one.
autotest_run_dir() {
    if [ -n "${ZLX_AUTOTEST_KEEP:-}" ]; then
        rm -rf "$ZLX_AUTOTEST_KEEP"
        mkdir -p "$ZLX_AUTOTEST_KEEP"
        echo "$ZLX_AUTOTEST_KEEP"
    else
        mktemp -d
    fi
}
