// Bitmaps on native contexts: drawn as grey levels (the greyed and
// lightened look of disabled or inactive entries in the tool window, the
// status window, the layer lists and the overview map) or in their own
// colours, always with white left out; the bitmaps and icons of the
// language bundle by number; picture files read as bitmaps.
//
// A bitmap is a picture of the kit (straight RGBA pixels); the bundle's
// bitmaps are laid over white where they are transparent, so that white
// stands for "nothing here" as everywhere in these drawings.
#pragma once

#include "platform/kit/NativeDraw.h"

#include <memory>

namespace kit {
struct Picture;
}

// Native white: the transparent colour of every bitmap drawn here.
inline constexpr COLORREF kBitmapTransparent = 0xFFFFFF;

// Draws the bitmap as grey levels into the target rectangle (inclusive
// edges: the copy is (right - left) x (bottom - top) pixels at its top
// left corner). With a source width or height the bitmap is stretched
// from its (0, 0) and that size, else copied from srcOrigin (null: (0, 0)).
// Every pixel becomes v = g * W / 100 + (100 - W) * 255 / 200 + (B - 50) *
// 255 / 100, limited to 0..255, where g is the average of its three
// colours, W the weight (0 when negative) and B the brightness (percent,
// 50 neutral); pixels that come out as `transparent` (native, 0: none)
// are left out. Pixels beyond the bitmap's edges count as white.
void DrawImageGrey(HDC dc, const kit::Picture* bitmap, const POINT* srcOrigin, int srcWidth, int srcHeight,
                   const RECT* outRect, COLORREF transparent, int weight, int brightness);
// DrawImageGrey without stretching and without a transparent colour.
void DrawImageGreyAt(HDC dc, const kit::Picture* bitmap, const POINT* srcOrigin, const RECT* outRect, int weight,
                     int brightness);
// State 0: the bitmap in its own colours at the rectangle's top left
// corner at its own size. Other states: grey into the rectangle's left,
// top and right edge and the bitmap's height, weight and brightness 100
// and 50 for state -1 (plain grey), 50 and 100 for state 2 (light), 70 and
// 70 for every other state. White is left out in every state.
void DrawBitmapInState(HDC dc, const kit::Picture* bitmap, const RECT* rect, int state);
// The same with the bundle's bitmap of that number, read for this call.
void DrawBitmapResInState(HDC dc, int bitmapNo, const RECT* rect, int state);

// The bundle's bitmap of that number (bitmap<no>.png or bitmap<no>.bmp of
// the language bundle in use), laid over white; null when there is none.
std::shared_ptr<const kit::Picture> LoadResBitmap(int bitmapNo);
// The bundle's icon of that number (icons/<no>.png); null when none.
std::shared_ptr<const kit::Picture> LoadResIcon(int iconNo);

// Shows the bundle's icon in the icon control `item` of the dialog: 0, or
// -1 after an internal error ("hiconOne" with the number) when the bundle
// has no such icon.
int SetDlgItemIcon(WINDOW dlg, int item, int iconNo);
// A picture file (PNG, BMP, JPEG, GIF, TIFF, ICO, ...) as a bitmap; null
// when the file cannot be read or decoded.
std::unique_ptr<kit::Picture> LoadPictureAsBitmap(const char* path);
