// The table reader, overlay reader and writer jobs of the network's tables.
// A reader first waits, polling every 100 ms, until the types its type
// depends on are in memory (a valve needs its pipe), then reads its whole
// table; a failed read aborts the pool, which ends the waiting readers.
#include "SOURCE/objects/NetworkDBReader.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

// Relation bits of a parent type: the child does not wait for parents
// with bit 0 or bit 1; a parent with bit 2 brings its own parents along.
constexpr int kRelNoWait = 0x3;
constexpr int kRelWithGrandParents = 0x4;
// Types read on the calling thread after the pool has finished.
constexpr uint32_t kReadAfterPool = 0x200;
// Every so many rounds a waiting reader leaves out its trace line.
constexpr int kQuietRound = 10;

CKyxObjArr* MngrOf(int16_t mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[size_t(mngr)];
}

int HasOpenTable(const CKyxObjArr* arr)
{
    return arr && arr->HasDB() && arr->mDB && arr->mDB->HasFile() ? 1 : 0;
}

void AddUnique(std::vector<int16_t>& list, int typ)
{
    for (int16_t t : list)
        if (t == typ)
            return;
    list.push_back(int16_t(typ));
}

// The types a reader of typ waits for: its read parents without the
// no-wait bits, and all parents of each parent marked with bit 2.
std::vector<int16_t> Dependencies(int16_t typ)
{
    std::vector<int16_t> deps;
    CKyxObjArr* arr = MngrOf(typ);
    CElementDesc* desc = arr ? arr->Desc() : nullptr;
    if (!desc)
        return deps;
    for (int i = 0; i < desc->ReadParentCount(); ++i) {
        const int parent = desc->ReadParent(i);
        const int flags = desc->ReadParentFlags(i);
        if (!(flags & kRelNoWait))
            AddUnique(deps, parent);
        if (!(flags & kRelWithGrandParents))
            continue;
        CKyxObjArr* parentArr = MngrOf(int16_t(parent));
        CElementDesc* parentDesc = parentArr ? parentArr->Desc() : nullptr;
        if (!parentDesc)
            continue;
        for (int j = 0; j < parentDesc->ReadParentCount(); ++j)
            AddUnique(deps, parentDesc->ReadParent(j));
    }
    return deps;
}

} // namespace

CNetworkDBThread::CNetworkDBThread(int16_t mngr) : mMngr(mngr), mDB(nullptr)
{
    if (CKyxObjArr* arr = MngrOf(mngr); arr && arr->HasDB())
        mDB = arr->mDB;
}

CKyxObjArr* CNetworkDBThread::Mngr() const
{
    return MngrOf(mMngr);
}

const char* CNetworkDBThread::StatusText() const
{
    const CKyxObjArr* arr = Mngr();
    return arr && arr->Desc() ? arr->Name() : "";
}

int CNetworkDBThread::CanRun()
{
    return mDB && mDB->HasFile() ? 1 : 0;
}

int CNetworkDBThread::WorkCount()
{
    return mDB && mDB->HasFile() ? int(mDB->RecCount()) : 0;
}

int CNetworkDBReader::CanRun()
{
    const CKyxObjArr* arr = Mngr();
    if (!arr || !arr->Desc() || !arr->Desc()->HasObjects() || (arr->Desc()->Flags() & kReadAfterPool))
        return 0;
    return CNetworkDBThread::CanRun();
}

int CNetworkDBReader::WorkCount()
{
    const CKyxObjArr* arr = Mngr();
    return arr && arr->LoadWanted() ? CNetworkDBThread::WorkCount() : 0;
}

int CNetworkDBReader::CanRead(int16_t /*mngr*/)
{
    return 1;
}

int CNetworkDBReader::RunsSingleThreaded() const
{
    return gSingleThreadMode || !mOwner || mOwner->mThreadCount < 2 ? 1 : 0;
}

// A dependency that the pool will never read (no objects, or read after
// the pool) can not be waited for.
int CNetworkDBReader::Blocks(int16_t mngr)
{
    CKyxObjArr* dep = MngrOf(mngr);
    if (!HasOpenTable(dep) || dep->DataInMem() || !dep->Desc() || !dep->Desc()->HasObjects() ||
        (dep->Desc()->Flags() & kReadAfterPool))
        return 0;
    return CanRead(mngr) && dep->LoadWanted() ? 1 : 0;
}

int CNetworkDBReader::WaitForParents()
{
    const std::vector<int16_t> deps = Dependencies(mMngr);
    const CKyxObjArr* arr = Mngr();
    for (int round = 1;; ++round) {
        int16_t blocking = 0;
        for (int16_t dep : deps) {
            if (!Blocks(dep))
                continue;
            blocking = dep;
            if (round % kQuietRound != 0)
                TraceMsg(1, "CNetworkDBReader: %s waiting for %s\n", arr ? arr->Name() : "?", MngrOf(dep)->Name());
        }
        if (!blocking) {
            mState = DBREADER_READING;
            return 0;
        }
        if (mOwner && mOwner->IsAborted())
            return -1;
        mState = DBREADER_WAITING;
        std::this_thread::sleep_for(std::chrono::milliseconds(DBREADER_POLL_MS));
    }
}

void CNetworkDBReader::Run()
{
    mResult = 0;
    CKyxObjArr* arr = Mngr();
    if (!arr)
        return;
    // Every reader waits, also one whose array gets its block only from
    // this read (a type shown after the arrays were allocated): its objects
    // resolve their references to the parents while they are read.
    if (!RunsSingleThreaded() && WaitForParents() != 0) {
        mResult = -1;
        return;
    }
    TraceMsg(1, "CNetworkDBReader Start reading %s \n", arr->Name());
    if (arr->ReadAllFromDB() != 0) {
        if (mOwner)
            mOwner->SetAbort();
        return;
    }
    const long count = arr->mCount;
    RunOnWaitingThread([count] {
        StatusAddPos(count);
        return 0;
    });
    TraceMsg(1, "CNetworkDBReader Done reading %s \n", arr->Name());
}

int CNetworkOverlayReader::CanRead(int16_t mngr)
{
    const CKyxObjArr* arr = MngrOf(mngr);
    if (!arr || arr->DataInMem())
        return 0;
    if (arr->ViewFlagsOff() && !(arr->mFlags & OBJARR_NEEDED))
        return 0;
    return 1;
}

int CNetworkOverlayReader::CanRun()
{
    return CNetworkDBReader::CanRun() && CanRead(mMngr) ? 1 : 0;
}

int CNetworkOverlayReader::WorkCount()
{
    return CNetworkDBThread::WorkCount();
}

void CNetworkOverlayReader::Run()
{
    mResult = 0;
    CKyxObjArr* arr = Mngr();
    if (!arr)
        return;
    if (!RunsSingleThreaded() && WaitForParents() != 0) {
        mResult = -1;
        return;
    }
    TraceMsg(1, "CNetworkDBReader Start reading %s \n", arr->Caption());
    arr->mFlags |= OBJARR_OVERLAYREAD;
    if (arr->LoadObjects(int(arr->mFlags & OBJARR_NEEDED)) < 0) {
        if (mOwner)
            mOwner->SetAbort();
        return;
    }
    TraceMsg(1, "CNetworkDBReader Done reading %s \n", arr->Caption());
}

int CNetworkDBWriter::CanRun()
{
    return gNetzMngr && gNetzMngr->NeedsDBWrite(uint16_t(mMngr)) ? 1 : 0;
}

void CNetworkDBWriter::Run()
{
    mResult = mDB ? mDB->WriteBack() : -1;
    if (mResult != 0 && mOwner)
        mOwner->SetAbort();
}
