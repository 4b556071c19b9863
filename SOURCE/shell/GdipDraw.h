// Text and gradient fills on native contexts for the style legend and the
// table editor, the transparency of windows and two system colours.
//
// A "GDI+ graphics" here is a window's native context (HDC) and a GDI+
// font a native font: the program's own calls keep their shape, the
// pixels come from the kit's cairo and Pango drawing.
#pragma once

#include "platform/kit/NativeDraw.h"

#include <cstdint>

// out = 0xFF000000 | the low 24 bits of the kit colour (an opaque colour
// for GDI+ calls).
void MakeArgb(uint32_t* out, COLOR color);
// A font of the application's default text font: its family, its size in
// points and its style (bold-italic, bold, italic or regular); null after
// an assertion when the family cannot be read, null without a default
// font. The caller deletes it (DeleteObject).
HFONT CreateStndGdipFont();
// Draws at most 512 characters of the text in the opaque colour, with the
// clip reset for the call, its top left corner at x and at y minus the
// font's height plus 3.
void DrawGdipText(HDC graphics, HFONT font, int x, int y, COLOR color, const char* text);
// DrawGdipText with the default font on the window's native context.
void DrawStndTextOnWin(WINDOW win, int x, int y, COLOR color, const char* text);
// Fills the GSS rectangle (left, bottom, right, top; y up) with a radial
// gradient: an ellipse through the rectangle grown by half its width and
// half its height on every side, the caption colour (UI colour 5) in the
// centre and its lighter variant (UI colour 6) around it, mixed with gamma
// correction by the blend 0, 0.3, 0.6, 0.9, 1, 1 at 0, 0.2, ..., 1.
void FillGradientRect(HDC graphics, const int rect[4]);
void FillGradientOnWin(WINDOW win, const int rect[4]);
// The opacity 255 - 2 x gColors.WinTransp (limited to 0..255) of a window
// while the option is not 0; otherwise the window is left alone.
void SetWinTransparency(WINDOW win);
// The system's button-face and highlight colours as kit colours.
COLOR GetSysBtnFaceColor();
COLOR GetSysHighlightColor();
