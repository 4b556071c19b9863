// Moving, scaling, transforming and dragging the network's selection. A
// move of more than 20 selected objects of one manager runs in bulk mode:
// no object is redrawn one by one, and a full visibility pass with a
// repaint of the graphic window ends it.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/elements/LinkMove.h"
#include "SOURCE/netmodel/SelectionMngrs.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/views/GrafWinRefresh.h"

namespace {

constexpr int kBulkMoveCount = 20;
constexpr int16_t kLeiCode = 1002;

bool IsKniMngr(int i)
{
    return i == KNIMNGR || i == HKNIMNGR;
}

// The managers that move their selected objects themselves.
bool MovesOwnSelection(const CKyxObjArr* mngr, int i)
{
    if (!mngr || IsPointSrvrMngr(mngr) || IsKniMngr(i) || mngr->SelectCount() == 0 || !mngr->Desc())
        return false;
    const CElementDesc* desc = mngr->Desc();
    return desc->IsFreeMoveable() || desc->IsKnoDependent() || desc->IsStrek();
}

// Every selected object of mngr in number order.
template <class Fn> void ForSelected(CKyxObjArr* mngr, Fn fn)
{
    for (int32_t n = 1; n <= mngr->mCount; ++n) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(mngr->GetObj(n));
        if (obj && (obj->mSelected & OBJSEL_SELECTED))
            fn(obj);
    }
}

// Moves a free object to its image under t: its own transformation gives
// the displacement, which it applies with its move operation.
void TransformFree(CFreeMoveObj* obj, const CPointTransform& t)
{
    CWorldPoint shift;
    obj->MoveBy(*obj->TransformPos(&shift, t));
}

} // namespace

void CNetzManager::MoveSelected(double dx, double dy)
{
    const CWorldPoint offset(dx, dy);
    bool bulk = false;
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (mngr && mngr->mMovedCount > 0) {
            mngr->ClearMoved();
            mngr->mMovedCount = 0;
        }
        if (mngr && !IsPointSrvrMngr(mngr) && !IsKniMngr(i) && mngr->SelectCount() > kBulkMoveCount)
            bulk = true;
    }
    if (bulk)
        gBulkUpdate = 1;
    for (int i = mMaxObj; i >= 1; --i)
        if (CKyxObjArr* mngr = SelMngr(*this, i); MovesOwnSelection(mngr, i))
            mngr->MoveSelectedBy(offset);
    for (int i : {KNIMNGR, HKNIMNGR})
        if (CKyxObjArr* bends = SelMngr(*this, i))
            KniMoveSelected(bends, offset);
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (!mngr || mngr->SelectCount() == 0)
            continue;
        mngr->UpdateChildren(0);
        if (!bulk && !IsPointSrvrMngr(mngr))
            mngr->UnDrawSelected();
    }
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (!mngr || mngr->SelectCount() == 0)
            continue;
        if (!bulk)
            mngr->HighlightSelected(1, 0);
        mngr->MarkMoved();
    }
    if (bulk) {
        SetVisibles();
        InvalidateGrafWin();
        gBulkUpdate = 0;
    }
    UpdateSelection();
}

void CNetzManager::ScaleSelected(int mode, const CPointTransform& t)
{
    for (int i = mMaxObj; i >= 1; --i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (!mngr || IsPointSrvrMngr(mngr) || mngr->SelectCount() == 0 || !mngr->IsFreeMoveable())
            continue;
        if (mode == 0) {
            mngr->MoveSelectedTo(t.mRef);
            continue;
        }
        ForSelected(mngr, [&t](CKyxDrawObj* obj) {
            if (auto* free = dynamic_cast<CFreeMoveObj*>(obj))
                TransformFree(free, t);
        });
    }
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (!mngr || mngr->SelectCount() == 0)
            continue;
        mngr->UpdateChildren(0);
        mngr->UnDrawSelected();
        mngr->HighlightSelected(1, 0);
    }
    UpdateSelection();
}

void CNetzManager::TransformSelected(const CPointTransform& t)
{
    // Point servers are left out: their clients carry them along, and a
    // selected corner would otherwise be transformed twice.
    for (int i = mMaxObj; i >= 1; --i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (!mngr || IsPointSrvrMngr(mngr) || mngr->SelectCount() == 0)
            continue;
        ForSelected(mngr, [&t](CKyxDrawObj* obj) {
            // A node-dependent object is drawn at its node and follows it.
            auto* link = dynamic_cast<CStrObj*>(obj);
            if (auto* free = dynamic_cast<CFreeMoveObj*>(obj))
                TransformFree(free, t);
            else if (link && obj->Typ() == kLeiCode)
                LeiTransform(link, t);
            else if (link)
                StrTransform(link, t);
        });
    }
    UpdateSelection();
}

void CNetzManager::DragSelected(CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = SelMngr(*this, i);
        if (!mngr || IsPointSrvrMngr(mngr) || mngr->SelectCount() == 0 || !mngr->Desc())
            continue;
        const CElementDesc* desc = mngr->Desc();
        if (!desc->IsFreeMoveable() && !desc->IsStrek() && !desc->IsKnoDependent())
            continue;
        ForSelected(mngr, [&](CKyxDrawObj* obj) {
            if (auto* pnt = dynamic_cast<CMoveableObj*>(obj))
                pnt->DragMove(out, mouse, noRubber);
            else if (auto* link = dynamic_cast<CStrObj*>(obj))
                StrDragMove(link, out, mouse, noRubber);
        });
    }
    UpdateSelection();
}
