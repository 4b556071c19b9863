// The parts dialog of a configuration file and the menu's load and save of
// configuration files.
#include "SOURCE/shell/KonfigDialogs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <array>
#include <cstdio>
#include <cstring>

std::string gLastDynKonfigPath;

namespace {

constexpr int kParts = 9;
constexpr int kTxtSaveTitle = 1601;
constexpr int kTxtLoadTitle = 1602;

// The part values in the order of the dialog's rows.
std::array<int16_t*, kParts> Rows(KnfPartFlags& p)
{
    return {&p.Reports,    &p.ImExConfigs,     &p.PrintRecords,   &p.Charts,     &p.Styles,
            &p.StdFilters, &p.FieldSelections, &p.DisplayOptions, &p.WorkOptions};
}

struct PartsState {
    KnfPartFlags* Parts = nullptr;
    std::string Path;
    WINDOW Win = NULL_WIN;
    int Result = 2;
};
PartsState* sOpenParts = nullptr;

void CheckRow(WINDOW win, int k, int value)
{
    std::array<WINDOW, 3> group{};
    for (int c = 0; c < 3; ++c)
        group[size_t(c)] = xvt_win_get_ctl(win, KNFPARTS_FIRST_RADIO + 3 * k + c);
    const int v = value >= 0 && value <= 2 ? value : 0;
    xvt_ctl_check_radio_button(group[size_t(v)], group.data(), 3);
}

int RowValue(WINDOW win, int k)
{
    for (int c = 0; c < 3; ++c)
        if (xvt_ctl_is_checked(xvt_win_get_ctl(win, KNFPARTS_FIRST_RADIO + 3 * k + c)))
            return c;
    return 0;
}

void ClosePartsDialog(WINDOW win, int button)
{
    gDlgData.Result = button;
    if (sOpenParts) {
        if (button == 1) {
            const auto rows = Rows(*sOpenParts->Parts);
            for (int k = 0; k < kParts; ++k)
                *rows[size_t(k)] = int16_t(RowValue(win, k));
        }
        sOpenParts->Result = button;
        sOpenParts->Win = NULL_WIN;
    }
    xvt_vobj_destroy(win);
}

long PartsEvents(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        if (sOpenParts) {
            sOpenParts->Win = win;
            const auto rows = Rows(*sOpenParts->Parts);
            for (int k = 0; k < kParts; ++k)
                CheckRow(win, k, *rows[size_t(k)]);
            if (!sOpenParts->Path.empty()) {
                char title[512] = {};
                xvt_vobj_get_title(win, title, sizeof title);
                const std::string full = std::string(title) + " (" + sOpenParts->Path + ")";
                xvt_vobj_set_title(win, full.c_str());
            }
        }
        break;
    case E_CLOSE:
        ClosePartsDialog(win, 2);
        break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id == 1 || id == 2) {
            ClosePartsDialog(win, id);
        } else if (id == KNFPARTS_ALL_TAKE || id == KNFPARTS_ALL_KEEP) {
            for (int k = 0; k < kParts; ++k)
                CheckRow(win, k, id == KNFPARTS_ALL_TAKE ? 0 : 1);
        } else if (id >= KNFPARTS_FIRST_RADIO && id < KNFPARTS_FIRST_RADIO + 3 * kParts) {
            const int k = (id - KNFPARTS_FIRST_RADIO) / 3;
            CheckRow(win, k, (id - KNFPARTS_FIRST_RADIO) % 3);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

} // namespace

WINDOW OpenKnfPartsDialog(KnfPartFlags& parts, const std::string& path)
{
    static PartsState state;
    state = PartsState{&parts, path, NULL_WIN, 2};
    sOpenParts = &state;
    const WINDOW win = CreateResDlg(KNFPARTS_DLG_RES, WD_MODAL, EM_ALL, PartsEvents, 0);
    if (win == NULL_WIN) {
        sOpenParts = nullptr;
        xvt_dm_post_error("Unable to create Dialog!");
        gDlgData.Result = 2;
    }
    return win;
}

int RunKnfPartsDialog(KnfPartFlags& parts, const std::string& path)
{
    if (OpenKnfPartsDialog(parts, path) == NULL_WIN)
        return 0;
    PartsState* state = sOpenParts;
    xvt_app_process_pending_events();
    if (state->Win != NULL_WIN) {
        TraceMsg(0, "RunKnfPartsDialog: no user answers the parts dialog; closed as cancelled\n");
        ClosePartsDialog(state->Win, 2);
    }
    sOpenParts = nullptr;
    return state->Result == 1 ? 1 : 0;
}

int LoadKonfigWithDialog(const std::filesystem::path& spec)
{
    if (RunKnfPartsDialog(gKnfLoadParts, spec.string()) != 1)
        return 1;
    return LoadKonfigEntry(spec, gKnfLoadParts);
}

int LoadKonfigDialog()
{
    FileSpec spec = gKonfigFile.LastFileSpec;
    std::error_code ec;
    if (!std::filesystem::is_directory(spec.dirPath, ec))
        std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", gApplSetup.APPLDir.c_str());
    if (AskFileOpenNative(spec, FilterPairs(gMenuShift ? "" : "*.KNF;*.ini").c_str(), GetStr1(kTxtLoadTitle)) != 0)
        return 1;
    if (gKnfLoadParts.PrintRecords == 2)
        gKnfLoadParts.PrintRecords = 1;
    if (RunKnfPartsDialog(gKnfLoadParts) != 1)
        return 1;
    return LoadKonfigEntry(std::filesystem::path(spec.dirPath) / spec.name, gKnfLoadParts);
}

int SaveKonfigDialog()
{
    FileSpec spec = gKonfigFile.LastFileSpec;
    if (spec.name[0] == '\0')
        std::snprintf(spec.name, sizeof spec.name, "Konfig1.KNF");
    std::snprintf(spec.type, sizeof spec.type, "KNF");
    const int answer = xvt_dm_post_file_save(&spec, GetStr1(kTxtSaveTitle));
    if (answer == FL_CANCELLED)
        return 1;
    if (answer != FL_CHOSEN) {
        xvt_dm_post_error("Can't get Filename");
        return 1;
    }
    const std::filesystem::path path = KonfigFileName(std::filesystem::path(spec.dirPath) / spec.name);
    const int r = SaveKonfigEntry(path);
    if (r == 0) {
        std::snprintf(gKonfigFile.LastFileSpec.dirPath, sizeof gKonfigFile.LastFileSpec.dirPath, "%s",
                      path.parent_path().c_str());
        std::snprintf(gKonfigFile.LastFileSpec.name, sizeof gKonfigFile.LastFileSpec.name, "%s",
                      path.filename().c_str());
    }
    return r;
}

int LoadKonfigIfChanged(const std::filesystem::path& path, const KnfPartFlags& parts)
{
    if (path.string() == gLastDynKonfigPath)
        return 0;
    const int saved = gIniReloadFromOther;
    gIniReloadFromOther = 1;
    const int r = LoadKonfigEntry(path, parts);
    gIniReloadFromOther = saved;
    if (r != 0)
        return 0;
    gLastDynKonfigPath = path.string();
    return 1;
}
