// The drawing tools: the program's one current pen and brush, set on a
// window by colour index, width and line type; the minimum line width of
// printed output; configured line widths in device units; a kit font set
// on a window. Colours are chosen by their index in the drawing-colour
// table; the pen's index is kept in gGraphxState.ColorIdx for the DXF
// device.
#pragma once

#include "platform/kit/FontSerial.h"
#include "platform/kit/KitTypes.h"

// The current pen and brush (width 1, solid, black; solid black brush).
const CPEN& CurrentPen();
const CBRUSH& CurrentBrush();

// Records the colour index and its colour value in gGraphxState, sets the
// pen colour and the pen on win. An index outside 0..15 is an internal
// error and changes nothing.
void HcDevSetPenColor(WINDOW win, int colorIndex);
// The pen width, clamped to the device range and the 16-bit pen; a solid
// pen on printed output (not on the message window) or on the previewed
// graphic window gets at least the minimum printed width.
void HcDevSetPenWidth(WINDOW win, int width);
// The pen style of a line type: 2 dotted, 3 dashed, every other solid.
void HcDevSetPenPattern(WINDOW win, int lineType);
// Background, brush, pen and foreground colour of the graphic window all
// to one colour index (the brush pattern kept).
void SetAllDrawColors(int screen, int colorIndex);
// In this order, each index other than -1: background, brush, pen (index
// recorded), foreground; a fill other than -1 makes the brush solid
// (non-zero) or hollow (0).
void SetDrawColors(int screen, int backIndex, int brushIndex, int penIndex, int foreIndex, int brushFill);
// The brush's colour value and pattern, set on the graphic window.
void SetGrafWinBrush(int screen, COLOR color, PAT_STYLE pattern);
// Colour value and pattern of the brush set on win.
void SetWinBrush(WINDOW win, COLOR color, PAT_STYLE pattern);
// Colour value, width and style of the pen set on win; the pen's colour
// index stays as it was.
void SetWinPen(WINDOW win, COLOR color, int width, PEN_STYLE style);
// Family, size and style of a kit font onto win's font.
void SetFontIdOnWin(WINDOW win, XVT_FNTID fontId);
// A width code in device units: 0 the default pen width, else the code
// times the screen or the print line unit, truncated.
int ScaleLineWidth(int code);

// The kit window of the open message window, which keeps drawing on the
// screen while a print job runs (NULL_WIN while none is open).
extern WINDOW gMessWinKitWin;

// The window that receives the tools of the graphic window: the graphic
// window, else the current drawing window.
WINDOW ToolWin();
