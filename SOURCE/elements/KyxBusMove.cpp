// Dragging at a power bus bar: a bar end alone, a line end or a load
// sliding along the bar, and dropping it onto another bus.
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/elements/ParentRelations.h"
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"

#include <cmath>

namespace {

// The interaction mode in which bus ends are not grabbed.
constexpr int kNoGrabMode = 100;
// How far a dragged object must be pulled from the bar to leave it.
constexpr double kLeaveDistance = 50.0;

// The link end of link that sits on bus.
CKnoLink& EndOnBus(CStrObj* link, CPwrBusObj* bus)
{
    return link->mStart.IsLinkedTo(bus) ? link->mStart : link->mEnd;
}

double Distance(const CWorldPoint& a, const CWorldPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

CWorldPoint CPwrBusObj::GrabbedPoint()
{
    if (auto* link = dynamic_cast<CStrObj*>(mDraggingObj)) {
        const CWorldPoint* p = EndOnBus(link, this).Pos(0);
        return p ? *p : mPos;
    }
    if (auto* dep = dynamic_cast<CKnoDependentObj*>(mDraggingObj)) {
        const CWorldPoint* p = dep->mKnoLink.Pos(0);
        return p ? *p : mPos;
    }
    return mGrabbedEnd == 2 ? mSecondPos : mPos;
}

CWorldPoint* CPwrBusObj::SnapOffsetToGrid(CWorldPoint* out, const CWorldPoint& off)
{
    const CWorldPoint grabbed = GrabbedPoint();
    CWorldPoint p = grabbed + off;
    p.SnapToGrid();
    *out = p - grabbed;
    return out;
}

void CPwrBusObj::BeginMove(const CWorldPoint& start)
{
    mGrabbedEnd = 0;
    mDraggingObj = nullptr;
    mDropBus = nullptr;
    mLeftBar = 0;
    mSearching = 0;
    if (gModes.CurOpMode != kNoGrabMode && !HitFlag(&start)) {
        const int bar = IsBar();
        CKyxDrawObj* child = bar ? FindChildAt(this, start) : nullptr;
        if (child && child->IsChildOf(this)) {
            const bool dependent = child->Manager() && child->Manager()->Desc() &&
                                   child->Manager()->Desc()->IsKnoDependent();
            if (auto* link = dynamic_cast<CStrObj*>(child)) {
                mDraggingObj = link;
                SetMoveAnchors(link->mStart.IsLinkedTo(this) ? link->AfterStartPos() : link->BeforeEndPos(), nullptr);
            } else if (dependent) {
                mDraggingObj = child;
            }
        } else if (bar) {
            if (Distance(start, mPos) <= double(gOptn.SearchWPoint)) {
                mGrabbedEnd = 1;
                SetMoveAnchors(&mSecondPos, nullptr);
            } else if (Distance(start, mSecondPos) <= double(gOptn.SearchWPoint)) {
                mGrabbedEnd = 2;
                SetMoveAnchors(&mPos, nullptr);
            }
        }
    }
    CKnoObj::BeginMove(start);
}

CWorldPoint* CPwrBusObj::DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    if (!mDraggingObj)
        return CKnoObj::DragMove(out, mouse, noRubber);
    const int snapToDxf = gOptnGraf.SnapToDxf;
    gOptnGraf.SnapToDxf = 0;
    CWorldPoint at = mouse;
    if (!mLeftBar) {
        CWorldPoint clamped = mouse;
        if (gOptnGraf.Grid)
            clamped.SnapToGrid();
        StrPartGeom rec{};
        BarGeom(&rec);
        StrPartClampPoint(&rec, &clamped);
        if (Distance(clamped, mouse) > kLeaveDistance)
            mLeftBar = 1;
        else
            at = clamped;
    }
    if (mLeftBar) {
        mSearching = 1;
        auto* found = dynamic_cast<CPwrBusObj*>(Manager()->SearchByPosition(&mouse, -1, 0, 0));
        if (mDropBus && mDropBus != found) {
            mDropBus->Draw(0, 0);
            mDropBus = nullptr;
        }
        if (found && found != this && found != mDropBus) {
            found->HighLight();
            mDropBus = found;
        }
        mSearching = 0;
    }
    CWorldPoint* r = CKnoObj::DragMove(out, at, noRubber);
    gOptnGraf.SnapToDxf = snapToDxf;
    return r;
}

CWorldPoint* CPwrBusObj::EndMove(CWorldPoint* out)
{
    if (!mDraggingObj && mGrabbedEnd == 0)
        return CKnoObj::EndMove(out);
    CWorldPoint offset;
    CStuffedPntObj::EndMove(&offset);
    *out = CWorldPoint(0, 0);
    CKyxDrawObj* obj = mDraggingObj;
    auto* link = dynamic_cast<CStrObj*>(obj);
    auto* dep = dynamic_cast<CKnoDependentObj*>(obj);
    if (obj && mDropBus) {
        // The object hangs on the drop bus from now on; nothing else moves.
        obj->Draw(1, 0);
        CKnoLink& end = link ? EndOnBus(link, this) : dep->mKnoLink;
        const int side = link && &end == &link->mEnd ? 1 : 0;
        if (end.WriteRec(obj, mDropBus, 1, side) == 0)
            end.SetOwnPos(CWorldPoint(0, 0));
        obj->Reconnect();
        obj->Draw(0, 0);
        mDropBus->Draw(0, 0);
        Draw(0, 0);
        OpenEdiWin(obj->MngrIndex(), obj->RecNo(), 1);
    } else if (obj) {
        obj->Draw(1, 0);
        CKnoLink& end = link ? EndOnBus(link, this) : dep->mKnoLink;
        CWorldPoint moved = GrabbedPoint();
        moved += offset;
        end.SetOwnPos(moved);
        obj->Reconnect();
        obj->Draw(0, 0);
    } else {
        Draw(1, 0);
        if (IsBar() && DrawAttribs()) {
            SetDisplayClass(3);
            DrawAttribs()->mWord[0] &= ~(0x1Fu << 5);
        }
        (mGrabbedEnd == 2 ? mSecondPos : mPos) += offset;
        StorePos(0);
        UpdateChildObjs(this);
        Draw(0, 0);
        EdiRecordChanged(MngrIndex(), RecNo());
    }
    mDraggingObj = nullptr;
    mDropBus = nullptr;
    mGrabbedEnd = 0;
    mLeftBar = 0;
    return out;
}
