// Pictures: the drawing operations of a window recorded over a rectangle and
// replayed later in one step. While a window records, its copy-mode drawing
// (shapes, text, clear) goes into the picture and not onto the window;
// XOR drawing is a temporary mark and always goes to the window's image.
#pragma once

#include "platform/kit/KitTypes.h"

struct KitPictTag;
using PICTURE = KitPictTag*;

// Starts recording the window's drawing over `rct`; 0 when the window is
// gone, already records, or the rectangle is empty.
int xvt_dwin_open_pict(WINDOW win, const RCT* rct);
// Ends the recording and returns the picture; null when none was recorded.
PICTURE xvt_dwin_close_pict(WINDOW win);
// Replays the picture into `rct` of the window, scaled when the rectangle's
// size differs from the recorded one; honours the window's clip.
void xvt_dwin_draw_pict(WINDOW win, PICTURE pict, const RCT* rct);
// Frees a picture; an unknown or null handle is ignored.
void xvt_pict_destroy(PICTURE pict);
// Pictures are never locked here: nothing to do.
void xvt_pict_unlock(PICTURE pict);

namespace kit {

// What happened to pictures since the last reset (for tests).
struct PictCounters {
    long Opened = 0;      // recordings started
    long OpenFailed = 0;  // refused starts
    long Closed = 0;      // pictures returned by close
    long Replayed = 0;    // draw_pict calls that drew
    long Destroyed = 0;
    long Live = 0;        // pictures not yet destroyed
};
PictCounters GetPictCounters();
void ResetPictCounters();

} // namespace kit
