// The options dialog of the SDF exchange (dialog 207): it edits the global
// run options, for the run from the menu (which it then starts) or for an
// SDF configuration (whose block the caller puts into the global run
// options before and takes back after).
#pragma once

inline constexpr int SDF_OPTIONS_DLG = 207;

// Whether element type Typ takes part in an SDF exchange (All: an import):
// not the none type nor one beyond the list; the projects always; a
// catalogue type with All or the table-types switch; otherwise the type
// must have a table, records (or the table-types switch), and drawing
// objects need All, the drawing-objects switch or a chosen type.
int IsSDFElementType(int Typ, int All);
// The dialog; ForConfig 0 when opened from the menu. 1 after OK, 0 after
// Cancel, -1 when the dialog cannot be made.
int SDFExportDialog(int ForConfig);
