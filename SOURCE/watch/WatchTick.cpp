// One tick of the watch folders: the auto-start countdown while stopped,
// and while running every active entry's new files, each handed to the
// entry's job.
#include "SOURCE/watch/WatchFolder.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/watch/WatchText.h"
#include "platform/kit/App.h"
#include "platform/kit/Timer.h"

#include <strings.h>

#include <string>

namespace {

int sgWatchDots = 0;

// The countdown of the auto-start while processing is stopped.
void AutoStartTick()
{
    if (!gOptnWatch.WatchFldrDoAutoStart)
        return;
    // Under a modal dialog, and while the file of the last failed job stays
    // as it was, the countdown starts again instead of the processing.
    if (Watch().IsModalDlgOpen() || AutoStartHeld()) {
        StartWatchFolderTimer();
        return;
    }
    const int64_t elapsed = Watch().Now() - WatchIdleSince();
    if (elapsed <= gOptnWatch.WatchFldrAutoStartSecs) {
        Watch().StatusBarText(0, WatchFormat(3736, int(gOptnWatch.WatchFldrAutoStartSecs - elapsed)).c_str());
        return;
    }
    if (gWatchState.WatchTimer != -1)
        xvt_timer_destroy(gWatchState.WatchTimer);
    gWatchState.WatchTimer = -1;
    StartWatchFoldersCmd();
}

// The network moved aside after a network job stays in the watch folder
// under this name; it is no arrived network.
bool IsMovedAside(const std::string& FileName)
{
    const std::string stem = std::filesystem::path(FileName).stem().string();
    return strcasecmp(stem.c_str(), "Z-OLD-") == 0;
}

// With the calculation log kept for a day (deletion option 4), every
// change of the hour of the local time deletes its older records.
void HourlyWork()
{
    if (gOptn.DelBerLogDbf != 4)
        return;
    const int64_t now = Watch().Now();
    const int hour = LocalTime64Ex(now, 1, 1)->tm_hour;
    if (hour == LocalTime64Ex(gWatchState.WatchHourStamp, 1, 1)->tm_hour)
        return;
    Watch().PurgeCalcLog();
    gWatchState.WatchHourStamp = now;
}

// On a new day: a fresh trace file, the old event records deleted when
// their age limit is set, and the calculation log kept for a week
// (deletion option 3) loses its older records.
void DailyWork(int Processed)
{
    if (!Watch().IsNewDay())
        return;
    RestartTraceFile();
    if (gOptn.DelEventsAfterDays != 0)
        (void)Watch().PurgeEvents();
    if (gOptn.DelBerLogDbf == 3)
        Watch().PurgeCalcLog();
    TraceMsg(0, "%s: %s\n", WatchText(3427).c_str(), WatchFormat(3428, Processed, "").c_str());
}

// The entry of a processed file in the calculation log. The first entry
// of the processing empties the log as its deletion option says, unless
// the clearing is to be spared; after the entry the next clearing (that of
// a calculation) is spared, so that the entry stays.
void WriteCalcLogEntry(const std::string& Text, const std::string& FileName)
{
    if (!gWatchState.WatchCalcLogStarted && !Watch().CalcLogSpared()) {
        Watch().PrepareCalcLog();
        TraceMsg(1, "Watchfolder: calculation log prepared\n");
    }
    if (Watch().AddCalcLogEntry(Text.c_str()) != 0)
        TraceMsg(0, "Watchfolder: no calculation-log entry for \"%s\"\n", FileName.c_str());
    Watch().SpareCalcLog();
    gWatchState.WatchCalcLogStarted = 1;
}

} // namespace

void ResetWatchDots()
{
    sgWatchDots = 0;
}

int CZLXWatchFolder::ProcessFiles()
{
    if (Watch().ArchiveReadBusy())
        return 0;
    if (!gWatchState.WatchFoldersRunning) {
        AutoStartTick();
        return 0;
    }
    if (!WatchStatusWin()) {
        AssertFailed("sgWatchStatusWin", __FILE__, __LINE__);
        return -1;
    }
    HourlyWork();
    DailyWork(mProcessedCount);
    const bool online = Watch().IsOnlineMode() != 0;
    bool changed = false;
    int result = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!IsActive(i))
            continue;
        WatchFolder* f = Folder(i);
        const std::string dirText = WatchFormat(3210, f->Dir);
        if (online)
            Watch().StatusBarText(3, dirText.c_str());
        else if (ShowWatchStatus(dirText))
            return Stop();
        if (!IsUsableDir(f->Dir))
            return WatchFolderFail(this, WatchText(3207).c_str(), f->Dir, f->Name);
        const std::filesystem::path dir(f->Dir);
        const auto files = ListWatchFiles(dir, f->UsePattern ? f->Pattern : nullptr);
        if (!files) {
            AssertFailed("xvt_fsys_list_files", __FILE__, __LINE__);
            return -1;
        }
        for (const std::string& name : *files) {
            xvt_app_process_pending_events();
            if (!gWatchState.WatchFoldersRunning)
                return -1; // stopped while events were processed
            char path[1024];
            BuildPath(name.c_str(), dir, path, sizeof path);
            if (WasProcessedFile(path) || IsRejectedWatchFile(path))
                continue;
            if (f->JobKind == WATCHJOB_NETWORK && IsMovedAside(name))
                continue;
            if (!WatchFileIsComplete(path)) {
                TraceMsg(1, "CZLXWatchFolder::ProcessFiles: Kein Schreibzugriff auf gefundene Datei \"%s\"\n", path);
                continue;
            }
            gApplState.CommandBusy = 1;
            if (ShowWatchStatus("Processing " + name)) {
                gApplState.CommandBusy = 0;
                return Stop();
            }
            gBatchMode = 1;
            std::string resultText;
            switch (f->JobKind) {
            case WATCHJOB_NETWORK: result = RunNetworkJob(dir, name.c_str(), f); break;
            case WATCHJOB_VOSKRESULTS: result = Watch().ReadVOSKResults(dir, f->UsePattern ? f->Pattern : ""); break;
            default:
                result = RunImportJob(i, dir, name.c_str(), f);
                resultText = WatchFormat(3259, gImExLastRecCount) + WatchText(3113);
                break;
            }
            if (f->WriteCalcLog && result != 1)
                WriteCalcLogEntry(WatchFormat(3258, name.c_str(), f->Name, resultText.c_str()), name);
            const int batchState = gBatchMode;
            gBatchMode = 0;
            gApplState.CommandBusy = 0;
            if ((result != 0 && result != 1) || batchState == 0) {
                WatchFolderFail(this, "Watchfolder Processing Failed (Job %d, result %d, batchState %d)", i, result,
                                batchState);
                HoldAutoStartFor(path);
                return result;
            }
            if (result != 1) {
                ++mProcessedCount;
                changed = changed || f->JobKind == WATCHJOB_IMPORT || f->JobKind == WATCHJOB_NETWORK;
            }
            // The result reader takes the whole directory at once; a network
            // job takes one network per tick, and a network that is not ready
            // or not usable leaves the next one its turn.
            if (f->JobKind == WATCHJOB_VOSKRESULTS || (f->JobKind == WATCHJOB_NETWORK && result == 0))
                break;
        }
    }
    if (changed) {
        TraceMsg(1, "Watchfolder: the network changed; its views are redrawn\n");
        sgWatchDots = 0;
        FocusWatchStatus();
    }
    if (++sgWatchDots > 8)
        sgWatchDots = 0;
    if (ShowWatchStatus(WatchFormat(3212, mProcessedCount, std::string(size_t(sgWatchDots), '.').c_str())))
        return Stop();
    BaseStatusBarDefault();
    return result;
}
