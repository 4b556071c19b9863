// An element manager's table in the open network: opening the type's file
// (made from the medium's master when missing), reading every record into
// its object with progress every 2500 records (a large table in slices on
// a pool of its own), loading a type on demand with its protocol and
// styles, and closing the table together with the type's index file.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kSrc = "KYXDRWAR";
constexpr int kTxtLoadCancelled = 211;
constexpr int kTxtEmptyDropped = 1283;
constexpr int kTxtOpening = 1284;
constexpr int kTxtLoading = 1285;
constexpr int kTxtReading = 1287;
constexpr int kTxtNdxNotDeleted = 1329;
constexpr int kTxtClosing = 2200;
constexpr int kTxtNdxDeleted = 2201;
// Progress is shown (and a cancel or stop looked for) every so many records.
constexpr int32_t kProgressStep = 2500;
// Larger tables get a status window of their own.
constexpr int32_t kStatusWindowFrom = 1000;
// More objects than this make a table worth reading on several threads.
constexpr int32_t kParallelFrom = 100000;
constexpr int32_t kSpareSlots = 50;
// Type flag of the types whose records are read although no block is
// allocated.
constexpr uint32_t kReadsRecords = 0x80000;
constexpr uint16_t kGisCode = 1101;
constexpr uint16_t kGisPointCode = 1100;
// The protocol of loading objects.
constexpr int kLoadLogType = 6;
constexpr int kLoadLogFlags = LOGF_APPEND;
// The section that guards the first record of every table read: checking
// the field references may rewrite shared reference objects.
constexpr int kFirstRecSection = 16;

// Clears the network-opening flag for its lifetime: opening a single
// table is no part of opening the network.
class CNotReadingNetwork {
public:
    CNotReadingNetwork() : mSaved(gApplState.ReadingNetz) { gApplState.ReadingNetz = 0; }
    ~CNotReadingNetwork() { gApplState.ReadingNetz = mSaved; }
    CNotReadingNetwork(const CNotReadingNetwork&) = delete;
    CNotReadingNetwork& operator=(const CNotReadingNetwork&) = delete;

private:
    int mSaved;
};

// Raises the count of arrays being loaded for its lifetime; objects do not
// invalidate their screen areas meanwhile.
class CLoadingObjects {
public:
    CLoadingObjects() { ++gLoadingObjects; }
    ~CLoadingObjects() { --gLoadingObjects; }
    CLoadingObjects(const CLoadingObjects&) = delete;
    CLoadingObjects& operator=(const CLoadingObjects&) = delete;
};

int ThreadsPerFile()
{
    return gCmndLine ? gCmndLine->IntValue(CMDOPT_THREADSPERFILE) : 0;
}

int IsMigrationRun()
{
    return gCmndLine ? gCmndLine->IsGiven(CMDOPT_6TO7) : 0;
}

// 1 when the current protocol is already the protocol of loading objects.
int LoadLogIsCurrent()
{
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    if (!gCurLog || !gLogTypes[kLoadLogType])
        return 0;
    char path[513];
    gLogTypes[kLoadLogType]->Path(path, sizeof path);
    return std::strcmp(path, gCurLog->MainPath()) == 0 ? 1 : 0;
}

// The protocol of a load on the interface thread, unless one is current.
std::unique_ptr<CLogFile> OpenLoadLog()
{
    if (LoadLogIsCurrent() || !gLogTypes[kLoadLogType])
        return nullptr;
    return std::make_unique<CLogFile>(kLoadLogType, 0, kLoadLogFlags);
}

// Progress of record i of total: on the interface thread through the
// status window when one is open, else through the status bar, giving the
// user's cancel; on a worker the shared progress count advances and the
// pool's stop request is the answer.
int ReadProgress(CStatusWindow* statusWindow, int32_t i, int32_t from, int32_t total, const char* name)
{
    if (!IsApplThread()) {
        if (i != from)
            gMultiThreader.AddProgress(kProgressStep);
        return gMultiThreader.IsAborted();
    }
    const char* format = GetStr1(kTxtReading);
    if (!statusWindow)
        return StatusProgress(0, 0, i, total, format, long(i), long(total), name);
    char text[256];
    std::snprintf(text, sizeof text, format, long(i), long(total), name);
    return statusWindow->ShowProgress(0, 0, i, total, text);
}

} // namespace

int CKyxObjArr::ReadsInParallel(int ThreadsPerFile, int MigrationRun) const
{
    if (ThreadsPerFile == 0 || mCount <= kParallelFrom || MigrationRun)
        return 0;
    return IsKnoDependent() || (mDesc && mDesc->IsPointClient()) ? 0 : 1;
}

int CKyxObjArr::OpenDB()
{
    if (!mDesc || !gNetzMngr) {
        InternalError("gNetzMngr", mMngrIndex, kSrc, __LINE__);
        return -1;
    }
    StatusBarPrintf(GetStr1(kTxtOpening), NameStem());
    std::filesystem::path path = gNetzMngr->NetFilePath(mMngrIndex);
    if (!os::PathExists(path)) {
        int overwriteAll = 0;
        if (NetFileOp(NETOP_FROMMASTER, mMngrIndex, gNetzMngr->Medium(), &overwriteAll, nullptr, {},
                      gNetzMngr->NetName(), gNetzMngr->NetDir()) != 0 ||
            ClearCopiedMasterRecords(mMngrIndex) != 0)
            return -1;
        path = gNetzMngr->NetFilePath(mMngrIndex);
    }
    if (mFldMap && !gNetzMngr->IsReadOnly()) {
        // The identifying columns must hold the longest ID filed in the
        // network so far: a table whose columns are narrower is rewritten
        // with them widened, keeping every record. A network opened
        // read-only is never written.
        CObjectFldListDef fldList(Name());
        const CNetMngrData* data = gNetzMngr->Data();
        const int idLength = data && data->mMaxIDLen > 1 ? data->mMaxIDLen - 1 : 0;
        if (fldList.ReadMasterStruct(path.c_str(), nullptr) == 0 &&
            fldList.WidenIdAndNameFlds(mFldMap.get(), idLength, 0) > 0)
            fldList.CreateMasterFile(path.c_str(), nullptr, nullptr);
    }
    int opened;
    {
        CNotReadingNetwork notReading;
        opened = OpenDBFile(path.c_str(), gNetzMngr->IsReadOnly());
    }
    if (opened != 0)
        return -1;
    if (mAlloced || (mDesc->Flags() & kReadsRecords)) {
        ReadAllFromDB();
        ConstructMenuTree();
    }
    return 0;
}

int CKyxObjArr::OpenDBFile(const char* path, int options)
{
    if (!mDB) {
        InternalError("mDB", mMngrIndex, kSrc, __LINE__);
        return -1;
    }
    mLocalIDWarned = 0;
    mFlags &= ~OBJARR_TABLEOPENED;
    if (!path || !*path || mDB->Open(path, options) != 0) {
        mDB->BuildFldDescs();
        return -1;
    }
    // An optional table without records is not kept in the network.
    if (mDesc && !mDesc->IsNetworkFile() && mDB->RecCount() == 0 && gApplState.ReadingNetz) {
        StatusBarPrintf(GetStr1(kTxtEmptyDropped), path);
        DeleteMngrFiles(mMngrIndex);
        return -1;
    }
    if (mDesc && mDesc->HasObjects())
        mCount = mDB->RecCount();
    if (mFldMap)
        mFldMap->Resolve(mDB);
    // A GIS type keeps four points of its point type per object.
    if (mDesc && mDesc->TypeCode() == kGisCode) {
        CKyxObjArr* points = gNetzMngr && mMngrIndex > 1 ? gNetzMngr->Obj(uint16_t(mMngrIndex - 1)) : nullptr;
        if (!points || points->Typ() != kGisPointCode) {
            InternalError("gNetzMngr->Obj(MngrIndex() - 1)->Typ() == GPTOBJ", mMngrIndex, kSrc, __LINE__);
            return -1;
        }
        points->mCount = 4 * mCount;
    }
    return 0;
}

int CKyxObjArr::LoadObjects(int mode)
{
    if (!HasDB() || !mDB->HasFile() || (mAlloced && mode != 2) || !mDesc || !mDesc->HasObjects())
        return 0;
    if (ViewFlagsOff() && mode == 0)
        return 0;
    const bool onGui = IsApplThread() != 0;
    const int32_t total = mDB->RecCount();
    CStatusWindow window;
    CStatusWindow* shown = nullptr;
    if (total > kStatusWindowFrom && onGui) {
        window.ShowProgress(0, 0, 0, total, GetStr1(kTxtLoading));
        shown = &window;
    }
    Free();
    mCount = total;
    mDB->FreeCaches();
    mDB->AllocCaches(0, 0);
    // A refused block is a failed load like a failed read.
    int failed = Allocate(1, 0) != 0 || !mAlloced;
    std::unique_ptr<CLogFile> log;
    if (onGui) {
        log = OpenLoadLog();
        gStyleMngr.ReInit(0);
        StatusBarDefault();
    }
    CLoadingObjects loading;
    if (!failed)
        failed = ReadFromDB(shown, nullptr, 0, 0) != 0;
    if (failed) {
        if (shown)
            shown->ShowProgress(0, 0, total, total, GetStr1(kTxtLoadCancelled));
        Unlock();
        Free();
        mDB->FreeCaches();
        mCount = 0;
        *mDesc->ViewFlagsRef() = 0;
        return -1;
    }
    if (onGui) {
        gStyleMngr.UpdateFldStyles(0, 0, mMngrIndex);
        // The type's stored scenario values come with its objects, so that
        // the next save writes them back instead of empty ones.
        if (gNetzMngr && gNetzMngr->ReadWriteScenes(0, mDesc->IDTag(), 0) != 0)
            TraceMsg(0, "%s: the scenes of the type could not be read\n", Name());
        RefreshEdiWinsForType(mMngrIndex, 0);
    }
    return 1;
}

int CKyxObjArr::ReadAllFromDB()
{
    if (!mDB) {
        InternalError("mDB", mMngrIndex, kSrc, __LINE__);
        return -1;
    }
    // Such types stay empty until they are shown.
    if (mDesc && mDesc->LowMemSkip() && ViewFlagsOff() && gApplState.ReadingNetz) {
        mCount = 0;
        mDB->FreeCaches();
        return 0;
    }
    // Every record needs its object: a table that grew since the block was
    // made gets the slots it lacks, a type read without block gets one.
    if (mCount > 0 && ArrCount() <= mCount) {
        const int made = mAlloced ? GrowSlots(mCount + kSpareSlots) : Allocate(1, 0);
        if (made != 0 || ArrCount() <= mCount) {
            InternalError("mCount < mArrCount", mCount, kSrc, __LINE__);
            return -1;
        }
    }
    return ReadFromDB(nullptr, nullptr, 0, 0);
}

int CKyxObjArr::ReadFromDB(CStatusWindow* statusWindow, CDbObj* table, int from, int to)
{
    if (!mDB) {
        InternalError("mDB", mMngrIndex, kSrc, __LINE__);
        return -1;
    }
    if (!table)
        table = mDB;
    const int32_t total = table->HasFile() ? table->RecCount() : 0;
    const bool wholeTable = from == 0 && to == 0;
    if (wholeTable) {
        // Invalid references are reported anew for every table read.
        ResetRefErrorCount();
        if (mCount == 0 || !table->HasFile()) {
            mInMem = 1;
            return 0;
        }
        if (total > mCount) {
            InternalError("mDB->RecCount() <= mCount", total, kSrc, __LINE__);
            return -1;
        }
        table->StartBigRead(0);
        LockHandles(0);
        char grouped[32];
        TraceMsg(0, "%16stabelle einlesen mit %12s Datens\xE4tzen\n", NameStem(),
                 FormatIntGrouped(total, grouped, sizeof grouped));
        if (ReadsInParallel(ThreadsPerFile(), IsMigrationRun())) {
            const int parallel = ReadTableInParallel(this, ThreadsPerFile());
            if (parallel >= 0) {
                table->ReadRec(0);
                table->EndBigRead();
                UnLockHandles(0);
                mInMem = parallel == 0 ? 1 : 0;
                return parallel;
            }
        }
        from = 1;
        to = total;
    }
    if (from < 1 || to > mCount || to >= ArrCount()) {
        InternalError("from > 0 && to <= mCount && to < mArrCount", to, kSrc, __LINE__);
        table->EndBigRead();
        UnLockHandles(0);
        return -1;
    }
    CVirtualDb* cached = dynamic_cast<CVirtualDb*>(table);
    const int trusted = gSkipFldRefCheck.load();
    int result = 0;
    // The records' identifiers reach the collectors a batch at a time; a
    // whole table read here files the type's local IDs on this thread.
    CCollectorBatchScope batch(wholeTable ? this : nullptr);
    for (int32_t i = from; i <= to; ++i) {
        if (i == from || i % kProgressStep == 0)
            result = ReadProgress(statusWindow, i, from, total, Name());
        if (result != 0)
            break;
        table->ReadRec(i - 1);
        if (cached)
            cached->RecToCaches(nullptr);
        auto* obj = dynamic_cast<CGraficObjwDB*>(GetObj(i));
        if (!obj) {
            InternalError("obj", i, kSrc, __LINE__);
            result = -1;
            break;
        }
        if (i == from) {
            // Every field reference is checked against the table once.
            CCritSectLock lock(kFirstRecSection);
            gSkipFldRefCheck = 0;
            obj->ReadFromDB(table);
            gSkipFldRefCheck = 1;
        } else {
            obj->ReadFromDB(table);
        }
    }
    gSkipFldRefCheck = trusted;
    if (!IsApplThread())
        gMultiThreader.AddProgress(to % kProgressStep);
    UnLockHandles(0);
    table->EndBigRead();
    if (result == 0)
        mInMem = 1;
    return result;
}

void CKyxObjArr::CloseDB()
{
    if (!mDB) {
        InternalError("mDB", mMngrIndex, kSrc, __LINE__);
        return;
    }
    TraceMsg(1, GetStr1(kTxtClosing), Name(), long(RecCount()));
    if (mDB->HasFile())
        mDB->Close();
    else
        mDB->BuildFldDescs();
    // The index file is rebuilt from the table when the type opens again.
    if (mCount > 0 && mDesc && mDesc->HasNdxFile() && gNetzMngr) {
        const std::string name = mDesc->IndexFileName(gNetzMngr->NetName());
        const auto found = name.empty() ? std::nullopt : os::FindFileNoCase(gNetzMngr->NetDir(), name);
        if (found) {
            TraceMsg(0, GetStr1(kTxtNdxDeleted), found->c_str());
            std::error_code ec;
            if (!std::filesystem::remove(*found, ec))
                MessageDlog(GetStr1(kTxtNdxNotDeleted), found->c_str());
        }
    }
    mCount = 0;
    mSelectCount = 0;
}
