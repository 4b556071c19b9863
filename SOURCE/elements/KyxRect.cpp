// Rectangles and ovals: the axis-parallel rectangle kept as four corner
// points of a run (0 and 2 opposite, 1 = (x0, y2), 3 = (x2, y0)), built
// from two dragged corners, rebuilt whenever one corner moves or the whole
// figure is transformed, stored as corners 0 and 2 in X1/Y1 and X2/Y2, and
// drawn as an outline, a filled polygon or the inscribed ellipse.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/NamedLineTyp.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The most corners the outline collects.
constexpr int kMaxOutlinePoints = 128;

} // namespace

int CRectObj::KeepAspect()
{
    const int cur = gModes.CurOpMode;
    if (cur < 0 || cur > MaxOpModes || !gModes.OpModes[size_t(cur)])
        return 0;
    return gModes.OpModes[size_t(cur)]->mDownModifier ? 1 : 0;
}

void CRectObj::SetCorners(double x1, double y1, double x2, double y2)
{
    // The corners are compared and kept as single-precision values.
    const float xl = std::min(float(x1), float(x2));
    const float xh = std::max(float(x1), float(x2));
    const float yl = std::min(float(y1), float(y2));
    const float yh = std::max(float(y1), float(y2));
    const float corner[4][2] = {{xl, yl}, {xl, yh}, {xh, yh}, {xh, yl}};
    for (int k = 0; k < 4; ++k)
        if (CWorldPoint* p = PntPos(Start() + k))
            p->SetDev(double(corner[k][0]), double(corner[k][1]));
}

CPointSrvrObj* CRectObj::AppendPointAt(const CWorldPoint& pos)
{
    CKyxObjArr* srvr = PointSrvr();
    if (!srvr || !srvr->AddObjects(1))
        return nullptr;
    CPointSrvrObj* p = PntSrvr(int32_t(srvr->Count()));
    if (!p || p->NewMouseDown(&pos) != 0) {
        srvr->RemoveLast();
        return nullptr;
    }
    p->mClientNo = ArrNo();
    return p;
}

int CRectObj::MakeCorners(const CWorldPoint& p, const CWorldPoint& q)
{
    const float xl = std::min(float(p.x), float(q.x));
    const float xh = std::max(float(p.x), float(q.x));
    const float yl = std::min(float(p.y), float(q.y));
    const float yh = std::max(float(p.y), float(q.y));
    const float corner[4][2] = {{xl, yl}, {xl, yh}, {xh, yh}, {xh, yl}};
    CKyxObjArr* srvr = PointSrvr();
    if (!srvr)
        return 1;
    SetStart(int32_t(srvr->Count()) + 1);
    for (int k = 0; k < 4; ++k) {
        if (!AppendPointAt(CWorldPoint(double(corner[k][0]), double(corner[k][1])))) {
            for (int i = 0; i < k; ++i)
                srvr->RemoveLast();
            return 1;
        }
    }
    if (p.x == q.x && p.y == q.y) {
        if (HasDB())
            Delete();
        return -1;
    }
    return 0;
}

int CRectObj::CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q)
{
    const int result = MakeCorners(p, q);
    if (result == 0 && HasDB() && UpdateRec(1) == 0)
        (void)FlushRec(); // a failed write is reported by the table
    Draw(0, 0);
    if (result == 0 && EditDlgNo(1) != 0)
        OpenEditDlg();
    return result;
}

int CRectObj::MoveCorner(int32_t i, const CWorldPoint& off)
{
    CPointSrvrObj* point = PntSrvr(i);
    if (!point)
        return -1;
    point->Move(off);
    if (i < Start() + 4) {
        const int32_t opposite = i < Start() + 2 ? i + 2 : i - 2;
        const CWorldPoint* a = PntPos(i);
        const CWorldPoint* b = PntPos(opposite);
        if (a && b)
            SetCorners(a->x, a->y, b->x, b->y);
    }
    return 0;
}

int CRectObj::WriteMovedRec()
{
    if (!HasDB()) {
        SetModified();
        return 0;
    }
    if (UpdateRec(1) != 0 || FlushRec() < 0)
        return -1;
    EdiRecordChanged(MngrIndex(), RecNo());
    return 0;
}

int CRectObj::MovePoint(int32_t i, const CWorldPoint& off)
{
    if (MoveCorner(i, off) != 0)
        return -1;
    return WriteMovedRec();
}

CWorldPoint* CRectObj::TransformPos(CWorldPoint* out, const CPointTransform& t)
{
    CPointTransform own = t;
    if (KeepAspect() && t.mMode == 0)
        own.mB = AspectFactor() * t.mA;
    double r[4] = {1e20, 1e20, -1e20, -1e20};
    for (int32_t i = Start(); i < Start() + Count(); ++i) {
        CPointSrvrObj* point = PntSrvr(i);
        if (!point)
            continue;
        CWorldPoint d;
        point->Move(*point->TransformPos(&d, own));
        if (i >= Start() + 4)
            continue;
        r[0] = std::min(r[0], point->mPos.x);
        r[1] = std::min(r[1], point->mPos.y);
        r[2] = std::max(r[2], point->mPos.x);
        r[3] = std::max(r[3], point->mPos.y);
    }
    if (r[0] <= r[2])
        SetCorners(r[0], r[1], r[2], r[3]);
    if (HasDB() && (UpdateRec(1) != 0 || FlushRec() < 0))
        CurLogPrintf(LOG_ERROR, "%s %d: the transformed corners could not be written.\n",
                     Manager() ? Manager()->Name() : "", int(ArrNo()));
    out->SetDev(0.0, 0.0);
    return out;
}

double CRectObj::Area()
{
    const CWorldPoint* p0 = PntPos(Start());
    const CWorldPoint* p2 = PntPos(Start() + 2);
    if (!p0 || !p2)
        return 0.0;
    // Corners read from a table keep their stored order, so the sign of
    // the product says nothing; the area is its size.
    return std::fabs((p2->WorldX() - p0->WorldX()) * (p2->WorldY() - p0->WorldY()));
}

int CRectObj::ReadWritePointCols(int write, CDbObj* db, int32_t i, int col)
{
    CWorldPoint* p = PntPos(Start() + i);
    if (!p)
        return 0;
    CFldRef x = XFldRef(col);
    CFldRef y = YFldRef(col);
    // The record keeps world coordinates whatever the view; the point's raw
    // flag only keeps a picture from turning with the network.
    return p->ReadWriteRec(write, *db, x, y, 0);
}

int CRectObj::ReadWriteRec(int write, CDbObj* db)
{
    if (gPasteOverwrite)
        return 0;
    if (!write && (gApplState.ReadingNetz || gLoadingObjects) && !gPasting && AppendPoints() != 0)
        return -1;
    if (db) {
        if (ReadWritePointCols(write, db, 0, 0) < 0 || ReadWritePointCols(write, db, 2, 1) < 0)
            return -1;
        const CWorldPoint* p0 = PntPos(Start());
        const CWorldPoint* p2 = PntPos(Start() + 2);
        if (p0 && p2) {
            if (CWorldPoint* p1 = PntPos(Start() + 1))
                p1->SetDev(p0->x, p2->y);
            if (CWorldPoint* p3 = PntPos(Start() + 3))
                p3->SetDev(p2->x, p0->y);
        }
    }
    CheckPointRun(0);
    return CBasicPaintObj::ReadWriteRec(write, db);
}

int CRctObj::DrawShape(int erase)
{
    std::vector<PNT> pts;
    for (int32_t i = Start(); i < Start() + Count() && int(pts.size()) < kMaxOutlinePoints - 1; ++i) {
        CPointSrvrObj* point = PntSrvr(i);
        if (!point)
            continue;
        pts.push_back(PNT{point->mPos.IntY(), point->mPos.IntX()});
        if (gShowPointMarks && IsScreenDrawing())
            point->CCorePntObj::DrawShape(erase);
    }
    if (pts.empty())
        return 0;
    pts.push_back(pts.front());
    if (gShowPointMarks) {
        SetupDrawTools();
        if (erase)
            SetAllDrawColors(1, gColors.PictBg);
    }
    const int count = int(pts.size());
    const bool screen = gModes.OutDev != HcDev && !gModes.OptnPreview;
    if (IsFilled() && (screen || gOptnPrn.PolyFill))
        return HcDevDrawPolygon(NULL_WIN, count, pts.data());
    if (!UseLineType() && LineWidthBits() == 0)
        return HcDevDrawPolyline(NULL_WIN, count, pts.data());
    return DrawNamedLineTyp(NULL_WIN, pts.data(), count, LineType(), UseLineType(), LineWidth());
}

int COvlObj::DrawShape(int erase)
{
    CKyxObjArr* srvr = PointSrvr();
    if (!srvr || srvr->Count() < int64_t(Start()) + 3)
        return 0;
    const CWorldPoint* p0 = PntPos(Start());
    const CWorldPoint* p2 = PntPos(Start() + 2);
    if (!p0 || !p2)
        return 0;
    const int rect[4] = {p0->IntX(), p0->IntY(), p2->IntX(), p2->IntY()};
    if (erase)
        SetDrawBrush(IsFilled() ? 2 : 1, ColorOfIndex(gColors.PictBg));
    return HcDevDrawOval(NULL_WIN, rect);
}

double COvlObj::Area()
{
    return 3.1415926 * CRectObj::Area() / 4.0;
}
