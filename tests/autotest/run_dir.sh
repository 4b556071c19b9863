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

# Everything a run needs before zolvex32 starts, for the zolvex32 given, in
# the run's directory: the master tables the scenarios' new networks are
# made from (into appdata/Config), the whole test directory from our own
# data (test/, tests/data/autotest/make_autotest_dir.py: the test
# configuration by the program's configuration writer beside zolvex32, and
# every slot's data), the ODBC data source the import tests read their
# database through (the machine's ODBC files stay untouched), and the copy
# of the installation the run starts from, in prog. Given the slots the
# run runs, the data that only other slots read are left out (the import
# slot's files, which the program's own exports write). Fails when the
# test directory cannot be made.
#
#     autotest_prepare <tests/autotest directory> <zolvex32> <run directory> [<slots>]
autotest_prepare() {
    mkdir -p "$3/appdata/Config"
    /usr/bin/python3 "$1/make_scenario_masters.py" "$3/appdata/Config"
    /usr/bin/python3 -W ignore "$1/make_water_masters.py" "$3/appdata/Config"
    /usr/bin/python3 "$1/make_heating_masters.py" "$3/appdata/Config"
    # The steam medium's own, for the import tests' steam network.
    /usr/bin/python3 "$1/make_steam_masters.py" "$3/appdata/Config"
    /usr/bin/python3 "$1/../data/autotest/make_autotest_dir.py" "$3/test" "$(dirname "$2")" ${4:+"$4"} || return 1
    export ODBCSYSINI="$3/test/ODBC" ODBCINI="$3/test/ODBC/odbc.ini"
    prog=$(autotest_program_dir "$2" "$3")
}
