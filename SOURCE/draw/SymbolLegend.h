// The symbol legend of the plot's legend column: a heading and one row per
// symbol kind, each a sample symbol drawn by the template object of the
// node, regulator or in-line object type and one or two lines of
// explanation from the table SymLeg.dbf in the configuration directory.
#pragma once

// Record positions of SymLeg.dbf: node symbol kinds 1-6 read records 0-5,
// regulator kinds 1-7 records 8-14, in-line object kinds 2-9 records 15-22.
inline constexpr int kSymLegNodeRec = 0;
inline constexpr int kSymLegRegRec = 8;
inline constexpr int kSymLegInLineRec = 15;

// Draws the legend below the legend cursor (gLegendY) and moves the cursor
// below its last row; a row whose first field is empty is left out. 0
// after closing the table; -1 when the table cannot be opened (reported
// with the path, nothing drawn).
int DrawSymbolLegend();
