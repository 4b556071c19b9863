// The graphic window's sizes as the objects read them: the size of one
// drawing unit in device units, the page-layout view flag, and the
// repaint requests of the graphic window (an area to invalidate, the
// recorded picture to drop). The window itself comes with the views; the
// requests are recorded in the drawing record meanwhile.
#pragma once

#include <cstdint>

// Every size in device units for the current device.
struct SizeRec {
    int32_t UnitX = 1;
    int32_t UnitY = 1;
    float PixPerMm = 3.7f;  // device units per millimetre
    float SymScalX = 1.0f;  // symbol scale with the user's factor
    int32_t LineWidth = 1;  // width of the normal pen, at least 1
    int32_t CharWidth = 7;  // character width of the plot-text font
    int32_t LineHeight = 13; // row height of the plot-text font
    int32_t TextGap = 2;     // gap between a symbol and the texts below it
    // Node symbols: standard box, technical-data box of nodes and of house
    // nodes, mini node, symbol nodes, flag distance, flow arrow.
    int32_t KnoSymW = 0;
    int32_t KnoSymH = 0;
    int32_t KnoTextW = 0;
    int32_t KnoTextH = 0;
    int32_t HKnoTextW = 0;
    int32_t HKnoTextH = 0;
    int32_t MiniKnoX = 0;
    int32_t MiniKnoY = 0;
    int32_t SonderKno = 0;
    int32_t FlagOff = 0;
    int32_t Arrow = 0;
    // Elevation points: half size and size.
    int32_t FixHalf = 0;
    int32_t FixSize = 0;
    // Smallest distance of a point placed on a link from the link's ends
    // (an option variable, in device units).
    float MinOffsetOnStr = 5.0f;
};
extern SizeRec gSize;

// Recomputes the symbol sizes of gSize from the user sizes, the symbol
// scale and the world scale, and the symbol globals of the object model
// from them. The window is 0.3 times as wide as the largest world-sized
// symbol may be (winWidth 0: no limit).
void CalcSymbolSizes(double winWidth);

// Device units per millimetre of the output (the device factor of the
// view transformation); a 96-dpi screen until the view sets its own.
extern double gDeviceFactor;

// Set while the graphic window shows the page layout.
extern int gPageLayoutView;

// Invalidates the device rectangle (x1, y1, x2, y2) of the graphic window.
void InvalidateGrafWinRect(const int* rect);
// Drops the graphic window's recorded picture.
void FreePictCache();
