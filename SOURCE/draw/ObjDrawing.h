// The drawing calls of graphic objects: the drawing state (colour index
// and value, line width), drawing tools, text size and scale, and lines
// with line types. Each call is added to the drawing record
// (OutputDevice.h) as one line.
#pragma once

#include "SOURCE/draw/DevRects.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/draw/XorShapes.h"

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

// The highlight (HiLight.h), the XOR shapes (XorShapes.h), the rubber
// bands (RubberRect.h, RubberStroke.h) and the lines with user line types
// (LineTypes.h) come with this header.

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
