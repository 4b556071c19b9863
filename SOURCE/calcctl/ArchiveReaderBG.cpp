// The background reader of received result sets: start, waiter and merge.
#include "SOURCE/calcctl/ArchiveReaderBG.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveImport.h"
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/calcctl/ReceivedSets.h"
#include "SOURCE/calcrun/ResultWriters.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/os/Files.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtWaitForReaders = 3635;
constexpr long kUpdateTimerMs = 500;
constexpr int kWaitPollMs = 100;
constexpr uint16_t kProjectType = 13;
constexpr uint16_t kGenParams = 12;
// Worker jobs neither show progress nor reset the status window: they are
// waited for on the waiter thread, away from the interface.
constexpr int kReaderFlags = MT_SILENT | MT_KEEPCOUNTERS;

// 1, -2 and 0 are written on the interface thread, -1 by the waiter; the
// release and acquire pair hands the workers' files over to the merge.
std::atomic<int> sgReadVOSKResultsDBIsRunning{0};
long sgUpdateTimer = XVT_TIMER_ERROR;
// Joined by the merge; a waiter still running when the program ends is
// joined on the way out.
std::jthread sgWaiter;

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(os::ResolvePathNoCase(path), ec);
}

std::vector<int> ArchiveTypes()
{
    std::vector<int> types;
    if (!gElementMngr || !gNetzMngr)
        return types;
    for (int t = 1; t <= gElementMngr->Count() && t <= gNetzMngr->mMaxObj; ++t)
        if (ArchiveOwnerType(t) != 0)
            types.push_back(t);
    return types;
}

CKyxObjArr* Mngr(int typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(typ));
}

bool OwnerTableOpen(int t)
{
    CKyxObjArr* owner = Mngr(ArchiveOwnerType(t));
    return owner && owner->HasOwnTableFile();
}

// The set is complete: every file the open tables need, the replaced
// tables and the message file.
bool SetIsComplete(const fs::path& folder, const std::string& prefix)
{
    for (const int t : ArchiveTypes()) {
        if (OwnerTableOpen(t) && !Exists(folder / (prefix + ArchiveStem(t) + ".dbf"))) {
            TraceMsg(1, " File %s%s.dbf not ready\n", prefix.c_str(), ArchiveStem(t));
            return false;
        }
    }
    for (const ReplacedTable& r : ReplacedTables()) {
        const std::string name = prefix + r.Name + ".dbf";
        if (!Exists(folder / name)) {
            TraceMsg(1, " File %s not ready\n", name.c_str());
            return false;
        }
    }
    if (!Exists(folder / kVOSKMessagesFile)) {
        TraceMsg(1, " File %s not ready\n", kVOSKMessagesFile);
        return false;
    }
    return true;
}

// Closes the table of a manager and opens it again from its file, so that
// it sees what the workers wrote.
int ReopenMngrTable(int typ)
{
    CKyxObjArr* mngr = Mngr(typ);
    if (!mngr || !mngr->HasOwnTableFile())
        return 0;
    const std::string path = mngr->DB()->Path();
    mngr->DB()->Close();
    return mngr->OpenDBFile(path.c_str(), gNetzMngr->IsReadOnly());
}

// The project list read again from the replaced file with the user's
// choice of active projects kept.
void ReloadProjects()
{
    const CProjectMap before = gNetzMngr->Data()->ProjectMap();
    if (gNetzMngr->ReadProjectList() != 0)
        TraceMsg(0, "ReadVOSKResultFilesBG: the project list could not be read again\n");
    KeepProjectActiveBits(before, gNetzMngr->Data()->ProjectMap());
    if (gNetzMngr->SaveProjectList() != 0)
        TraceMsg(0, "ReadVOSKResultFilesBG: the project list could not be saved\n");
    (void)UpdateLayerWin();
}

void ReloadObjects(int typ)
{
    CKyxObjArr* mngr = Mngr(typ);
    if (!mngr)
        return;
    if (mngr->OpenDB() != 0 || mngr->LoadObjects(2) < 0)
        TraceMsg(0, "ReadVOSKResultFilesBG: the objects of type %d could not be read again\n", typ);
}

// Replaces the network's file of one table by the received one: -3 when
// it could not be replaced (the old file then stays and is opened again).
int ReplaceReceivedTable(const fs::path& folder, const std::string& prefix, const ReplacedTable& r)
{
    const fs::path received = os::ResolvePathNoCase(folder / (prefix + r.Name + ".dbf"));
    if (!Exists(received))
        return 0;
    CKyxObjArr* mngr = Mngr(r.Typ);
    const bool wasOpen = mngr && mngr->HasOwnTableFile();
    if (wasOpen)
        mngr->CloseDB();
    if (ReplaceTableFile(received, gNetzMngr->NetFilePath(r.Typ)) != 0) {
        if (wasOpen)
            ReloadObjects(r.Typ);
        return -3;
    }
    if (mngr && (wasOpen || (r.Typ != kProjectType && mngr->Desc()->HasObjects())))
        ReloadObjects(r.Typ);
    if (r.Typ == kProjectType)
        ReloadProjects();
    TraceMsg(1, "ReadVOSKResultFilesBG: Deleting \"%s\"\n", received.c_str());
    std::error_code ec;
    fs::remove(received, ec);
    return 0;
}

// The pool is shared with the time-dependent run, which may have started
// it first: the merge timer is made with the first set whoever started the
// pool.
int StartPoolAndTimer(bool hadPool)
{
    if (!hadPool && StartResultWriters(gResultWriterPool) != 0)
        return -1;
    if (sgUpdateTimer != XVT_TIMER_ERROR)
        return 0;
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    sgUpdateTimer = xvt_timer_create(task, kUpdateTimerMs);
    if (sgUpdateTimer == XVT_TIMER_ERROR) {
        AssertFailed("sgUpdateTimer != XVT_TIMER_ERROR", __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

void QueueReaders(const fs::path& folder, const std::string& prefix)
{
    for (const int t : ArchiveTypes()) {
        if (t == kArchiveGenType)
            continue;
        CVOSKResultReaderThread job(uint16_t(t), folder, prefix);
        (void)gResultWriterPool.Execute(&job, kReaderFlags, nullptr);
    }
    CVOSKMessageReaderThread messages(folder);
    (void)gResultWriterPool.Execute(&messages, kReaderFlags, nullptr);
}

void MergeReadSets()
{
    (void)ReopenMngrTable(kBerLogType);
    (void)ReopenMngrTable(kGenParams);
    for (const int t : ArchiveTypes()) {
        (void)ReopenMngrTable(t);
        (void)ReopenMngrTable(ArchiveOwnerType(t));
    }
    if (gNetzMngr->ReadGenData() != 0)
        TraceMsg(0, "OnArchiveUpdateTimer: the general parameters could not be read again\n");
    gNetzMngr->GenData()->ARCHRESULT = 1;
    if (gNetzMngr->WriteGenData() != 0)
        TraceMsg(0, "OnArchiveUpdateTimer: the general parameters could not be written\n");
    UpdateAllEdiWins(1);
    for (const int t : ArchiveTypes())
        if (t != kArchiveGenType)
            RereadOwnerObjects(uint16_t(ArchiveOwnerType(t)));
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    InvalidateGrafWin();
    gSubWinMgr.UpdateSubs(0);
}

// The merge on the interface thread once the workers are done (state -1);
// nothing in any other state.
void MergeWhenDone()
{
    if (sgReadVOSKResultsDBIsRunning.load(std::memory_order_acquire) != -1)
        return;
    sgReadVOSKResultsDBIsRunning.store(-2, std::memory_order_release);
    JoinBGArchiveWaiter();
    MergeReadSets();
    if (const int r = ReceivedSetResult(); r != 0)
        TraceMsg(0, "OnArchiveUpdateTimer: a reader of the set failed (%d); its files stay in the folder\n", r);
    sgReadVOSKResultsDBIsRunning.store(0, std::memory_order_release);
    UpdateMenu();
    RedrawStatusBar();
    CloseHintWindow();
}

} // namespace

int IsBGArchiveReadBusy()
{
    return sgReadVOSKResultsDBIsRunning.load(std::memory_order_acquire) != 0 ? 1 : 0;
}

int BGArchiveReadState()
{
    return sgReadVOSKResultsDBIsRunning.load(std::memory_order_acquire);
}

long BGArchiveTimerId()
{
    return sgUpdateTimer;
}

void WaitForBGArchiveRead()
{
    // A set may be read in any mode once the watch folders hand it over, and
    // its workers write into the network's tables: whoever closes the
    // network or deletes its files waits for them, online or not.
    const bool guiThread = !kit::IsAppRunning() || kit::IsGuiThread();
    int state = BGArchiveReadState();
    while (state != 0) {
        TraceMsg(1, "Reading Archive Busy in BG (%d)\n", state);
        if (guiThread && state == -2) {
            // The merge runs further up this thread's stack; waiting for it
            // here would never end.
            TraceMsg(0, "WaitForBGArchiveRead: called during the merge; not waiting\n");
            return;
        }
        if (guiThread && state == -1) {
            // The workers are done: merge now rather than wait for a timer
            // tick, which a headless run only sees when its clock moves.
            MergeWhenDone();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitPollMs));
            if (kit::IsAppRunning() && kit::IsGuiThread())
                xvt_app_process_pending_events();
        }
        state = BGArchiveReadState();
    }
    if (guiThread)
        JoinBGArchiveWaiter();
    TraceMsg(1, "Reading Archive in BG DONE (%d)\n", state);
}

void JoinBGArchiveWaiter()
{
    if (sgWaiter.joinable())
        sgWaiter.join();
}

int BGArchiveWaiterThread()
{
    (void)gResultWriterPool.WaitForAll(kTxtWaitForReaders, nullptr, nullptr);
    int expected = 1;
    if (!sgReadVOSKResultsDBIsRunning.compare_exchange_strong(expected, -1, std::memory_order_acq_rel)) {
        AssertFailed("sgReadVOSKResultsDBIsRunning == 1", __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

int ReadVOSKResultFilesBG(const fs::path& folder, const char* pattern)
{
    std::string prefix = pattern ? pattern : "";
    prefix = prefix.substr(0, prefix.find('*'));
    if (prefix.find('?') != std::string::npos) {
        AssertFailed("! strchr(basename, '?')", __FILE__, __LINE__);
        return -1;
    }
    if (gArchiveImportRunning || gVOSKMode != 0)
        return 1;
    // Without an open network there is nothing to read the set into: it
    // waits in the folder.
    if (!gNetzMngr || !gNetzMngr->mIsOpen || !SetIsComplete(folder, prefix))
        return 1;
    TraceMsg(1, "ReadVOSKResultFilesBG in %s\\%s\n", folder.c_str(), prefix.c_str());
    if (BGArchiveReadState() != 0) {
        AssertFailed("sgReadVOSKResultsDBIsRunning == 0", __FILE__, __LINE__);
        return -1;
    }
    sgReadVOSKResultsDBIsRunning.store(1, std::memory_order_release);
    ResetReceivedSetResult();
    RedrawStatusBar();
    const bool hadPool = gResultWriterPool.mThreadCount > 0;
    if (hadPool)
        (void)gResultWriterPool.WaitForAll(kTxtWaitForReaders, nullptr, nullptr);
    JoinBGArchiveWaiter();
    {
        CVOSKResultReaderThread gen(kArchiveGenType, folder, prefix);
        gen.Run();
    }
    for (const ReplacedTable& r : ReplacedTables()) {
        if (ReplaceReceivedTable(folder, prefix, r) != 0) {
            sgReadVOSKResultsDBIsRunning.store(0, std::memory_order_release);
            return -3;
        }
    }
    UpdateMenu();
    ConstructMenuTree();
    if (StartPoolAndTimer(hadPool) != 0) {
        sgReadVOSKResultsDBIsRunning.store(0, std::memory_order_release);
        return -1;
    }
    (void)PrepareMngrEx(kBerLogType, 1, 0, 1, 0, nullptr);
    QueueReaders(folder, prefix);
    sgWaiter = std::jthread([] { (void)BGArchiveWaiterThread(); });
    return 0;
}

int OnArchiveUpdateTimer(long timerId)
{
    if (timerId == XVT_TIMER_ERROR || timerId != sgUpdateTimer)
        return 0;
    MergeWhenDone();
    return 1;
}
