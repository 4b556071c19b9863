// The remembered XOR rubber rectangle (or ellipse) and rubber circle of
// zooming, dragging and selecting: drawing one removes its previous
// appearance first, erasing draws it once more while it is shown, and
// ForgetRubberRect marks the rectangle gone after a repaint removed it.
// Coordinates are GSS (device units, y up).
#pragma once

#include "platform/kit/KitTypes.h"

// A hollow rectangle x1, y1, x2, y2 on win in the colour index.
void DrawRubberRect(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex);
void DrawRubberRectInGrafWin(int x1, int y1, int x2, int y2, int colorIndex);
// Hollow, or filled with filled set.
void DrawRubberRectEx(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex, int filled);
void DrawRubberRectExInGrafWin(int x1, int y1, int x2, int y2, int colorIndex, int filled);
// The objects' form on the main graphic window: kind is the colour index,
// flag the filled flag.
void DrawRubberRect(int x1, int y1, int x2, int y2, int kind, int flag);
// The hollow ellipse inscribed in the rectangle.
void DrawRubberOval(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex);
// Removes the shown rectangle or ellipse; nothing when none is shown.
void EraseRubberRect();
// Marks the rectangle as not shown without drawing (the window was
// repainted, which already removed it).
void ForgetRubberRect();
// 1 while the rectangle or ellipse is shown.
int RubberRectShown();

// The hollow circle of the radius around (x, y).
void DrawRubberCircle(WINDOW win, int x, int y, int radius, int colorIndex);
void DrawRubberCircleInGrafWin(int x, int y, int radius, int colorIndex);
// Removes the shown circle; nothing when none is shown.
void EraseRubberCircle();
