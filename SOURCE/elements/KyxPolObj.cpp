// Polylines, polygons, measuring lines and Helmert points: appending the
// point objects that the polyline input mode places, ending the input
// (the figure kept, or removed below two points), the polygon's area, the
// point count in the paint dialog, and the Helmert pair's refresh and
// transformation, which move only its source point.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>

namespace {

// The table has no columns for another point.
constexpr int kTxtNoPointColumns = 2698;
// An input with too few points was dropped: its points, the removed ones.
constexpr int kTxtInputDropped = 1490;
// The point count in the paint dialog, its label and the closed switch.
constexpr int kCtlPointCount = 12;
constexpr int kCtlPointLabel = 22;
constexpr int kCtlClosed = 19;

} // namespace

int CPolObj::AddPoint(CPointSrvrObj* pnt, int silent)
{
    if (!pnt)
        return -1;
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    if (db && db->HasFile()) {
        CFldRef x = XFldRef(Count());
        CFldRef y = YFldRef(Count());
        if (x.GetFldNoInDB(db) == 0 || y.GetFldNoInDB(db) == 0) {
            MessageDlogTxt(kTxtNoPointColumns);
            return -1;
        }
    }
    const CWorldPoint& p = pnt->mPos;
    if (!silent && Count() > 0)
        if (const CWorldPoint* lastPos = PntPos(Start() + Count() - 1);
            lastPos && lastPos->IntX() == p.IntX() && lastPos->IntY() == p.IntY())
            return -1;
    ++mPntCount;
    if (!silent)
        pnt->UnDraw(0, 0);
    SetLastInputPnt(p.IntX(), p.IntY());
    pnt->mClientNo = ArrNo();
    return 0;
}

int CPolObj::Activate()
{
    mPntCount = 0;
    return CPointClientObj::Activate();
}

int CPolObj::KeepIfTwoPoints()
{
    EraseRubberStroke();
    const int32_t points = Count();
    if (points > 1)
        return 0;
    UndoHighLight(0);
    int removed = 0;
    CKyxObjArr* mngr = Manager();
    CKyxObjArr* srvr = PointSrvr();
    if (HasDB()) {
        Delete();
    } else if (mngr && mngr->LastObj() == this && srvr && srvr->Count() == int64_t(Start()) + points - 1) {
        // The figure and its run are the last of their managers, as the
        // input left them. Taking the figure out may drop its points
        // already; only those still behind the previous run are removed,
        // so that no point of another figure goes. This object is gone
        // after the first call.
        const int64_t before = srvr->Count();
        const int64_t keep = int64_t(Start()) - 1;
        mngr->RemoveLast();
        while (srvr->Count() > keep)
            srvr->RemoveLast();
        removed = int(before - srvr->Count());
    } else {
        removed = points;
        (void)Remove(); // moves the later runs down; the object is gone
    }
    StatusBarPrintf(GetStr1(kTxtInputDropped), int(points), removed);
    return -1;
}

int CPolObj::FinishInput()
{
    if (KeepIfTwoPoints() != 0)
        return -1;
    OpenEditDlg();
    return 0;
}

double CPolObj::Area()
{
    const int32_t n = Count();
    if (n < 3)
        return -1.0;
    const CWorldPoint* p0 = PntPos(Start());
    if (!p0)
        return -1.0;
    const double y0 = p0->WorldY();
    double sum = 0.0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const CWorldPoint* a = PntPos(Start() + i);
        const CWorldPoint* b = PntPos(Start() + i + 1);
        if (!a || !b)
            return -1.0;
        sum -= (a->WorldX() - b->WorldX()) * (a->WorldY() + b->WorldY() - 2 * y0);
    }
    const CWorldPoint* last = PntPos(Start() + n - 1);
    sum -= (last->WorldX() - p0->WorldX()) * (last->WorldY() - y0);
    return std::fabs(sum / 2);
}

int CPolObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(Count()));
        xvt_vobj_set_title(xvt_win_get_ctl(win, kCtlPointCount), text);
        for (int id : {kCtlPointCount, kCtlClosed, kCtlPointLabel})
            xvt_vobj_set_visible(xvt_win_get_ctl(win, id), true);
    }
    return CPointClientObj::EditDlgEvent(win, ev);
}

int CHelmertPointObj::FinishInput()
{
    if (KeepIfTwoPoints() != 0)
        return -1;
    if (HasDB() && (UpdateRec(1) != 0 || FlushRec() < 0))
        CurLogPrintf(LOG_ERROR, "%s %d: the new control point pair could not be written.\n",
                     Manager() ? Manager()->Name() : "", int(ArrNo()));
    Draw(0, 0);
    EdiNewObjInput(MngrIndex());
    return 0;
}

void CHelmertPointObj::RecordChanged(int mode)
{
    mPntCount = 2;
    CPolObj::RecordChanged(mode);
}

CWorldPoint* CHelmertPointObj::TransformPos(CWorldPoint* out, const CPointTransform& t)
{
    if (CPointSrvrObj* source = PntSrvr(Start())) {
        CWorldPoint off;
        source->MoveBy(*source->TransformPos(&off, t));
    }
    if (HasDB() && (UpdateRec(1) != 0 || FlushRec() < 0))
        CurLogPrintf(LOG_ERROR, "%s %d: the transformed control point could not be written.\n",
                     Manager() ? Manager()->Name() : "", int(ArrNo()));
    out->SetDev(0.0, 0.0);
    return out;
}
