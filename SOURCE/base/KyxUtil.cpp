// Small helpers of the editing and drawing code.
#include "SOURCE/base/KyxUtil.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DrawHooks.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/SettingsHooks.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/objects/WorldPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int Refuse(int textNo, int quiet)
{
    if (!quiet)
        BaseMessageTxt(textNo);
    return 0;
}

int HookDevInt(double v)
{
    return CurDrawHooks().DevInt(v);
}

} // namespace

float gOutputScale = 1.0f;
float gPlotTextSize = 0.0f;

int IsAllZero(const void* bytes, size_t count)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    return std::all_of(p, p + count, [](unsigned char b) { return b == 0; }) ? 1 : 0;
}

float PointsToMm(float points, float scale)
{
    if (scale == 0.0f)
        return 1.0f;
    return points / 72.0f * 25.4f * scale;
}

float PtToMm(float points)
{
    return PointsToMm(points, gOutputScale);
}

float MmToPt(float mm)
{
    if (gOutputScale == 0.0f)
        return 1.0f;
    return mm / gOutputScale / 25.4f * 72.0f;
}

const char* LengthUnitText(int metres)
{
    return metres ? "m" : "km";
}

const char* GetLengthUnitName()
{
    return LengthUnitText(BaseIsNetworkOpen() ? CurNetworkHooks().LengthInMetres() : 0);
}

int CanEditObjType(int type, uint32_t mode, int quiet)
{
    if (BaseIsNetworkOpen() && BaseNetworkReadOnly())
        return Refuse(1723, quiet);
    const BaseSettings options = CurBaseSettings();
    if (type == 0) {
        if (mode != OBJ_ACCESS_CREATE) {
            AssertFailed("Mode == OBJ_ACCESS_CREATE", __FILE__, __LINE__);
            return 0;
        }
        return options.DenyNewElements ? Refuse(2917, quiet) : 1;
    }
    if (type == FREMDMNGR) {
        if (CurNetworkHooks().TypeTableReadOnly(type))
            return Refuse(2917, quiet);
    } else if (!(CurNetworkHooks().TypeAccessFlags(type) & mode)) {
        return Refuse(3036, quiet);
    }
    const bool picture = type == PICTPOINTMNGR || type == PICMNGR;
    if (((mode & OBJ_ACCESS_CREATE) && options.DenyNewElements) || ((mode & OBJ_ACCESS_DATA) && options.EdiReadOnly) ||
        ((mode & OBJ_ACCESS_GRAPHICS) && !picture && options.ZevReadOnly) ||
        ((mode & OBJ_ACCESS_GRAPHICS) && picture && options.PicReadOnly))
        return Refuse(2917, quiet);
    return 1;
}

int PointsClose(const CWorldPoint& a, const CWorldPoint& b)
{
    const int dx = static_cast<int>(std::fabs(static_cast<float>(a.x) - static_cast<float>(b.x)));
    const int dy = static_cast<int>(std::fabs(static_cast<float>(a.y) - static_cast<float>(b.y)));
    return dx <= 10 && dy <= 10 ? 1 : 0;
}

void MakeRectFromCorners(RCT& out, const CWorldPoint& a, const CWorldPoint& b)
{
    out.top = std::min(a.IntY(), b.IntY());
    out.left = std::min(a.IntX(), b.IntX());
    out.bottom = std::max(a.IntY(), b.IntY());
    out.right = std::max(a.IntX(), b.IntX());
}

void MakeSelectBoxFromCorners(int out[4], const CWorldPoint& a, const CWorldPoint& b)
{
    out[0] = std::max(a.IntY(), b.IntY());
    out[1] = std::min(a.IntY(), b.IntY());
    out[2] = std::min(a.IntX(), b.IntX());
    out[3] = std::max(a.IntX(), b.IntX());
}

CWorldPoint& ConstrainLineEnd(const CWorldPoint& start, CWorldPoint& end, float slope)
{
    const float x1 = static_cast<float>(start.IntX());
    const float y1 = static_cast<float>(start.IntY());
    const float x2 = static_cast<float>(end.IntX());
    const float y2 = static_cast<float>(end.IntY());
    const float ax = std::fabs(x2 - x1);
    const float ay = std::fabs(y2 - y1);
    if (slope == 0.0f && ax > 2.0f * ay) {
        end.SetIntY(HookDevInt(y1));
        return end;
    }
    if (slope == 0.0f && ay > 2.0f * ax) {
        end.SetIntX(HookDevInt(x1));
        return end;
    }
    const float m = slope == 0.0f ? 1.0f : slope;
    const float divisor = std::sqrt(1.0f / (m * m) + 1.0f);
    if (divisor == 0.0f) {
        AssertFailed("f1 != 0.", __FILE__, __LINE__);
        return end;
    }
    const float length = std::sqrt(ax * ax + ay * ay) / divisor;
    const float sy = (y2 - y1) < 1.0f ? -1.0f : 1.0f;
    const float sx = (x2 - x1) < 1.0f ? -1.0f : 1.0f;
    end.SetIntY(HookDevInt(y1 + sy * length));
    end.SetIntX(HookDevInt(x1 + sx * length / m));
    return end;
}

void SetStdDrawColors()
{
    CurDrawHooks().StdDrawColors();
}

int DrawLineDev(const CWorldPoint& a, const CWorldPoint& b)
{
    const PNT points[2] = {{a.IntY(), a.IntX()}, {b.IntY(), b.IntX()}};
    return CurDrawHooks().Polyline(NULL_WIN, 2, points);
}

void DrawLineMidText(const CWorldPoint& a, const CWorldPoint& b, const char* text)
{
    const int x1 = a.IntX();
    const int y1 = a.IntY();
    const int x2 = b.IntX();
    const int y2 = b.IntY();
    const double d = std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
    if (!(d > 10.0 * gOutputScale))
        return;
    const int size = HookDevInt(-gPlotTextSize);
    CurDrawHooks().TextPlace(x1 / 2 + x2 / 2, y1 / 2 + y2 / 2, static_cast<float>((x2 - x1) / d),
                  static_cast<float>((y2 - y1) / d), size / 3, 0, 0, 0.0f);
    CurDrawHooks().TextDraw(text);
}

void SwapBytes4(void* value)
{
    auto* p = static_cast<unsigned char*>(value);
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
}
