// The calculation-parameter dialog 306 as a real GTK dialog, for
// run_gtk_calc_dialog.sh: opens the network SAMPLE of the directory given,
// runs RunCalcParamDlog and waits for the user (xdotool). When the user
// cancels it prints the line of the kind list then selected and whether the
// optimisation's controls 1094, 307 and 155 were shown, then the result;
// every change of the kind list's selection and every date the date
// picker 711 reports are printed as they happen, so the script can wait
// for them; at the end the text of control 210, the end of the simulated
// period, follows:
//     select <n>
//     picked <dd.mm.yyyy>
//     line <n> shown <1094> <307> <155>
//     period <text of 210>
//     result <0|-1>
// Exit status 0, 2 when the bundle or the display is missing, 3 when the
// network cannot be opened.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/CalcParamDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "res/Bundle.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::filesystem::path sNetDir;
int sExit = 0;

int Shown(WINDOW Dlg, int Id)
{
    const WINDOW c = xvt_win_get_ctl(Dlg, Id);
    return c && xvt_vobj_is_visible(c) ? 1 : 0;
}

// Each selection in the kind list, and what the dialog shows when the
// user cancels it, taken before the dialog handles the event.
void WatchDialogEnd(WINDOW Win, const EVENT& Ev)
{
    if (Ev.type != E_CONTROL || !xvt_win_get_ctl(Win, 102) || !xvt_win_get_ctl(Win, 1094))
        return;
    if (Ev.v.ctl.id == 102) {
        std::printf("select %d\n", xvt_list_get_sel_index(xvt_win_get_ctl(Win, 102)));
        std::fflush(stdout);
        return;
    }
    if (Ev.v.ctl.id == 711) {
        int y = 0, m = 0, d = 0;
        if (kit::DatePickerGet(xvt_win_get_ctl(Win, 711), &y, &m, &d) == 1)
            std::printf("picked %02d.%02d.%04d\n", d, m, y);
        std::fflush(stdout);
        return;
    }
    if (Ev.v.ctl.id != 2)
        return;
    std::printf("line %d shown %d %d %d\n", xvt_list_get_sel_index(xvt_win_get_ctl(Win, 102)), Shown(Win, 1094),
                Shown(Win, 307), Shown(Win, 155));
    char period[256] = "";
    xvt_vobj_get_title(xvt_win_get_ctl(Win, 210), period, sizeof period);
    std::printf("period %s\n", period);
}

void RunDialog()
{
    // The notes of the start (no field texts, no configuration) are only
    // logged; the dialog is what the test looks at.
    gNoMessageDlog = 1;
    InitLogTypes();
    auto types = std::make_unique<CElementMngr>(AllElementTypes{});
    gElementMngr = types.get();
    auto media = std::make_unique<CMediaList>(nullptr, nullptr);
    gMediaList = media.get();
    auto netz = std::make_unique<CNetzManager>();
    gNetzMngr = netz.get();
    gApplState.InitFinished = 1;
    const int opened = netz->OpenNetwork("SAMPLE", sNetDir, 0);
    gNoMessageDlog = 0;
    if (opened != 0) {
        std::fprintf(stderr, "the network SAMPLE cannot be opened\n");
        sExit = 3;
    } else {
        const int watcher = kit::AddEventWatcher(&WatchDialogEnd);
        const int result = RunCalcParamDlog();
        kit::RemoveEventWatcher(watcher);
        std::printf("result %d\n", result);
        std::fflush(stdout);
        gNoMessageDlog = 1;
        netz->CloseNetwork();
    }
    std::fflush(stdout);
    gApplState.InitFinished = 0;
    gNetzMngr = nullptr;
    gMediaList = nullptr;
    gElementMngr = nullptr;
    FreeLogTypes();
    xvt_app_destroy();
}

long TaskHandler(WINDOW, EVENT* ep)
{
    if (ep->type == E_CREATE)
        kit::PostToGuiThread(&RunDialog);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <network directory> <scratch directory>\n", argv[0]);
        return 2;
    }
    sNetDir = argv[1];
    InstallProgramHooks();
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    gResourceLib = &bundle;
    LoadButtonTexts();
    gAppDataDir = argv[2];
    gApplSetup.TEMPDir = std::filesystem::path(argv[2]) / "Temp";
    gApplSetup.MASTERDir = std::filesystem::path(argv[2]) / "Master";
    gApplSetup.ZOLVEXDir = argv[2];
    std::filesystem::create_directories(gApplSetup.TEMPDir);
    BuildTypeTableList();
    if (!kit::UseGtkBackend()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // A user is in front of the screen, as in the program.
    kit::UseGtkQuestions();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    char* args[] = {argv[0], nullptr};
    xvt_app_create(1, args, 0, &TaskHandler, &config); // runs until the dialog has answered
    DeleteTypeTableList();
    gResourceLib = nullptr;
    return sExit;
}
