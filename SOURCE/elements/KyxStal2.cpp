// Corner points of rectangle-like figures (pictures, rectangles, ovals,
// arcs, charts, GIS areas): the diagonal resize cursor, and dragging a
// corner as resizing the figure from its opposite corner, with a rubber
// preview in the figure's own shape and, with Shift, its aspect kept.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/StatusBar.h"

#include <cmath>
#include <vector>

namespace {

// The diagonal resize cursors.
constexpr int kCursorRising = 221;
constexpr int kCursorFalling = 220;
// Segments of a rubber ellipse.
constexpr int kEllipseSteps = 48;

// The corner drag in progress: where it started, the corner position it
// reached, and the rubber shape shown (to be erased by drawing it again).
struct CornerDrag {
    CWorldPoint start;
    CWorldPoint current;
    std::vector<PNT> shown;
    RCT shownRect{};
    int shownKind = 0; // 0 none, 1 polyline, 2 rectangle
};
CornerDrag sDrag;

void DrawShown()
{
    if (sDrag.shownKind == 1)
        HcDevDrawXorPolyline(NULL_WIN, int(sDrag.shown.size()), sDrag.shown.data());
    else if (sDrag.shownKind == 2)
        DrawRubberRect(NULL_WIN, sDrag.shownRect.left, sDrag.shownRect.top, sDrag.shownRect.right,
                       sDrag.shownRect.bottom, gColors.PictFg);
}

void EraseShown()
{
    DrawShown();
    sDrag.shownKind = 0;
    sDrag.shown.clear();
}

// The closed outline of the ellipse inscribed in r (y upwards).
std::vector<PNT> EllipsePoints(const RCT& r)
{
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double rx = (r.right - r.left) / 2.0;
    const double ry = (r.bottom - r.top) / 2.0;
    std::vector<PNT> pts;
    for (int k = 0; k <= kEllipseSteps; ++k) {
        const double a = 2.0 * M_PI * k / kEllipseSteps;
        pts.push_back(PNT{int(std::lround(cy + ry * std::sin(a))), int(std::lround(cx + rx * std::cos(a)))});
    }
    return pts;
}

} // namespace

int CPptObj::HitCode(const CWorldPoint* p)
{
    if (!IsPointInRect(p))
        return 0;
    const int32_t n = ArrNo();
    switch (n % 4) {
    case 0:
    case 2:
        return kCursorRising;
    case 1:
    case 3:
        return kCursorFalling;
    default:
        TraceMsg(0, "Fehler bei der Bestimmung einer Bildecke, Punktnummer:%d\n", int(n));
        return 0;
    }
}

void CPptObj::BeginMove(const CWorldPoint& start)
{
    CPointSrvrObj::BeginMove(start);
    sDrag.start = start;
    sDrag.current = start;
    sDrag.shownKind = 0;
    sDrag.shown.clear();
}

CWorldPoint* CPptObj::DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noDraw)
{
    CPointSrvrObj::DragMove(out, mouse, 1);
    auto* client = dynamic_cast<CRectObj*>(GetClient());
    if (!client)
        return out;
    const int32_t n = ArrNo();
    const int32_t opposite = n < client->Start() + 2 ? n + 2 : n - 2;
    const CWorldPoint* fixed = client->PntPos(opposite);
    if (!fixed)
        return out;
    CWorldPoint p;
    sDrag.start.Add(p, *out);
    if (client->KeepAspect())
        ConstrainLineEnd(*fixed, p, client->AspectFactor());
    sDrag.current = p;
    RCT r{};
    MakeRectFromCorners(r, *fixed, p);
    if (noDraw)
        return out;
    EraseShown();
    const int16_t typ = client->Typ();
    if (typ == 1028 && n >= client->Start() + 4) {
        const CWorldPoint* c0 = client->PntPos(client->Start());
        const CWorldPoint* c2 = client->PntPos(client->Start() + 2);
        if (!c0 || !c2)
            return out;
        const CWorldPoint centre((c0->x + c2->x) / 2, (c0->y + c2->y) / 2);
        sDrag.shown = {PNT{centre.IntY(), centre.IntX()}, PNT{p.IntY(), p.IntX()}};
        sDrag.shownKind = 1;
    } else if (typ == 1028 || typ == 1026) {
        sDrag.shown = EllipsePoints(r);
        sDrag.shownKind = 1;
    } else {
        sDrag.shownRect = r;
        sDrag.shownKind = 2;
    }
    DrawShown();
    return out;
}

CWorldPoint* CPptObj::EndMove(CWorldPoint* out)
{
    EraseShown();
    StatusBarDefault();
    sDrag.current.Sub(*out, sDrag.start);
    return out;
}
