// The house gateway of the fire-flow analysis: its own data, its
// construction and the write-back of the saved hydrant records.
#include "SOURCE/netfiles/FireFlowHouseGateway.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr size_t kSavedBuckets = 8;
constexpr float kSavedMaxLoad = 4.0f;

CKyxObjArr* Mngr(uint16_t typ)
{
    return gNetzMngr ? gNetzMngr->Obj(typ) : nullptr;
}

} // namespace

CSavedRecords::CSavedRecords(CKyxDbObj* Table) : mTable(Table), mRecs(kSavedBuckets)
{
    mRecs.max_load_factor(kSavedMaxLoad);
}

CSavedRecords::~CSavedRecords()
{
    (void)WriteBack();
}

int CSavedRecords::Save(int32_t Rec)
{
    if (!mTable || !mTable->HasFile())
        return -1;
    if (mRecs.count(Rec))
        return 0;
    if (mTable->ReadRec(Rec) != 0 || mTable->CurRec() != Rec)
        return -1;
    std::vector<char> image(mTable->RecSize());
    if (mTable->GetRecBuf(image.data(), int(image.size())) != 0)
        return -1;
    mRecs.emplace(Rec, std::move(image));
    return 0;
}

int CSavedRecords::WriteBack()
{
    int result = 0;
    for (auto& [rec, image] : mRecs) {
        const bool ok = mTable && mTable->HasFile() && mTable->ReadRec(rec) == 0 &&
                        mTable->SetRecBuf(image.data(), int(image.size())) == 0 && mTable->RewriteRec() == 0;
        if (!ok) {
            TraceMsg(0, "Fire flow: saved record %ld of \"%s\" could not be written back\n", long(rec),
                     mTable ? mTable->Path() : "");
            result = -1;
        }
    }
    mRecs.clear();
    return result;
}

CFireFlowHouseClusterJobGateway::CFireFlowHouseClusterJobGateway(int Mode)
    : CFireFlowAllClusterJobGateway(HAUMNGR, Mode)
{
    mHydIndex.reset();
    CKyxObjArr* hyd = Mngr(HYDMNGR);
    mHydTable = hyd ? hyd->mDB : nullptr;
    mSavedRecs = std::make_unique<CSavedRecords>(mHydTable);
    if (Mode == 0)
        (void)CFireFlowHouseClusterJobGateway::BeforFirstJob();
    mCounter1 = mCounter2 = mOnlyMarked = 0;
}

// The saved records go back first, then the index; the base then restores
// the general parameters.
CFireFlowHouseClusterJobGateway::~CFireFlowHouseClusterJobGateway()
{
    if (mSavedRecs)
        (void)mSavedRecs->WriteBack();
    mSavedRecs.reset();
    mHydIndex.reset();
}

int CFireFlowHouseClusterJobGateway::BeforFirstJob()
{
    if (CKyxObjArr* houses = Mngr(HAUMNGR))
        for (int32_t i = 1; i <= houses->mCount; ++i)
            if (CCoreGraficObj* obj = houses->GetObj(i))
                obj->mState &= ~OBJSTATE_FIREFLOWHOUSE;
    return CFireFlowAllClusterJobGateway::BeforFirstJob();
}

int CFireFlowHouseClusterJobGateway::SkipObj(CGraficObjwDB* Obj)
{
    if (!Obj)
        return 1;
    return mOnlyMarked && !(Obj->mState & OBJSTATE_FIREFLOWHOUSE) ? 1 : 0;
}
