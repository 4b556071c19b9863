// Processing the watch folders: the auto-start countdown, start and stop,
// and one timer tick over all active entries.
#include "SOURCE/watch/WatchFolder.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveReaderBG.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/watch/WatchText.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"

#include <algorithm>
#include <cstdarg>
#include <map>
#include <memory>

namespace {

std::unique_ptr<CStatusWindow> sgWatchStatusWin;
int64_t sgWatchIdleSince = 0;
bool sTickRunning = false;

// Size and modification time of each file seen at the previous tick.
struct FileSeen {
    int64_t size;
    int64_t mtime;
};
std::map<std::string, FileSeen> sSeenFiles;
// Processed files that could not be deleted, as they were then.
std::map<std::string, FileSeen> sProcessedFiles;
// Arrived networks that could not be used, as they were then.
std::map<std::string, FileSeen> sRejectedFiles;
// The file whose job failed last, as it was then: the auto-start waits
// while it stays so, since a start would only fail on it again.
std::string sFailedPath;
FileSeen sFailedFile{};
// The open network's state after its last export into the archive tree.
std::string sExportedNetStamp;

bool Identity(const char* Path, FileSeen& Out)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(Path, ec);
    if (ec)
        return false;
    const auto mtime = std::filesystem::last_write_time(Path, ec);
    if (ec)
        return false;
    Out = {int64_t(size), int64_t(mtime.time_since_epoch().count())};
    return true;
}

// Path is in Files and unchanged since it was put there; a changed or
// vanished file leaves Files.
bool StillAsKept(std::map<std::string, FileSeen>& Files, const char* Path)
{
    const auto it = Files.find(Path);
    if (it == Files.end())
        return false;
    FileSeen now{};
    if (Identity(Path, now) && now.size == it->second.size && now.mtime == it->second.mtime)
        return true;
    Files.erase(it);
    return false;
}

// The open network is exported into the archive tree unless it is unchanged
// since its last export there (a start after a failed one would copy the
// same network again); true when it was exported or is there already.
bool ExportChangedNetwork()
{
    const std::string stamp = Watch().OpenNetStamp();
    if (!stamp.empty() && stamp == sExportedNetStamp) {
        TraceMsg(0, ">> Current Network unchanged since its last export\n");
        return true;
    }
    return ExportNetworkToWatchFolder() == 0;
}

long CreateWatchTimer()
{
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const long ms = long(gOptnWatch.WatchFldrWaitSecs * 1000);
    return xvt_timer_create(task, ms);
}

} // namespace

int IsUsableDir(const char* Text)
{
    return IsValidDirStr(Text) && IsDirectory(Text) ? 1 : 0;
}

int64_t WatchIdleSince()
{
    return sgWatchIdleSince;
}

CStatusWindow* WatchStatusWin()
{
    return sgWatchStatusWin.get();
}

void FocusWatchStatus()
{
    if (sgWatchStatusWin && sgWatchStatusWin->mDlgWin != NULL_WIN)
        xvt_scr_set_focus_vobj(sgWatchStatusWin->mDlgWin);
}

int ShowWatchStatus(const std::string& Text)
{
    return sgWatchStatusWin && sgWatchStatusWin->ShowProgress(0, 0, 0, 0, Text.c_str()) != 0 ? 1 : 0;
}

void StartWatchFolderTimer()
{
    if (!gOptnWatch.WatchFldrDoAutoStart || gWatchState.WatchFoldersRunning)
        return;
    sgWatchIdleSince = Watch().Now();
    if (gWatchState.WatchTimer != -1)
        return;
    const long id = CreateWatchTimer();
    if (id == XVT_TIMER_ERROR) {
        MessageDlog("%s", WatchText(1306).c_str());
        return;
    }
    gWatchState.WatchTimer = id;
}

int WatchFolderFail(CZLXWatchFolder* List, const char* Format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(text, sizeof text, Format, args);
    va_end(args);
    gBatchMode = 0;
    MessageDlog("%s", text);
    if (List)
        List->Stop();
    return -1;
}

int CZLXWatchFolder::Start()
{
    if (!ValidateWatchFolderSettings(NULL_WIN))
        return -1;
    if (!Watch().NetIsOpen()) {
        MessageDlog("%s", WatchText(3317).c_str());
        return -1;
    }
    int active = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!IsActive(i))
            continue;
        const WatchFolder* f = Folder(i);
        if (!IsUsableDir(f->Dir)) {
            MessageDlog(WatchText(3207).c_str(), f->Dir, f->Name);
            return -1;
        }
        if (f->Export && !IsUsableDir(f->OutDir)) {
            MessageDlog(WatchText(3207).c_str(), f->OutDir, f->Name);
            return -1;
        }
        if (f->JobKind == WATCHJOB_IMPORT && Watch().FindImexDef(f->ImportDefName) < 0) {
            MessageDlog(WatchText(3211).c_str(), f->ImportDefName, f->Name);
            return -1;
        }
        if (f->Export && Watch().FindImexDef(f->ExportDefName) < 0) {
            MessageDlog(WatchText(3211).c_str(), f->ExportDefName, f->Name);
            return -1;
        }
        ++active;
    }
    if (active == 0) {
        MessageDlog("%s", WatchText(3208).c_str());
        return -1;
    }
    TraceMsg(0, "Watchfolder: %s\n", WatchText(3427).c_str());
    // A failed export reports itself; processing starts all the same.
    const bool exported = !Watch().IsOnlineMode() && ExportChangedNetwork();
    sRejectedFiles.clear(); // a start takes every arrived network again
    mProcessedCount = 0;
    ResetWatchDots();
    gWatchState.WatchFoldersRunning = 1;
    if (gWatchState.WatchTimer == -1) {
        const long id = CreateWatchTimer();
        if (id == XVT_TIMER_ERROR) {
            MessageDlog("%s", WatchText(1306).c_str());
            gWatchState.WatchFoldersRunning = 0;
            sgWatchStatusWin.reset();
            return -1;
        }
        gWatchState.WatchTimer = id;
    }
    // Outside online mode the status window is shown: its Cancel (or Esc)
    // stops the processing at the next look at it.
    sgWatchStatusWin = std::make_unique<CStatusWindow>();
    sgWatchStatusWin->mEscCancels = 1;
    if (!Watch().IsOnlineMode() && sgWatchStatusWin->Open(1, 0, 1, "%s", WatchText(3209).c_str()) != 0)
        TraceMsg(0, "Watchfolder: the status window cannot be shown\n");
    if (GetWin() != NULL_WIN)
        CloseDlog(1, 0);
    FocusWatchStatus();
    if (Watch().FlushNet() != 0)
        TraceMsg(0, "Watchfolder: the open network could not be flushed at the start\n");
    else if (exported)
        sExportedNetStamp = Watch().OpenNetStamp();
    return 0;
}

int StartWatchFoldersCmd()
{
    if (Watch().IsOnlineMode() && SetVOSKMode(0) != 0)
        return -1;
    const int result = gZLXWatchFolder ? gZLXWatchFolder->Start() : -1;
    gBatchMode = 0;
    return result;
}

int CZLXWatchFolder::Stop()
{
    sgWatchStatusWin.reset();
    if (gWatchState.WatchTimer != -1)
        xvt_timer_destroy(gWatchState.WatchTimer);
    gWatchState.WatchTimer = -1;
    gWatchState.WatchFoldersRunning = 0;
    StartWatchFolderTimer();
    return -1;
}

void StopWatchFolders(int Message)
{
    if (!gWatchState.WatchFoldersRunning || !gZLXWatchFolder)
        return;
    gZLXWatchFolder->Stop();
    WaitForBGArchiveRead();
    if (Message)
        MessageDlog("%s", WatchText(3698).c_str());
}

void InstallWatchActivityWatcher()
{
    static int sWatcher = 0;
    if (sWatcher)
        return;
    sWatcher = kit::AddEventWatcher([](WINDOW, const EVENT& Ev) {
        if (Ev.type == E_COMMAND || Ev.type == E_CREATE || Ev.type == E_MOUSE_MOVE)
            StartWatchFolderTimer();
    });
}

void WatchFolderTimerTick(long TimerId)
{
    if (TimerId != gWatchState.WatchTimer || sTickRunning || !gZLXWatchFolder)
        return;
    sTickRunning = true;
    gZLXWatchFolder->ProcessFiles();
    sTickRunning = false;
}

std::optional<std::vector<std::string>> ListWatchFiles(const std::filesystem::path& Dir, const char* Pattern)
{
    return ListFilesSorted(Dir, nullptr, Pattern, 0);
}

void RememberProcessedFile(const char* Path)
{
    FileSeen now{};
    if (Identity(Path, now))
        sProcessedFiles[Path] = now;
}

int WasProcessedFile(const char* Path)
{
    return StillAsKept(sProcessedFiles, Path) ? 1 : 0;
}

void RejectWatchFile(const char* Path)
{
    FileSeen now{};
    if (!Identity(Path, now))
        return;
    sRejectedFiles[Path] = now;
    TraceMsg(0, "Watchfolder: \"%s\" cannot be processed; it is passed over until it changes\n", Path);
}

int IsRejectedWatchFile(const char* Path)
{
    return StillAsKept(sRejectedFiles, Path) ? 1 : 0;
}

void HoldAutoStartFor(const char* Path)
{
    if (!Identity(Path, sFailedFile)) {
        sFailedPath.clear();
        return;
    }
    sFailedPath = Path;
    TraceMsg(0, "Watchfolder: the job of \"%s\" failed; no automatic start while it stays as it is\n", Path);
}

int AutoStartHeld()
{
    if (sFailedPath.empty())
        return 0;
    FileSeen now{};
    if (Identity(sFailedPath.c_str(), now) && now.size == sFailedFile.size && now.mtime == sFailedFile.mtime)
        return 1;
    sFailedPath.clear();
    return 0;
}

int WatchFileIsComplete(const char* Path)
{
    FileSeen now{};
    if (!Identity(Path, now) || !CanWriteFile(Path, 1)) {
        sSeenFiles.erase(Path);
        return 0;
    }
    const auto seen = sSeenFiles.find(Path);
    const bool stable = seen != sSeenFiles.end() && seen->second.size == now.size && seen->second.mtime == now.mtime;
    sSeenFiles[Path] = now;
    return stable ? 1 : 0;
}
