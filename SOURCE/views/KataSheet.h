// Cadastre sheets: the map sheets of the grid that the network's general
// parameters define (origin at the top-left corner of sheet 1, sheet width
// and height, sheets per row, an optional row direction). Sheets are
// numbered from 1 row by row, rows running downward; a sheet is named by
// its number or by its entry in the cadastre name table. The grid is drawn
// over the network, and a sheet is shown or printed at a chosen scale.
#pragma once

// The world corners of sheet `name`: A top left (ax, ay), O bottom left
// (ox, oy), B bottom right (bx, by), turned about the grid origin with the
// row direction. Mode 1 asks the user first (text 1348, OK/Cancel); modes
// 1 and 2 refuse a grid without sheet size or sheets per row (text 1349);
// mode 0 does neither. A name that is neither in the name table nor a
// sheet number of 1 or more gives text 2923. The name is remembered in
// gKataData.LastBlattName even when it is refused. 0, or -1 with the
// outputs unchanged.
int KataSheetCorners(const char* name, double* ax, double* ay, double* ox, double* oy, double* bx, double* by,
                     int mode);
// KataSheetCorners with mode 1.
int KataSheetCornersAsk(const char* name, double* ax, double* ay, double* ox, double* oy, double* bx, double* by);
// The corners of sheet `name` (asked as above) as the digitizer's world
// reference points: A into x0Wrld, y0Wrld, O into x1Wrld, y1Wrld, B into
// x2Wrld, y2Wrld. 0, or -1 with the points unchanged.
int KataSheetToDigitizer(const char* name);

// Shows the sheet gKataData.LastBlattName at the scale of the cadastre
// print dialog: the print scale becomes that scale, the preview shows the
// network at it and lays out the sheet, and the view zooms to the sheet.
// Nothing happens for a sheet that cannot be found.
void KataPrintSheet();

// Recomputes the grid's drawing state from the view and draws the grid
// and, with gOptnGraf.KatNo, the sheet names. Sheets narrower or lower than
// 5 mm on the device are not drawn (on the screen the status bar says so,
// text 1689); the online map draws its own grid instead.
void UpdateKataGrid();
// The two drawing steps, on the state UpdateKataGrid computed last.
void DrawKataGrid();
void DrawKataSheetNames();
