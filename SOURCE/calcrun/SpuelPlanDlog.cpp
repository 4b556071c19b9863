// The flushing-plan dialog's buttons: OK checks the base-data file before
// the run starts, browse chooses an ".osp" file, view shows the file in a
// text window of the program.
#include "SOURCE/calcrun/SpuelPlanDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/calcrun/FlushingPlan.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/views/ResultTextWin.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kCtlOk = 1;
constexpr int kCtlPath = 1681;
constexpr int kCtlBrowse = 6001;
constexpr int kCtlView = 6002;
constexpr int kPathSize = 513;
// The option variable of the base-data path.
constexpr int kVars[] = {681, -1};

std::string PathText(WINDOW win)
{
    char text[kPathSize] = {};
    const WINDOW ctl = xvt_win_get_ctl(win, kCtlPath);
    if (ctl != NULL_WIN)
        xvt_vobj_get_title(ctl, text, sizeof text);
    return text;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

CSpuelPlanDlog::CSpuelPlanDlog() : CVarMapDlog(SPUELPLAN_DLG_RES, 0, 0, 0, nullptr) {}

const int* CSpuelPlanDlog::VarList()
{
    return kVars;
}

long CSpuelPlanDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type != E_CONTROL)
        return result;
    switch (ev->v.ctl.id) {
    case kCtlOk: Confirm(win); break;
    case kCtlBrowse: Browse(win); break;
    case kCtlView: View(win); break;
    default: break;
    }
    return result;
}

void CSpuelPlanDlog::Confirm(WINDOW win)
{
    const std::string path = PathText(win);
    if (IsBlank(path) || !FileExists(path)) {
        gDlgData.KeepOpen = 1;
        ReportFileError(nullptr, path.c_str());
        return;
    }
    gDlgData.Destroyed = 1;
    if (xvt_vobj_is_valid(win))
        xvt_vobj_destroy(win);
    (void)RunFlushingPlan(); // a run that does not start has said why
}

void CSpuelPlanDlog::Browse(WINDOW win)
{
    std::filesystem::path dir;
    char name[kPathSize] = {};
    (void)PathToDirAndName(PathText(win).c_str(), dir, name, sizeof name);
    if (AskFileOpenName(name, dir, "osp", "") != 0)
        return;
    const WINDOW ctl = xvt_win_get_ctl(win, kCtlPath);
    if (ctl != NULL_WIN)
        xvt_vobj_set_title(ctl, (dir / name).c_str());
}

void CSpuelPlanDlog::View(WINDOW win)
{
    std::filesystem::path dir;
    char name[kPathSize] = {};
    (void)PathToDirAndName(PathText(win).c_str(), dir, name, sizeof name);
    if (OpenResultTextWin(dir, name, name, 0, 0, 0) == 0)
        ReportFileError(nullptr, PathText(win).c_str());
}
