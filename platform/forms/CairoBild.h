// The canvas's recorded drawing replayed on a cairo image surface and saved
// as a PNG or SVG picture: pens, brushes, dotted lines, polygons, rectangles,
// ellipses and texts in the fonts fontconfig resolves.
#pragma once

#include "platform/forms/Canvas.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

typedef struct _cairo cairo_t;

namespace forms {

// The width in pixels of `text` (Windows-1252) drawn in `font` by the
// replay below, as fontconfig resolves the font here.
[[nodiscard]] int32_t TextBreite(const Font& font, std::string_view text);

// Draws `canvas`'s calls on a cairo context, in the context's units.
void CanvasAbspielen(cairo_t* cr, const TCanvas& canvas);

// Draws `canvas`'s calls on a white picture of `width` x `height` pixels
// and writes it to `file`; false when the picture could not be written.
[[nodiscard]] bool SaveAsPng(const TCanvas& canvas, int width, int height,
                             const std::filesystem::path& file);

// The same drawing as an SVG picture of `width` x `height` units, written
// whole or not at all; false when it could not be written.
[[nodiscard]] bool SaveAsSvg(const TCanvas& canvas, int width, int height,
                             const std::filesystem::path& file);

} // namespace forms
