#!/bin/sh
# The WebKitGTK engine of the browser host under a virtual X server of its
# own (GtkWebMapRun). A virtual X server has no GPU: WebKit draws without
# compositing and Mesa in software. What the desktop and WebKit libraries
# keep until the process ends is no leak of the program's. Skipped (77)
# without Xvfb on a developer's machine; a failure under CI.
#
#     run_gtk_web_map.sh <GtkWebMapRun program>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK web map test" "" "$0" "$@"
program="$2"
gtk_scratch
printf 'leak:libjavascriptcoregtk-4.1.so\nleak:libwebkit2gtk-4.1.so\n' >>"$tmp/lsan.supp"
export WEBKIT_DISABLE_COMPOSITING_MODE=1 LIBGL_ALWAYS_SOFTWARE=1
exec "$program"
