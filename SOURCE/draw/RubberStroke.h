// The remembered XOR rubber line and cross-hair of the input modes: drawing
// one removes its previous appearance first, erasing draws it once more
// while it is shown. Both are drawn in the inverting mode, so the second
// drawing restores the picture below. Coordinates are GSS.
#pragma once

#include "platform/kit/KitTypes.h"

// Draws the line (x1, y1) - (x2, y2) on win in the colour index, after
// removing the line shown before.
void DrawRubberStroke(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex);
// The same on the main graphic window.
void DrawRubberStrokeInGrafWin(int x1, int y1, int x2, int y2, int colorIndex);
// Removes the shown line; nothing when none is shown.
void EraseRubberStroke();
// 1 while a rubber line is shown.
int RubberStrokeShown();

// The cross of the vertical line (xc, y1) - (xc, y2) and the horizontal
// line (x1, yc) - (x2, yc), after removing the cross shown before.
void DrawRubberCross(WINDOW win, int x1, int y1, int x2, int y2, int xc, int yc, int colorIndex);
// Removes the shown cross; nothing when none is shown.
void EraseRubberCross();
