// The pictures of the tool bar's buttons: a bitmap of the program's
// resources by number, drawn into a button's rectangle in a state (0 full
// colour, 1 normal, 2 light grey); nothing when the bundle has no such picture.
#pragma once

#include "platform/kit/KitTypes.h"

void DrawToolPicture(WINDOW win, int picture, const RCT& rect, int state);
