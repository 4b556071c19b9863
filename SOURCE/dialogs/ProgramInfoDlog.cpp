// The program-information dialog and the support report started from it.
// The dialog shows what a support call asks first (version, build date,
// memory, directories, the open network) and sets the trace level. Before
// the support-report tool starts, the network is closed and the
// configuration written, so that the tool reads the current state.
#include "SOURCE/dialogs/ProgramInfoDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/SysCommand.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kInfoDlgRes = 505;
constexpr int kCtlVersion = 10;
constexpr int kCtlDate = 11;
constexpr int kCtlMemory = 12;
constexpr int kCtlTraceLevel = 14;
constexpr int kCtlWorkDir = 15;
constexpr int kCtlSupport = 16;
constexpr int kCtlConfigDir = 17;
constexpr int kCtlTempDir = 18;
constexpr int kCtlNetwork = 19;
constexpr int kTxtMemory = 3582;
constexpr int kTxtSupportAsk = 3253;
constexpr int kTxtFirstTraceLevel = 4300;
constexpr int kMaxInfoTraceLevel = 2;
constexpr const char* kSupportTool = "Trebux5.exe";

// The open info dialog, NULL_WIN while none is open.
WINDOW sInfoWin = NULL_WIN;

void SetInfoCtlText(WINDOW Win, int Id, const std::string& Text)
{
    std::string Shown = Text;
    OemUmlautsToAnsi(Shown.data());
    xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), Shown.c_str());
}

// The memory status and the two memory figures of the background pictures.
std::string InfoMemoryText()
{
    char Status[256] = {};
    char Loaded[64] = {};
    char All[64] = {};
    auto* Pics = gNetzMngr ? dynamic_cast<CPicArr*>(gNetzMngr->Obj(PICMNGR)) : nullptr;
    FormatByteSize64(Pics ? int64_t(Pics->GetPictureMemory() * 1024) : 0, Loaded);
    FormatByteSize64(Pics ? int64_t(Pics->GetAllPicturesMemory() * 1024) : 0, All);
    char Text[1024] = {};
    std::snprintf(Text, sizeof Text, GetStr1(kTxtMemory), GetMemoryStatusStr(Status), Loaded, All);
    return Text;
}

void FillInfoCtls(WINDOW Win)
{
    SetInfoCtlText(Win, kCtlVersion, gVersionText);
    SetInfoCtlText(Win, kCtlDate, gBuildDateText);
    SetInfoCtlText(Win, kCtlMemory, InfoMemoryText());
    // The dialog offers the levels 0 to 2; a higher level is lowered to 2.
    gTraceLevel = std::clamp(gTraceLevel, 0, kMaxInfoTraceLevel);
    FillListFromTextsSelNo(xvt_win_get_ctl(Win, kCtlTraceLevel), kTxtFirstTraceLevel, gTraceLevel);
    SetInfoCtlText(Win, kCtlWorkDir, gApplSetup.ZOLVEXDir.string());
    SetInfoCtlText(Win, kCtlConfigDir, gApplSetup.CONFIGDir.string());
    SetInfoCtlText(Win, kCtlTempDir, gApplSetup.TEMPDir.string());
    if (IsNetworkOpen())
        SetInfoCtlText(Win, kCtlNetwork, NetFileName(0, gNetzMngr->NetName(), gNetzMngr->NetDir()).string());
}

void ConfirmInfo(WINDOW Win)
{
    const int Level = xvt_list_get_sel_index(xvt_win_get_ctl(Win, kCtlTraceLevel));
    if (Level >= 0)
        gTraceLevel = Level;
    ConstructMenuTree();
    xvt_vobj_destroy(Win);
}

long InfoEvents(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        sInfoWin = Win;
        FillInfoCtls(Win);
        break;
    case E_CONTROL:
        if (Ev->v.ctl.id == 1)
            ConfirmInfo(Win);
        else if (Ev->v.ctl.id == 2)
            xvt_vobj_destroy(Win);
        else if (Ev->v.ctl.id == kCtlSupport)
            (void)StartSupportReport(); // it reports its own failures
        break;
    case E_CLOSE: xvt_vobj_destroy(Win); break;
    case E_DESTROY: sInfoWin = NULL_WIN; break;
    default: break;
    }
    return 0;
}

// Keeps gOptn.ShowLogEntryDlog off for the scope.
class LogEntryDlogOff {
public:
    LogEntryDlogOff() : mKept(gOptn.ShowLogEntryDlog) { gOptn.ShowLogEntryDlog = 0; }
    ~LogEntryDlogOff() { gOptn.ShowLogEntryDlog = mKept; }
    LogEntryDlogOff(const LogEntryDlogOff&) = delete;
    LogEntryDlogOff& operator=(const LogEntryDlogOff&) = delete;

private:
    int32_t mKept;
};

} // namespace

void ShowProgramInfo()
{
    CHandleLock Locked;
    if (CreateResDlg(kInfoDlgRes, WD_MODAL, EM_ALL, InfoEvents, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return;
    }
    xvt_app_process_pending_events();
    if (sInfoWin != NULL_WIN) {
        TraceMsg(0, "ShowProgramInfo: no user answers; closed\n");
        xvt_vobj_destroy(sInfoWin);
    }
}

int StartSupportReport()
{
    if (AskYesNoTxt(kTxtSupportAsk) != 1)
        return 1;
    const std::filesystem::path Dir = gApplSetup.APPLDir;
    // The tool's path is one argument whatever blanks or quotes the
    // installation directory holds.
    const std::vector<std::string> Argv{(Dir / kSupportTool).string()};
    LogEntryDlogOff Quiet;
    (void)ResetNetViews();
    if (const int Written = ReadWriteZolvexIni(1); Written != 0)
        TraceMsg(0, "StartSupportReport: the configuration file is not written (%d)\n", Written);
    return RunSysArgvIn(Argv, Dir.c_str()) == 0 ? 0 : -1;
}
