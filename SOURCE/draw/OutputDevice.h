// Drawing and output devices: the device-integer conversion, the output
// scale and plot-text size, the drawing colours of the current window, the
// picture colours, plot texts and the device operations. Every operation
// draws through the kit on the current window (gDrawWin) and appends one
// line to the drawing record (tests read it).
#pragma once

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/PlotTexts.h" // PlotTextPlace, PlotTextDraw: the plot texts
#include "SOURCE/shell/OptionVars.h"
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


// The window the output device draws on (NULL_WIN: none; the drawing is
// then only recorded).
extern WINDOW gDrawWin;

// GSS coordinates (y up) to kit coordinates (y down, turned over at
// gApplWin.GSSyMax; while that is 0, at the client height of win): each
// value clamped to the 16-bit range on the screen, passed unchanged while
// printing or exporting. RctToXvt takes a GSS rectangle x1, y1, x2, y2 in
// any corner order and gives a normalised kit rectangle, tracing each
// pair of edges it had to exchange. PntToXvt converts one point for the
// graphic window; CenterRadiusToXvtRect the box of a circle.
void HcDevPointsToXvt(WINDOW win, const PNT* points, PNT* out, int count);
void PntToXvt(int x, int y, PNT* out);
void RctToXvt(WINDOW win, const int* rect, RCT* out);
// The same unclamped, from a GSS rectangle of floats, as left, top, right,
// bottom: a rectangle far outside the device range keeps its place.
void RctToXvtUnclamped(WINDOW win, const float* rect, double* out);
void CenterRadiusToXvtRect(WINDOW win, RCT* out, int x, int y, int r);

// Clips win (NULL_WIN: gDrawWin) to the GSS rectangle; nothing while an
// export draws. 0.
int HcDevClip(WINDOW win, const int* rect);
// The straight line between two GSS points on the graphic window, from
// integers or from floats through DevInt.
int DrawDevLine(int x1, int y1, int x2, int y2);
int DrawDevLineF(float x1, float y1, float x2, float y2);

// The device operations: each appends one line to the drawing record (in
// program device coordinates) and draws on win (NULL_WIN: gDrawWin)
// through the current output device (gDevManager); 0 once drawn, -1 when there is no window to draw on.
// A polyline of points (h = x, v = y, y up). Up to 256 points are
// converted on the stack, longer lines in a buffer of their own size; the
// device always gets every point with the count (nothing is drawn when
// that buffer cannot be had).
int HcDevDrawPolyline(WINDOW win, int count, const PNT* points);
// The closed polygon of the points, filled with the current brush; 0, or
// -1 without a window.
int HcDevDrawPolygon(WINDOW win, int count, const PNT* points);
// The ellipse inscribed in the view rectangle x1, y1, x2, y2.
int HcDevDrawOval(WINDOW win, const int* rect);
// A circle of radius r around (x, y).
int HcDevDrawCircle(WINDOW win, int x, int y, int r);
// The kit point at the angle (tenths of a degree) on the circle of radius
// r around the kit centre.
void AngleToXvtPoint(int centerH, int centerV, int r, int angle, int* x, int* y);
// 1 when the point (h = x, v = y) lies strictly inside the rectangle x1,
// y1, x2, y2 (any corner order), else 0.
int PointInRect(const PNT* p, const int* rect);
// The closed outline (x1, y1), (x1, y2), (x2, y2), (x2, y1), (x1, y1).
void RectToPolygon(const int* rect, PNT* out);
// The rectangle outline x1, y1, x2, y2 (while printing: a five-point
// outline, filled unless the brush is hollow).
int HcDevDrawRect(WINDOW win, const int* rect);
// The one-pixel dot at (x, y).
int HcDevDrawDot(WINDOW win, int x, int y);
// A text at (x, y): alignment 1 left edge at x, 4 right edge at x, other
// values centred; the baseline at y.
int HcDevDrawText(WINDOW win, int x, int y, int align, const char* text);

// The calls recorded since the last take, one line each, for example
// "PlotTextPlace 5 6 1 0 3 0 0 0", "PlotTextDraw abc",
// "HcDevDrawPolyline 2 (0,0) (10,0)".
std::vector<std::string> TakeDrawRecord();
// Adds one line to that record (the drawing calls of other files that
// stand in for the devices).
void RecordDrawCall(std::string line);
// While one lives, this thread adds nothing to the record: a composite
// operation that records its own line keeps the primitives it draws with
// out of it.
class DrawRecordPause {
public:
    DrawRecordPause();
    ~DrawRecordPause();
    DrawRecordPause(const DrawRecordPause&) = delete;
    DrawRecordPause& operator=(const DrawRecordPause&) = delete;
};
