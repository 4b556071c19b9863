// World and view coordinates through the world view of the graphic window.
#include "SOURCE/objects/WorldView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/WorldPoint.h"

CViewTransform gWorldView{1, 1, 0, 0, 1, 0};
int gSuppressViewRotation = 0;

void WorldToDev(double wx, double wy, double* vx, double* vy, int forceRotation)
{
    double x = wx;
    double y = wy;
    if (forceRotation || !gSuppressViewRotation) {
        x = wx * gWorldView.Cos - wy * gWorldView.Sin;
        y = wy * gWorldView.Cos + wx * gWorldView.Sin;
    }
    *vx = x * gWorldView.Scalx + gWorldView.AxisxOff;
    *vy = y * gWorldView.Scaly + gWorldView.AxisyOff;
}

void DevToWorld(double vx, double vy, double* wx, double* wy, int forceRotation)
{
    double a = vx;
    double b = vy;
    if (gWorldView.Scalx != 0.0)
        a = (vx - gWorldView.AxisxOff) / gWorldView.Scalx;
    else
        AssertFailed("gWorldView.Scalx != d_f0", __FILE__, __LINE__);
    if (gWorldView.Scaly != 0.0)
        b = (vy - gWorldView.AxisyOff) / gWorldView.Scaly;
    else
        AssertFailed("gWorldView.Scaly != d_f0", __FILE__, __LINE__);
    if (!forceRotation && gSuppressViewRotation) {
        *wx = a;
        *wy = b;
        return;
    }
    const double c = gWorldView.Cos;
    const double s = gWorldView.Sin;
    const double hyp = c * c + s * s;
    if (hyp == 0.0) {
        AssertFailed("hyp != 0.0", __FILE__, __LINE__);
        return;
    }
    *wx = (c * a + s * b) / hyp;
    *wy = (c * b - s * a) / hyp;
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
