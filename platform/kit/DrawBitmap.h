// Bitmaps read from PNG files and copied unchanged into a window (the
// start picture): pixels replace what is there, as a plain block copy.
// Pictures of any common format read through gdk-pixbuf, and pictures
// copied pixel for pixel into a window with one colour left out.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace kit {

struct Picture;
class Bitmap;
struct BitmapDeleter {
    void operator()(Bitmap* b) const;
};
using BitmapPtr = std::unique_ptr<Bitmap, BitmapDeleter>;

// The bitmap of a PNG file; null when it cannot be read.
BitmapPtr LoadPngBitmap(const std::filesystem::path& file);
int BitmapWidth(const Bitmap& bitmap);
int BitmapHeight(const Bitmap& bitmap);
// A bitmap of width x height opaque pixels (an RGB24 image) whose rows,
// top to bottom, fillRow writes: it gets the row number and the row's
// width pixels to set as 0x00RRGGBB. Null with a size below 1 or without
// memory.
BitmapPtr MakeRgbBitmap(int width, int height, const std::function<void(int row, uint32_t* pixels)>& fillRow);
// Copies the bitmap with its top left corner at (x, y) of the window's
// client area (kit coordinates); the clip is honoured.
void DrawBitmap(WINDOW win, const Bitmap& bitmap, int x, int y);
// The width x height pixels of the window's image from (x, y) (kit
// coordinates) as a bitmap, to be put back with DrawBitmap; pixels beyond
// the image come out black. Null without a window image or memory.
BitmapPtr CopyWindowBitmap(WINDOW win, int x, int y, int width, int height);

// A picture file of a format gdk-pixbuf reads (PNG, BMP, JPEG, GIF, TIFF,
// ICO and others) as straight RGBA pixels; null when the file cannot be
// read or decoded.
std::unique_ptr<Picture> LoadPictureFile(const std::filesystem::path& file);
// Copies the top left width x height pixels of the picture to (x, y) of
// the window's client area (kit coordinates), pixel for pixel in copy
// mode: pixels of colour *key (when key is given) and those beyond the
// picture's edges are left out. The clip is honoured.
void CopyPictureRect(WINDOW win, const Picture& pic, int x, int y, int width, int height, const COLOR* key);

} // namespace kit
