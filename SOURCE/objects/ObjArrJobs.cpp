// Worker jobs over the objects of one element manager: visibility pass,
// search by position, scale-dependent layer refresh, value proposals of an
// input field and the parallel read of one large table through private
// table copies.
#include "SOURCE/objects/ObjArrJobs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kProposalSrc = "KYXDGLRP";
// The section that guards the shared proposal list.
constexpr int kProposalSection = 15;
constexpr uint16_t kPipeCode = 1002;
// Text fields longer than this are no input fields.
constexpr int kMaxProposalWidth = 512;

// Upper case of Windows-1252 text: ASCII letters and the accented letters
// 0xE0 .. 0xFE (without the division sign 0xF7).
void UpperCase1252(std::string& text)
{
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z')
            c = char(u - 32);
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
            c = char(u - 32);
    }
}

// The array of manager mngr in the open network, or null.
CKyxObjArr* JobMngr(int mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[size_t(mngr)];
}

} // namespace

void CGetVisiblesThread::Run()
{
    if (CKyxObjArr* arr = JobMngr(mMngrIndex))
        arr->SetVisibles(mFirst, mLast);
}

CSearchByPositionThread::CSearchByPositionThread(int16_t mngr, const CWorldPoint& pos, int selOnly)
    : CZOLVEXDividedGrafObjThread(mngr), mPos(pos), mSelOnly(selOnly)
{
}

void CSearchByPositionThread::Run()
{
    CKyxObjArr* arr = JobMngr(mMngrIndex);
    CCoreGraficObj* hit = arr ? arr->SearchByPosition(&mPos, mLast, mSelOnly, -mFirst) : nullptr;
    mFound = hit ? hit->ArrNo() : 0;
}

void CSearchByPositionThread::Merge(CZOLVEXThread* target)
{
    auto* master = dynamic_cast<CSearchByPositionThread*>(target);
    if (!master || mFound == 0)
        return;
    if (master->mFound != 0 && master->mFound >= mFound)
        return;
    master->mFound = mFound;
    // The hit test records the details of the hit; they must describe the
    // winning pipe, so it runs once more here.
    CKyxObjArr* arr = JobMngr(mMngrIndex);
    if (arr && arr->Typ() == kPipeCode)
        if (auto* pipe = dynamic_cast<CGraficObjwRect*>(arr->GetObj(mFound)))
            pipe->HitTest(&mPos);
}

void CSetAutoScaleLayersThread::Run()
{
    CKyxObjArr* arr = JobMngr(mMngrIndex);
    if (!arr)
        return;
    CObjPtr<> walk;
    walk.mFlags = OBJPTR_SKIPDELETED;
    walk.Start(arr, mFirst);
    for (; walk.mArrNo <= walk.mCount && walk.mArrNo <= mLast; walk.Next())
        if (CKyxDrawObj* obj = walk.Obj(); obj && (obj->mLayerWord & LAYER_AUTOSCALEBITS))
            CLayerRec(*obj).Refresh(0);
}

CAddProposalFldsThread::CAddProposalFldsThread(int16_t mngr, const char* searchText, CEditListProposals* proposals,
                                               const CFldRef& fld)
    : CZOLVEXDividedGrafObjThread(mngr), mSearch(searchText ? searchText : ""), mProposals(proposals), mFld(fld)
{
    UpperCase1252(mSearch);
}

void CAddProposalFldsThread::Run()
{
    mResult = 0;
    CKyxObjArr* arr = JobMngr(mMngrIndex);
    CKyxDbObj* db = arr && arr->HasDB() ? arr->mDB : nullptr;
    if (db)
        db->CheckFldRef(mFld);
    auto* values = db ? static_cast<const char*>(db->CacheArr(mFld, TYPTEXT, 0)) : nullptr;
    if (!values || !mProposals) {
        InternalError("ptr != NULL", mMngrIndex, kProposalSrc, __LINE__);
        mResult = -1;
        return;
    }
    const int size = db->FldLen(mFld.FldNo(), 0);
    if (size <= 0 || size >= kMaxProposalWidth) {
        InternalError(size <= 0 ? "size > 0" : "size < sizeof(tx2)", size, kProposalSrc, __LINE__);
        mResult = -1;
        return;
    }
    char value[kMaxProposalWidth];
    for (int32_t i = mFirst; i <= mLast; ++i) {
        std::memcpy(value, values + size_t(i - 1) * size_t(size), size_t(size));
        value[size] = 0;
        std::string compared = value;
        OemUmlautsToAnsi(compared.data());
        UpperCase1252(compared);
        if (compared.find(mSearch) == std::string::npos)
            continue;
        CCritSectLock lock(kProposalSection);
        mProposals->Add(value, mMngrIndex, i);
        if (mProposals->Count() > MAX_PROPOSALS)
            return;
    }
}

void CAddProposalFldsThread::Merge(CZOLVEXThread* target)
{
    if (auto* master = dynamic_cast<CAddProposalFldsThread*>(target); master && mResult != 0)
        master->mResult = mResult;
}

CNetworkDBCloneDivideThread::CNetworkDBCloneDivideThread(int16_t mngr, int cacheCheck)
    : CZOLVEXDividedGrafObjThread(mngr), mCacheCheck(cacheCheck)
{
    MakeCopy();
}

CNetworkDBCloneDivideThread::CNetworkDBCloneDivideThread(const CNetworkDBCloneDivideThread& other)
    : CZOLVEXDividedGrafObjThread(other), mCacheCheck(other.mCacheCheck)
{
    if (other.mDbCopy)
        MakeCopy();
}

CNetworkDBCloneDivideThread::~CNetworkDBCloneDivideThread() = default;

// The table's descriptions, and its file state with handles of the copy's
// own when the table is open.
void CNetworkDBCloneDivideThread::MakeCopy()
{
    CKyxObjArr* arr = JobMngr(mMngrIndex);
    if (!arr || !arr->HasDB())
        return;
    mDbCopy = std::make_unique<CVirtualDb>(*arr->mDB);
    if (arr->mDB->HasFile() && mDbCopy->CopyDb(arr->mDB, mCacheCheck) != 0)
        TraceMsg(0, "%s: the table could not be copied for a worker\n", arr->Name());
}

const char* CNetworkDBCloneDivideThread::StatusText() const
{
    CKyxObjArr* arr = JobMngr(mMngrIndex);
    return arr ? arr->Name() : "";
}

int CNetworkDBCloneDivideThread::CanRun()
{
    return mDbCopy && mDbCopy->HasFile() ? 1 : 0;
}

int CNetworkDBCloneDivideThread::WorkCount()
{
    return mDbCopy && mDbCopy->HasFile() ? mDbCopy->RecCount() : 0;
}

void CMultipleNetworkDBReader::Run()
{
    CKyxObjArr* arr = JobMngr(mMngrIndex);
    const int result = arr && mDbCopy ? arr->ReadFromDB(nullptr, mDbCopy.get(), mFirst, mLast) : -1;
    if (result != 0 && mOwner)
        mOwner->SetAbort();
}

int ReadTableInParallel(CKyxObjArr* arr, int threads)
{
    // The slices file their identifiers through the collectors; outside the
    // reading of a network they are started for this read. Without them
    // identifiers would be indexed from several threads at once, so the
    // table is then read on one thread.
    const bool ownCollection = gIDCollectState.load() != 1;
    if (ownCollection) {
        StartIDCollection();
        if (gIDCollectState.load() != 1)
            return -1;
    }
    CMultiThreader pool;
    int failed = -1;
    CMultipleNetworkDBReader reader(int16_t(arr->MngrIndex()));
    if (pool.Start(threads) == 0 && pool.mThreadCount > 0 && reader.DbCopy() && reader.DbCopy()->HasFile() &&
        pool.Execute(&reader, OBJARR_JOB_FLAGS, &reader) >= 0) {
        // A slice that failed or was stopped leaves objects unread: the
        // whole read fails, whatever the other slices did.
        failed = pool.IsAborted();
    }
    pool.Stop();
    if (ownCollection)
        FinishIDCollection(failed != 0, nullptr);
    return failed;
}

int CMatchesHasAuxBit1::Matches(CCoreGraficObj* obj)
{
    return obj && (obj->mState & OBJSTATE_AUXBIT1) ? 1 : 0;
}
