// The drawing calls of graphic objects: the drawing state (colour index
// and value, line width), drawing tools, text size and scale, the XOR
// selection mark and rubber-band rectangle, the object highlight and lines
// with line types. No output device exists yet: each call is added to the
// drawing record (OutputDevice.h) as one line, and the drawing calls give
// -1 (nothing drawn).
#pragma once

#include "SOURCE/draw/DevRects.h"
#include "SOURCE/draw/DrawTools.h"

#include "platform/kit/KitTypes.h"

#include <cstdint>

// Set while the graphic window's picture is being recorded.
extern int gRecordingPicture;
// Set when the default line at the current scale is wider than one
// device unit.
extern int gWideLines;
// 1 when drawing goes to the screen without export (16-bit coordinates).
int IsScreenDrawing();

// The current drawing state that the objects' tools set up.
struct DrawState {
    int16_t ColorIndex = 0;
    int32_t ColorValue = 0;
    int LineWidth = 1;
};
extern DrawState gDrawState;

// The highlighted object (manager index and number) and whether a
// highlight is shown.
struct GraphxState {
    int HiLiteOn = 0;
    struct {
        int16_t Mngr = 0;
        int32_t ObjNo = 0;
    } HiLiteObj;
    // The colour index last given to a pen colour; the DXF device writes
    // it as the colour of its entities.
    int ColorIdx = 0;
    // Its colour value.
    int32_t Color = 0;
    // The alignment an element asks for its value texts (0 automatic, else
    // 1 left, 2 centred, 3 decimal separator, 4 right) and whether they run
    // across its direction.
    int TextAlign = 0;
    int TextVert = 0;
};
extern GraphxState gGraphxState;

// Replaces the highlight circle and draws it.
void BuildHiLightCircle(int x, int y, int radius, int colorIndex, int filled);
// Removes the highlight; keep 0 also forgets the highlighted object.
void UndoHighLight(int keep);

// InflateRectUnits and the other rectangle helpers: DevRects.h.
// The selection mark of a device rectangle, drawn in XOR.
void DrawSelectionMark(int x1, int y1, int x2, int y2);
// The XOR rubber-band rectangle; EraseRubberRect removes a shown one.
void DrawRubberRect(int x1, int y1, int x2, int y2, int kind, int flag);
void EraseRubberRect();
// The rubber colour: 9 on a light-on-dark picture or a background of 9,
// else the picture foreground.
int RubberColorIdx();
// XOR rubber bands of a window in a colour index: a hollow rectangle, a
// rectangle hollow or filled, and a cross of the vertical line (xc, y1) -
// (xc, y2) and the horizontal line (x1, yc) - (x2, yc).
void DrawRubberRect(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex);
void DrawRubberRectEx(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex, int filled);
void DrawRubberCross(WINDOW win, int x1, int y1, int x2, int y2, int xc, int yc, int colorIndex);

// The text-drawing state: style flags, size, scale.
void DrwTxSetStyle(int styleFlags);
void DrwTxSetSize(float size);
void DrwTxSetScale(float scale);
void DrwTxResetScale();
int DrwTxIsScaled();

// The drawing window's brush (pattern, colour value) and pen (width,
// style, colour value).
void SetDrawBrush(int pattern, int32_t colorValue);
void SetDrawPen(int width, int style, int32_t colorValue);

// Two-point lines and polylines with a user line type.
int DrawLineWithLineType(WINDOW win, const PNT* points, int lineType, int width, float a, float b);
int DrawPolylineWithLineType(WINDOW win, const PNT* points, int count, int lineType, int width);
