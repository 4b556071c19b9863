// The menu predicates that depend on the table editor windows: which
// entries are checked or greyed for the current editor window, and the
// refresh of every entry bound to them.
#pragma once

// Disabled: no current editor window, or the program is busy.
int DisableNoEdi(int arg);
// Disabled: no network, busy, no current editor window, or its filter off.
int NoEdiFilter(int arg);
// Disabled: no network, busy, no current editor window, or its view has
// neither a filter on nor groups.
int DisableNoFltGrp(int arg);
// Disabled: as DisableNoEdi, and also when the current window shows the
// network's log table opened directly.
int DisableLogTable(int arg);
// Disabled: no current editor window, or no network, or busy.
int DisableNoEdiOrNet(int arg);
// Disabled: no current editor window, or no records may be appended to
// its table.
int DisableNoAppend(int arg);
// Disabled: no current editor window, or it does not show a DBF file
// opened directly.
int DisableNotDbf(int arg);
// Checked: the current editor window shows the turned display.
int CheckTransposed(int arg);
// Checked: the current editor window has a linked node editor.
int CheckSlaveLinked(int arg);
// Checked: an editor window shows the element type `arg` (above 1000
// reduced by 1000) while a network is open and the program is not busy.
int CheckEdiOpen(int arg);
