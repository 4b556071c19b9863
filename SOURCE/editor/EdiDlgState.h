// What the dialogs read and set of the table editor's state: the dialog
// record number that a settings dialog sets aside while it runs, the
// field-marking state of the field lists and the refresh of every editor
// window after settings were applied.
#pragma once

#include <cstdint>

// The editor's dialog record number; 0 while a settings dialog runs.
extern int16_t gEdiDlgRecNo;
// The selection value kept by the editor's search, replace, group, filter
// and value-distribution dialogs (0: none).
extern int16_t gEdiSelValue;
// The field-marking state: 2 leaves the field marks as they are, 1 while a
// dialog marks fields for one of its variables, else 0.
inline constexpr int EDI_MARKS_KEEP = 2;
extern int gEdiMarkFlds;

// Every table-editor window re-reads its record count (without a filter),
// lays out its columns, renews its title and cursor and redraws; with the
// flag every record view's groups are marked out of date first.
void UpdateAllEdiWins(int flag);
