// Drawing and output devices, as far as the base services use them so far:
// the device-integer conversion, the output scale and plot-text size, the
// drawing colours of the current window, the picture colours, plot texts
// and polylines. No output device exists yet: plot texts and polylines are
// recorded (tests read the record) and report that nothing was drawn.
#pragma once

#include "SOURCE/base/KyxUtil.h"
#include "platform/kit/KitTypes.h"

#include <string>
#include <vector>

// Set while a DXF or PDF export draws; device sizes are then multiplied by
// gExportFactor (16 for PDF, 65535 for DXF).
extern int gExport;
extern int gExportFactor;

// The device integer of a coordinate: truncated toward zero and clamped to
// -32768..32767 while the screen is drawn without export (16-bit device
// coordinates), else to the 32-bit range.
int DevInt(double v);

// The output scale factor of the current view or print, gOutputScale, and
// the current plot-text size, gPlotTextSize, are in KyxUtil.h.
// User sizes of the output: the print line width.
struct UserSizes {
    float PrnLine = 0.5f;
};
extern UserSizes gUserSizes;

// Drawing colours of the current drawing window, by palette index, and the
// brush pattern.
struct DrawColors {
    int Back = 0;
    int Brush = 0;
    int Pen = 0;
    int Fore = 0;
    PAT_STYLE BrushPat = PAT_SOLID;
};
extern DrawColors gDrawColors;

// Picture colours (option variables): background and foreground palette indices.
struct Colors {
    int PictBg = 9;
    int PictFg = 0;
};
extern Colors gColors;

// Places a plot text block at (x, y) along direction (dirX, dirY); gives 0.
int PlotTextPlace(int x, int y, float dirX, float dirY, int offset, int position, int symbolSize,
                  float maxWidth);
// Draws a text at the placed position; gives -1 while no device exists.
int PlotTextDraw(const char* text);
// Draws a polyline of GSS points on the current output device; gives -1
// while no device exists.
int HcDevDrawPolyline(WINDOW win, int count, const PNT* points);

// The calls recorded since the last take, one line each, for example
// "PlotTextPlace 5 6 1 0 3 0 0 0", "PlotTextDraw abc",
// "HcDevDrawPolyline 2 (0,0) (10,0)".
std::vector<std::string> TakeDrawRecord();
// Adds one line to that record (the drawing calls of other files that
// stand in for the devices).
void RecordDrawCall(std::string line);
