// The transformation of positions that moving, scaling and geo-referencing
// parts of a network come down to: scaling about a reference point, or a
// similarity transformation of world coordinates (rotation, scale and
// shift, the two modes turning in opposite senses).
#pragma once

#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>

struct CPointTransform {
    // The given mode with the reference point at the view origin; the
    // factors and the shift are set by the caller.
    explicit CPointTransform(uint32_t mode) : mMode(mode) {}
    // A similarity transformation in mode 2 with the shift (ox, oy) and the
    // factors a = scale * cos and b = scale * sin of the angle.
    CPointTransform(double ox, double oy, double a, double b)
        : mMode(2), mA(float(a)), mB(float(b)), mOx(ox), mOy(oy)
    {
    }
    CPointTransform(const CPointTransform& o) = default;
    // Copies everything; the reference point takes over the position only.
    CPointTransform& operator=(const CPointTransform& o);

    // 0: scale about mRef; 1 and 2: similarity transformations.
    uint32_t mMode = 0;
    CWorldPoint mRef;
    // Mode 0: the scale factors in x and y; modes 1 and 2: scale times the
    // cosine and the sine of the angle.
    float mA = 0;
    float mB = 0;
    // The shift in world units (modes 1 and 2).
    double mOx = 0;
    double mOy = 0;
};

// out = the displacement in view coordinates that moves p to its image
// under t (flags clear); the caller adds it to the point. Mode 0 scales the
// view coordinates about the reference point; mode 1 maps the world
// position (x, y) to (a x + b y + ox, a y - b x + oy), mode 2 to
// (a x - b y + ox, b x + a y + oy). An unknown mode is an internal error
// and gives the zero displacement.
CWorldPoint* TransformPoint(CWorldPoint* out, const CWorldPoint& p, const CPointTransform& t);
