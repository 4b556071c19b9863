// Drawing polylines, measuring lines and Helmert points. A polyline is
// collected from the points its manager holds (a damaged count draws no
// more than those); a measuring line draws its axis, the station of every
// foot point and the offset lines; a Helmert point draws an arrow from its
// source to its target.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/draw/LineSegments.h"
#include "SOURCE/draw/NamedLineTyp.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The dash pattern of measuring lines, in points.
constexpr uint8_t kMeasureStyle[12] = {8, 2, 2, 2};
// Segments of measuring lines shorter than this many base units are left out.
constexpr double kMinMeasureUnits = 10.0;

PNT DevPnt(double x, double y)
{
    return PNT{DevInt(y), DevInt(x)};
}

// The measuring segment from p to q, left out below ten base units; with
// ticks a stroke of the technical text height across each end.
void DrawMeasureSegment(double px, double py, double qx, double qy, int ticks)
{
    const double u = gSize.UnitX;
    const double len = std::hypot(qx - px, qy - py);
    if (len < kMinMeasureUnits * u)
        return;
    const double ex = (qx - px) / len;
    const double ey = (qy - py) / len;
    const PNT seg[2] = {DevPnt(px, py), DevPnt(qx, qy)};
    (void)DrawSegmentPattern(NULL_WIN, seg, kMeasureStyle, 1, 1, float(ex), float(ey));
    if (!ticks)
        return;
    const double t = gSize.LineHeight;
    for (const auto& [x, y] : {std::pair{px, py}, std::pair{qx, qy}}) {
        const PNT tick[2] = {DevPnt(x - t * ey / 2, y + t * ex / 2), DevPnt(x + t * ey / 2, y - t * ex / 2)};
        (void)HcDevDrawPolyline(NULL_WIN, 2, tick);
    }
}

} // namespace

int CPolObj::DrawShape(int erase)
{
    const int32_t count = Count();
    CKyxObjArr* srvr = PointSrvr();
    if (count <= 0 || !srvr)
        return 0;
    const int64_t held = std::max<int64_t>(0, std::min<int64_t>(count, srvr->Count() - Start() + 1));
    std::vector<PNT> pts;
    try {
        pts.reserve(size_t(held) + 1);
    } catch (const std::bad_alloc&) {
        return 0; // left undrawn for this pass
    }
    const bool marks = gShowPointMarks && IsScreenDrawing();
    for (int64_t i = Start(); i < Start() + held; ++i) {
        CPointSrvrObj* point = PntSrvr(int32_t(i));
        if (!point)
            continue;
        pts.push_back(DevPnt(point->mPos.x, point->mPos.y));
        if (marks)
            point->CCorePntObj::DrawShape(erase);
    }
    if (pts.empty())
        return 0;
    if (IsClosed())
        pts.push_back(pts.front());
    if (pts.size() == 2 && pts[0].h == pts[1].h && pts[0].v == pts[1].v)
        ++pts[0].v; // a zero-length line still shows a pixel
    if (gShowPointMarks) {
        SetupDrawTools();
        if (erase)
            SetAllDrawColors(1, gColors.PictBg);
    }
    const int n = int(pts.size());
    const bool screen = gModes.OutDev != HcDev && !gModes.OptnPreview;
    if (IsFilled() && (screen || gOptnPrn.PolyFill))
        return HcDevDrawPolygon(NULL_WIN, n, pts.data());
    if (!UseLineType() && LineWidthBits() == 0)
        return HcDevDrawPolyline(NULL_WIN, n, pts.data());
    return DrawNamedLineTyp(NULL_WIN, pts.data(), n, LineType(), UseLineType(), LineWidth());
}

int CMeasureObj::DrawShape(int erase)
{
    const int32_t count = Count();
    const CWorldPoint* p0 = count >= 2 ? PntPos(Start()) : nullptr;
    const CWorldPoint* p1 = count >= 2 ? PntPos(Start() + 1) : nullptr;
    if (!p0 || !p1)
        return 0;
    if (count == 2) {
        DrawMeasureSegment(p0->x, p0->y, p1->x, p1->y, 1);
        return 0;
    }
    const double len = p0->Dist(*p1);
    if (len == 0)
        return 0; // two equal axis points give no direction to measure along
    const double cx = (p1->x - p0->x) / len;
    const double cy = (p1->y - p0->y) / len;
    const PNT axis[2] = {DevPnt(p0->x, p0->y), DevPnt(p1->x, p1->y)};
    (void)DrawSegmentPattern(NULL_WIN, axis, kMeasureStyle, 1, 1, float(cx), float(cy));
    const double c = -(p0->x * p1->y - p0->y * p1->x) / len;
    const int color = erase ? gColors.PictBg : ColorIndex();
    double station = 0.0;
    double fx = p0->x;
    double fy = p0->y;
    for (int32_t i = 2; i <= count; ++i) {
        DrwTxSetPlotFont(gApplWin.GrafWin, float(cy), float(-cx), color, 0, 0, 0, 0);
        (void)DrwTxPrintfAt(float(fx), float(fy), "%0.2lfm", station);
        const CWorldPoint* p = i < count ? PntPos(Start() + i) : nullptr;
        if (!p)
            break;
        const double d = p->x * -cy + p->y * cx - c;
        fx = p->x + d * cy;
        fy = p->y - d * cx;
        station = WorldDist(*p0, CWorldPoint(fx, fy));
        DrawMeasureSegment(p->x, p->y, fx, fy, 0);
    }
    return 0;
}

int CHelmertPointObj::DrawShape(int /*erase*/)
{
    CKyxObjArr* srvr = PointSrvr();
    if (!srvr || srvr->Count() < int64_t(Start()) + 1)
        return 0;
    const CWorldPoint* p0 = PntPos(Start());
    const CWorldPoint* p1 = PntPos(Start() + 1);
    if (!p0 || !p1)
        return 0;
    const PNT line[2] = {DevPnt(p0->x, p0->y), DevPnt(p1->x, p1->y)};
    const int result = HcDevDrawPolyline(NULL_WIN, 2, line);
    DrawArrowHead(line[0], line[1], DevInt(6.0 * gSize.UnitX));
    return result;
}
