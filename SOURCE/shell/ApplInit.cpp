// The main initialisation, run once on the task window's create event. Its
// order is what the rest of the program relies on: the trace file is open
// from the directories on, the global objects exist from "Main Objects
// Created", the configuration is read before the managers are initialised,
// and gApplState.InitFinished becomes 1 only at the end. Steps whose
// subsystem is not built yet go through that subsystem's own function,
// which says so in the trace; steps of this program's shell that come later
// say so here.
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/CmdLineActions.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/calcctl/ExprTexts.h"
#include "SOURCE/calcctl/MgparHeader.h"
#include "SOURCE/calcrun/QelaWin.h"
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/UserLogin.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StartDlogs.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/StartModes.h"
#include "SOURCE/editor/EdiSpecialDbf.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/loadprof/TumProfiles.h"
#include "SOURCE/netfiles/MasterStructs.h"
#include "SOURCE/netfiles/ConfigImport.h"
#include "SOURCE/netfiles/ProgramData.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/ApplObjects.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/ConfDirs.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "SOURCE/shell/KonfigDynList.h"
#include "SOURCE/shell/LanguageDll.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/GrafWinSplash.h"
#include "SOURCE/views/MainGrafWin.h"
#include "SOURCE/elemdlg/LayerWindow.h"
#include "SOURCE/elemdlg/LegendWin.h"
#include "SOURCE/views/MapWin.h"
#include "SOURCE/views/MessWin.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/ToolWin.h"
#include "SOURCE/views/WinTypes.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

int gArgc = 0;
char** gArgv = nullptr;
double gStartTimeMs = 0.0;
int64_t gApplInitSeconds = 0;

namespace {

// The longest directory text a directory record holds.
constexpr std::size_t kMaxDirText = 260;
constexpr const char* kStars60 = "************************************************************";

// The main graphic window between its creation and its registration.
std::unique_ptr<CMainGrafWin> sGrafWin;

WINDOW TaskWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

void Milestone(const char* name)
{
    TraceMsg(1, "*** Appl Init %2.4lf Secs: %s\n", (GetLocalTimeMs() - gStartTimeMs) / 1000.0, name);
}

// A step of the shell itself that comes with a later part of the program.
void NotYet(const char* step)
{
    TraceMsg(1, "ApplInit: %s: not available yet\n", step);
}

int IsBatch()
{
    return gApplState.BatchJobRunning || gBatchMode ? 1 : 0;
}

int CmdGiven(int option)
{
    return gCmndLine && gCmndLine->IsGiven(option) ? 1 : 0;
}

void WaitCursor()
{
    if (gApplWin.GrafWin)
        xvt_win_set_cursor(gApplWin.GrafWin, CURSOR_WAIT);
}

// Steps 3 to 5: the main graphic window, created only the first time.
void CreateGrafWin()
{
    if (!gApplState.GrafWinCreated) {
        sGrafWin = CreateMainGrafWin();
        if (!sGrafWin)
            FatalError("gApplWin.GrafWin", 0, "KYXSTART", __LINE__);
        gApplWin.GrafWin = sGrafWin->mWin;
        gApplState.GrafWinCreated = 1;
    }
    if (!gApplWin.GrafWin)
        FatalError("gApplWin.GrafWin", 0, "KYXSTART", __LINE__);
    WaitCursor();
    NotYet("standard pen and brush of the graphic window");
    CreateSheetScrollCtls();
}

// Step 12: the trace file and its opening lines.
void OpenTraceAndTellStart()
{
    OpenTraceFile();
    TraceMsg(0, "*** Resource File Name: \"%s\"\n", gResourceFile.c_str());
    TraceMsg(0, "%s\n", kStars60);
    TraceMsg(0, "*** CommandLine       :  ");
    for (int i = 0; i < gArgc; ++i)
        TraceMsgRaw("%s ", gArgv[i]);
    TraceMsgRaw("\n");
    TraceMsg(0, "%s\n", kStars60);
    TraceMsg(1, "sizeof(CNetzManager)   = %d\n", int(sizeof(CNetzManager)));
    TraceMsg(1, "sizeof(CElementMngr)   = %d\n", int(sizeof(CElementMngr)));
    TraceMsg(1, "sizeof(CKyxObjArr)     = %d\n", int(sizeof(CKyxObjArr)));
    TraceMsg(1, "sizeof(CKyxDbObj)      = %d\n", int(sizeof(CKyxDbObj)));
    TraceMsg(1, "sizeof(CMediaList)     = %d\n", int(sizeof(CMediaList)));
    const char* resource = reinterpret_cast<const char*>(xvt_vobj_get_attr(NULL_WIN, ATTR_RESOURCE_FILENAME));
    TraceMsg(1, "Kit attributes: 704 = %ld, 718 = %ld, 10012 = 0x%lx, 714 = \"%s\"\n",
             xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_TARGET_FLAG), xvt_vobj_get_attr(NULL_WIN, ATTR_APP_FLAG_718),
             xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_STARTUP_STYLE), resource ? resource : "");
    // Made before the trace file was open.
    TraceMsg(1, "ApplInit: sheet scroll bars of the graphic window %s\n",
             SheetScrollCtlH() != NULL_WIN && SheetScrollCtlV() != NULL_WIN ? "created" : "missing");
}

// Steps 15 to 21: the older configuration when there is no own one, the
// configuration itself and the lists read with it.
void ReadConfiguration()
{
    std::error_code ec;
    const bool haveIni = os::FindFileNoCase(gApplSetup.HOMECONFIGDir, "ZOLVEX.INI").has_value();
    const int sixToSeven = gCmndLine ? gCmndLine->IntValue(CMDOPT_6TO7) : 0;
    if (sixToSeven > 1 || !haveIni) {
        (void)MigrateProgramData();
        (void)ImportConfigDir(1);
    }
    WaitCursor();
    gSubWinMgr.AddSub(std::move(sGrafWin));
    StatusBarDefaults();
    RegisterMessWin();
    RegisterMapWin();
    RegisterLegendWin();
    RegisterChartWins();
    RegisterLayerWin();
    RegisterEdiWin();
    RegisterToolWin();
    RegisterQelaWin();
    ReadStartConfig();
    if (ReadWriteDynKonfigs(0) != 0)
        TraceMsg(0, "ApplInit: the dynamic configurations were not read\n");
    (void)Read_MENU_ITEMS_TXT(); // a missing file hides nothing
    Milestone("Init File Read");
}

// Steps 22 to 28: the managers of the interaction and the task window.
void InitManagers()
{
    CreateOpModes();
    BuildContentLists();
    RegisterVarDlogs();
    InitFieldListDefs();
    StartTaskTimer(TaskWin());
    RegisterAutoCalcFields();
    RestoreTaskWinPlace(TaskWin());
    CalcViewTransform();
    if (gOptn.MessBar)
        gSubWinMgr.CreateSub(MESSWIN);
    if (gStatusBarWin)
        RedrawStatusBar();
    Milestone("Managers Initialized");
}

// Steps 30 to 35. The watch folders' auto-start keeps the dialogs of the
// rest of the start away until the post-start commands have run.
void ReadMasterData(int& batchSetHere)
{
    // A file that could not be updated is logged; the start goes on.
    (void)UpdateMasterStructs(0);
    Milestone("Master Files Updated");
    ReadAllStaticDbfs();
    ReadTumProfiles();
    if (gOptnWatch.WatchFldrDoAutoStart) {
        batchSetHere = gApplState.BatchJobRunning ? 0 : 1;
        gApplState.BatchJobRunning = 1;
        StartWatchFolderTimer();
    }
    Milestone("Static Dbfs read");
}

// Step 41: the tool bar, map, legend and layer window as the options or
// the saved layout say, the graphic window in its default place and the
// docked windows around it, keeping the sizes a saved layout gave them.
void OpenStandardWindows()
{
    gSubWinMgr.OpenStdWinsFromLayout();
    gSubWinMgr.ArrangeGrafWin();
    gSubWinMgr.ArrangeAll(0, 0, nullptr, 1);
    std::string open;
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i)
        if (const CKyxChildWin* w = gSubWinMgr.At(i); w && w->IsUsable())
            open += std::string(" ") + WinTypeName(w->WinType());
    TraceMsg(1, "ApplInit: windows open:%s\n", open.c_str());
}

// Steps 36 to 43.
void BuildMenusAndWindows()
{
    if (!gStyleMngr.StylesLoaded())
        gStyleMngr.LoadStyles();
    gStyleMngr.BuildStyleMenu();
    BuildSpecialDbfInputMenus();
    InitEdiInputMenus();
    ConstructMenuTree();
    CalcViewTransform();
    Milestone("Menus Build");
    LoadVectorFonts();
    OpenStandardWindows();
    WaitCursor();
    InitExprTexts();
    NotYet("map tooltips");
    CheckTrueTypeFonts();
    TraceMsg(1, "ApplInit: TrueType fonts of labels and plot texts checked\n");
    CheckCrashedInstances();
    InitClipboardCopy();
    Milestone("Post Mortem Check done");
}

// Steps 45 to 49.
void FinishInit(double lastPhaseMs)
{
    xvt_vobj_set_title(gApplWin.GrafWin, "ZOLVEX");
    std::error_code ec;
    if (!gApplSetup.ZOLVEXDir.empty())
        std::filesystem::current_path(gApplSetup.ZOLVEXDir, ec);
    if (ec)
        TraceMsg(0, "ApplInit: the working directory can not become %s: %s\n", gApplSetup.ZOLVEXDir.c_str(),
                 ec.message().c_str());
    gNetzMngr->SetNetName("");
    UnLockHandles(0);
    UpdateMenu();
    gSubWinMgr.UpdateSubs(GRAFSUBWIN);
    xvt_win_set_cursor(gApplWin.GrafWin, CURSOR_ARROW);
    gApplState.InitFinished = 1;
    NotYet("field flags of the template tables");
    const double now = GetLocalTimeMs();
    TraceMsg(1, "*** Appl Init %2.4lf Secs: Init Finished (%lf Secs for Last Phase)\n", (now - gStartTimeMs) / 1000.0,
             (now - lastPhaseMs) / 1000.0);
    char memory[256];
    TraceMsg(1, "\n%s\n*** Init Finished:\n*** %s\n%s\n\n", kStars60, GetMemoryStatusStr(memory), kStars60);
}

// Step 50: the help text and the start tips.
void StartDialogs()
{
    if (CmdGiven(CMDOPT_NOSTARTDLOGS))
        return;
    if (gOptn.ShowHelpText)
        RunDlog(147);
    if (gOptn.ShowStartTips && !IsBatch())
        OpenStartTips();
}

// Resets the batch flag that the watch folders' auto-start set, also when
// a step between throws.
class BatchFlagGuard {
public:
    explicit BatchFlagGuard(int& setHere) : mSetHere(setHere) {}
    ~BatchFlagGuard() { Release(); }
    BatchFlagGuard(const BatchFlagGuard&) = delete;
    BatchFlagGuard& operator=(const BatchFlagGuard&) = delete;
    void Release()
    {
        if (mSetHere)
            gApplState.BatchJobRunning = 0;
        mSetHere = 0;
    }

private:
    int& mSetHere;
};

} // namespace

namespace {

// A configuration file named with option KD is offered with the parts
// dialog at the end of the start.
void OfferCommandLineKonfig()
{
    if (!gCmndLine || !gCmndLine->IsValid(CMDOPT_KD))
        return;
    const int r = LoadKonfigWithDialog(gCmndLine->GetPath(CMDOPT_KD));
    if (r != 0)
        TraceMsg(0, "ApplInit: the configuration file of option KD is not loaded (%d)\n", r);
}

} // namespace

int ApplInit()
{
    // Without a temporary directory there is no trace file and nothing to
    // save: the program ends (the reason is on the terminal).
    if (!InitDirectories()) {
        xvt_app_destroy();
        return -1;
    }
    CreateGrafWin();
    InitOptionVariables();
    (void)LoadSplash(); // an unreadable bitmap leaves the window white and is traced
    if (!IsBatch() && ConfDirsListOthers())
        (void)RunConfDirDialog();
    const int autoKonf = RenameAutoKonfSet(gApplSetup.CONFIGDir);
    OpenTraceAndTellStart();
    if (autoKonf != 0)
        TraceMsg(0, "ApplInit: AUTOKONF.SET was not renamed, AUTOKONF.INI stays as it was\n");
    // The instance messages live below the temporary directory, so the
    // question whether another instance holds the network comes now.
    if (CmdGiven(CMDOPT_N) && !IsBatch() &&
        IsOpenInOtherInstance(gCmndLine->Text(CMDOPT_N), gCmndLine->Option(CMDOPT_N).Dir)) {
        TraceMsg(0, "ApplInit: the network is open in another instance, which comes to the front\n");
        // Nothing was created that needs saving: the trace file is closed
        // and the program ends in order instead of calling exit.
        CloseTraceFile();
        xvt_app_destroy();
        return 0;
    }
    gApplInitSeconds = int64_t(std::time(nullptr));
    CreateApplObjects();
    Milestone("Main Objects Created");
    WaitCursor();
    ReadConfiguration();
    InitManagers();
    int batchSetHere = 0;
    BatchFlagGuard batchGuard(batchSetHere);
    ReadMasterData(batchSetHere);
    BuildMenusAndWindows();
    if (!IsBatch() && UserLogin() == 0) {
        ShutdownApplication();
        xvt_app_destroy();
        return 0;
    }
    FinishInit(GetLocalTimeMs());
    if (gTraceLevel > 0)
        NotYet("repaint of the trace area");
    StartDialogs();
    OfferCommandLineKonfig();
    batchGuard.Release();
    RunPostStartCommands(gCmndLine.get());
    // A batch run that ended the program leaves nothing to continue.
    if (BatchRunEnded())
        return 0;
    if (!CmdGiven(CMDOPT_Y) && !CmdGiven(CMDOPT_B) && !CmdGiven(CMDOPT_6TO7))
        gCmndLine.reset();
    RaiseStartTips();
    const int written = ReadWriteZolvexIni(1);
    if (written != 0)
        TraceMsg(0, "ApplInit: the configuration file is not written (%d)\n", written);
    return written;
}

void ReadStartConfig()
{
    const int read = ReadWriteZolvexIni(0);
    if (read != 0)
        TraceMsg(0, "ReadStartConfig: the configuration file is not read (%d)\n", read);
    gOptnDigi.Active = 0;
    if (!gNetzMngr || gNetzMngr->NetName()[0])
        return;
    std::string name;
    std::string dir;
    char flag = 0;
    int number = 0;
    if (ReadMgparHeader(name, dir, flag, number) != 0)
        return;
    const std::size_t first = name.find_first_not_of(' ');
    name.erase(0, first == std::string::npos ? name.size() : first);
    gNetzMngr->SetNetName(name);
    if (!dir.empty()) {
        // A text longer than a directory can be is replaced by the current
        // directory.
        std::error_code ec;
        if (dir.size() < kMaxDirText) {
            gNetzMngr->SetNetDir(os::ResolvePathNoCase(dir));
        } else {
            const std::filesystem::path current = std::filesystem::current_path(ec);
            if (ec)
                AssertFailed("Cant Get Directory", "KYXSTART", __LINE__);
            else
                gNetzMngr->SetNetDir(current);
        }
    }
    TraceMsg(1, "ReadStartConfig: network \"%s\" in \"%s\" from mgpar.txt\n", gNetzMngr->NetName(),
             gNetzMngr->NetDir().c_str());
}
