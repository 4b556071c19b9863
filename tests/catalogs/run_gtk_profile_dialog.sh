#!/bin/sh
# The record dialog of a consumption profile (154) inside the edit of its
# family, with the day chart and the temperature chart, as a real GTK
# dialog under a virtual X server: the family of two records is written by
# python3-dbf, the dialog shows the first record with its six hour rows
# and both charts, a screenshot is kept as profile_dialog_154.png in the
# directory given, and Cancel ends it with 2. Skipped (77) without Xvfb,
# xdotool or import on a developer's machine; a failure under CI.
#
#     run_gtk_profile_dialog.sh <GtkProfileDlogRun program> <screenshot directory>
set -eu
. "${0%/*}/../support/gtk_xvfb.sh"
run_under_xvfb "GTK profile dialog test" "xdotool import" "$0" "$@"
driver="$2"
shots="$3"
gtk_scratch
layoutW=900
layoutH=560
. "${0%/*}/../support/gtk_dialog.sh"

/usr/bin/python3 - "$tmp/PROFIL.DBF" <<'PY' || fail "python3-dbf could not write the table"
import sys, dbf
kinds = ['FAKTOR_' + k for k in ('MO', 'DI', 'MI', 'DO', 'FR', 'SA', 'SO', 'FF')]
spec = ('PROFILBZ C(20); NAME C(20); TEXT C(30); FAKTOR N(8,4); VERBRATYP C(20); USEDATE L; '
        'DATEA1 C(8); DATEA2 C(8); DATEB1 C(8); DATEB2 C(8); ' + '; '.join(k + ' N(7,2)' for k in kinds) +
        '; TEMPTYP C(1); DAYTYP C(1); ' + '; '.join('S%d N(8,4)' % i for i in range(24)) + '; ' +
        '; '.join('T%d N(6,2)' % i for i in range(24)) +
        '; PMAX N(8,4); PMIN N(8,4); GRUNDLAST L; TAU N(8,3); TAUPLUS N(8,3); TEMPTRESH N(6,1); '
        'TEMPTRESHP N(6,1); TEMPAVERG N(6,1); INTERPOL L; SUMM100PNT L')
t = dbf.Table(sys.argv[1], spec, dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
hours = [(0, 0.4), (6, 1.2), (9, 1.5), (12, 1.0), (18, 1.4), (22, 0.6)]
for name, a1, a2 in (('Werktag', '01.01', '31.12'), ('Wochenende', '01.01', '31.12')):
    s = [h[1] for h in hours] + [None] * 18
    tt = [h[0] for h in hours] + [None] * 18
    row = ['Haushalt', name, 'Heizung', 1.0, 'H0', True, a1, a2, '', ''] + [100] * 8 + ['R', 'C'] + s + tt + \
        [1.5, 0.4, True, 3.0, 0, None, 0, 4.0, True, False]
    t.append(tuple(row))
t.close()
PY

"$driver" "$tmp/PROFIL.DBF" >"$tmp/out.txt" 2>&1 &
pid=$!
wait_dialog '^Verbrauchsprofil$'
settle_dialog
wait_for '^record 0 rows 6 day [1-9][0-9]* temp [1-9][0-9]*$'
sleep 1
mkdir -p "$shots"
import -window "$dialog" "$shots/profile_dialog_154.png" || fail "no screenshot"

click 526 800 550 890   # Cancel
wait_driver_end
grep -q '^result 2$' "$tmp/out.txt" || fail "Cancel did not end the dialog with 2"

echo "GTK profile dialog 154: hour rows and both charts shown; screenshot $shots/profile_dialog_154.png"
