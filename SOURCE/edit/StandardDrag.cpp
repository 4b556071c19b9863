// The standard mode's moves: the rubber box on empty space, grabbing the
// bar-drawn node of a link, the drag of one object or of the selection
// with its rubber outlines and drop targets, and the move at the release.
#include "SOURCE/edit/StandardMode.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/elements/KyxDrop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Window.h"

#include <functional>

namespace {

constexpr int kTxtFixed = 3578;
constexpr int kTxtFixedInSelection = 3579;
constexpr int kBarGrabFactor = 4;
constexpr int kCursorDropYes = 260;
constexpr int kCursorDropNo = 270;

bool IsSelectedBit(CKyxDrawObj* obj)
{
    return obj && (obj->mSelected & OBJSEL_SELECTED);
}

bool IsPointSrvrType(CKyxDrawObj* obj)
{
    CElementDesc* desc = obj && obj->Manager() ? obj->Manager()->Desc() : nullptr;
    return desc && desc->IsPointSrvr();
}

// Links of the house network, which are not dragged.
bool IsHouseConnection(int mngr)
{
    return mngr == HAUMNGR || (mngr >= PIPECONMNGR && mngr <= HPIPEVALVEMNGR);
}

// Whether objects of the type are dragged at all.
bool IsDraggedType(CKyxDrawObj* obj)
{
    CKyxObjArr* mngr = obj->Manager();
    CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (!desc)
        return false;
    const int code = desc->TypeCode();
    return code != 0 && code != 1047 && code != 1084 && code != 1070 && mngr->IsMoveable();
}

void ForEachSelected(const std::function<void(CKyxDrawObj*)>& fn)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        if (!mngr || mngr->SelectCount() == 0)
            continue;
        for (int32_t n = 1; n <= mngr->Count(); ++n)
            if (auto* obj = dynamic_cast<CKyxDrawObj*>(mngr->GetObj(n)); IsSelectedBit(obj))
                fn(obj);
    }
}

// A node, or one of the links ending at it, fixed in position.
bool NodeOrLinksFixed(CKyxDrawObj* node)
{
    if (node->IsDragLocked())
        return true;
    bool fixed = false;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj && !fixed; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
        if (!desc || !desc->IsStrek())
            continue;
        for (int32_t n = 1; n <= mngr->Count() && !fixed; ++n)
            if (auto* link = dynamic_cast<CStrObj*>(mngr->GetObj(n)))
                fixed = link->IsDragLocked() && (link->mStart.IsLinkedTo(node) || link->mEnd.IsLinkedTo(node));
    }
    return fixed;
}

} // namespace

void CStandardMode::ShowSelectionMarks(int show)
{
    ForEachSelected([show](CKyxDrawObj* obj) {
        if (show)
            obj->Draw(0, 1);
        else
            obj->UnmarkSelected(0);
    });
}

int CStandardMode::CheckMoveAllowed()
{
    const auto refuse = [this] {
        mFoundObj = nullptr;
        mButton = 0;
        return -1;
    };
    const int mngr = mFoundObj->MngrIndex();
    if (!CanEditObjType(mngr, OBJ_ACCESS_GRAPHICS, 1)) {
        if (mngr != PICMNGR)
            (void)CanEditObjType(mngr, OBJ_ACCESS_GRAPHICS, 0);
        return refuse();
    }
    CElementDesc* desc = mFoundObj->Manager() ? mFoundObj->Manager()->Desc() : nullptr;
    if (desc && desc->TypeCode() == 1001) {
        if (!dynamic_cast<CKnoObj*>(mFoundObj)) {
            AssertFailed("theKno", __FILE__, __LINE__);
            return refuse();
        }
        if (NodeOrLinksFixed(mFoundObj)) {
            MessageDlogTxt(kTxtFixed);
            return refuse();
        }
    } else if (mFoundObj->IsDragLocked()) {
        MessageDlogTxt(kTxtFixed);
        return refuse();
    }
    if (GetIsSelect() == 100) {
        bool fixed = false;
        ForEachSelected([&fixed](CKyxDrawObj* obj) { fixed = fixed || obj->IsDragLocked(); });
        if (fixed) {
            MessageDlogTxt(kTxtFixedInSelection);
            return refuse();
        }
    }
    return 0;
}

int CStandardMode::GrabBarNode(const CWorldPoint& pnt)
{
    const double reach = double(kBarGrabFactor * gOptn.SearchWPoint);
    CCoreGraficObj* node = nullptr;
    if (mFoundObj->Manager() && mFoundObj->Manager()->IsStrek()) {
        auto* link = dynamic_cast<CStrObj*>(ResolveFound());
        if (!link) {
            InternalError("theStr", mFoundTyp, __FILE__, __LINE__);
            return -1;
        }
        if (link->mStart.KnoIsBar() && link->StartPos(0) && pnt.Dist(*link->StartPos(0)) <= reach)
            node = link->StartKno();
        else if (link->mEnd.KnoIsBar() && link->EndPos(0) && pnt.Dist(*link->EndPos(0)) <= reach)
            node = link->EndKno();
    } else if (mFoundObj->Manager() && mFoundObj->Manager()->IsKnoDependent()) {
        auto* dep = dynamic_cast<CKnoDependentObj*>(ResolveFound());
        if (!dep) {
            InternalError("theDep", mFoundTyp, __FILE__, __LINE__);
            return -1;
        }
        if (dep->mKnoLink.KnoIsBar() && dep->mKnoLink.Pos(0) && pnt.Dist(*dep->mKnoLink.Pos(0)) <= reach)
            node = dep->mKnoLink.KnoObj();
    }
    if (auto* grabbed = dynamic_cast<CKyxDrawObj*>(node); grabbed && grabbed != mFoundObj) {
        mFoundObj = grabbed;
        RememberFound();
    }
    return 0;
}

bool CStandardMode::MayDrag(const CWorldPoint&)
{
    const bool several = GetIsSelect() == 100;
    const bool group = several || IsTimeChartOpen(0) || mPipePart;
    if (!mFoundObj || !mButton || (mFoundObj->MngrIndex() == HYSMNGR && several))
        return false;
    const bool link = mFoundObj->Manager() && mFoundObj->Manager()->IsStrek();
    return IsDraggedType(mFoundObj) || (link && group);
}

int CStandardMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    if (mFlagPipe.Valid()) {
        if (mButton)
            FlagDragStep(pnt);
        return 0;
    }
    if (ev && ev->v.mouse.control && mFoundObj)
        return 0;
    if (!mButton) {
        UpdateMoveCursor(pnt, 0);
        if (ev)
            StartObjectHint(gApplWin.GrafWin, pnt, ev->v.mouse.where);
        return 0;
    }
    if (mButton == MOUSE_BUTTON_PRIMARY + 1 && !mFoundObj && !gStndMode.PressedSelected) {
        BoxRubber();
        return 0;
    }
    if (!mDragging && mFoundObj && GetIsSelect() != 100) {
        if (GrabBarNode(pnt) != 0)
            return -1;
        DeterminePipePart();
    }
    if (!MayDrag(pnt))
        return 0;
    if (!IsTimeChartOpen(0) && CheckMoveAllowed() != 0)
        return -1;
    if (const int cursor = Cursor(); cursor && gApplWin.GrafWin != NULL_WIN)
        xvt_win_set_cursor(gApplWin.GrafWin, cursor);
    if (!mDragging)
        return StartDrag(pnt);
    if (pnt.IntX() != mLastPnt.IntX() || pnt.IntY() != mLastPnt.IntY())
        DragStep(pnt, ev);
    return 0;
}

void CStandardMode::BoxRubber()
{
    mDragging = 1;
    // The mouse protocol keeps the rectangle from the press to the pointer.
    if (gApplWin.GrafWin != NULL_WIN)
        XorRubberRect(gApplWin.GrafWin, -1);
}

int CStandardMode::StartDrag(const CWorldPoint& pnt)
{
    mDragStartFoundObj = mFoundObj;
    // The object the context menu refers to is highlighted again after
    // the drag, whose drop targets take the highlight meanwhile.
    mContextObj = CObjRef(uint16_t(gGraphxState.HiLiteObj.Mngr), gGraphxState.HiLiteObj.ObjNo);
    if (GetIsSelect() && IsSelectedBit(mFoundObj)) {
        gStndMode.PointSrvrDrag = IsPointSrvrType(mFoundObj) ? 1 : 0;
        if (GetIsSelect() == 100)
            ShowSelectionMarks(0);
        else
            mFoundObj->UnmarkSelected(0);
    } else if (GetIsSelect()) {
        gNetzMngr->SelectAll(1, 0, 1, 0);
    }
    if (mFoundObj->Manager() && mFoundObj->Manager()->IsStrek()) {
        TraceMsg(0, "Special MousStd: getting Node from %s %d\n", mFoundObj->TypeName(), int(mFoundObj->ArrNo()));
        if (IsHouseConnection(mFoundObj->MngrIndex()))
            return -1;
        auto* link = dynamic_cast<CStrObj*>(mFoundObj);
        mFoundObj = link ? dynamic_cast<CKyxDrawObj*>(link->DragAnchor()) : nullptr;
        if (!mFoundObj) {
            AssertFailed("mFoundObj", __FILE__, __LINE__);
            return -1;
        }
        RememberFound();
        SetCurMoveObj(mFoundObj);
        gNetzMngr->UpdateSelection();
        if (mPipePart)
            return StartVertexDrag(pnt);
        if (GetIsSelect() == 100)
            mDragStartFoundObj = mFoundObj;
    }
    auto* moving = dynamic_cast<CMoveableObj*>(mFoundObj);
    if (!moving)
        return -1;
    moving->BeginMove(mDownPnt);
    DrawOutlines(pnt);
    mDragging = 1;
    return 0;
}

void CStandardMode::DrawOutlines(const CWorldPoint& pnt)
{
    // While a point of a polygon or picture is dragged, the selection
    // counts as the one object.
    const bool group = GetIsSelect() == 100 && !gStndMode.PointSrvrDrag;
    if (group)
        gNetzMngr->DragSelected(&mDragOff, pnt, 0);
    else if (auto* moving = dynamic_cast<CMoveableObj*>(mFoundObj))
        moving->DragMove(&mDragOff, pnt, 0);
    gStndMode.LastDragPnt = pnt;
}

bool CStandardMode::DragOverWindow(EVENT* ev, CKyxDrawObj* obj)
{
    const WINDOW graf = gApplWin.GrafWin;
    if (!ev || graf == NULL_WIN)
        return false;
    // A drawing object of a GIS group travels as its group's GIS object.
    (void)ToGisGroupObj(&obj);
    PNT where{};
    CKyxChildWin* sub = SubWinAtEventPos(graf, ev, &where);
    int cursor = 0;
    if (sub && sub->mWin == graf)
        cursor = sub->WinType() == EDIWIN ? kCursorDropYes : 0;
    else if (sub)
        cursor = sub->MoveObjTo(obj, graf, where, 0) ? kCursorDropYes : kCursorDropNo;
    if (cursor != mDragCursor) {
        mDragCursor = cursor;
        xvt_win_set_cursor(graf, cursor);
    }
    return cursor == kCursorDropYes;
}

bool CStandardMode::ReleasedOutside(EVENT* ev)
{
    const WINDOW graf = gApplWin.GrafWin;
    if (!ev || graf == NULL_WIN || IsEventPosInWin(graf, ev))
        return false;
    // The object stays where it was: the drag ends without a move and its
    // rubber outline goes; a window there that takes the object gets it.
    if (auto* moving = dynamic_cast<CMoveableObj*>(mFoundObj)) {
        CWorldPoint off;
        moving->CMoveableObj::EndMove(&off);
    }
    PNT where{};
    CKyxChildWin* sub = SubWinAtEventPos(graf, ev, &where);
    CKyxDrawObj* obj = mFoundObj;
    (void)ToGisGroupObj(&obj);
    if (sub && sub->mWin != graf && sub->MoveObjTo(obj, graf, where, 0))
        (void)sub->MoveObjTo(obj, graf, where, 1);
    // The pointer is over the other window, not over a selected object of
    // the plan: the next press searches the plan from its top.
    mDragCursor = 0;
    mMoveCursor = 0;
    xvt_win_set_cursor(graf, 0);
    return true;
}

void CStandardMode::DragStep(const CWorldPoint& pnt, EVENT* ev)
{
    if (DragOverWindow(ev, mFoundObj))
        return;
    if (mVertexDrag) {
        VertexDragStep(pnt);
        return;
    }
    CCoreGraficObj* target = DropSelectionAt(pnt, 1);
    auto* drop = dynamic_cast<CKyxDrawObj*>(target);
    if (drop == mFoundObj)
        drop = nullptr;
    if (drop != mDropObj) {
        UndoHighLight(0);
        if (drop)
            drop->HighLight();
        mDropObj = drop;
    }
    DrawOutlines(pnt);
}

void CStandardMode::RestoreContextHighlight()
{
    const CObjRef ref = mContextObj;
    mContextObj = CObjRef();
    if (ref.Valid() && ref.GetObj(1))
        (void)HighLightObject(int16_t(ref.mTyp), ref.mArrNo);
}

void CStandardMode::EndObjectDrag(const CWorldPoint& pnt, EVENT* ev)
{
    gStndMode.PressedSelected = 0;
    UndoHighLight(0);
    if (mVertexDrag) {
        EndVertexDrag(pnt, ev);
        RestoreContextHighlight();
        return;
    }
    if (ReleasedOutside(ev)) {
        ShowSelectionMarks(1);
        RestoreContextHighlight();
        return;
    }
    // Back inside without a step in between: the drag cursor goes.
    if (mDragCursor && gApplWin.GrafWin != NULL_WIN) {
        mDragCursor = 0;
        xvt_win_set_cursor(gApplWin.GrafWin, 0);
    }
    auto* moving = dynamic_cast<CMoveableObj*>(mFoundObj);
    if (!moving)
        return;
    // Types that place themselves end their move at the final position;
    // the others are moved by the offset. A refused move, a drop or a
    // group move takes only the offset.
    CWorldPoint off;
    bool movedAll = false;
    if (CheckMoveAllowed() != 0) {
        moving->CMoveableObj::EndMove(&off);
    } else if (mDropObj) {
        moving->CMoveableObj::EndMove(&off);
        CKyxDrawObj* target = mDropObj;
        mDropObj = nullptr;
        mButton = 0;
        // The selection that the drag tested against the target drops.
        (void)DropSelection(pnt, target, 0);
    } else if (mFoundObj == mDragStartFoundObj) {
        if (GetIsSelect() == 100 && !gStndMode.PointSrvrDrag) {
            moving->CMoveableObj::EndMove(&off);
            gNetzMngr->MoveSelected(off.x, off.y);
            movedAll = true;
        } else {
            auto* free = dynamic_cast<CFreeMoveObj*>(moving);
            const CWorldPoint before = free && free->Pos() ? *free->Pos() : CWorldPoint();
            moving->EndMove(&off);
            const bool placedItself = free && free->Pos() && free->Pos()->Dist(before) > 0;
            if (!placedItself)
                (void)moving->MoveBy(off);
        }
    } else {
        moving->CMoveableObj::EndMove(&off);
    }
    if (!movedAll)
        ShowSelectionMarks(1);
    RestoreContextHighlight();
    if (mDragStartFoundObj && mFoundObj && mFoundObj != mDragStartFoundObj) {
        // A link moved by its node: the selected ends go with it, then
        // nothing stays selected.
        if (GetIsSelect() == 100)
            gNetzMngr->MoveSelected(off.x, off.y);
        else
            (void)moving->MoveBy(off);
        gNetzMngr->SelectAll(1, 0, 1, 0);
        ClearCurMoveObj();
    }
}
