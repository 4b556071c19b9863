// The valve: a link between two nodes that is open or shut (column AUF)
// and drawn with the valve symbol, which the on-pipe fittings draw too.
#include "SOURCE/elements/ParentRelations.h"
#include "SOURCE/elements/DevVec.h"
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/DevShapes.h"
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

constexpr int kCtlOpen = 1012;
constexpr int kCtlStormType = 1011;
constexpr int kCtlStormCaption = 2050;
constexpr int kTxtOpenCaption = 1554;
constexpr int kHollow = 1;
constexpr int kSolid = 2;

using devvec::Pt;
using devvec::Vec;

bool StormWater()
{
    return gNetzMngr && gNetzMngr->Medium() == 'S';
}

} // namespace

int DrawValveSymbol(StrPartGeom* rec, int open)
{
    StrPartSnapAxis(rec);
    const double h = rec->mSymHalf / 2.0;
    const Vec p1{double(rec->mGapX1), double(rec->mGapY1)};
    const Vec p2{double(rec->mGapX2), double(rec->mGapY2)};
    const Vec m{double(rec->mMidX), double(rec->mMidY)};
    const Vec w{rec->mUy, -rec->mUx};
    HcDevSetPenWidth(NULL_WIN, 1);
    const PNT outline[5] = {Pt(p1 + h * w), Pt(p1 - h * w), Pt(p2 + h * w), Pt(p2 - h * w), Pt(p1 + h * w)};
    int r = HcDevDrawPolyline(NULL_WIN, 5, outline);
    if (open) {
        const PNT axis[2] = {Pt(p2), Pt(p1)};
        return HcDevDrawPolyline(NULL_WIN, 2, axis);
    }
    const int32_t colour = gDrawState.ColorValue;
    SetDrawBrush(kSolid, colour);
    const PNT first[3] = {Pt(p1 + h * w), Pt(p1 - h * w), Pt(m)};
    const PNT second[3] = {Pt(m), Pt(p2 - h * w), Pt(p2 + h * w)};
    HcDevDrawPolygon(NULL_WIN, 3, first);
    r = HcDevDrawPolygon(NULL_WIN, 3, second);
    SetDrawBrush(kHollow, colour);
    return r;
}

void CVenObj::ReadFromDB(CDbObj* db)
{
    CStrObj::ReadFromDB(db);
    const int open = HasDB() && GetLogical(VENFLDAUF) ? 1 : 0;
    mElemState = open ? (mElemState | 1u) : (mElemState & ~1u);
}

int CVenObj::DrawShape(int erase)
{
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    DrawGapLine();
    DrawValveSymbol(&rec, IsClosed() ? 0 : 1);
    return DrawOverlays(erase);
}

int CVenObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        char title[512] = {};
        Describe(title);
        xvt_vobj_set_title(win, OemUmlautsToAnsi(title));
        const bool storm = StormWater();
        if (WINDOW box = xvt_win_get_ctl(win, kCtlOpen)) {
            xvt_vobj_set_title(box, GetStr1(kTxtOpenCaption));
            xvt_ctl_set_checked(box, GetLogical(VENFLDAUF) != 0);
            xvt_vobj_set_visible(box, !storm);
        }
        for (int id : {kCtlStormType, kCtlStormCaption})
            if (WINDOW ctl = xvt_win_get_ctl(win, id))
                xvt_vobj_set_visible(ctl, storm);
    } else if (ev->type == E_CONTROL) {
        WINDOW box = xvt_win_get_ctl(win, kCtlOpen);
        if (box && ev->v.ctl.id == kCtlOpen)
            xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
        else if (box && ev->v.ctl.id == DLG_OK)
            SetLogical(VENFLDAUF, xvt_ctl_is_checked(box) ? 1 : 0);
    }
    return CKyxDrawObj::EditDlgEvent(win, ev);
}

int CVenObj::Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
                    int /*flag*/)
{
    if (ConnectNodes(start, end, startPt, endPt) != 0) {
        Disconnect();
        return -1;
    }
    mElemState &= ~1u;
    if (StoreNodeLinks() != 0)
        return -1;
    if (!UpdateNodeClasses())
        Draw(0, 0);
    if (FlushRec() < 0)
        return -1;
    if (gNewObjPrefs.NewReqParams && !gBulkUpdate) {
        if (FlushRec() < 0)
            return -1;
        OpenEditDlg();
    }
    return 0;
}
