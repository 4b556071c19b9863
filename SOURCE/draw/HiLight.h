// Object highlighting: the one highlighted object of the main graphic
// window, marked by an XOR circle (or, for managers that ask for it, an XOR
// frame) that is removed before a new one is drawn. The highlighted object
// itself is kept in gGraphxState (ObjDrawing.h), so that painting the
// window can draw the highlight again.
#pragma once

#include <cstdint>

class CDrawGraficObj;

// Removes the old highlight and highlights object n of manager m: types
// without a table of their own by a frame, the others by their own
// highlight. 0, the code of a failed number check, or the object's own
// answer when it cannot be highlighted.
int HighLightObject(int16_t m, int32_t n);
// Removes the highlight; keep 0 also forgets which object it was.
void UndoHighLight(int keep);
// Forgets everything without drawing (the network is closed).
void FreeHiLight();
// Replaces the highlight circle by the circle of radius r around (x, y)
// (GSS) and draws it.
void BuildHiLightCircle(int x, int y, int radius, int colorIndex, int filled);
// Removes the highlight circle when it is shown.
void EraseHiLightCircle();
// Draws the highlight circle once in XOR.
void DrawHiLightCircle();
// 1 while the highlight circle is not on the screen.
int HiLightRestored();
// The frame highlight of an object: a thick XOR rectangle 3 units around
// its device rectangle, when it is shown. The previous frame is removed
// first; the object becomes the highlighted one.
void FrameHighLight(CDrawGraficObj& obj);
