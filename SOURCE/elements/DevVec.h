// Plane vectors of device coordinates for drawing link symbols, and the
// kit point a vector falls on.
#pragma once

#include "SOURCE/draw/OutputDevice.h"
#include "platform/kit/KitTypes.h"

namespace devvec {

struct Vec {
    double x, y;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }

// The device point of a vector, its coordinates cut to device integers.
inline PNT Pt(Vec v) { return PNT{DevInt(v.y), DevInt(v.x)}; }

} // namespace devvec
