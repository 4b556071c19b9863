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
};
extern SizeRec gSize;

// Device units per millimetre of the output (the device factor of the
// view transformation); a 96-dpi screen until the view sets its own.
extern double gDeviceFactor;

// Set while the graphic window shows the page layout.
extern int gPageLayoutView;

// Invalidates the device rectangle (x1, y1, x2, y2) of the graphic window.
void InvalidateGrafWinRect(const int* rect);
// Drops the graphic window's recorded picture.
void FreePictCache();
