// Placement of pasted objects. A block pasted into an empty network keeps
// its coordinates; a block from the open network is shifted by 5 display
// units in x and y; a box that lies outside the drawing area (50 units of
// tolerance) makes the user choose between fitting it into the view,
// moving it there, keeping its place and cancelling.
#include "SOURCE/edit/PastePlace.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTxtOk = 227;
constexpr int kTxtCancel = 214;
constexpr int kTxtNo = 221;
constexpr int kTxtMove = 2979;
constexpr int kTxtNotVisible = 2140;
// Tolerance around the drawing rectangle within which a box counts as
// visible (view units).
constexpr double kVisibleTolerance = 50;

struct ViewBox {
    float ax = 0;
    float ay = 0;
    float bx = 0;
    float by = 0;
};

ViewBox BoxToView(const PasteBox& box)
{
    ViewBox v;
    WorldToDevF(box.AX, box.AY, &v.ax, &v.ay, 1);
    WorldToDevF(box.BX, box.BY, &v.bx, &v.by, 1);
    return v;
}

// The program-wide display-unit factor of the views.
double DisplayUnit()
{
    return double(gSize.UnitX);
}

int32_t NetObjectCount()
{
    int32_t total = 0;
    for (uint16_t x = 1; gNetzMngr && x <= gNetzMngr->mMaxObj; ++x)
        if (CKyxObjArr* m = gNetzMngr->mObjects[x])
            total += m->Count();
    return total;
}

// The box lies in the drawing rectangle of the main graphic window, give
// or take the tolerance on every side.
bool BoxVisible(const ViewBox& v)
{
    const CWRect& r = gApplWin.GrafRect;
    const double t = kVisibleTolerance;
    return v.ay <= r.y2 + t && v.by >= r.y1 - t && v.bx <= r.x2 + t && v.ax >= r.x1 - t;
}

// The four-button question: 0 fit, 1 cancel (also the close box), 2 keep
// position, 3 move.
int AskPlacement()
{
    const std::string ok = GetStr1(kTxtOk);
    const std::string cancel = GetStr2(kTxtCancel);
    const std::string no = GetStr3(kTxtNo);
    const std::string move = GetStr4(kTxtMove);
    return Ask4Dlog(ok.c_str(), cancel.c_str(), no.c_str(), move.c_str(), "%s", GetStr5(kTxtNotVisible));
}

// p scaled about origin by the factors and shifted: the displacement.
CWorldPoint PlacedOffset(const CWorldPoint& p, const CWorldPoint& shift, const CWorldPoint& origin, double fx,
                         double fy)
{
    CPointTransform t(0);
    t.mRef = origin;
    t.mA = float(fx);
    t.mB = float(fy);
    CWorldPoint off;
    TransformPoint(&off, p, t);
    off += shift;
    return off;
}

void PlaceKnoLinkPart(CKnoLink& part, CKyxDrawObj* owner, int side, const CWorldPoint& shift,
                      const CWorldPoint& origin, double fx, double fy)
{
    if (!part.KnoIsBar())
        return;
    const CWorldPoint* own = part.Pos(1);
    if (!own)
        return;
    CWorldPoint pos = *own;
    if (gPasteState.Fit || gPasteState.Moved)
        pos += PlacedOffset(pos, shift, origin, fx, fy);
    part.SetOwnPos(pos);
    // A record that cannot be written has been reported by the table
    // engine; the position stays in memory.
    (void)part.ReadWriteObjRec(owner, 1, 0, side);
}

} // namespace

int PastePlacement(int sameNetwork, const PasteBox& box, CWorldPoint* shift)
{
    shift->SetDev(0.0, 0.0);
    const ViewBox v = BoxToView(box);
    if (NetObjectCount() == 0) {
        gPasteState.KeepPosition = 1;
        return 0;
    }
    const double f = DisplayUnit();
    if (sameNetwork) {
        TraceMsg(0, "Paste ins gleiche Netz\n");
        gPasteState.ShiftX = 1;
        gPasteState.ShiftY = 1;
    }
    shift->SetDev(5.0 * gPasteState.ShiftX * f, 5.0 * gPasteState.ShiftY * f);
    if (BoxVisible(v))
        return 0;
    const int answer = AskPlacement();
    if (answer == 1)
        return -1;
    if (answer == 2) {
        gPasteState.KeepPosition = 1;
        return 0;
    }
    const double y1 = gApplWin.UseRect.y1;
    shift->SetDev(5.0 * gPasteState.ShiftX * f - v.ax, y1 - v.by + 5.0 * gPasteState.ShiftY * f);
    gPasteState.Moved = 1;
    gPasteState.Fit = answer == 0 ? 1 : 0;
    return 0;
}

CWorldPoint PasteFitScale(const PasteBox& box, double* fx, double* fy)
{
    const ViewBox v = BoxToView(box);
    double factor = 1;
    if (gPasteState.Fit) {
        // A box without width or height gives no ratio in that direction;
        // one without either keeps its size.
        const CWRect& use = gApplWin.UseRect;
        const double w = double(v.bx) - double(v.ax);
        const double h = double(v.ay) - double(v.by);
        bool any = false;
        if (w > 0) {
            factor = use.xWidth() / w;
            any = true;
        }
        if (h > 0) {
            factor = any ? std::min(factor, use.yWidth() / h) : use.yWidth() / h;
            any = true;
        }
        if (!any)
            factor = 1;
    }
    *fx = factor;
    *fy = factor;
    float ox = 0;
    float oy = 0;
    WorldToDevF(box.AX, box.BY, &ox, &oy, 1);
    return CWorldPoint(double(ox), double(oy));
}

void PlacePastedObj(CCoreGraficObj* obj, CKyxObjArr* mngr, const CWorldPoint& shift, const CWorldPoint& origin,
                    double fx, double fy)
{
    // An object that its own reading deleted (a figure without points) is
    // neither selected nor moved: a later paste could not deselect it.
    if (!obj || !mngr || obj->IsDeleted())
        return;
    const CElementDesc* desc = mngr->Desc();
    auto* drawn = dynamic_cast<CDrawGraficObj*>(obj);
    // The object's own selection bit: a pasted link at selected nodes
    // answers Selected() for them, yet is not selected itself.
    if (drawn && !drawn->CDrawGraficObj::Selected() && !(desc && desc->IsDxfChild()))
        drawn->SetSelected(1);
    if (!desc || desc->IsPointSrvr())
        return;
    if (desc->IsFreeMoveable() || desc->IsStrDep()) {
        if (auto* moveable = dynamic_cast<CFreeMoveObj*>(obj)) {
            CWorldPoint off = shift;
            if (gPasteState.Fit || gPasteState.Moved) {
                CPointTransform t(0);
                t.mRef = origin;
                t.mA = float(fx);
                t.mB = float(fy);
                moveable->TransformPos(&off, t);
                off += shift;
            }
            moveable->MoveBy(off);
        }
    }
    if (auto* link = dynamic_cast<CStrObj*>(obj)) {
        PlaceKnoLinkPart(link->mStart, link, 0, shift, origin, fx, fy);
        PlaceKnoLinkPart(link->mEnd, link, 1, shift, origin, fx, fy);
    } else if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj)) {
        PlaceKnoLinkPart(dep->mKnoLink, dep, 0, shift, origin, fx, fy);
    }
}
