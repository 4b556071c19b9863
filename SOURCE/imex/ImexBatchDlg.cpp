// The batch jobs as the user works with them: the job list with its run
// command and its chooser, and the step dialog 202 that shows a job's
// steps beside the direction, configuration and file of the selected one.
#include "SOURCE/imex/ImexBatchList.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ImexBatchRun.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexCtls.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "platform/kit/KitConst.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

enum : int {
    kCtlJobName = 101,
    kCtlImport = 150,
    kCtlExport = 151,
    kCtlCopyNet = 152,
    kCtlConfName = 1111,
    kCtlChooseConf = 111,
    kCtlPath = 12,
    kCtlChoosePath = 112,
    kCtlDeleteTypes = 160,
    kCtlRunJob = SADLG_EXTRA1,
};
constexpr std::array kBatchDirCtls = {kCtlImport, kCtlExport, kCtlCopyNet};
constexpr int kTxtRunJob = 3206;
constexpr int kTxtImportFile = 2396;
constexpr int kTxtExportFile = 2399;
constexpr int kBatchPathBuf = 512;

using imexctl::Ctl;

// Text of a control in the OEM code page the steps hold.
std::string OemCtlText(WINDOW Win, int Id)
{
    std::string text = imexctl::Text(Win, Id);
    AnsiUmlautsToOem(text.data());
    return text;
}

void SetAnsiCtlText(WINDOW Win, int Id, std::string Text)
{
    OemUmlautsToAnsi(Text.data());
    imexctl::SetText(Win, Id, Text);
}

int ShownDirection(WINDOW Win)
{
    for (size_t i = 0; i < kBatchDirCtls.size(); ++i)
        if (imexctl::Checked(Win, kBatchDirCtls[i]))
            return int(i);
    return IMEXBATCH_IMPORT;
}

void ShowDirection(WINDOW Win, int Direction)
{
    std::array<WINDOW, kBatchDirCtls.size()> group{};
    for (size_t i = 0; i < group.size(); ++i)
        group[i] = Ctl(Win, kBatchDirCtls[i]);
    const size_t chosen = Direction >= 0 && size_t(Direction) < group.size() ? size_t(Direction) : 0;
    if (group[chosen] != NULL_WIN)
        xvt_ctl_check_radio_button(group[chosen], group.data(), int(group.size()));
}

// The step controls follow the selection and the direction shown.
void EnableStepCtls(WINDOW Win, bool Selected)
{
    const int dir = ShownDirection(Win);
    EnableCtls(Win, Selected, {kCtlImport, kCtlExport, kCtlCopyNet, kCtlPath, kCtlChoosePath});
    EnableCtls(Win, Selected && dir != IMEXBATCH_COPYNET, {kCtlConfName, kCtlChooseConf});
    EnableCtls(Win, Selected && dir == IMEXBATCH_EXPORT, {kCtlDeleteTypes});
}

// The configuration chosen in the configuration list replaces the shown
// one.
void ChooseConfName(WINDOW Win)
{
    if (!gIMEXConfList)
        return;
    char name[IMEXBATCH_CONF_SIZE] = {};
    std::snprintf(name, sizeof name, "%s", OemCtlText(Win, kCtlConfName).c_str());
    if (gIMEXConfList->SelectDlog(name, int(sizeof name), nullptr) == 1)
        SetAnsiCtlText(Win, kCtlConfName, name);
}

// The file dialog starts at the shown file, or with its name in the
// directory of the last data file when it does not exist; the choice
// becomes the last data file.
void ChoosePath(WINDOW Win)
{
    const int dir = ShownDirection(Win);
    const std::filesystem::path shown(OemCtlText(Win, kCtlPath));
    std::error_code ec;
    std::string start = shown.string();
    if (!std::filesystem::exists(shown, ec))
        start = (std::filesystem::path(gImExDataFile).parent_path() / shown.filename()).string();
    char path[kBatchPathBuf] = {};
    std::snprintf(path, sizeof path, "%s", start.c_str());
    const int rc = dir == IMEXBATCH_IMPORT ? AskFileOpenForPath(path, "*", GetStr1(kTxtImportFile))
                                           : AskFileSaveForPath(path, "*", GetStr1(kTxtExportFile));
    if (rc != 0)
        return;
    std::snprintf(gImExDataFile, sizeof gImExDataFile, "%s", path);
    SetAnsiCtlText(Win, kCtlPath, path);
}

} // namespace

char* CImExBatchEntries::LineText(char* Buffer, int No)
{
    if (No < 0 || No >= Count()) {
        Buffer[0] = 0;
        return Buffer;
    }
    return BatchStepLineText(static_cast<const unsigned char*>(Data(No)), Buffer);
}

int CImExBatchEntries::EntryToDlog(WINDOW Win, int No)
{
    if (No < 0 || No >= Count())
        return 0;
    const auto* step = static_cast<const unsigned char*>(Data(No));
    ShowDirection(Win, imexrec::GetI16(step, IMEXBATCH_DIRECTION_AT));
    imexctl::SetCheck(Win, kCtlDeleteTypes, imexrec::GetI16(step, IMEXBATCH_DELETE_AT) != 0);
    SetAnsiCtlText(Win, kCtlConfName, imexrec::GetText(step, IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE));
    SetAnsiCtlText(Win, kCtlPath, imexrec::GetText(step, IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE));
    EnableStepCtls(Win, true);
    return 0;
}

int CImExBatchEntries::DlogToEntry(WINDOW Win, int No, char*)
{
    if (No < 0 || No >= Count())
        return 0;
    auto* step = static_cast<unsigned char*>(Data(No));
    const int dir = ShownDirection(Win);
    imexrec::PutI16(step, IMEXBATCH_DIRECTION_AT, dir);
    imexrec::PutI16(step, IMEXBATCH_DELETE_AT,
                    dir == IMEXBATCH_EXPORT && imexctl::Checked(Win, kCtlDeleteTypes) ? 1 : 0);
    imexrec::PutText(step, IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE, OemCtlText(Win, kCtlConfName).c_str());
    imexrec::PutText(step, IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE, OemCtlText(Win, kCtlPath).c_str());
    return 0;
}

bool CImExBatchEntries::AcceptOk(WINDOW Win)
{
    if (mLastSelLine >= 0 && StoreEntry(Win, EntryOfLine(mLastSelLine)) != 0)
        return false;
    return CheckBatchJobDirs(*this) == 0;
}

long CImExBatchEntries::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if (id == SADLG_OK && !AcceptOk(Win))
        return 1;
    CStructArrDlg* owner = Parent();
    const int job = ParentEntry();
    const bool named = owner && job >= 0 && job < owner->Count();
    std::string keptName;
    if (id == SADLG_OK && named) {
        keptName = owner->Name(job);
        owner->SetName(job, imexctl::Text(Win, kCtlJobName).c_str());
    }
    switch (id) {
    case kCtlImport:
    case kCtlExport:
    case kCtlCopyNet:
        ShowDirection(Win, id - kCtlImport);
        break;
    case kCtlChooseConf:
        ChooseConfName(Win);
        break;
    case kCtlChoosePath:
        ChoosePath(Win);
        break;
    case kCtlDeleteTypes:
        imexctl::SetCheck(Win, id, !imexctl::Checked(Win, id));
        break;
    default:
        break;
    }
    (void)CStructListAndEditDlg::EventHandler(Win, Ev);
    // A refused name stays the job's old one.
    if (id == SADLG_OK && named && mWin != NULL_WIN)
        owner->SetName(job, keptName.c_str());
    if (mWin == NULL_WIN || Ev->type == E_DESTROY)
        return 1;
    if (Ev->type == E_CREATE) {
        imexctl::Limit(Win, kCtlJobName, STRUCTARR_NAME_SIZE - 1);
        imexctl::Limit(Win, kCtlConfName, IMEXBATCH_CONF_SIZE - 1);
        imexctl::Limit(Win, kCtlPath, IMEXBATCH_FILE_SIZE - 1);
        imexctl::SetText(Win, kCtlJobName, named ? owner->Name(job) : "");
    }
    EnableStepCtls(Win, mSelLine >= 0);
    return 1;
}

long CImExBatchList::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if (id == kCtlRunJob) {
        const int job = SelEntry();
        if (job < 0)
            return 1;
        (void)CloseDlog(SADLG_OK, 0);
        (void)RunImExBatchJob(*this, job, 0); // the job reports how it ended
        return 1;
    }
    CStructArrDlg::EventHandler(Win, Ev);
    if (Ev->type == E_CREATE && mWin != NULL_WIN) {
        ShowCtls(Win, false, {SADLG_EXTRA2, IMEXLIST_WRITEDEFS});
        ShowCtls(Win, !InSelectMode(), {kCtlRunJob});
        imexctl::SetText(Win, kCtlRunJob, GetStr1(kTxtRunJob));
    }
    return 1;
}

void CImExBatchList::OnDlogEvent(WINDOW Win, EVENT*, int SelNo)
{
    if (mWin != NULL_WIN)
        EnableCtls(Win, SelNo >= 0 && !InSelectMode(), {kCtlRunJob});
}

int CImExBatchList::Choose(const char* Current)
{
    char name[STRUCTARR_NAME_SIZE] = {};
    std::snprintf(name, sizeof name, "%s", Current ? Current : "");
    if (SelectDlog(name, int(sizeof name), nullptr) != 1)
        return -1;
    return Find(name, -1);
}

int OpenImExBatchList()
{
    SetOpMode(0);
    return gImExBatchList.OpenDlog(nullptr, 0);
}
