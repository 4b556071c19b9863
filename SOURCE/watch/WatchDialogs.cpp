// The watch folders' dialogs: the list dialog's own controls, the edit
// dialog of one entry (196), the settings dialog (197) and the settings
// check shared with the start of processing.
#include "SOURCE/watch/WatchDialogs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/watch/WatchText.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The first of the texts of the calculation kinds.
constexpr int kCalcKindTexts = 5900;

int sEditResult = 2;

// Check boxes of dialog 196 and the fields they show.
struct CheckField {
    int Ctl;
    int16_t WatchFolder::*Field;
};
constexpr CheckField kChecks[] = {
    {13, &WatchFolder::UsePattern},     {15, &WatchFolder::PreCalcKind5},       {16, &WatchFolder::Calculate},
    {19, &WatchFolder::UseExportFileName}, {22, &WatchFolder::Export},          {24, &WatchFolder::ArchiveResults},
    {25, &WatchFolder::CopyToArchPath}, {26, &WatchFolder::CloseNetBeforeImport}, {27, &WatchFolder::WriteCalcLog},
    {28, &WatchFolder::KeepLogTables},  {29, &WatchFolder::OnlineFolder},
};

// Text fields of dialog 196.
template <size_t N>
struct TextField {
    int Ctl;
    char (WatchFolder::*Field)[N];
};
constexpr TextField<64> kName{10, &WatchFolder::Name};
constexpr TextField<512> kDirs[] = {{12, &WatchFolder::Dir}, {18, &WatchFolder::OutDir}};
constexpr TextField<128> kTexts[] = {{11, &WatchFolder::ImportDefName}, {14, &WatchFolder::Pattern},
                                     {20, &WatchFolder::ExportFileName}, {21, &WatchFolder::ExportDefName}};

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

bool Checked(WINDOW Win, int Id)
{
    const WINDOW c = Ctl(Win, Id);
    return c != NULL_WIN && xvt_ctl_is_checked(c);
}

void SetChecked(WINDOW Win, int Id, bool On)
{
    if (const WINDOW c = Ctl(Win, Id); c != NULL_WIN)
        xvt_ctl_set_checked(c, On);
}

std::string CtlText(WINDOW Win, int Id)
{
    char text[1024] = {};
    if (const WINDOW c = Ctl(Win, Id); c != NULL_WIN)
        xvt_vobj_get_title(c, text, sizeof text);
    return text;
}

void SetCtlText(WINDOW Win, int Id, const char* Text)
{
    if (const WINDOW c = Ctl(Win, Id); c != NULL_WIN)
        xvt_vobj_set_title(c, Text);
}

template <size_t N>
void Store(WINDOW Win, const TextField<N>& F, WatchFolder* Fldr)
{
    std::snprintf(Fldr->*F.Field, N, "%s", CtlText(Win, F.Ctl).c_str());
}

int CheckedJobKind(WINDOW Win)
{
    for (int k = 0; k < 3; ++k)
        if (Checked(Win, 150 + k))
            return k;
    return 0;
}

void SetEditEnabling(WINDOW Win)
{
    const WatchEditSwitches s{Checked(Win, 13), Checked(Win, 16), Checked(Win, 22), Checked(Win, 19),
                              CheckedJobKind(Win)};
    for (const auto& [id, on] : WatchEditEnabling(s))
        if (const WINDOW c = Ctl(Win, id); c != NULL_WIN)
            xvt_vobj_set_enabled(c, on);
}

void FillEditDlg(WINDOW Win, const WatchFolder* Fldr)
{
    SetCtlText(Win, kName.Ctl, Fldr->*kName.Field);
    for (const auto& f : kDirs)
        SetCtlText(Win, f.Ctl, Fldr->*f.Field);
    for (const auto& f : kTexts)
        SetCtlText(Win, f.Ctl, Fldr->*f.Field);
    for (const auto& c : kChecks)
        SetChecked(Win, c.Ctl, Fldr->*c.Field != 0);
    if (const WINDOW list = Ctl(Win, 17); list != NULL_WIN) {
        xvt_list_clear(list);
        // The kinds are the consecutive texts from 5900 on, kind 1 first.
        // The entry holds the kind itself, the number the job hands to the
        // calculation, so kind k is line k - 1; a kind outside the list (0
        // of a new entry, which calculates as kind 1) shows the first line.
        int count = 0;
        for (; ResStrExists(kCalcKindTexts + count); ++count)
            xvt_list_add(list, count, WatchText(kCalcKindTexts + count).c_str());
        const int kind = Fldr->CalcKind;
        xvt_list_set_sel(list, kind >= 1 && kind <= count ? kind - 1 : 0, true);
    }
    for (int k = 0; k < 3; ++k)
        SetChecked(Win, 150 + k, Fldr->JobKind == k);
}

void StoreEditDlg(WINDOW Win, WatchFolder* Fldr)
{
    Store(Win, kName, Fldr);
    for (const auto& f : kDirs)
        Store(Win, f, Fldr);
    for (const auto& f : kTexts)
        Store(Win, f, Fldr);
    for (const auto& c : kChecks)
        Fldr->*c.Field = Checked(Win, c.Ctl) ? 1 : 0;
    if (const WINDOW list = Ctl(Win, 17); list != NULL_WIN && xvt_list_get_sel_index(list) >= 0)
        Fldr->CalcKind = int16_t(xvt_list_get_sel_index(list) + 1);
    Fldr->JobKind = int16_t(CheckedJobKind(Win));
}

// Asks about a directory that does not exist; 1 keeps the dialog open.
int KeepOpenForMissingDir(const char* Dir)
{
    if (IsUsableDir(Dir))
        return 0;
    return Ask4Dlog(GetStr1(227), nullptr, GetStr2(214), nullptr, WatchText(2609).c_str(), Dir) == 0 ? 1 : 0;
}

void CloseEditDlg(WINDOW Win, int Result)
{
    sEditResult = Result;
    gDlgData.Result = Result;
    xvt_vobj_destroy(Win);
}

void OnEditControl(WINDOW Win, int Id, WatchFolder* Fldr)
{
    switch (Id) {
    case 13: case 15: case 16: case 19: case 22: case 24: case 25: case 26: case 27: case 28: case 29:
        SetChecked(Win, Id, !Checked(Win, Id));
        break;
    case 150: case 151: case 152:
        for (int k = 150; k <= 152; ++k)
            SetChecked(Win, k, k == Id);
        break;
    case 112: case 118: {
        char dir[1024];
        std::snprintf(dir, sizeof dir, "%s", CtlText(Win, Id - 100).c_str());
        if (AskDirectoryStr(dir, WatchText(Id == 112 ? 3204 : 3205).c_str()) == 0)
            SetCtlText(Win, Id - 100, dir);
        break;
    }
    case 111: case 121: {
        char name[STRUCTARR_NAME_SIZE];
        std::snprintf(name, sizeof name, "%s", CtlText(Win, Id - 100).c_str());
        if (gIMEXConfList && gIMEXConfList->SelectDlog(name, sizeof name, nullptr) == 1)
            SetCtlText(Win, Id - 100, name);
        break;
    }
    case 1:
        StoreEditDlg(Win, Fldr);
        if (KeepOpenForMissingDir(Fldr->Dir) || (Fldr->Export && KeepOpenForMissingDir(Fldr->OutDir)))
            break;
        CloseEditDlg(Win, 1);
        return;
    case 2:
        CloseEditDlg(Win, 2);
        return;
    default: break;
    }
    SetEditEnabling(Win);
}

std::string SettingText(WINDOW Win, int Ctl, const char* Value)
{
    return Win != NULL_WIN ? CtlText(Win, Ctl) : std::string(Value);
}

bool DirPartValid(const std::string& Path)
{
    char dir[1024] = {};
    char name[256] = {};
    SplitPath(Path.c_str(), dir, sizeof dir, name, sizeof name);
    return IsUsableDir(dir) != 0;
}

std::string DirPart(const std::string& Path)
{
    char dir[1024] = {};
    char name[256] = {};
    SplitPath(Path.c_str(), dir, sizeof dir, name, sizeof name);
    return dir;
}

CWFSettingsDialog sSettingsDlg;

long SettingsCallback(WINDOW Win, EVENT* Ev)
{
    return sSettingsDlg.EventHandler(Win, Ev);
}

} // namespace

std::vector<std::pair<int, bool>> WatchEditEnabling(const WatchEditSwitches& S)
{
    std::vector<std::pair<int, bool>> out = {{14, S.UsePattern}, {15, S.Calculate}, {17, S.Calculate}, {306, false}};
    for (int id : {21, 121, 221, 18, 118, 218, 19, 24})
        out.emplace_back(id, S.Export);
    out.emplace_back(20, S.Export && S.UseExportFileName);
    for (int id : {11, 111, 1011, 26})
        out.emplace_back(id, S.JobKind == WATCHJOB_IMPORT);
    out.emplace_back(28, S.JobKind == WATCHJOB_NETWORK);
    return out;
}

WINDOW CreateWatchEditDlg(WatchFolder* Fldr, int Modeless)
{
    return CreateResDlg(WATCHEDIT_DLG_RES, Modeless ? WD_MODELESS : WD_MODAL, EM_ALL, WatchFolderEditEvents,
                        reinterpret_cast<long>(Fldr));
}

int WatchEditResult()
{
    return sEditResult;
}

long WatchFolderEditEvents(WINDOW Win, EVENT* Ev)
{
    auto* fldr = reinterpret_cast<WatchFolder*>(xvt_vobj_get_data(Win));
    if (!fldr) {
        AssertFailed("Fldr = (WatchFolder *)xvt_vobj_get_data(win)", __FILE__, __LINE__);
        return 0;
    }
    switch (Ev->type) {
    case E_CREATE:
        FillEditDlg(Win, fldr);
        SetEditEnabling(Win);
        break;
    case E_CONTROL: OnEditControl(Win, Ev->v.ctl.id, fldr); break;
    case E_CLOSE: CloseEditDlg(Win, 2); break;
    default: break;
    }
    return 1;
}

int CZLXWatchFolder::EditEntry(int No)
{
    WatchFolder* f = Folder(No);
    if (!f)
        return 0;
    sEditResult = 2;
    const WINDOW win = CreateWatchEditDlg(f, 0);
    if (win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 0;
    }
    xvt_app_process_pending_events();
    if (xvt_vobj_is_valid(win)) {
        TraceMsg(0, "%s: no user answers the edit dialog; closed as cancelled\n", mName);
        CloseEditDlg(win, 2);
    }
    return sEditResult == 1 ? 1 : 0;
}

int CZLXWatchFolder::NewEntryEdit(int No)
{
    const int confirmed = EditEntry(No);
    if (!confirmed)
        DeleteEntry(No);
    FillList();
    return confirmed ? 0 : -1;
}

void CZLXWatchFolder::UpdateListCtls(WINDOW Win, EVENT* Ev, int SelNo)
{
    if (Ev && Ev->type == E_CREATE) {
        // The list's own buttons: settings (20) and start (21) beside the
        // generic list's buttons.
        for (const auto& [id, top] : {std::pair{20, 250}, std::pair{21, 280}}) {
            if (Ctl(Win, id) == NULL_WIN) {
                const RCT rct{top, 320, top + 24, 410};
                xvt_ctl_create(WC_PUSHBUTTON, &rct, "", Win, 0, id);
            }
        }
        for (int id : {22, 5, 11, 21, 20, 6, 7})
            if (const WINDOW c = Ctl(Win, id); c != NULL_WIN)
                xvt_vobj_set_visible(c, true);
        SetCtlText(Win, 1, GetStr1(227));
        SetCtlText(Win, 22, WatchText(3203).c_str());
        SetCtlText(Win, 20, WatchText(3216).c_str());
        SetCtlText(Win, 21, WatchText(3206).c_str());
    }
    ::SetChecked(Win, 22, SelNo >= 0 && IsActive(SelNo));
    if (const WINDOW c = Ctl(Win, 22); c != NULL_WIN)
        xvt_vobj_set_enabled(c, SelNo >= 0);
}

long CZLXWatchFolder::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev && Ev->type == E_CONTROL) {
        switch (Ev->v.ctl.id) {
        case 20: sSettingsDlg.Run(0); break;
        case 21:
            // Outside online mode the network's result-archive tables are
            // made from their masters first.
            if (!Watch().IsOnlineMode() && Watch().PrepareResultArchive(0) != 0)
                TraceMsg(0, "Watchfolder: the result-archive tables were not all prepared\n");
            if (RunBatchStartDlog(WatchText(3427).c_str()) == 1) {
                gBatchMode = 0;
                Start();
            }
            break;
        case 22: {
            // The list's own handler inverts the box and then shows the
            // entry's state again.
            const int sel = SelEntry();
            if (WatchFolder* f = sel >= 0 ? Folder(sel) : nullptr) {
                f->Active = Checked(Win, 22) ? 0 : 1;
                FillList();
                SelectLine(LineOfEntry(sel));
            }
            break;
        }
        case SADLG_NEW: {
            // A new entry is edited at once and dropped unless confirmed.
            const int before = Count();
            const long result = CStructArrDlg::EventHandler(Win, Ev);
            if (Count() > before)
                NewEntryEdit(Count() - 1);
            return result;
        }
        default: break;
        }
    }
    return CStructArrDlg::EventHandler(Win, Ev);
}

void OpenWatchFolderList()
{
    StopWatchFolders(1);
    // Modal: the command returns once the list is closed (by its start,
    // too), and queued answers reach it while it waits.
    if (gZLXWatchFolder)
        gZLXWatchFolder->OpenDlog(nullptr, 0);
}

int ValidateWatchFolderSettings(WINDOW Win)
{
    const std::string base = SettingText(Win, 1501, gOptnWatch.WatchFldrBaseDir);
    if (!IsUsableDir(base.c_str())) {
        MessageDlog(WatchText(3911).c_str(), "WatchFldrBaseDir", base.c_str());
        return 0;
    }
    if (Win == NULL_WIN && !Watch().IsOnlineMode())
        return 1;
    const struct {
        int Ctl;
        const char* Name;
        const char* Value;
    } paths[] = {{1513, "SEViewerNetworkPath", gOptnWatch.SEViewerNetworkPath},
                 {1514, "SEOfflineNetworkPath", gOptnWatch.SEOfflineNetworkPath}};
    for (const auto& p : paths) {
        const std::string text = SettingText(Win, p.Ctl, p.Value);
        if (!DirPartValid(text)) {
            MessageDlog(WatchText(3911).c_str(), p.Name, DirPart(text).c_str());
            return 0;
        }
    }
    const std::string job = SettingText(Win, 1515, gOptnWatch.SEViewerExportEvtName);
    if (Watch().FindBatchJob(job.c_str()) < 0) {
        MessageDlog(WatchText(3275).c_str(), job.c_str());
        return 0;
    }
    return 1;
}

const int* CWFSettingsDialog::VarList()
{
    static constexpr int kVars[] = {494, 501, 513, 514, 515, 516, 517, -1};
    return kVars;
}

WINDOW CWFSettingsDialog::Run(int Modeless)
{
    const WINDOW win = CreateResDlg(WATCHSETTINGS_DLG_RES, Modeless ? WD_MODELESS : WD_MODAL, EM_ALL,
                                    SettingsCallback, 0);
    if (win == NULL_WIN || Modeless)
        return win;
    xvt_app_process_pending_events();
    if (xvt_vobj_is_valid(win)) {
        TraceMsg(0, "Watchfolder settings: no user answers the dialog; closed as cancelled\n");
        xvt_vobj_destroy(win);
    }
    return NULL_WIN;
}

long CWFSettingsDialog::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev->type == E_CREATE) {
        char number[32];
        std::snprintf(number, sizeof number, "%5.2f", double(gOptnWatch.WatchFldrWaitSecs));
        SetCtlText(Win, 1494, number);
        SetCtlText(Win, 1501, gOptnWatch.WatchFldrBaseDir);
        SetCtlText(Win, 1513, gOptnWatch.SEViewerNetworkPath);
        SetCtlText(Win, 1514, gOptnWatch.SEOfflineNetworkPath);
        SetCtlText(Win, 1515, gOptnWatch.SEViewerExportEvtName);
        std::snprintf(number, sizeof number, "%5d", gOptnWatch.WatchFldrAutoStartSecs);
        SetCtlText(Win, 1516, number);
        SetChecked(Win, 1517, gOptnWatch.WatchFldrDoAutoStart != 0);
    } else if (Ev->type == E_CONTROL) {
        const int id = Ev->v.ctl.id;
        if (id == 1517) {
            SetChecked(Win, id, !Checked(Win, id));
        } else if (id == 6001) {
            char dir[1024];
            std::snprintf(dir, sizeof dir, "%s", CtlText(Win, 1501).c_str());
            if (AskDirectoryStr(dir, WatchText(3204).c_str()) == 0)
                SetCtlText(Win, 1501, dir);
        } else if (id == 6002 || id == 6003) {
            const int ctl = id == 6002 ? 1513 : 1514;
            std::filesystem::path dir;
            char name[256] = {};
            PathToDirAndName(CtlText(Win, ctl).c_str(), dir, name, sizeof name);
            const std::string filter = WatchText(203);
            const int chosen = id == 6002 ? AskFileOpenNameNoExt(name, dir, filter.c_str(), WatchText(1589).c_str())
                                          : AskNewFileName(name, dir, filter.c_str(), WatchText(1587).c_str());
            if (chosen == 0) {
                char path[1024];
                SetCtlText(Win, ctl, BuildPath(name, dir, path, sizeof path));
            }
        } else if (id == 6004) {
            if (const int job = gImExBatchList.Choose(CtlText(Win, 1515).c_str()); job >= 0)
                SetCtlText(Win, 1515, gImExBatchList.Name(job));
        } else if (id == 1) {
            if (!ValidateWatchFolderSettings(Win))
                return 0;
            gOptnWatch.WatchFldrWaitSecs = float(std::atof(CtlText(Win, 1494).c_str()));
            std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", CtlText(Win, 1501).c_str());
            std::snprintf(gOptnWatch.SEViewerNetworkPath, sizeof gOptnWatch.SEViewerNetworkPath, "%s", CtlText(Win, 1513).c_str());
            std::snprintf(gOptnWatch.SEOfflineNetworkPath, sizeof gOptnWatch.SEOfflineNetworkPath, "%s", CtlText(Win, 1514).c_str());
            std::snprintf(gOptnWatch.SEViewerExportEvtName, sizeof gOptnWatch.SEViewerExportEvtName, "%s", CtlText(Win, 1515).c_str());
            gOptnWatch.WatchFldrAutoStartSecs = std::atoi(CtlText(Win, 1516).c_str());
            gOptnWatch.WatchFldrDoAutoStart = Checked(Win, 1517) ? 1 : 0;
            xvt_vobj_destroy(Win);
            return 1;
        } else if (id == 2) {
            xvt_vobj_destroy(Win);
            return 1;
        }
    } else if (Ev->type == E_CLOSE) {
        xvt_vobj_destroy(Win);
        return 1;
    }
    const bool autoStart = Checked(Win, 1517);
    for (int id : {1516, 2516, 3516, 4516})
        if (const WINDOW c = Ctl(Win, id); c != NULL_WIN)
            xvt_vobj_set_enabled(c, autoStart);
    return 1;
}
