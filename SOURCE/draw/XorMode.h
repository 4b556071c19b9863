// The inverting draw mode shared by the rubber bands and the highlight:
// a scope that sets brush and pen colour on a window, switches it to XOR
// and back to copy mode when it ends. The kit XORs the covered pixels
// exactly, so every shape drawn twice leaves the picture as it was.
#pragma once

#include "platform/kit/KitTypes.h"

class XorScope {
public:
    // Brush (pattern `brush`) and pen in colour index colorIndex (the pen's
    // index recorded as every pen colour is), then XOR mode on win.
    XorScope(WINDOW win, int colorIndex, PAT_STYLE brush);
    ~XorScope();
    XorScope(const XorScope&) = delete;
    XorScope& operator=(const XorScope&) = delete;

    // Changes the brush pattern, keeping its colour.
    void Brush(PAT_STYLE pattern);

private:
    WINDOW mWin;
    int mColorIndex;
};
