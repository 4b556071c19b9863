// The variant mode of the coupling with the dynamic simulation: mode 0
// shows the viewer network, mode 1 an offline copy of it in which the user
// plans events. Leaving mode 1 offers to export the new events with the
// configured batch job; entering it copies the viewer network without its
// events.
#include "SOURCE/imex/ImexFramework.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexBatchRun.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/Zoom.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"

#include <cstdio>
#include <filesystem>
#include <string>

int gVOSKMode = 0;

namespace {

constexpr int kBtnYes = 220;
constexpr int kBtnNo = 221;
constexpr int kBtnCancel = 214;
constexpr int kAnswerExport = 0;
constexpr int kAnswerCancel = 2;

// The events of the offline network when it was copied.
int sVoskEventsAtCopy = 0;

int OpenNetEventCount()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return 0;
    CKyxObjArr* events = gNetzMngr->Obj(BERLOGMNGR);
    return events ? events->Count() : 0;
}

// A network path setting as name and directory; false when it names none.
bool SplitVoskNetPath(const char* Path, std::string& Name, std::filesystem::path& Dir)
{
    char name[512] = {};
    if (!Path || !*Path || PathToDirAndName(Path, Dir, name, sizeof name) != 0 || !*name)
        return false;
    Name = name;
    return true;
}

// The configured export job, run quietly; false when it is missing or
// failed.
bool ExportNewEvents()
{
    if (CalcFailed() &&
        AskOkCancel("ACHTUNG: Das Netz wurde nicht oder nicht fehlerfrei simuliert? Ereignisse trotzdem "
                    "exportieren?") != 1)
        return false;
    const int job = gImExBatchList.Find(gOptnWatch.SEViewerExportEvtName, -1);
    if (job < 0) {
        InternalError("Selected Export Job not Found", 0, __FILE__, __LINE__);
        return false;
    }
    return RunImExBatchJob(gImExBatchList, job, 1) == 0;
}

// Whether mode 1 may be left: new events exported or passed over, or no
// new events and the user agrees.
bool MayLeaveVariantMode()
{
    const int fresh = OpenNetEventCount() - sVoskEventsAtCopy;
    if (fresh <= 0)
        return AskOkCancel("Varianten-Modus verlassen?") == 1;
    const int answer = Ask4Dlog(GetStr1(kBtnYes), GetStr2(kBtnNo), GetStr3(kBtnCancel), nullptr,
                                "%d neue Ereignisse an VOSK_ONLINE \xfc"
                                "bertragen?",
                                fresh);
    if (answer == kAnswerCancel)
        return false;
    return answer != kAnswerExport || ExportNewEvents();
}

int EnterViewerMode()
{
    std::string name;
    std::filesystem::path dir;
    if (!SplitVoskNetPath(gOptnWatch.SEViewerNetworkPath, name, dir) || OpenNet(name.c_str(), dir) != 0) {
        TraceMsg(0, "SetVOSKMode: the viewer network \"%s\" could not be opened\n", gOptnWatch.SEViewerNetworkPath);
        return -1;
    }
    gVOSKMode = 0;
    if (gZLXWatchFolder)
        (void)gZLXWatchFolder->Start(); // it reports why it cannot start
    return 0;
}

int RenameTraced(const std::filesystem::path& From, const std::filesystem::path& To)
{
    std::error_code ec;
    std::filesystem::rename(From, To, ec);
    const int rc = ec ? -1 : 0;
    TraceMsg(0, "Renaming %s\n ->      %s returned %d\n", From.c_str(), To.c_str(), rc);
    return rc;
}

// The viewer network copied without its events and opened as the
// offline network; -1 when the copy could not be made.
int EnterVariantMode()
{
    std::string viewer, offline;
    std::filesystem::path viewerDir, offlineDir;
    if (!SplitVoskNetPath(gOptnWatch.SEViewerNetworkPath, viewer, viewerDir) ||
        !SplitVoskNetPath(gOptnWatch.SEOfflineNetworkPath, offline, offlineDir)) {
        TraceMsg(0, "SetVOSKMode: the viewer or the offline network path is not set\n");
        return -1;
    }
    const std::filesystem::path events = gNetzMngr ? gNetzMngr->NetFilePath(BERLOGMNGR) : std::filesystem::path();
    (void)ResetNetViews();
    int yesToAll = 0;
    if (NetExists(offline.c_str(), offlineDir) && MoveNetToOld(offline.c_str(), offlineDir, &yesToAll) != 0)
        return -1;
    std::filesystem::path aside = events;
    aside += "-tmp";
    std::error_code ec;
    const bool moved = !events.empty() && std::filesystem::exists(events, ec) && RenameTraced(events, aside) == 0;
    const int copied = CopyNetwork(viewer.c_str(), viewerDir, offline.c_str(), offlineDir);
    if (moved && RenameTraced(aside, events) != 0)
        TraceMsg(0, "SetVOSKMode: the events of the viewer network stay in \"%s\"\n", aside.c_str());
    if (copied != 0 || OpenNet(offline.c_str(), offlineDir) != 0)
        return -1;
    gVOSKMode = 1;
    sVoskEventsAtCopy = OpenNetEventCount();
    return 0;
}

} // namespace

int SetVOSKMode(int mode)
{
    if (mode == gVOSKMode)
        return 0;
    TraceMsg(0, "Switching to new VOSK Mode %d START\n", mode);
    if (gVOSKMode == 1 && !MayLeaveVariantMode())
        return -1;
    if ((mode == 0 ? EnterViewerMode() : EnterVariantMode()) != 0)
        return -1;
    ConstructMenuTree();
    TraceMsg(0, "Switching to new VOSK Mode %d DONE\n", mode);
    return 0;
}

int EnterVOSKVariantMode()
{
    if (gVOSKMode == 1)
        return 0;
    const auto hilite = gGraphxState.HiLiteObj;
    const bool highlighted = gGraphxState.HiLiteOn != 0;
    DblRect world;
    gApplWin.UseRect.GetDblRect(&world, World);
    if (SetVOSKMode(1) != 0)
        return -1;
    if (highlighted) {
        CKyxObjArr* objs = gNetzMngr ? gNetzMngr->Obj(uint16_t(hilite.Mngr)) : nullptr;
        if (!objs || hilite.ObjNo < 1 || hilite.ObjNo > objs->Count())
            AssertFailed("gGraphxState.HiLiteObj.Valid()", __FILE__, __LINE__);
        else
            (void)HighLightObject(hilite.Mngr, hilite.ObjNo);
    }
    CWRect view(World);
    view.SetFromDblRect(world, World);
    DblRect v;
    view.GetDblRect(&v, GSS);
    (void)ZoomToWorldCoords(float(v.x1), float(v.y1), float(v.x2), float(v.y2), 0);
    return 1;
}
