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
// under t. Positions cannot be transformed yet: out is the zero
// displacement, so nothing moves, and a trace line says so.
CWorldPoint* TransformPoint(CWorldPoint* out, const CWorldPoint& p, const CPointTransform& t);
