// The record of the main window as far as the rectangle code uses it: the
// flip height between view and kit coordinates and the window's use and
// window rectangles.
#pragma once

// The record and gApplWin live with the typed rectangles that read them.
#include "SOURCE/base/WRect.h"
