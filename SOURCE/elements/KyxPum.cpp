// The pump: a link between two nodes that is switched on or off (column
// EIN) and drawn with the pump symbol in the middle: a circle with the
// flow mark towards the end node, or a rectangle mark in storm-water
// networks.
#include "SOURCE/elements/DevVec.h"
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <initializer_list>

namespace {

constexpr int kCtlSwitchedOn = 1012;
constexpr int kHollow = 1;

using devvec::Pt;
using devvec::Vec;

// A polyline in line type 0 of the default width, or in the given type.
int Line(std::initializer_list<Vec> pts, int lineType, int width)
{
    PNT p[8];
    int n = 0;
    for (Vec v : pts)
        p[n++] = Pt(v);
    return DrawPolylineWithLineType(NULL_WIN, p, n, lineType, width);
}

bool StormWater()
{
    return gNetzMngr && gNetzMngr->Medium() == 'S';
}

// Bit 0 of word from the logical column when the table has it, else 0.
uint32_t LogicalBit(CGraficObjwDB* obj, CFldRef& ref, uint32_t word)
{
    const int on = obj->HasDB() && obj->GetLogical(ref) ? 1 : 0;
    return on ? (word | 1u) : (word & ~1u);
}

} // namespace

void CPumObj::ReadFromDB(CDbObj* db)
{
    CStrObj::ReadFromDB(db);
    RefreshSwitchedOn();
}

void CPumObj::RefreshSwitchedOn()
{
    mElemState = LogicalBit(this, PUMFLDEIN, mElemState);
}

int CPumObj::DrawShape(int erase)
{
    if (StormWater())
        return DrawStormSymbol(erase);
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    DrawOverlays(erase);
    StrPartSetStr(&rec, this, 0);
    const double s = rec.mSymHalf;
    const Vec m{double(rec.mMidX), double(rec.mMidY)};
    const Vec u{rec.mUx, rec.mUy};
    const Vec n{-rec.mUy, rec.mUx};
    const Vec a = m - s * u;
    const Vec b = m + s * u;
    const int lineType = mAttribs.LineType();
    Line({{double(rec.mX1), double(rec.mY1)}, a}, lineType, 0);
    Line({b, {double(rec.mX2), double(rec.mY2)}}, lineType, 0);
    HcDevSetPenWidth(NULL_WIN, LineWidth());
    SetDrawBrush(kHollow, ColorValue());
    const int r = HcDevDrawCircle(NULL_WIN, DevInt(m.x), DevInt(m.y), DevInt(s));
    RefreshSwitchedOn();
    if (mElemState & 1) {
        // The flow mark points to the end of the gap on the end node's side.
        const Vec p2{double(rec.mGapX2), double(rec.mGapY2)};
        const PNT mark[3] = {Pt(m + s * n), Pt(p2), Pt(m - s * n)};
        HcDevDrawPolyline(NULL_WIN, 3, mark);
    }
    HcDevSetPenWidth(NULL_WIN, 1);
    return r;
}

int CPumObj::DrawStormSymbol(int erase)
{
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    SetDrawBrush(kHollow, ColorValue());
    DrawOverlays(erase);
    StrPartSetStr(&rec, this, 0);
    const double s = rec.mSymHalf;
    const double t = double(0.7f * float(s));
    const Vec p1{double(rec.mGapX1), double(rec.mGapY1)};
    const Vec p2{double(rec.mGapX2), double(rec.mGapY2)};
    const Vec m{double(rec.mMidX), double(rec.mMidY)};
    const Vec w{rec.mUy, -rec.mUx};
    const int lineType = mAttribs.LineType();
    Line({{double(rec.mX1), double(rec.mY1)}, p1}, lineType, 0);
    Line({p2, {double(rec.mX2), double(rec.mY2)}}, lineType, 0);
    const int width = ScaleLineWidth(0);
    int r = Line({p1 + s * w, p2 + s * w, p2 - s * w, p1 - s * w, p1 + s * w}, 0, width);
    Line({m - s * w, m + s * w}, 0, width);
    Line({p1 + t * w, m + t * w}, 0, width);
    r = Line({m - t * w, p2 - t * w}, 0, width);
    return r;
}

int CPumObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        if (WINDOW box = xvt_win_get_ctl(win, kCtlSwitchedOn)) {
            xvt_vobj_set_visible(box, true);
            xvt_ctl_set_checked(box, GetLogical(PUMFLDEIN) != 0);
        }
    } else if (ev->type == E_CONTROL) {
        WINDOW box = xvt_win_get_ctl(win, kCtlSwitchedOn);
        if (box && ev->v.ctl.id == kCtlSwitchedOn)
            xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
        else if (box && ev->v.ctl.id == DLG_OK)
            SetLogical(PUMFLDEIN, xvt_ctl_is_checked(box) ? 1 : 0);
    }
    return CKyxDrawObj::EditDlgEvent(win, ev);
}

int CPumObj::Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
                    int /*flag*/)
{
    if (ConnectNodes(start, end, startPt, endPt) != 0) {
        Disconnect();
        return -1;
    }
    if (StoreNodeLinks() != 0)
        return -1;
    mElemState &= ~1u;
    if (!UpdateNodeClasses())
        Draw(0, 0);
    if (gNewObjPrefs.NewReqParams) {
        if (FlushRec() < 0)
            return -1;
        OpenEditDlg();
    }
    return FlushRec() < 0 ? -1 : 0;
}
