// The known picture of the drawing tests: lines, a filled polygon, an
// ellipse, an arc and text, drawn through the kit's drawing context onto a
// 240 x 160 window. The headless test and the GTK smoke test draw the same.
#pragma once

#include "platform/kit/KitTypes.h"

namespace kittest {

inline constexpr int kPictureWidth = 240;
inline constexpr int kPictureHeight = 160;

// The text drawn, Windows-1252 ("Ägypten 42"), its left edge and baseline.
inline constexpr const char* kPictureText = "\xC4gypten 42";
inline constexpr int kTextX = 120;
inline constexpr int kTextBaseline = 150;

void DrawPicture(WINDOW win);

} // namespace kittest
