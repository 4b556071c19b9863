// World and view coordinates through the world view of the graphic window.
#include "SOURCE/objects/WorldView.h"

#include "SOURCE/base/Assert.h"

CViewTransform gWorldView{1, 1, 0, 0, 1, 0};
int gSuppressViewRotation = 0;
CViewArea gCurViewArea;
float gGridWidth = 100.0f;
int gAutoInsert = 0;
int gGridSnap = 0;
int gPictSnap = 0;

double WorldToDevX(double wx)
{
    return wx * gWorldView.Scalx + gWorldView.AxisxOff;
}

double WorldToDevY(double wy)
{
    return wy * gWorldView.Scaly + gWorldView.AxisyOff;
}

void RotatePoint(double x, double y, double* rx, double* ry)
{
    *rx = gWorldView.Cos * x - gWorldView.Sin * y;
    *ry = gWorldView.Sin * x + gWorldView.Cos * y;
}

void UnrotatePoint(double rx, double ry, double* x, double* y)
{
    const double c = gWorldView.Cos;
    const double s = gWorldView.Sin;
    const double hyp = c * c + s * s;
    if (hyp == 0.0) {
        AssertFailed("hyp != 0.0", __FILE__, __LINE__);
        return;
    }
    *x = (c * rx + s * ry) / hyp;
    *y = (c * ry - s * rx) / hyp;
}

void WorldToDev(double wx, double wy, double* vx, double* vy, int forceRotation)
{
    double x = wx;
    double y = wy;
    if (forceRotation || !gSuppressViewRotation)
        RotatePoint(wx, wy, &x, &y);
    *vx = WorldToDevX(x);
    *vy = WorldToDevY(y);
}

void WorldToDevF(float wx, float wy, float* vx, float* vy, int forceRotation)
{
    double x = wx;
    double y = wy;
    if (forceRotation || !gSuppressViewRotation)
        RotatePoint(wx, wy, &x, &y);
    *vx = float(WorldToDevX(float(x)));
    *vy = float(WorldToDevY(float(y)));
}

double DevToWorldX(double vx)
{
    if (gWorldView.Scalx == 0.0) {
        AssertFailed("gWorldView.Scalx != d_f0", __FILE__, __LINE__);
        return vx;
    }
    return (vx - gWorldView.AxisxOff) / gWorldView.Scalx;
}

double DevToWorldY(double vy)
{
    if (gWorldView.Scaly == 0.0) {
        AssertFailed("gWorldView.Scaly != d_f0", __FILE__, __LINE__);
        return vy;
    }
    return (vy - gWorldView.AxisyOff) / gWorldView.Scaly;
}

void DevToWorld(double vx, double vy, double* wx, double* wy, int forceRotation)
{
    const double a = DevToWorldX(vx);
    const double b = DevToWorldY(vy);
    if (!forceRotation && gSuppressViewRotation) {
        *wx = a;
        *wy = b;
        return;
    }
    UnrotatePoint(a, b, wx, wy);
}

void DevToWorldF(float vx, float vy, float* wx, float* wy, int forceRotation)
{
    double x = 0;
    double y = 0;
    DevToWorld(vx, vy, &x, &y, forceRotation);
    *wx = float(x);
    *wy = float(y);
}
