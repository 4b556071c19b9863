// Arcs: the part of the ellipse inscribed in the figure's rectangle from
// point 4 (start) to point 5 (end). The end points are kept on the ellipse
// when they are placed or dragged, follow the rectangle when a corner is
// dragged, are stored in X3/Y3 and X4/Y4, and the arc is drawn through the
// kit (a pie when filled, a straight line when it leaves the view).
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The figure's rectangle from its stored corners 0 and 2, as floats.
struct ArcRect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// 1 when v lies between the two edges (either order).
bool Between(int v, double a, double b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

std::string PointsText(const RCT& r, const PNT* p)
{
    return " (" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ") (" + std::to_string(p[0].h) + "," + std::to_string(p[0].v) + ") (" +
           std::to_string(p[1].h) + "," + std::to_string(p[1].v) + ")";
}

ArcRect CornerRect(CArcObj& arc)
{
    ArcRect r;
    const CWorldPoint* p0 = arc.PntPos(arc.Start());
    const CWorldPoint* p2 = arc.PntPos(arc.Start() + 2);
    if (p0 && p2)
        r = {float(p0->x), float(p0->y), float(p2->x), float(p2->y)};
    return r;
}

} // namespace

void CArcObj::BringPointToLine(int32_t i)
{
    CWorldPoint* p = PntPos(i);
    if (!p)
        return;
    const ArcRect r = CornerRect(*this);
    const float cx = (r.x1 + r.x2) / 2;
    const float cy = (r.y1 + r.y2) / 2;
    const float rx = (r.x2 - r.x1) / 2;
    const float ry = (r.y2 - r.y1) / 2;
    const float dx = float(p->x) - cx;
    const float dy = float(p->y) - cy;
    if (dx == 0.f) {
        p->SetDev(p->x, double(cy + (dy < 0 ? -ry : ry)));
        TraceMsg(0, "CArcObj::BringPointToLine->bb == 0.f (%s %d)\n", __FILE__, __LINE__);
        return;
    }
    const float m = dy / dx;
    const float s = dx < 0 ? -1.f : 1.f;
    const float root = std::sqrt(m * m + 1);
    p->SetDev(double(cx + s * rx / root), double(cy + s * m * ry / root));
}

int CArcObj::CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q)
{
    const int result = MakeCorners(p, q);
    if (result != 0)
        return result;
    CKyxObjArr* srvr = PointSrvr();
    const CWorldPoint ends[2] = {p, q};
    for (int k = 0; k < 2; ++k) {
        if (!AppendPointAt(ends[k])) {
            for (int i = 0; i < 4 + k; ++i)
                srvr->RemoveLast();
            return 1;
        }
        BringPointToLine(Start() + 4 + k);
    }
    if (HasDB() && (UpdateRec(1) != 0 || FlushRec() < 0))
        CurLogPrintf(LOG_ERROR, "%s %d: the new arc could not be written.\n", Manager() ? Manager()->Name() : "",
                     int(ArrNo()));
    Draw(0, 0);
    OpenEditDlg();
    return 0;
}

int CArcObj::MovePoint(int32_t i, const CWorldPoint& off)
{
    const ArcRect before = CornerRect(*this);
    if (MoveCorner(i, off) != 0)
        return -1;
    if (i >= Start() + 4) {
        BringPointToLine(i);
    } else {
        const ArcRect after = CornerRect(*this);
        const float sx = before.x2 != before.x1 ? (after.x2 - after.x1) / (before.x2 - before.x1) : 1.f;
        const float sy = before.y2 != before.y1 ? (after.y2 - after.y1) / (before.y2 - before.y1) : 1.f;
        for (int32_t k = Start() + 4; k < Start() + 6; ++k)
            if (CWorldPoint* p = PntPos(k))
                p->SetDev(double(after.x1 + (float(p->x) - before.x1) * sx),
                          double(after.y1 + (float(p->y) - before.y1) * sy));
    }
    // Written once, after the arc points found their final place, so that
    // the table holds what the point manager holds.
    return WriteMovedRec();
}

double* CArcObj::ViewRect(double* out)
{
    out[0] = out[1] = 1e20;
    out[2] = out[3] = -1e20;
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    const int first = desc && desc->IsDxfChild() ? 4 : 0;
    int found = 0;
    for (int k = first; k < first + (first ? 2 : 4); ++k) {
        const CWorldPoint* p = PntPos(Start() + k);
        if (!p)
            continue;
        found = 1;
        out[0] = std::min(out[0], p->x);
        out[1] = std::min(out[1], p->y);
        out[2] = std::max(out[2], p->x);
        out[3] = std::max(out[3], p->y);
    }
    if (!found)
        std::fill(out, out + 4, 0.0);
    return out;
}

int CArcObj::ReadWriteRec(int write, CDbObj* db)
{
    if (CRectObj::ReadWriteRec(write, db) != 0)
        return -1;
    if (db && (ReadWritePointCols(write, db, 4, 2) < 0 || ReadWritePointCols(write, db, 5, 3) < 0))
        return -1;
    return 0;
}

int CArcObj::DrawShape(int /*erase*/)
{
    CKyxObjArr* srvr = PointSrvr();
    if (!srvr || srvr->Count() < int64_t(Start()) + 5)
        return 0;
    const CWorldPoint* c0 = PntPos(Start());
    const CWorldPoint* c2 = PntPos(Start() + 2);
    const CWorldPoint* s = PntPos(Start() + 4);
    const CWorldPoint* e = PntPos(Start() + 5);
    if (!c0 || !c2 || !s || !e)
        return 0;
    if (std::abs(s->IntX() - e->IntX()) <= 1 && std::abs(s->IntY() - e->IntY()) <= 1)
        return 0;
    const PNT ends[2] = {{s->IntY(), s->IntX()}, {e->IntY(), e->IntX()}};
    const WINDOW win = gDrawWin;
    const int rect[4] = {c0->IntX(), c0->IntY(), c2->IntX(), c2->IntY()};
    RCT kitRect{};
    RctToXvt(win, rect, &kitRect);
    PNT kitEnds[2];
    HcDevPointsToXvt(win, ends, kitEnds, 2);
    if (IsFilled()) {
        RecordDrawCall("xvt_dwin_draw_pie" + PointsText(kitRect, kitEnds));
        if (win == NULL_WIN)
            return -1;
        gDevManager.DrawPie(win, &kitRect, kitEnds[0].h, kitEnds[0].v, kitEnds[1].h, kitEnds[1].v);
        return 0;
    }
    DblRect view;
    gApplWin.WinRect.GetDblRect(&view);
    bool inside = true;
    for (const CWorldPoint* p : {c0, c2, s, e})
        inside = inside && Between(p->IntX(), int(view.x1), int(view.x2)) &&
                 Between(p->IntY(), int(view.y1), int(view.y2));
    if (!inside)
        return HcDevDrawPolyline(NULL_WIN, 2, ends);
    RecordDrawCall("xvt_dwin_draw_arc" + PointsText(kitRect, kitEnds));
    if (win == NULL_WIN)
        return -1;
    gDevManager.DrawArc(win, &kitRect, kitEnds[0].h, kitEnds[0].v, kitEnds[1].h, kitEnds[1].v);
    return 0;
}
