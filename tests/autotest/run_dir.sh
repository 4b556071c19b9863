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

# The installation a run starts from (/D=): a copy of the data folders
# beside zolvex32, so that what a scenario saves into the program's master
# tables (the catalogues of the dialog tour) stays in the run and never
# reaches the build tree that other runs read at the same time.
autotest_program_dir() {
    prog="$2/prog"
    mkdir -p "$prog"
    for folder in Master Bin SWMM MEROXA QZVWIN; do
        [ -d "$(dirname "$1")/$folder" ] && cp -R "$(dirname "$1")/$folder" "$prog/"
    done
    # The read-me texts the start shows.
    for text in "$(dirname "$1")"/*.TXT; do
        [ -f "$text" ] && cp "$text" "$prog/"
    done
    echo "$prog"
}
