// Whole-array operations on the selection: selecting by box and lasso,
// the walk for the selection summary, the extent and hit test of the
// selected objects, deleting, marking and invalidating them, and letting
// the objects that hang on them follow. Each walks objects 1 .. mCount in
// number order.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxDrawObj.h"

#include <algorithm>

namespace {

CDrawGraficObj* DrawObjAt(const CKyxObjArr& arr, int32_t n)
{
    return dynamic_cast<CDrawGraficObj*>(arr.GetObj(n));
}

bool IsSel(const CDrawGraficObj* obj)
{
    return obj && (obj->mSelected & OBJSEL_SELECTED);
}

// Hidden objects join a lasso only when the one selected object of the
// network is the single selected polygon.
bool LassoTakesHidden()
{
    if (!gNetzMngr || GetIsSelect() != 1 || POLYGONMNGR > gNetzMngr->mMaxObj)
        return false;
    const CKyxObjArr* polygons = gNetzMngr->mObjects[POLYGONMNGR];
    return polygons && polygons->SelectCount() == 1;
}

} // namespace

void CKyxObjArr::SelectInBox(int l, int t, int r, int b, int from, int to)
{
    if (mCount == 0)
        return;
    const int first = from == -1 ? 1 : std::max(from, 1);
    const int last = from == -1 ? mCount : std::min<int>(to, mCount);
    for (int32_t n = first; n <= last; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (obj && obj->IsShown() && !obj->IsSelLocked() &&
            obj->CrossesBand(std::max(t, b), std::min(t, b), std::min(l, r), std::max(l, r)))
            obj->SetSelected(!IsSel(obj));
    }
}

void CKyxObjArr::SelectInPolygon(const int* px, const int* py, int l, int t, int r, int b, int count,
                                 int byColumns)
{
    if (mCount == 0)
        return;
    const bool takesHidden = LassoTakesHidden();
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (!obj || obj->IsSelLocked() || (!takesHidden && !obj->IsShown()))
            continue;
        if (obj->CrossesBand(std::max(t, b), std::min(t, b), std::min(l, r), std::max(l, r)) &&
            obj->CornerInPolygon(byColumns, count, px, py))
            obj->SetSelected(!IsSel(obj));
    }
}

int CKyxObjArr::SearchSelectObj()
{
    for (int32_t n = 1; n <= mCount; ++n) {
        if (!IsSel(DrawObjAt(*this, n)))
            continue;
        if (GetIsSelect() != 0) {
            SetIsSelect(100);
            return 1;
        }
        TraceMsg(1, "SearchSelectObj, Obj found:  %d  Arrno %d\n", int(mMngrIndex), int(n));
        SetIsSelect(1);
        SetSelectObj(int16_t(mMngrIndex), n);
    }
    return 0;
}

void CKyxObjArr::GetSelExtent(int* rect)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (!IsSel(obj))
            continue;
        int g[4];
        obj->DevRect(g);
        rect[0] = std::min(rect[0], g[1]);
        rect[2] = std::max(rect[2], g[3]);
        rect[1] = std::min(rect[1], g[0]);
        rect[3] = std::max(rect[3], g[2]);
    }
}

int CKyxObjArr::HitSelected(const CWorldPoint* pos)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (!IsSel(obj))
            continue;
        if (const int code = obj->HitCode(pos))
            return code;
    }
    return 0;
}

void CKyxObjArr::DeleteSelected()
{
    int32_t n = 1;
    while (n <= mCount) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(GetObj(n));
        if (!IsSel(obj)) {
            ++n;
            continue;
        }
        const int32_t before = mCount;
        obj->UnmarkSelected(1);
        obj->Delete();
        // A removed object moved the next one into its slot; an object that
        // keeps its record stays here, marked deleted.
        if (mCount >= before)
            ++n;
    }
}

void CKyxObjArr::HighlightSelected(int on, int deselect)
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (!IsSel(obj))
            continue;
        if (!on)
            obj->UnmarkSelected(deselect);
        else if (obj->IsShown())
            obj->MarkSelected();
    }
}

void CKyxObjArr::UnDrawSelected()
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (IsSel(obj) && obj->IsShown())
            obj->UnDraw(0, 0);
    }
}

void CKyxObjArr::DeselectInvisible()
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (IsSel(obj) && !obj->IsVisible())
            obj->Deselect();
    }
}

void CKyxObjArr::UpdateChildren(int moved)
{
    const uint32_t bit = moved ? OBJSEL_MOVED : OBJSEL_SELECTED;
    if ((moved ? mMovedCount : SelectCount()) == 0)
        return;
    for (int32_t n = 1; n <= mCount; ++n) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(GetObj(n));
        if (obj && (obj->mSelected & bit))
            UpdateChildObjs(obj);
    }
}

void CKyxObjArr::MarkMoved()
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (IsSel(obj))
            obj->mSelected |= OBJSEL_MOVED;
    }
    mMovedCount = SelectCount();
}

void CKyxObjArr::ClearMoved()
{
    for (int32_t n = 1; n <= mCount; ++n)
        if (CDrawGraficObj* obj = DrawObjAt(*this, n))
            obj->mSelected &= ~OBJSEL_MOVED;
}

void CKyxObjArr::UnDrawMoved()
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (obj && (obj->mSelected & OBJSEL_MOVED) && obj->IsShown())
            obj->UnDraw(0, 0);
    }
}

void CKyxObjArr::SelectAllVisible()
{
    for (int32_t n = 1; n <= mCount; ++n) {
        CDrawGraficObj* obj = DrawObjAt(*this, n);
        if (obj && obj->IsVisible() && !IsSel(obj))
            obj->MarkSelected();
    }
}
