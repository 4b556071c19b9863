// Applying a style to all objects of its manager (on the worker threads
// when called on the GUI thread without a record filter), removing it
// again, and the redraw that follows.
#include "SOURCE/styles/Style.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CachedFldThreads.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/MapWinPict.h"

namespace {

constexpr int16_t kNodeMngr = 1;
constexpr int16_t kPipeMngr = 2;

CKyxObjArr* MngrOf(int16_t index)
{
    if (!gNetzMngr || index < 1 || index > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(index));
}

// After a colour style of nodes or pipes was applied, the overview map of a
// large network drops its picture and is drawn again.
void RefreshMapOfLargeNetwork(int16_t mngr)
{
    constexpr int32_t kLargeNodeCount = 5000;
    CKyxObjArr* nodes = MngrOf(kNodeMngr);
    if ((mngr == kNodeMngr || mngr == kPipeMngr) && nodes && nodes->Count() > kLargeNodeCount)
        (void)FreeMapWinPict();
}

} // namespace

bool NodeColorsOnPipes()
{
    const CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    return gOptnGraf.KnoFarbeToStr != 0 && (!data || data->mKnoDisplayClass == 0);
}

int CStyle::SetAllAttribs()
{
    if (mTextValues)
        return 1;
    CKyxObjArr* mngr = MngrOf(mMngrIndex);
    const int32_t count = mngr ? mngr->Count() : 0;
    if (count >= mAlloCount)
        FatalError("PTRCOUNT(Obj) < mAlloCount", count, __FILE__, __LINE__);
    StatusProgress(0, 0, 0, count, "%s %s", GetStr1(2495), mName);
    CalcSteps();
    if (HasFilter() || !IsApplThread() || gApplBusyCount > 0) {
        for (int32_t arrNo = 1; arrNo <= count; ++arrNo) {
            if (arrNo % STYLE_PROGRESS_EVERY == 0)
                StatusProgress(0, 0, count / 2 + arrNo / 2, count, "%s %s", GetStr1(2495), mName);
            if (CCoreGraficObj* obj = mngr->GetObj(arrNo))
                ApplyObj(obj, arrNo);
        }
    } else if (count > 0) {
        CSetAllAttribsThread job(mMngrIndex, this);
        gMultiThreader.Execute(&job, MT_DIVIDE | MT_WAIT | MT_SILENT, nullptr);
    }
    if (IsKind(1))
        RefreshMapOfLargeNetwork(mMngrIndex);
    return 0;
}

int CStyle::ResetAllAttribs()
{
    CKyxObjArr* mngr = MngrOf(mMngrIndex);
    if (!mngr || !mngr->DataInMem())
        return 0;
    for (int32_t arrNo = 1; arrNo <= mngr->Count(); ++arrNo) {
        if (CCoreGraficObj* obj = mngr->GetObj(arrNo))
            ApplyToObj(obj, arrNo);
    }
    return 0;
}

void CStyle::Redraw()
{
    CKyxObjArr* mngr = MngrOf(mMngrIndex);
    if (!IsColorKind() || !mngr || (mngr->Desc() && mngr->Desc()->TypeCode() == 1101)) {
        InvalidateGrafWin();
        return;
    }
    if (mMngrIndex == kNodeMngr && NodeColorsOnPipes()) {
        if (CKyxObjArr* pipes = MngrOf(kPipeMngr))
            pipes->SetVisibles(1, pipes->Count());
        return;
    }
    mngr->SetVisibles(1, mngr->Count());
    if (mMngrIndex == kNodeMngr) {
        if (CKyxObjArr* other = MngrOf(5))
            other->SetVisibles(1, other->Count());
    } else if (mMngrIndex == kPipeMngr) {
        for (int16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
            CKyxObjArr* child = MngrOf(i);
            if (child && child->Desc() && child->Desc()->HasParentMngr(kPipeMngr, 0, nullptr))
                child->SetVisibles(1, child->Count());
        }
    }
}

int CStyle::IsHiddenByNodeColors() const
{
    return IsKind(1) && mMngrIndex == kPipeMngr && NodeColorsOnPipes() &&
                   gStyleMngr.HasStyleKind(kNodeMngr, 1, 0)
               ? 1
               : 0;
}

int CStyle::ShowsObjects() const
{
    const int16_t shower = mMngrIndex == kNodeMngr && IsColorKind() && NodeColorsOnPipes() ? kPipeMngr : mMngrIndex;
    const CKyxObjArr* mngr = MngrOf(shower);
    return mngr && !mngr->ViewFlagsOff() && mngr->Count() > 0 ? 1 : 0;
}
