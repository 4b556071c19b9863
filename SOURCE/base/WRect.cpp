// Typed rectangles and view transforms. Every change of the doubles ends
// with SyncPixels, every change of the pixel copy with SyncDoubles, so the
// two copies always describe the same rectangle (up to truncation and
// clamping). Reports name this unit's source file and line.
#include "SOURCE/base/WRect.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DrawHooks.h"
#include "SOURCE/objects/WorldPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

ApplWin gApplWin;

namespace {

constexpr const char* kUnit = "KYXWRECT.CPP";

// The world position of a point, through the world view (never forced
// rotation).
void PointToWorld(const CWorldPoint& p, double* wx, double* wy)
{
    CurDrawHooks().DevToWorld(p.x, p.y, wx, wy, 0);
}

// The pixel value of a coordinate: the device integer of the current
// output (16 bits on the screen outside an export, else 32 bits); NaN
// takes the upper limit of that range.
int32_t ToPixel(double v)
{
    return CurDrawHooks().DevInt(std::isnan(v) ? 1e300 : v);
}

double Single(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

double MinExtent(double v, uint8_t flags)
{
    return (flags & WRECT_MINEXTENT) ? std::max(v, 10.0) : v;
}

} // namespace

bool CWRect::TypeOk(int8_t t) const
{
    if (t == Undefined || mType == t)
        return true;
    AssertFailed("t == Undefined || mType == t", kUnit, __LINE__);
    return false;
}

bool CWRect::SameType(const CWRect& other) const
{
    if (mType == other.mType)
        return true;
    AssertFailed("mType == other.mType", kUnit, __LINE__);
    return false;
}

void CWRect::SyncPixels()
{
    left = ToPixel(x1);
    bottom = ToPixel(y1);
    right = ToPixel(x2);
    top = ToPixel(y2);
}

void CWRect::SyncDoubles()
{
    x1 = left;
    y1 = bottom;
    x2 = right;
    y2 = top;
}

void CWRect::SetEmpty()
{
    x1 = y1 = 1e20;
    x2 = y2 = -1e20;
    SyncPixels();
}

void CWRect::Set(double ax1, double ay1, double ax2, double ay2, int8_t t)
{
    if (!TypeOk(t))
        return;
    if (!(mFlags & WRECT_KEEPORDER)) {
        const double lx = std::min(ax1, ax2);
        const double hx = std::max(ax1, ax2);
        const double ly = std::min(ay1, ay2);
        const double hy = std::max(ay1, ay2);
        ax1 = lx;
        ax2 = hx;
        ay1 = ly;
        ay2 = hy;
    }
    x1 = ax1;
    x2 = ax2;
    if (mType == XVT) {
        y1 = ay2;
        y2 = ay1;
    } else {
        y1 = ay1;
        y2 = ay2;
    }
    SyncPixels();
}

void CWRect::SetFromDblRect(const DblRect& r, int8_t t)
{
    Set(r.x1, r.y1, r.x2, r.y2, t);
}

void CWRect::SetFloatRect(const FloatRect& r, int8_t t)
{
    if (!TypeOk(t))
        return;
    x1 = r.x1;
    y1 = r.y1;
    x2 = r.x2;
    y2 = r.y2;
    SyncPixels();
}

void CWRect::SetPoint(double x, double y, int8_t t)
{
    if (!TypeOk(t))
        return;
    x1 = x2 = x;
    y1 = y2 = y;
    SyncPixels();
}

void CWRect::SetFromPoints(const CWorldPoint* p1, const CWorldPoint* p2, int8_t t)
{
    if (!p1 || !p2) {
        AssertFailed("p1 && p2", kUnit, __LINE__);
        return;
    }
    if (mType == XVT) {
        AssertFailed("mType != XVT", kUnit, __LINE__);
        return;
    }
    if (!TypeOk(t))
        return;
    x1 = std::min(p1->x, p2->x);
    y1 = std::min(p1->y, p2->y);
    x2 = std::max(p1->x, p2->x);
    y2 = std::max(p1->y, p2->y);
    SyncPixels();
}

void CWRect::SetPixRect(const PixRect& r, int8_t t)
{
    if (!TypeOk(t))
        return;
    left = r.left;
    bottom = r.bottom;
    right = r.right;
    top = r.top;
    SyncDoubles();
}

void CWRect::SetXvtRct(const KitRct& r, int8_t t)
{
    left = r.left;
    bottom = r.bottom;
    right = r.right;
    top = r.top;
    if (t != Undefined && t != mType)
        mType = t;
    SyncDoubles();
}

void CWRect::GetDblRect(DblRect* out, int8_t t) const
{
    if (!out || !TypeOk(t))
        return;
    *out = {x1, y1, x2, y2};
}

void CWRect::GetFloatRect(FloatRect* out, int8_t t) const
{
    if (!out || !TypeOk(t))
        return;
    *out = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)};
}

void CWRect::GetPixRect(PixRect* out, int8_t t) const
{
    if (!out || !TypeOk(t))
        return;
    *out = {left, bottom, right, top};
}

KitRct* CWRect::GetXvtRct(KitRct* out, int8_t t) const
{
    static KitRct shared;
    KitRct* target = out ? out : &shared;
    if (t != Undefined && t != mType) {
        CWRect copy = *this;
        copy.Convert(t, gApplWin.GSSyMax);
        *target = {copy.top, copy.left, copy.bottom, copy.right};
    } else {
        *target = {top, left, bottom, right};
    }
    return target;
}

double* CWRect::Coord(int i)
{
    switch (i) {
    case 0: return &x1;
    case 1: return &y1;
    case 2: return &x2;
    case 3: return &y2;
    default:
        InternalError("invaild index", i, kUnit, __LINE__);
        return &x1;
    }
}

double CWRect::xWidth() const
{
    return MinExtent(x2 - x1, mFlags);
}

double CWRect::yWidth() const
{
    return (mFlags & WRECT_MINEXTENT) ? std::max(y2 - y1, 10.0) : std::fabs(y2 - y1);
}

int32_t CWRect::PixWidth() const
{
    const int32_t w = right - left;
    return (mFlags & WRECT_MINEXTENT) ? std::max(w, 10) : w;
}

int32_t CWRect::PixHeight() const
{
    const int32_t h = top - bottom;
    return (mFlags & WRECT_MINEXTENT) ? std::max(h, 10) : std::abs(h);
}

int CWRect::IsZero() const
{
    return x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0 ? 1 : 0;
}

int CWRect::Equal(const CWRect& a, const CWRect& b)
{
    return a.mType == b.mType && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 ? 1 : 0;
}

int CWRect::NearlyEqual(const CWRect& o, double tol) const
{
    return mType == o.mType && std::fabs(x1 - o.x1) <= tol && std::fabs(y1 - o.y1) <= tol
                   && std::fabs(x2 - o.x2) <= tol && std::fabs(y2 - o.y2) <= tol
               ? 1
               : 0;
}

void CWRect::Offset(double dx, double dy, int8_t t)
{
    if (!TypeOk(t))
        return;
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
    SyncPixels();
}

void CWRect::Scale(double f)
{
    x1 *= f;
    y1 *= f;
    x2 *= f;
    y2 *= f;
    SyncPixels();
}

void CWRect::Inflate(double dx, double dy, int8_t t)
{
    if (!TypeOk(t))
        return;
    x1 -= dx;
    x2 += dx;
    if (mType == XVT) {
        y1 += dy;
        y2 -= dy;
    } else {
        y1 -= dy;
        y2 += dy;
    }
    SyncPixels();
}

void CWRect::IncludePoint(double x, double y)
{
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
    SyncPixels();
}

void CWRect::IncludeFloatRect(const FloatRect& r)
{
    x1 = std::min({x1, double(r.x1), double(r.x2)});
    y1 = std::min({y1, double(r.y1), double(r.y2)});
    x2 = std::max({x2, double(r.x1), double(r.x2)});
    y2 = std::max({y2, double(r.y1), double(r.y2)});
    SyncPixels();
}

void CWRect::IncludePointObj(const CWorldPoint& p)
{
    if (mType == World) {
        double wx = 0;
        double wy = 0;
        PointToWorld(p, &wx, &wy);
        IncludePoint(wx, wy);
    } else
        IncludePoint(p.x, p.y);
}

void CWRect::Union(const CWRect& o)
{
    if (!SameType(o))
        return;
    x1 = std::min({x1, o.x1, o.x2});
    x2 = std::max({x2, o.x1, o.x2});
    if (mType == XVT) {
        y1 = std::max({y1, o.y1, o.y2});
        y2 = std::min({y2, o.y1, o.y2});
    } else {
        y1 = std::min({y1, o.y1, o.y2});
        y2 = std::max({y2, o.y1, o.y2});
    }
    SyncPixels();
}

void CWRect::Intersect(const CWRect& o)
{
    if (!SameType(o))
        return;
    x1 = std::min(std::max(x1, o.x1), o.x2);
    x2 = std::max(std::min(x2, o.x2), o.x1);
    if (mType == XVT) {
        y1 = std::max(std::min(y1, o.y1), o.y2);
        y2 = std::min(std::max(y2, o.y2), o.y1);
    } else {
        y1 = std::min(std::max(y1, o.y1), o.y2);
        y2 = std::max(std::min(y2, o.y2), o.y1);
    }
    SyncPixels();
}

void CWRect::Transform(const CViewTransform& T)
{
    const double ux = gApplWin.UseRect.Left();
    const double uy = gApplWin.UseRect.Bottom();
    x1 = (x1 + T.AxisxOff) * T.Scalx + ux;
    x2 = (x2 + T.AxisxOff) * T.Scalx + ux;
    y1 = (y1 + T.AxisyOff) * T.Scaly + uy;
    y2 = (y2 + T.AxisyOff) * T.Scaly + uy;
    SyncPixels();
}

int CWRect::Convert(int8_t t, int32_t WinGSSTop)
{
    const auto flipY = [&] {
        x1 = Single(x1);
        x2 = Single(x2);
        y1 = WinGSSTop - Single(y1);
        y2 = WinGSSTop - Single(y2);
    };
    const auto checkTop = [&] {
        if (WinGSSTop != gApplWin.GSSyMax)
            InternalError("WinGSSTop == gApplWin.GSSyMax", 0, kUnit, __LINE__);
    };
    if (t == GSS) {
        if (mType == XVT) {
            flipY();
        } else if (mType == World) {
            checkTop();
            CurDrawHooks().WorldToDev(x1, y1, &x1, &y1, 1);
            CurDrawHooks().WorldToDev(x2, y2, &x2, &y2, 1);
        } else {
            InternalError(nullptr, 0, kUnit, __LINE__);
            return -1;
        }
    } else if (t == XVT || t == World) {
        if (mType != GSS) {
            AssertFailed("mType == GSS", kUnit, __LINE__);
            return -1;
        }
        if (t == XVT) {
            flipY();
        } else {
            checkTop();
            CurDrawHooks().DevToWorld(x1, y1, &x1, &y1, 1);
            CurDrawHooks().DevToWorld(x2, y2, &x2, &y2, 1);
        }
    } else {
        InternalError(nullptr, 0, kUnit, __LINE__);
        return -1;
    }
    mType = t;
    SyncPixels();
    return 0;
}

int CWRect::Contains(const CWRect& o) const
{
    if (!SameType(o))
        return 0;
    if (!(o.x1 >= x1 && o.x2 <= x2))
        return 0;
    if (mType == XVT)
        return o.y2 >= y2 && o.y1 <= y1 ? 1 : 0;
    return o.y2 <= y2 && o.y1 >= y1 ? 1 : 0;
}

int CWRect::Overlaps(const CWRect& o) const
{
    if (!SameType(o))
        return 0;
    if (!(o.x2 >= x1 && o.x1 <= x2))
        return 0;
    if (mType == XVT)
        return o.y1 >= y2 && o.y2 <= y1 ? 1 : 0;
    return o.y1 <= y2 && o.y2 >= y1 ? 1 : 0;
}

int CWRect::ContainsPoint(const CWorldPoint& p) const
{
    double x = 0;
    double y = 0;
    if (mType == World) {
        PointToWorld(p, &x, &y);
    } else if (mType == GSS) {
        x = p.x;
        y = p.y;
    } else {
        InternalError("Invalid Type", mType, kUnit, __LINE__);
        return 0;
    }
    return x >= x1 && x <= x2 && y >= y1 && y <= y2 ? 1 : 0;
}

int CViewTransform::FitRect(const CWRect& from, const CWRect& to)
{
    Scalx = Scaly = Single(1e20);
    if (from.xWidth() != 0)
        Scalx = to.xWidth() / from.xWidth();
    if (from.yWidth() != 0)
        Scaly = to.yWidth() / from.yWidth();
    const double scale = std::min(Scalx, Scaly);
    Scalx = Scaly = scale;
    if (scale == 0) {
        AssertFailed("Scalx != d_f0", kUnit, __LINE__);
        return -1;
    }
    const double w = Single(from.xWidth() * scale);
    const double h = Single(from.yWidth() * scale);
    AxisxOff = (to.xWidth() - w) / scale / 2 - from.x1;
    AxisyOff = (to.yWidth() - h) / scale / 2 - from.y1;
    Cos = Sin = 0;
    return 0;
}

void CViewTransform::Invert()
{
    const double oldX = Scalx;
    const double oldY = Scaly;
    Scalx = 1 / Scalx;
    Scaly = 1 / Scaly;
    AxisxOff = -AxisxOff * oldX - gApplWin.WinRect.Left();
    AxisyOff = -AxisyOff * oldY - gApplWin.WinRect.Bottom();
    Cos = Sin = 0;
}

void CViewTransform::Chain(const CViewTransform& u)
{
    Scalx *= u.Scalx;
    Scaly *= u.Scaly;
    AxisxOff = (AxisxOff + u.AxisxOff) * u.Scalx + gApplWin.UseRect.Left();
    AxisyOff = (AxisyOff + u.AxisyOff) * u.Scaly + gApplWin.UseRect.Bottom();
}
