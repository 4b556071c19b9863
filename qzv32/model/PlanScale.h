// The plan's scale: the zoom factor with its table of scaled symbol lengths,
// grid units to pixels and back (one grid unit is 32 pixels at zoom 1), and
// the square roots of 2 and 3 that drawing and calculations share.
#pragma once

#include <array>
#include <cstdint>

extern long double Zoomfaktor;
// Index 1..32: entry i = round(i x Zoomfaktor); index 0 is unused.
extern std::array<int32_t, 33> ZoomLaengen;
extern const long double Wurzel2;
extern const long double Wurzel3;

inline constexpr int32_t kRasterPixel = 32;

void ZoomTabelleSetzen();
// Rounding to the nearest integer, a half to the even neighbour; a result
// outside 32 bits throws std::range_error.
int32_t RasterZuPixel(int32_t n);
int32_t PixelZuRaster(int32_t p);
