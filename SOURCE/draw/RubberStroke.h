// The remembered XOR rubber line of the line input modes: drawing it
// removes its previous appearance first, erasing draws it once more while
// it is shown. The line is drawn in the inverting mode, so that the second
// drawing restores the picture below.
#pragma once

#include "platform/kit/KitTypes.h"

// Draws the line (x1, y1) - (x2, y2) on win in the colour index, after
// removing the line shown before.
void DrawRubberStroke(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex);
// Removes the shown line; nothing when none is shown.
void EraseRubberStroke();
// 1 while a rubber line is shown.
int RubberStrokeShown();
