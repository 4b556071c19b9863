// The point an object's tooltip points at: the centre of the object, or for
// a link the point of the link nearest to the mouse.
#pragma once

#include "platform/kit/KitTypes.h"

class CKyxDrawObj;

// The anchor in kit coordinates of the graphic window `win`, the mouse
// being at `mouseScreen` on the screen.
PNT HintAnchorKit(CKyxDrawObj* obj, WINDOW win, PNT mouseScreen);
