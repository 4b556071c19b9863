// Raster images painted into a window and the window's own drawing read
// back as pixels. Painting stretches the image into a destination
// rectangle, limited to a clip rectangle, with one of three raster
// operations: a plain copy, an AND with what is there (white lets the
// window show through, as a printer's AND does), or a copy that leaves
// white pixels out.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

namespace kit {

// An image to paint: rows top to bottom, Channels bytes per pixel (1 grey,
// 3 RGB). A grey image is shown through Palette (256 colours 0x00RRGGBB)
// when one is given.
struct RasterView {
    int Width = 0;
    int Height = 0;
    int Channels = 0;
    const uint8_t* Pixels = nullptr;
    const uint32_t* Palette = nullptr;
};

enum class RasterOp { Copy, And, TransparentWhite };

// A destination in kit coordinates that may lie far outside the window
// (a picture zoomed in far) or beyond the int range.
struct RasterPlace {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

// Paints img stretched into dest, only inside clip (kit coordinates); the
// window's own clip is honoured too. Nothing for an empty image or area.
// Only the image's pixels that fall into the clip are converted, at most
// about two per window pixel (a picture shown smaller is sampled first), so
// that the cost follows the window's size, not the image's, and an image
// of any size can be drawn.
void DrawRaster(WINDOW win, const RasterView& img, const RasterPlace& dest, const RCT& clip, RasterOp op);
void DrawRaster(WINDOW win, const RasterView& img, const RCT& dest, const RCT& clip, RasterOp op);

// The pixels of the window's image inside rect (the whole client area when
// null) as RGB rows, top to bottom: what the program drew there, nothing
// of other windows. False without a window image or an empty rectangle.
bool CaptureWindowRgb(WINDOW win, const RCT* rect, int& width, int& height, std::vector<uint8_t>& rgb);

} // namespace kit
