// The DXF-file output device: every drawing operation written as an entity
// of the DXF export file.
#include "SOURCE/maps/KyxDevDxf.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The most vertices one polyline entity holds.
constexpr int kMaxPolylinePoints = 4096;
// Vertices along a full turn of an ellipse drawn as a polyline.
constexpr int kTurnSegments = 64;
constexpr double kTwoPi = 6.283185307179586;

DxfPoint WorldOf(double x, double y) { return DxfDevToDrawing(x, y); }

// The result of an entity writer kept in the device's state.
void Keep(int written, int32_t& state)
{
    if (written != 1)
        state = 2;
}

// The ellipse inscribed in a kit rectangle; angles run counter-clockwise
// on the screen (kit y grows downward), 0 pointing right.
struct KitEllipse {
    double cx, cy, rx, ry;

    explicit KitEllipse(const RCT& r)
        : cx((double(r.left) + r.right) / 2.0), cy((double(r.top) + r.bottom) / 2.0),
          rx((double(r.right) - r.left) / 2.0), ry((double(r.bottom) - r.top) / 2.0)
    {
    }
    // The parameter of the ellipse point on the ray towards (x, y).
    double ParamOf(int x, int y) const { return std::atan2(-(y - cy) * rx, (x - cx) * ry); }
    DxfPoint WorldAt(double t) const { return WorldOf(cx + rx * std::cos(t), cy - ry * std::sin(t)); }
};

} // namespace

DxfDevToDrawingFn gDxfDevToDrawing = &DxfDevToWorld;

void DxfDevToWorld(double x, double y, double* wx, double* wy)
{
    DevToWorld(x, double(gApplWin.GSSyMax) - y, wx, wy, 0);
}

DxfPoint DxfDevToDrawing(double x, double y)
{
    DxfPoint p{};
    gDxfDevToDrawing(x, y, &p.x, &p.y);
    return p;
}

int KYXOutputDeviceDXF::Open(const char* fileName)
{
    mState = 0;
    if (const int rc = DXF_EXPORT::FileOpen(fileName); rc != 0) {
        mState = 2;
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
    if (DXF_EXPORT::FileClose() != 0)
        mState = 2;
    mFileName.clear();
}

void KYXOutputDeviceDXF::WriteHeader()
{
    if (Ready() && DxfWriteHeader() != 0)
        mState = 2;
}

bool KYXOutputDeviceDXF::Ready()
{
    mState = mFileName.empty() ? 1 : 0;
    return mState == 0;
}

void KYXOutputDeviceDXF::DrawPolyline(WINDOW, const PNT* points, int count)
{
    // A polyline without points is not an entity: nothing is written.
    if (!Ready() || count <= 0)
        return;
    std::vector<DxfPoint> world;
    world.reserve(size_t(std::min(count, kMaxPolylinePoints)));
    // Each further entity starts at the last point of the previous one, so
    // the line stays connected.
    for (int first = 0;;) {
        const int n = std::min(count - first, kMaxPolylinePoints);
        world.clear();
        for (int i = first; i < first + n; ++i)
            world.push_back(WorldOf(points[i].h, points[i].v));
        Keep(DxfWritePolyline(world, gGraphxState.ColorIdx), mState);
        if (first + n >= count)
            return;
        first += n - 1;
    }
}

void KYXOutputDeviceDXF::DrawPolygon(WINDOW win, const PNT* points, int count)
{
    // The outline as the points give it: no closing vertex is added.
    DrawPolyline(win, points, count);
}

void KYXOutputDeviceDXF::DrawRect(WINDOW, const RCT* rect)
{
    if (!Ready())
        return;
    const DxfPoint a = WorldOf(rect->left, rect->top);
    const DxfPoint b = WorldOf(rect->right, rect->bottom);
    Keep(DxfWriteRect(a.x, a.y, 0.0, b.x, b.y, 0.0, gGraphxState.ColorIdx), mState);
}

void KYXOutputDeviceDXF::DrawOval(WINDOW, const RCT* rect)
{
    if (!Ready())
        return;
    const KitEllipse e(*rect);
    // Both diameters measured in world units like the centre.
    const DxfPoint l = e.WorldAt(kTwoPi / 2), r = e.WorldAt(0);
    const DxfPoint b = e.WorldAt(-kTwoPi / 4), t = e.WorldAt(kTwoPi / 4);
    const double width = std::hypot(r.x - l.x, r.y - l.y);
    const double height = std::hypot(t.x - b.x, t.y - b.y);
    if (std::fabs(width - height) <= 1e-9 * std::max(width, height)) {
        const DxfPoint c = WorldOf(e.cx, e.cy);
        Keep(DxfWriteCircle(c.x, c.y, 0.0, width / 2.0, gGraphxState.ColorIdx), mState);
        return;
    }
    // An unequal oval: its outline, closed by repeating the first point.
    std::vector<DxfPoint> world;
    for (int i = 0; i <= kTurnSegments; ++i)
        world.push_back(e.WorldAt(kTwoPi * (i % kTurnSegments) / kTurnSegments));
    Keep(DxfWritePolyline(world, gGraphxState.ColorIdx), mState);
}

void KYXOutputDeviceDXF::DrawPie(WINDOW, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    DrawCurve(rect, startX, startY, stopX, stopY, true);
}

void KYXOutputDeviceDXF::DrawArc(WINDOW, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    DrawCurve(rect, startX, startY, stopX, stopY, false);
}

void KYXOutputDeviceDXF::DrawCurve(const RCT* rect, int startX, int startY, int stopX, int stopY, bool pie)
{
    if (!Ready())
        return;
    const KitEllipse e(*rect);
    const double from = e.ParamOf(startX, startY);
    double sweep = e.ParamOf(stopX, stopY) - from;
    // Counter-clockwise from start to stop; equal directions are a full turn.
    while (sweep <= 0)
        sweep += kTwoPi;
    const int n = std::max(2, int(std::ceil(kTurnSegments * sweep / kTwoPi)));
    std::vector<DxfPoint> world;
    if (pie)
        world.push_back(WorldOf(e.cx, e.cy));
    for (int i = 0; i <= n; ++i)
        world.push_back(e.WorldAt(from + sweep * i / n));
    // A pie is closed through the centre again.
    if (pie)
        world.push_back(world.front());
    Keep(DxfWritePolyline(world, gGraphxState.ColorIdx), mState);
}

void KYXOutputDeviceDXF::DrawText(WINDOW, int x, int y, const char* text, int len)
{
    if (!Ready())
        return;
    std::string converted = len < 0 ? std::string(text) : std::string(text, strnlen(text, size_t(len)));
    OemUmlautsToAnsi(converted.data());
    const DxfPoint p = WorldOf(x, y);
    Keep(DxfWriteText(p.x, p.y, 0.0, 10.0, converted.c_str(), 0.0, gGraphxState.ColorIdx), mState);
}

void KYXOutputDeviceDXF::DrawWorldText(double x, double y, double height, const char* text, double angle, int color)
{
    if (!Ready())
        return;
    const DxfPoint p = WorldOf(x, y);
    // A zero scale (reported by the conversion) leaves the height as given.
    const double scale = gWorldView.Scalx != 0.0 ? gWorldView.Scalx : 1.0;
    Keep(DxfWriteText(p.x, p.y, 0.0, height / scale / 2.0, text, angle, color), mState);
}

// The DXF device belongs with the DXF writer; the manager installs it here.
int KYXDevManager::UseDxfDevice()
{
    mDevice.reset();
    mDevice.reset(new (std::nothrow) KYXOutputDeviceDXF);
    return mDevice ? 0 : -1;
}

