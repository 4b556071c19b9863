// What the task window's keys, timers and scroll events ask of the graphic
// window: the view changes (Zoom.h), the scroll actions (ScrollBars.h),
// painting, the tooltip timer (HintWindow.h) and the layout of the sub windows.
#pragma once

#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/Zoom.h"

#include "platform/kit/KitTypes.h"

// Paints the graphic window (option 0 erases first).
int PaintGrafWin(int option);
