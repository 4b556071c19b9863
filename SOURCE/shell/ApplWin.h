// The record of the main window as far as the rectangle code uses it: the
// flip height between view and kit coordinates and the window's use and
// window rectangles.
#pragma once

#include "SOURCE/base/WRect.h"

#include <cstdint>

struct ApplWin {
    // The view (GSS) y of the main graphic window's top.
    int32_t GSSyMax = 0;
    // Its lower left corner is the origin that transforms add.
    CWRect UseRect{GSS};
    // Its lower left corner is subtracted by CViewTransform::Invert.
    CWRect WinRect{GSS};
};
extern ApplWin gApplWin;
