// The layer update of one element type on a worker thread: objects on the
// chosen layers are counted or cleared, moved or deleted (deletions under
// their own section), every other object's layer is re-applied, and the
// type's styles are recomputed when a layer state changed.
#include "SOURCE/objects/ObjArrJobsLayers.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netfiles/ProjectStates.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldMap.h"

#include <utility>

namespace {

constexpr const char* kSrc = "KYXPRLST";
// Sections guarding deletions and the style manager.
constexpr int kDeleteSection = 8;
constexpr int kStyleSection = 9;

} // namespace

CUpdateLayersThread::CUpdateLayersThread(int16_t mngr, int mode, int action, int targetLayer, std::set<int> layers,
                                         CProjectMap* layerList)
    : CNetworkDBThread(mngr), mMode(mode), mAction(action), mTargetLayer(targetLayer), mLayers(std::move(layers)),
      mLayerList(layerList)
{
}

int CUpdateLayersThread::CanRun()
{
    return HasLayerFld(mMngr);
}

void CUpdateLayersThread::Merge(CZOLVEXThread* target)
{
    auto* master = dynamic_cast<CUpdateLayersThread*>(target);
    if (!master) {
        InternalError("masterThread", mMngr, kSrc, __LINE__);
        return;
    }
    master->mCount1 += mCount1;
    master->mCount2 += mCount2;
}

int CUpdateLayersThread::TreatObject(CKyxDrawObj* obj, int chosen)
{
    CKyxObjArr* arr = obj->Manager();
    CFldRef& layer = (*arr->mFldMap)[CFldMap::kLayer];
    CFldRef& sign = (*arr->mFldMap)[CFldMap::kProjektOff2];
    if (!chosen) {
        // A layer flagged for removal: counted, and deleted by action 3.
        if (mMode == 0)
            ++mCount2;
        else if (mAction == LAYERUPD_DELETE) {
            CCritSectLock lock(kDeleteSection);
            obj->DeleteSolo();
            return 1;
        }
        return 0;
    }
    if (mMode == 0) {
        ++mCount1;
        return 0;
    }
    int deleted = 0;
    if (mAction == LAYERUPD_MOVE) {
        obj->SetInt(layer, mTargetLayer);
        SetLayerFromObj(obj, nullptr);
        return 0;
    }
    if (mAction == LAYERUPD_DELETE) {
        CCritSectLock lock(kDeleteSection);
        obj->DeleteSolo();
        deleted = 1;
    }
    if (mAction == LAYERUPD_CLEAR || mAction == LAYERUPD_DELETE) {
        obj->SetStr(layer, "");
        obj->SetStr(sign, "");
    }
    return deleted;
}

void CUpdateLayersThread::Run()
{
    CKyxObjArr* arr = Mngr();
    if (!arr || !arr->mFldMap)
        return;
    CFldRef& layer = (*arr->mFldMap)[CFldMap::kLayer];
    const int scaleDependent = IsScaleDependentMngr(mMngr);
    int changed = 0;
    int32_t done = 0;
    for (int32_t i = 1; i <= arr->mCount; ++i) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(arr->GetObj(i));
        if (!obj || obj->IsDeleted())
            continue;
        if (++done % LAYERUPD_PROGRESS_STEP == 0 && mOwner)
            mOwner->AddProgress(LAYERUPD_PROGRESS_STEP);
        if (!mLayers.empty()) {
            const int number = obj->GetInt(layer);
            const CProjectRec* rec = mLayerList ? mLayerList->FindID(int16_t(number)) : nullptr;
            int deleted = 0;
            if (mLayers.count(number))
                deleted = TreatObject(obj, 1);
            else if (rec && (rec->LoadFlags() & PRJ_ORPHAN))
                deleted = TreatObject(obj, 0);
            if (deleted)
                continue;
        }
        if (mMngr == REGMNGR) {
            obj->GoToRec();
            obj->ReadRec();
        } else if (CLayerRec(*obj).Refresh(scaleDependent) != 0) {
            changed = 1;
        }
    }
    if (mOwner)
        mOwner->AddProgress(done % LAYERUPD_PROGRESS_STEP);
    if (changed) {
        CCritSectLock lock(kStyleSection);
        gStyleMngr.UpdateTypeStyles(mMngr);
    }
}
