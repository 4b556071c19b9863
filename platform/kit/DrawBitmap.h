// Bitmaps read from PNG files and copied unchanged into a window (the
// start picture): pixels replace what is there, as a plain block copy.
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>
#include <memory>

namespace kit {

class Bitmap;
struct BitmapDeleter {
    void operator()(Bitmap* b) const;
};
using BitmapPtr = std::unique_ptr<Bitmap, BitmapDeleter>;

// The bitmap of a PNG file; null when it cannot be read.
BitmapPtr LoadPngBitmap(const std::filesystem::path& file);
int BitmapWidth(const Bitmap& bitmap);
int BitmapHeight(const Bitmap& bitmap);
// Copies the bitmap with its top left corner at (x, y) of the window's
// client area (kit coordinates); the clip is honoured.
void DrawBitmap(WINDOW win, const Bitmap& bitmap, int x, int y);

} // namespace kit
