// The measured-values reader and collector. Reader clones run in parallel,
// each on its own table copy; the only shared write path is the queue
// (critical section 7). The result set and the time set are written by the
// collector alone, or, in single-thread mode, on the calling thread.
// Protocol lines and texts are safe on workers: the protocol is written
// under its critical section and text buffers belong to the calling thread.
#include "SOURCE/tables/MessDataThreads.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <chrono>
#include <thread>

namespace {

constexpr int kProgressStep = 5000;
// Flag-word bits of measuring points whose times are collected.
constexpr uint32_t kCollectTimeBits = 0x1000 | 0x2000;

CDbObj* ManagerTable(int16_t mngrIndex)
{
    if (!gNetzMngr)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(mngrIndex));
    return mngr ? mngr->DB() : nullptr;
}

CFldRef TimeRefOf(int16_t mngrIndex)
{
    CElementDesc* desc = GetElementDesc(mngrIndex);
    CFldMap* map = desc ? desc->FldMap() : nullptr;
    return map ? CFldRef(map->DateTime().Name()) : CFldRef("TIME");
}

} // namespace

CMessRecTimes::CMessRecTimes(int key) : mKey(key), mIndex{-1, -1, -1}
{
    for (CTTime& t : mTime)
        t.Clear();
}

CMultipleDBAccessThread::CMultipleDBAccessThread(int16_t mngrIndex, int copyFlag)
    : CZOLVEXDividedGrafObjThread(mngrIndex), mCopyFlag(copyFlag)
{
    // A copy that fails (reported by CopyDb) leaves mDB without a file: the
    // thread then counts no work and reads nothing.
    if (CDbObj* table = ManagerTable(mngrIndex))
        (void)mDB.CopyDb(table, mCopyFlag);
}

CMultipleDBAccessThread::CMultipleDBAccessThread(const CMultipleDBAccessThread& other)
    : CZOLVEXDividedGrafObjThread(other), mCopyFlag(other.mCopyFlag)
{
    mOwner = other.mOwner;
    mState = other.mState.load();
    // As above: a failed copy leaves this thread without work.
    if (other.mDB.HasFile())
        (void)mDB.CopyDb(const_cast<CDbObj*>(&other.mDB), mCopyFlag);
}

CMultipleDBAccessThread::~CMultipleDBAccessThread()
{
    mDB.Close();
}

const char* CMultipleDBAccessThread::StatusText() const
{
    CElementDesc* desc = GetElementDesc(mMngrIndex);
    return desc ? desc->Name() : "";
}

int CMultipleDBAccessThread::WorkCount()
{
    return mDB.HasFile() ? int(mDB.RecCount()) : 0;
}

CMessDataReadThread::CMessDataReadThread(int16_t mngrIndex, CMessAppDataCollectThread* collector,
                                         const MessNameMap* nameMap)
    : CMultipleDBAccessThread(mngrIndex, 0), mNameMap(nameMap), mCollector(collector)
{
}

CMessDataReadThread::CMessDataReadThread(const CMessDataReadThread& other)
    : CMultipleDBAccessThread(other), mNameMap(other.mNameMap), mCollector(other.mCollector),
      mErrorCount(other.mErrorCount)
{
}

bool CMessDataReadThread::ReadItem(int32_t i, CFldRef& pointRef, CFldRef& timeRef,
                                   MessNameMap::const_iterator& last, MessItem& item)
{
    mDB.ReadRec(i);
    if (mDB.GetDel())
        return false;
    char name[256] = "";
    if (mDB.CheckFldRef(pointRef) > 0)
        mDB.GetText(pointRef.FldNo(), name);
    if (gLanguage == 0)
        OemUmlautsToAnsi(name);
    if (IsBlankStr(name))
        return false;
    char timeText[256] = "";
    if (mDB.CheckFldRef(timeRef) > 0)
        mDB.GetText(timeRef.FldNo(), timeText);
    CTTime time;
    time.Parse(timeText, 0);

    // The entry found last is kept: consecutive records mostly name the
    // same point.
    const MessNameMap::const_iterator end = mNameMap->end();
    if (last == end || last->first != name)
        last = mNameMap->find(name);
    if (last == end) {
        CurLogPrintf(LOG_ERROR, GetStr1(3701), name, int(i + 1));
        ++mErrorCount;
        return false;
    }
    item = {last->second.ObjNo, int(i), time};
    return true;
}

void CMessDataReadThread::Run()
{
    if (!mNameMap || !mCollector || !mDB.HasFile())
        return;
    CFldRef timeRef = TimeRefOf(mMngrIndex);
    CFldRef pointRef("MESSPUNKT");
    mDB.StartBigRead(0);
    MessNameMap::const_iterator last = mNameMap->end();
    for (int32_t i = mFirst - 1; i <= mLast - 1; ++i) {
        if (i % kProgressStep == 0) {
            if (gSingleThreadMode) {
                if (StatusProgress(1, 1, i, mLast, "%s", GetStr2(3453)) != 0) {
                    if (mOwner)
                        mOwner->SetAbort();
                    break;
                }
            } else if (mOwner) {
                mOwner->AddProgress(kProgressStep);
                if (mOwner->IsAborted())
                    break;
            }
        }
        MessItem item;
        if (!ReadItem(i, pointRef, timeRef, last, item))
            continue;
        if (gSingleThreadMode)
            mCollector->Process(item);
        else
            mCollector->mQueue->Push(item);
    }
    mDB.EndBigRead();
}

void CMessDataReadThread::Merge(CZOLVEXThread* target)
{
    if (auto* t = dynamic_cast<CMessDataReadThread*>(target); t && t != this)
        t->mErrorCount += mErrorCount;
}

CMessAppDataCollectThread::CMessAppDataCollectThread(MessResultSet* resultSet, MessQueue* queue, MessTimeSet* timeSet)
    : mResultSet(resultSet), mQueue(queue), mTimeSet(timeSet)
{
}

CMessAppDataCollectThread::CMessAppDataCollectThread(const CMessAppDataCollectThread& other)
    : CZOLVEXThread(other), mResultSet(other.mResultSet), mQueue(other.mQueue), mTimeSet(other.mTimeSet),
      mErrorCount(other.mErrorCount.load())
{
}

void CMessAppDataCollectThread::Run()
{
    if (gSingleThreadMode || !mQueue)
        return;
    long count = 0;
    for (;;) {
        MessItem item;
        if (mQueue->Take(item)) {
            Process(item);
            ++count;
            if (IsMultipleOf5000(count) && mOwner)
                mOwner->AddProgress(kProgressStep);
            continue;
        }
        if (!mOwner || mOwner->IsWaiting()) {
            // The caller waits for the collector only after the readers
            // ended: one last look catches an item pushed meanwhile.
            if (mQueue->IsEmpty())
                return;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void CMessAppDataCollectThread::Process(const MessItem& item)
{
    const auto found = mResultSet->find(item);
    if (found != mResultSet->end()) {
        CurLogPrintf(LOG_ERROR, GetStr1(3732), item.RecNo + 1, found->RecNo + 1);
        mErrorCount.fetch_add(1);
        return;
    }
    mResultSet->insert(item);
    if (!mTimeSet || !gNetzMngr)
        return;
    CKyxObjArr* points = gNetzMngr->Obj(uint16_t(MEASUREPOINTSMNGR));
    if (!points || item.ObjNo < 1 || item.ObjNo > points->mCount)
        return;
    const CCoreGraficObj* obj = points->GetObj(item.ObjNo);
    if (obj && (obj->mLayerWord & kCollectTimeBits))
        mTimeSet->insert(item.Time);
}

void CMessAppDataCollectThread::Merge(CZOLVEXThread* target)
{
    if (auto* t = dynamic_cast<CMessAppDataCollectThread*>(target); t && t != this)
        t->mErrorCount.fetch_add(mErrorCount.load());
}
