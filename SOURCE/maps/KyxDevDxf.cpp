// The DXF-file output device and the DXF and PDF export of the view.
#include "SOURCE/maps/KyxDevDxf.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/objects/WorldView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxPolylinePoints = 4096;

DxfPoint WorldOf(double x, double y)
{
    DxfPoint p{};
    DevToWorldExport(x, y, &p.x, &p.y);
    return p;
}

} // namespace

void DevToWorldExport(double x, double y, double* wx, double* wy)
{
    DevToWorld(x, double(gApplWin.GSSyMax) - y, wx, wy, 0);
}

int KYXOutputDeviceDXF::Open(const char* fileName)
{
    mStatus = 0;
    if (const int rc = DxfExpFileOpen(fileName); rc != 0) {
        mStatus = 2;
        return rc;
    }
    mFileName = fileName;
    WriteHeader();
    return 0;
}

void KYXOutputDeviceDXF::Close()
{
    if (!Ready())
        return;
    if (DxfExpFileClose() != 0)
        mStatus = 2;
    mFileName.clear();
}

void KYXOutputDeviceDXF::WriteHeader()
{
    if (Ready() && DxfExpWriteHeader() != 0)
        mStatus = 2;
}

bool KYXOutputDeviceDXF::Ready()
{
    mStatus = mFileName.empty() ? 1 : 0;
    return mStatus == 0;
}

void KYXOutputDeviceDXF::DrawPolyline(WINDOW, const PNT* points, int count)
{
    // A polyline without points is not an entity: nothing is written.
    if (!Ready() || count <= 0)
        return;
    std::vector<DxfPoint> world;
    const int n = std::min(count, kMaxPolylinePoints);
    world.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        world.push_back(WorldOf(points[i].h, points[i].v));
    if (DxfExpPolyline(world, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawPolygon(WINDOW win, const PNT* points, int count)
{
    DrawPolyline(win, points, count);
}

void KYXOutputDeviceDXF::DrawRect(WINDOW, const RCT* rect)
{
    if (!Ready())
        return;
    const DxfPoint a = WorldOf(rect->left, rect->top);
    const DxfPoint b = WorldOf(rect->right, rect->bottom);
    if (DxfExpRect(a.x, a.y, b.x, b.y, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawOval(WINDOW, const RCT* rect)
{
    if (!Ready())
        return;
    const DxfPoint c = WorldOf((rect->left + rect->right) / 2.0, (rect->top + rect->bottom) / 2.0);
    // The radius is half the width, measured in world units like the centre.
    const DxfPoint l = WorldOf(rect->left, rect->top);
    const DxfPoint r = WorldOf(rect->right, rect->top);
    const double radius = std::hypot(r.x - l.x, r.y - l.y) / 2.0;
    if (DxfExpCircle(c.x, c.y, radius, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawText(WINDOW, int x, int y, const char* text, int len)
{
    if (!Ready())
        return;
    std::string converted = len < 0 ? std::string(text) : std::string(text, strnlen(text, size_t(len)));
    OemUmlautsToAnsi(converted.data());
    const DxfPoint p = WorldOf(x, y);
    if (DxfExpText(p.x, p.y, converted.c_str(), 10.0, 0.0, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawWorldText(double x, double y, double height, const char* text, double angle, int)
{
    if (!Ready())
        return;
    const DxfPoint p = WorldOf(x, y);
    // A zero scale (reported by the conversion) leaves the height as given.
    const double scale = gWorldView.Scalx != 0.0 ? gWorldView.Scalx : 1.0;
    if (DxfExpText(p.x, p.y, text, height / scale / 2.0, angle, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

int DxfPdfExport(const char* fileName, int pdf)
{
    TraceMsg(0, "DxfPdfExport: %s export to \"%s\" is not available yet: the view cannot be drawn onto the "
                "export device\n",
             pdf ? "PDF" : "DXF", fileName ? fileName : "");
    return -1;
}
