// Whole-array operations that move the selection: the move outlines while
// dragging, the end of a drag, shifting and placing the selected objects
// and moving them by an offset with their own move operations. Point
// types (free-movable and node-dependent objects) move themselves; links
// and bends go through their element classes.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/elements/LinkMove.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {

constexpr int16_t kKniCode = 1010;
constexpr int16_t kLeiCode = 1002;

CKyxDrawObj* SelectedAt(const CKyxObjArr& arr, int32_t n)
{
    auto* obj = dynamic_cast<CKyxDrawObj*>(arr.GetObj(n));
    return obj && (obj->mSelected & OBJSEL_SELECTED) ? obj : nullptr;
}

// Puts a point object at position; an object that hangs on a node follows
// its node and keeps its place. -1 for an object without a position.
int SetPosition(CMoveableObj* obj, const CWorldPoint& position)
{
    if (dynamic_cast<CKnoDependentObj*>(obj))
        return 0;
    auto* free = dynamic_cast<CFreeMoveObj*>(obj);
    const CWorldPoint* pos = free ? free->Pos() : nullptr;
    if (!pos) {
        TraceMsg(2, "SetPosition: %d/%ld has no position of its own and stays\n", int(obj->MngrIndex()),
                 long(obj->ArrNo()));
        return -1;
    }
    return obj->Move(position - *pos);
}

void DrawOutline(CKyxDrawObj* obj, const CWorldPoint& offset)
{
    if (auto* pnt = dynamic_cast<CMoveableObj*>(obj))
        pnt->DrawMoveRect(offset);
    else if (auto* link = dynamic_cast<CStrObj*>(obj))
        link->DrawMoveRect(offset);
}

} // namespace

void CKyxObjArr::DrawMoveOutlines(int erase, const CWorldPoint& offset, const CWorldPoint& oldOffset)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CKyxDrawObj* obj = SelectedAt(*this, n);
        if (auto* pnt = dynamic_cast<CMoveableObj*>(obj))
            pnt->DrawMoveRects(erase, offset, oldOffset);
        else if (auto* link = dynamic_cast<CStrObj*>(obj))
            link->DrawMoveRects(erase, offset, oldOffset);
    }
}

void CKyxObjArr::FinishMove(const CWorldPoint& position, const CWorldPoint& offset)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(GetObj(n));
        if (!obj)
            continue;
        const bool taken = (obj->mSelected & OBJSEL_SELECTED) || (obj->Typ() == kKniCode && obj->Selected());
        if (!taken)
            continue;
        TraceMsg(1, "\n");
        if (!gMoveNoDraw) {
            DrawOutline(obj, offset);
            obj->UnDraw(1, 0);
        }
        if (auto* pnt = dynamic_cast<CMoveableObj*>(obj))
            SetPosition(pnt, position);
        obj->IsInView();
    }
}

void CKyxObjArr::ShiftSelected(const CWorldPoint& offset)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CKyxDrawObj* obj = SelectedAt(*this, n);
        if (!obj)
            continue;
        obj->UnDraw(1, 0);
        if (auto* pnt = dynamic_cast<CMoveableObj*>(obj))
            pnt->Move(offset);
        else if (auto* link = dynamic_cast<CStrObj*>(obj))
            StrMoveBy(link, offset);
    }
}

void CKyxObjArr::MoveSelectedTo(const CWorldPoint& position)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CKyxDrawObj* obj = SelectedAt(*this, n);
        if (!obj)
            continue;
        obj->UnDraw(1, 0);
        if (auto* pnt = dynamic_cast<CMoveableObj*>(obj))
            SetPosition(pnt, position);
    }
}

void CKyxObjArr::DrawSelectedOutlines(const CWorldPoint& offset)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CKyxDrawObj* obj = SelectedAt(*this, n);
        auto* link = dynamic_cast<CStrObj*>(obj);
        if (link && obj->Typ() == kLeiCode)
            DrawPartMoveRects(link, offset);
        else if (obj)
            DrawOutline(obj, offset);
    }
}

int32_t CKyxObjArr::MoveSelectedBy(const CWorldPoint& offset)
{
    int32_t moved = 0;
    for (int32_t n = 1; n <= mCount; ++n) {
        CKyxDrawObj* obj = SelectedAt(*this, n);
        int result = -1;
        if (auto* pnt = dynamic_cast<CMoveableObj*>(obj))
            result = pnt->MoveBy(offset);
        else if (auto* link = dynamic_cast<CStrObj*>(obj))
            result = StrMoveBy(link, offset);
        if (result == 0)
            ++moved;
    }
    return moved;
}
