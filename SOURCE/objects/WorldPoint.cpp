// Points of the network: rounding for drawing, world conversions, grid
// snapping, zoom re-mapping and the binary and table forms of a point.
#include "SOURCE/objects/WorldPoint.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CDbObj.h"

#include <cmath>

namespace {

int LengthInMetres()
{
    return IsNetworkOpen() ? gNetzMngr->mLengthInMetres : 1;
}

} // namespace

CWorldPoint CWorldPoint::operator=(const CWorldPoint& o)
{
    SetDev(o.x, o.y);
    return *this;
}

void CWorldPoint::UpdateIX()
{
    ix = DevInt(x);
}

void CWorldPoint::UpdateIY()
{
    iy = DevInt(y);
}

void CWorldPoint::SetDev(double vx, double vy)
{
    SetDevX(vx);
    SetDevY(vy);
}

void CWorldPoint::SetDevX(double vx)
{
    x = vx;
    UpdateIX();
}

void CWorldPoint::SetDevY(double vy)
{
    y = vy;
    UpdateIY();
}

void CWorldPoint::SetDev(int vx, int vy)
{
    SetDevX(vx);
    SetDevY(vy);
}

void CWorldPoint::SetWorld(double wx, double wy)
{
    double rx = wx;
    double ry = wy;
    if (!(IsRaw() && gSuppressViewRotation))
        RotatePoint(wx, wy, &rx, &ry);
    SetDev(WorldToDevX(rx), WorldToDevY(ry));
}

double CWorldPoint::WorldX() const
{
    double wx = 0;
    double wy = 0;
    DevToWorld(x, y, &wx, &wy, 0);
    return wx;
}

double CWorldPoint::WorldY() const
{
    double wx = 0;
    double wy = 0;
    DevToWorld(x, y, &wx, &wy, 0);
    return wy;
}

int CWorldPoint::IsNull() const
{
    return WorldX() == 0.0 && WorldY() == 0.0;
}

double CWorldPoint::Dist(const CWorldPoint& o) const
{
    return std::sqrt((x - o.x) * (x - o.x) + (y - o.y) * (y - o.y));
}

CWorldPoint& CWorldPoint::operator+=(const CWorldPoint& o)
{
    SetDev(x + o.x, y + o.y);
    return *this;
}

CWorldPoint& CWorldPoint::operator-=(const CWorldPoint& o)
{
    SetDev(x - o.x, y - o.y);
    return *this;
}

CWorldPoint& CWorldPoint::operator*=(float f)
{
    SetDev(x * f, y * f);
    return *this;
}

CWorldPoint& CWorldPoint::Add(CWorldPoint& out, const CWorldPoint& b) const
{
    out.flags = 0;
    out.SetDev(x + b.x, y + b.y);
    return out;
}

CWorldPoint& CWorldPoint::Sub(CWorldPoint& out, const CWorldPoint& b) const
{
    out.flags = 0;
    out.SetDev(x - b.x, y - b.y);
    return out;
}

void CWorldPoint::DevRect(RCT& out, int halfW, int halfH) const
{
    out.left = DevInt(x - halfW);
    out.top = DevInt(y - halfH);
    out.right = DevInt(x + halfW);
    out.bottom = DevInt(y + halfH);
}

void CWorldPoint::OffsetRect(RCT& out, const RCT& r) const
{
    out.left = DevInt(r.left + x);
    out.top = DevInt(r.top + y);
    out.right = DevInt(r.right + x);
    out.bottom = DevInt(r.bottom + y);
}

void CWorldPoint::Rescale(const CZoomRecord& z)
{
    SetDev((x + z.dx) * z.fx + z.ox, (y + z.dy) * z.fy + z.oy);
}

int CWorldPoint::DrawDot() const
{
    // One pixel down in the window is one unit down in view space.
    const PNT pts[2] = {{iy, ix}, {iy - 1, ix}};
    return HcDevDrawPolyline(NULL_WIN, 2, pts);
}

void CWorldPoint::SnapToGrid()
{
    double step = gGridWidth;
    if (!LengthInMetres())
        step *= 0.001;
    if (step <= 0 || gAutoInsert)
        return;
    if (gWorldView.Scalx * step > gCurViewArea.w / 2 || gWorldView.Scaly * step > gCurViewArea.h / 2)
        return;
    const double wy = step * std::floor((WorldY() + step / 2) / step);
    const double wx = step * std::floor((WorldX() + step / 2) / step);
    SetWorld(wx, wy);
}

int CWorldPoint::SnapToPicture()
{
    return gNetzMngr ? gNetzMngr->SnapToPicture(*this) : 0;
}

int CWorldPoint::ReadWrite(int write, CBinFile& file, int32_t fileVersion)
{
    if (VersionAtLeast(fileVersion, "3.1")) {
        double v[2] = {write ? WorldX() : 0.0, write ? WorldY() : 0.0};
        for (double& d : v)
            if (ReadWriteDataSwap(write, &d, sizeof d, 1, file, "CWorldPoint", 1) != 1)
                return -1;
        if (!write)
            SetWorld(v[0], v[1]);
        if (gTraceLevel > 1)
            TraceMsg(1, "CWorldPoint::ReadWrite: x = %lf, y = %lf\n", v[0], v[1]);
        return 0;
    }
    float v[2] = {write ? WorldXF() : 0.0f, write ? WorldYF() : 0.0f};
    for (float& f : v)
        if (ReadWriteDataSwap(write, &f, sizeof f, 1, file, "CWorldPoint", 1) != 1)
            return -1;
    if (!write)
        SetWorld(double(v[0]), double(v[1]));
    if (gTraceLevel > 1)
        TraceMsg(1, "CWorldPoint::ReadWrite: x = %f, y = %f\n", double(v[0]), double(v[1]));
    return 0;
}

int CWorldPoint::ReadWriteRec(int write, CDbObj& table, CFldRef& refX, CFldRef& refY, int raw)
{
    double vx = raw ? x : WorldX();
    double vy = raw ? y : WorldY();
    const int16_t fx = table.CheckFldRef(refX);
    const int16_t fy = table.CheckFldRef(refY);
    if (write) {
        if (fx)
            table.PutDouble(fx, vx);
        if (fy)
            table.PutDouble(fy, vy);
    } else {
        vx = fx ? table.GetDouble(fx) : 0.0;
        vy = fy ? table.GetDouble(fy) : 0.0;
        if (raw) {
            x = vx;
            y = vy;
        } else {
            SetWorld(vx, vy);
        }
    }
    if (gTraceLevel > 1)
        TraceMsg(1, "CWorldPoint::ReadWriteRec: x = %lf, y = %lf\n", vx, vy);
    return 0;
}

double WorldDist(const CWorldPoint& a, const CWorldPoint& b)
{
    const double dx = a.WorldX() - b.WorldX();
    const double dy = a.WorldY() - b.WorldY();
    const double d = std::sqrt(dx * dx + dy * dy);
    return LengthInMetres() ? d : d * 1000.0;
}
