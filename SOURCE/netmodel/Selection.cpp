// The network's selection: the summary over all managers, selecting and
// deselecting everything (also on the user's confirmation), deselecting
// what is no longer visible, and the largest status value of the tables.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/SelectionMngrs.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/KitConst.h"

namespace {

constexpr int kTxtSelectAll = 3912;

} // namespace

void CNetMngrData::RaiseMaxStatus(int32_t Value)
{
    int32_t cur = mMaxStatus.load();
    while (Value > cur && !mMaxStatus.compare_exchange_weak(cur, Value)) {
    }
}

void CNetzManager::UpdateSelection()
{
    // The standard mode's current object is forgotten; the first selected
    // object becomes its last found one, which a drop or a key command of
    // a single selection acts on.
    ClearCurMoveObj();
    mSelSummary = 0;
    mSelFoundMngr = 0;
    mSelFoundArrNo = 0;
    int64_t sum = 0;
    for (int i = 1; i <= mMaxObj; ++i)
        if (mObjects[size_t(i)])
            sum += mObjects[size_t(i)]->SelectCount();
    if (sum == 0)
        return;
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[size_t(i)];
        if (!mngr || mngr->SelectCount() == 0)
            continue;
        for (int32_t n = 1; n <= mngr->mCount; ++n) {
            const auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(n));
            if (!obj || !(obj->mSelected & 1))
                continue;
            if (mSelSummary == 0) {
                mSelSummary = 1;
                TraceMsg(1, "SearchSelectObj, Obj found:  %d  Arrno %d\n", i, int(n));
                mSelFoundMngr = int16_t(i);
                mSelFoundArrNo = n;
                SetCurMoveObjByRef(int16_t(i), n);
                continue;
            }
            mSelSummary = sum > 1 ? 100 : 1;
            return;
        }
    }
}

void CNetzManager::SelectAll(int redraw, int select, int withPointSrvr, int dxfOnly)
{
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[size_t(i)];
        const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
        if (!mngr || (desc && desc->IsPointSrvr() && !withPointSrvr) || (desc && desc->IsNotSelectable()) ||
            (dxfOnly && !(desc && desc->IsDxfChild())))
            continue;
        if (select) {
            mngr->SelectAllVisible();
            continue;
        }
        for (int32_t n = 1; n <= mngr->mCount; ++n) {
            auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(n));
            if (!obj)
                continue;
            if (obj->mSelected & 1) {
                if (withPointSrvr) {
                    if (obj->IsVisible())
                        obj->SetSelected(0);
                } else if (redraw) {
                    obj->SetSelected(0);
                } else {
                    obj->Deselect();
                }
            }
        }
    }
    UpdateSelection();
}

void CNetzManager::DeselectHidden()
{
    for (int i = 1; i <= mMaxObj; ++i)
        if (CKyxObjArr* mngr = SelMngr(*this, i); mngr && mngr->SelectCount() > 0)
            mngr->DeselectInvisible();
    UpdateSelection();
}

int SelectAllAsk()
{
    if (!gNetzMngr || AskDlog(GetStr1(kTxtSelectAll), 1) != 1)
        return 0;
    const int masked = SetAllWinsEventMask(EM_NONE, CURSOR_WAIT) == 0;
    gNetzMngr->SelectAll(1, 1, 0, 0);
    InvalidateGrafWin();
    if (masked)
        SetAllWinsEventMask(EM_ALL, CURSOR_ARROW);
    return 1;
}
