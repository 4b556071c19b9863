// The network's tables as a whole: opening and closing all of them, reading
// them into the object arrays and writing their changes back on the worker
// pool (one job per table), re-reading changed tables as an overlay, the
// view flags set before reading (the low-memory handling), and releasing
// and re-acquiring the file handles around an outside calculation.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/OpenRepairs.h"
#include "SOURCE/netmodel/NetzCloseTables.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/NetworkDBReader.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Question.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int kTxtLoading = 1285;
constexpr int kTxtReleasing = 1431;
constexpr int kTxtReacquiring = 1432;
constexpr int kTxtWritingTables = 2244;
constexpr int kTxtReadWait = 3636;
constexpr int kTxtWriteWait = 3637;
constexpr int kTxtParentsLoaded = 2857;
constexpr int kTxtHouseRepairs = 3838;
// Types read on the calling thread after the pool has finished.
constexpr uint32_t kReadAfterPool = 0x200;
// A network with a type (but pictures) of more objects than this lets the
// user choose the types to load.
constexpr int32_t kLowMemFrom = 10000;
// The element type display dialog, which chooses the types to load.
constexpr int kElementTypesDlg = 169;
constexpr uint16_t kNodeCode = 1001;
constexpr uint16_t kBendCode = 1010;
// The protocol of an overlay read.
constexpr int kOverlayLogType = 6;

// Sets the reading-network flag for its lifetime and restores it.
class CReadingNetwork {
public:
    CReadingNetwork() : mSaved(gApplState.ReadingNetz) { gApplState.ReadingNetz = 1; }
    ~CReadingNetwork() { gApplState.ReadingNetz = mSaved; }
    CReadingNetwork(const CReadingNetwork&) = delete;
    CReadingNetwork& operator=(const CReadingNetwork&) = delete;

private:
    int mSaved;
};

// Sets a flag for its lifetime and restores it.
class CFlagScope {
public:
    explicit CFlagScope(int32_t& flag) : mFlag(flag), mSaved(flag) { mFlag = 1; }
    ~CFlagScope() { mFlag = mSaved; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    int32_t& mFlag;
    int32_t mSaved;
};

// The general pool restarted with one worker per table for the length of
// one read or write, then restarted as it was.
class CTablePool {
public:
    explicit CTablePool(int workers) : mPrevious(gMultiThreader.mThreadCount)
    {
        gMultiThreader.Stop();
        gMultiThreader.Start(std::clamp(workers, 1, MAX_POOL_THREADS));
    }
    ~CTablePool()
    {
        gMultiThreader.Stop();
        if (mPrevious > 0)
            gMultiThreader.Start(mPrevious);
    }
    CTablePool(const CTablePool&) = delete;
    CTablePool& operator=(const CTablePool&) = delete;

    // Queues job; a full pool first finishes the jobs queued so far (the
    // read order puts every type after the types it waits for). 0, or -1
    // when that batch failed.
    int Queue(CZOLVEXThread& job, int waitText)
    {
        if (gMultiThreader.mUsedThreadsCount >= gMultiThreader.mThreadCount &&
            gMultiThreader.WaitForAll(waitText, nullptr, nullptr) != 0)
            return -1;
        gMultiThreader.Execute(&job, 0, nullptr);
        return 0;
    }

private:
    int mPrevious;
};

bool HasOpenTable(const CKyxObjArr* mngr)
{
    return mngr && mngr->HasDB() && mngr->mDB && mngr->mDB->HasFile();
}

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int CNetzManager::OpenAllDB()
{
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->HasDB() || !mngr->mDB || !mngr->Desc() || !mngr->Desc()->HasRecords())
            continue;
        const std::filesystem::path path = NetFilePath(i);
        std::error_code ec;
        const bool exists = !path.empty() && std::filesystem::exists(path, ec);
        if (exists && mngr->OpenDBFile(path.c_str(), mReadOnly) == 0)
            continue;
        if (mngr->Desc()->IsNetworkFile()) {
            TraceMsg(0, "OpenAllDB: the table of %s (%s) can not be opened\n", mngr->Name(),
                     path.empty() ? mngr->Desc()->FileName() : path.c_str());
            return -1;
        }
    }
    // Reading gives 0 even for a damaged file, whose managers stay empty.
    (void)ReadWriteNetGraf(GRAFFILEMNGR, 3);
    return 0;
}

void CNetzManager::CloseAllDB()
{
    // The tables are closed whatever was written (closing has no result);
    // a table that could not be written gets its old file back and is
    // named to the user before its objects are freed.
    std::vector<CTableBackup> backups;
    if (mDBModified)
        backups = WriteTablesAtClose(*this);
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->HasDB() || !mngr->mDB)
            continue;
        mngr->CloseDB();
        // A table held whole in memory (as a calculation holds the tables
        // it binds) is held for this network only: the next one's table
        // is read from its file until something holds it again.
        if (mngr->mDB->GetCachingMode() == CACHE_FULL)
            (void)mngr->mDB->SetCachingMode(CACHE_NONE, int16_t(i));
    }
    RestoreUnwrittenTables(backups);
}

int CNetzManager::WriteAllDB()
{
    if (!mDBModified)
        return 0;
    long total = 0;
    int tables = 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i)
        if (NeedsDBWrite(i)) {
            total += mObjects[i]->RecCount();
            ++tables;
        }
    CStatusWindow window;
    if (!IsStatusWinOpen()) {
        char text[256];
        std::snprintf(text, sizeof text, GetStr1(kTxtWritingTables), total);
        window.ShowProgress(0, 0, 0, total, text);
    }
    CFlagScope released(mFilesReleased);
    const double start = NowMs();
    int result = 0;
    {
        CTablePool pool(tables);
        for (uint16_t i = 1; i <= mMaxObj && result == 0; ++i) {
            CNetworkDBWriter job{int16_t(i)};
            result = pool.Queue(job, kTxtWriteWait);
        }
        if (result == 0)
            result = gMultiThreader.WaitForAll(kTxtWriteWait, nullptr, nullptr);
        if (gMultiThreader.IsAborted())
            result = -1;
    }
    // A failed write leaves the flag set, so that the next flush writes again.
    if (result == 0)
        mDBModified = 0;
    mDBWriteMs = NowMs() - start;
    return result;
}

int CNetzManager::ReadAllDB(int overlay)
{
    CReadingNetwork reading;
    TraceMsg(0, "Reading Network files; Overlay = %d, LowMem = %d\n", overlay, gApplSetup.LowMem);
    int tables = 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        if (!mObjects[i])
            continue;
        mObjects[i]->mFlags &= ~OBJARR_OVERLAYREAD;
        if (HasOpenTable(mObjects[i]))
            ++tables;
    }
    CTablePool pool(tables);
    StartIDCollection();
    CStatusWindow window;
    std::unique_ptr<CLogFile> overlayLog;
    if (overlay) {
        window.ShowProgress(0, 0, 0, 0, GetStr1(kTxtLoading));
        overlayLog = std::make_unique<CLogFile>(kOverlayLogType, 0, LOGF_APPEND);
    } else {
        // A cache of the rules' names: one that cannot be read is rebuilt,
        // and the reader logs why.
        (void)SaveLoadObjectNameCache(0);
    }
    int result = 0;
    for (int n = 0; n < MAXMNGROBJCTS && mDBOrder[size_t(n)] != 0 && result == 0; ++n) {
        const int16_t m = int16_t(mDBOrder[size_t(n)]);
        if (overlay) {
            CNetworkOverlayReader job(m);
            result = pool.Queue(job, kTxtReadWait);
        } else {
            // With a scenario active the table lays out its scenario fields
            // again and the type's styles follow them.
            if (gSceneList && gSceneList->Active() >= 0 && HasOpenTable(mObjects[size_t(m)])) {
                mObjects[size_t(m)]->mDB->SetupScenes();
                gStyleMngr.ReInit(m);
            }
            CNetworkDBReader job(m);
            result = pool.Queue(job, kTxtReadWait);
        }
    }
    if (result == 0)
        result = gMultiThreader.WaitForAll(kTxtReadWait, nullptr, overlay ? &window : nullptr);
    // An abort raised by a failing reader fails the read as a cancel does.
    if (result != 0 || gMultiThreader.IsAborted()) {
        FinishIDCollection(1, nullptr);
        return -1;
    }
    RepairHouses();
    result = ReadSecondPass(overlay);
    FinishIDCollection(result != 0 ? 1 : 0, nullptr);
    if (result != 0)
        return -1;
    // Objects read before their pipe had its ends take their place now.
    PlaceInLineObjects();
    if (overlay) {
        for (int n = 0; n < MAXMNGROBJCTS && mDBOrder[size_t(n)] != 0; ++n) {
            const uint16_t m = mDBOrder[size_t(n)];
            if (!(mObjects[m]->mFlags & OBJARR_OVERLAYREAD))
                continue;
            gStyleMngr.UpdateFldStyles(0, 0, m);
            // The scenario reader reports a damaged file; the overlay is kept
            // without its scenes.
            (void)ReadWriteScenes(0, mObjects[m]->Desc()->IDTag(), 0);
            RefreshEdiWinsForType(m, 0);
        }
    } else {
        // Reading the graphic file gives 0 even for a damaged file (its
        // managers stay empty); the scenario reader reports a damaged file
        // and the network opens without its scenes.
        (void)ReadWriteNetGraf(GRAFFILEMNGR, 0);
        (void)ReadWriteScenes(0, nullptr, 0);
        CheckPointRuns();
    }
    return 0;
}

// Once every table and the graphic file are read, the last client of each
// point-client manager tells whether the runs use up every point.
void CNetzManager::CheckPointRuns()
{
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->mAlloced || mngr->Count() == 0)
            continue;
        if (auto* last = dynamic_cast<CPointClientObj*>(mngr->GetObj(mngr->Count())))
            last->CheckPointRun(0);
    }
}

// The house connections after reading; the number of repairs is shown.
void CNetzManager::RepairHouses()
{
    int32_t repairs = 0;
    if (RepairHouseConnections(repairs) == 0 && repairs != 0)
        MessageDlog(GetStr1(kTxtHouseRepairs), int(repairs));
}

// The types with flag 0x200 are read on this thread once the others are
// in memory: 0, or -1 when such a read failed.
int CNetzManager::ReadSecondPass(int overlay)
{
    for (int n = 0; n < MAXMNGROBJCTS && mDBOrder[size_t(n)] != 0; ++n) {
        const int16_t m = int16_t(mDBOrder[size_t(n)]);
        const CKyxObjArr* mngr = mObjects[size_t(m)];
        if (!mngr || !mngr->Desc() || !(mngr->Desc()->Flags() & kReadAfterPool))
            continue;
        std::unique_ptr<CNetworkDBReader> job;
        if (overlay)
            job = std::make_unique<CNetworkOverlayReader>(m);
        else
            job = std::make_unique<CNetworkDBReader>(m);
        job->mOwner = &gMultiThreader;
        if (!HasOpenTable(mngr) || !mngr->Desc()->HasObjects() || !job->CanRead(m))
            continue;
        job->Run();
        if (job->Result() != 0 || gMultiThreader.IsAborted())
            return -1;
    }
    return 0;
}

int CNetzManager::ReadOverlayDB()
{
    const bool hadCurves = mObjects[KNIMNGR] && mObjects[KNIMNGR]->DataInMem();
    const bool hadHousePipes = mObjects[HLEIMNGR] && mObjects[HLEIMNGR]->DataInMem();
    const bool hadHouseCurves = mObjects[HKNIMNGR] && mObjects[HKNIMNGR]->DataInMem();
    int parentMarked = 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->HasDB() || (mngr->ViewFlagsOff() && !(mngr->mFlags & OBJARR_NEEDED)))
            continue;
        mngr->mFlags |= OBJARR_NEEDED;
        if (mngr->RecCount() == 0 || !mngr->Desc())
            continue;
        CElementDesc* desc = mngr->Desc();
        for (int p = 0; p < desc->ParentCount(); ++p) {
            const int parent = desc->Parent(p);
            if (parent < 1 || parent > mMaxObj || !mObjects[size_t(parent)] || mObjects[size_t(parent)]->DataInMem())
                continue;
            if (parent == HKNIMNGR || parent == METERMNGR || parent == KNIMNGR ||
                (parent == HAUMNGR && i == METERMNGR))
                continue;
            mObjects[size_t(parent)]->mFlags |= OBJARR_NEEDED;
            parentMarked = 1;
        }
    }
    if (parentMarked)
        MessageDlogTxt(kTxtParentsLoaded);
    const int result = ReadAllDB(1);
    ReloadLinkDependents(KNIMNGR, hadCurves);
    ReloadLinkDependents(HLEIMNGR, hadHousePipes);
    ReloadLinkDependents(HKNIMNGR, hadHouseCurves);
    return result;
}

// When parent has newly got its objects, the in-line link-dependent types
// under it re-read their objects from their tables.
void CNetzManager::ReloadLinkDependents(uint16_t parent, bool hadData)
{
    if (hadData || !mObjects[parent] || !mObjects[parent]->DataInMem())
        return;
    CStatusWindow window;
    window.ShowProgress(0, 0, 0, 0, GetStr1(kTxtLoading));
    for (int n = 0; n < MAXMNGROBJCTS && mDBOrder[size_t(n)] != 0; ++n) {
        CKyxObjArr* mngr = mObjects[mDBOrder[size_t(n)]];
        if (!HasOpenTable(mngr) || !mngr->Desc() || !mngr->Desc()->IsInLineStrDep() || !mngr->DataInMem())
            continue;
        // Curve points belong to pipes; house pipes and house curve points
        // to house pipes.
        const int owner = parent == KNIMNGR ? LEIMNGR : HLEIMNGR;
        if (mngr->Desc()->ParentCount() == 0 || mngr->Desc()->Parent(0) != owner)
            continue;
        mngr->LoadObjects(2);
    }
}

namespace {

// Nobody can answer dialog 169: a batch job, an unattended run, or a kit
// without a user.
bool IsUnattendedOpen()
{
    return gApplState.BatchJobRunning || gBatchMode || gUnattendedRun || kit::IsUnattended();
}

// The types that may stay unloaded become load candidates with display
// flag 1; dialog 169 lets the user choose which of them are loaded (and
// the LowMem state). 0, or -1 when it was not confirmed.
int ChooseTypesToLoad(CNetzManager& net)
{
    for (uint16_t i = 1; i <= net.mMaxObj; ++i) {
        CKyxObjArr* mngr = net.mObjects[i];
        if (!mngr || !mngr->Desc() || !mngr->Desc()->LowMemSkip() || !mngr->Desc()->HasObjects() ||
            !mngr->HasDB() || mngr->RecCount() == 0)
            continue;
        *mngr->Desc()->ViewFlagsRef() = 1;
        mngr->mFlags |= OBJARR_NEEDED;
    }
    gDlgData.Result = 2;
    RunDlogByNo(kElementTypesDlg, 0);
    if (gDlgData.Result == 1)
        return 0;
    TraceMsg(0, "InitViewFlags: the choice of the element types to load was cancelled\n");
    return -1;
}

} // namespace

int CNetzManager::InitViewFlags()
{
    mSavedLowMem = gApplSetup.LowMem;
    bool large = mObjects[PICMNGR] && mObjects[PICMNGR]->RecCount() > 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr)
            continue;
        mngr->mFlags &= ~OBJARR_NEEDED;
        // Any type but pictures counts, also one that is always loaded:
        // the user may then leave the others out.
        if (i != PICMNGR && mngr->Desc() && mngr->Desc()->HasObjects() && mngr->HasDB() &&
            mngr->RecCount() > kLowMemFrom)
            large = true;
    }
    // A large type or pictures: the user chooses which types are loaded
    // (unattended runs keep the LowMem state they were started with).
    // Without, nothing stays unloaded.
    if (large && !IsUnattendedOpen()) {
        if (ChooseTypesToLoad(*this) != 0)
            return -1;
        KeepParentsOfShownTypes();
        return 0;
    }
    if (!large)
        gApplSetup.LowMem = 0;
    if (!gApplSetup.LowMem)
        return 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->Desc() || !mngr->Desc()->LowMemSkip() || !mngr->Desc()->HasObjects() ||
            !mngr->HasDB())
            continue;
        *mngr->Desc()->ViewFlagsRef() = 0;
        mngr->mFlags |= OBJARR_NEEDED;
    }
    KeepParentsOfShownTypes();
    return 0;
}

// A shown type keeps the parents it hangs under (relation bit 0) shown.
void CNetzManager::KeepParentsOfShownTypes()
{
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (i == MEASUREPOINTSMNGR || !mngr || !mngr->Desc() || mngr->ViewFlagsOff())
            continue;
        CElementDesc* desc = mngr->Desc();
        for (int p = 0; p < desc->ParentCount(); ++p) {
            const int parent = desc->Parent(p);
            CKyxObjArr* parentMngr = parent >= 1 && parent <= mMaxObj ? mObjects[size_t(parent)] : nullptr;
            if (!(desc->ParentFlags(p) & 1) || !HasOpenTable(parentMngr) || !parentMngr->Desc() ||
                parentMngr->Desc()->TypeCode() == kNodeCode || parentMngr->Desc()->TypeCode() == kBendCode ||
                !parentMngr->ViewFlagsOff())
                continue;
            *parentMngr->Desc()->ViewFlagsRef() = 0xFFFF;
            parentMngr->mFlags &= ~OBJARR_NEEDED;
            TraceMsg(1, "%-16s->AllEbebeneOff sets %-16s->AllEbebeneOff\n", parentMngr->Name(), mngr->Name());
        }
    }
    if (mObjects[HLEIMNGR] && mObjects[HKNIMNGR] && mObjects[HLEIMNGR]->ViewFlagsOff()) {
        *mObjects[HKNIMNGR]->Desc()->ViewFlagsRef() = 0xFFFF;
        mObjects[HKNIMNGR]->mFlags &= ~OBJARR_NEEDED;
    }
}

int CNetzManager::ReleaseAllFiles()
{
    // Files are released only with everything written: another program
    // must not find them older than the network in memory.
    if (const int r = Flush(); r != 0)
        return r;
    StatusBarTextId(0, kTxtReleasing);
    mFilesReleased = 1;
    ConstructMenuTree();
    int result = 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!HasOpenTable(mngr) || i == FREMDMNGR)
            continue;
        const int r = mngr->mDB->TmpClose();
        if (r != 0 && result == 0)
            result = r;
    }
    return result;
}

int CNetzManager::ReacquireAllFiles()
{
    StatusBarTextId(0, kTxtReacquiring);
    int result = 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr || !mngr->HasDB() || !mngr->mDB || i == FREMDMNGR)
            continue;
        const int r = mngr->mDB->TmpReopen();
        if (r != 0 && result == 0)
            result = r;
    }
    mFilesReleased = 0;
    ConstructMenuTree();
    return result;
}
