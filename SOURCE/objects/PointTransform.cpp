// The transformation of positions.
#include "SOURCE/objects/PointTransform.h"

#include "SOURCE/base/Assert.h"

CPointTransform& CPointTransform::operator=(const CPointTransform& o)
{
    mMode = o.mMode;
    mRef = o.mRef;
    mA = o.mA;
    mB = o.mB;
    mOx = o.mOx;
    mOy = o.mOy;
    return *this;
}

namespace {

// The world image of p under a similarity transformation, less p, in view
// coordinates. Built on a point of its own, so out may be p itself.
void SimilarityShift(CWorldPoint* out, const CWorldPoint& p, const CPointTransform& t)
{
    const double x = p.WorldX();
    const double y = p.WorldY();
    const double a = t.mA;
    const double b = t.mB;
    CWorldPoint image;
    if (t.mMode == 1)
        image.SetWorld(a * x + b * y + t.mOx, a * y - b * x + t.mOy);
    else
        image.SetWorld(a * x - b * y + t.mOx, b * x + a * y + t.mOy);
    image -= p;
    out->SetDev(image.x, image.y);
}

} // namespace

CWorldPoint* TransformPoint(CWorldPoint* out, const CWorldPoint& p, const CPointTransform& t)
{
    out->SetRaw(0);
    switch (t.mMode) {
    case 0: {
        const double rx = p.x - t.mRef.x;
        const double ry = p.y - t.mRef.y;
        out->SetDev(rx * t.mA - rx, ry * t.mB - ry);
        break;
    }
    case 1:
    case 2:
        SimilarityShift(out, p, t);
        break;
    default:
        InternalErrorNo(int32_t(t.mMode), __FILE__, __LINE__);
        out->SetDev(0.0, 0.0);
        break;
    }
    return out;
}
