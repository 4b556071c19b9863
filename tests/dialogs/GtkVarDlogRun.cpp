// The annotation dialog (112) as a real GTK dialog, for
// run_gtk_var_dialog.sh: opens it by number from the registry with the
// line spacing at 100, waits for the user (xdotool), and prints what the
// dialog answered, the line spacing it left, whether the visibility was
// recomputed and whether the graphic window was invalidated:
//     result <gDlgData.Result> linespace <value> visibles <0|1> invalidated <0|1>
// Exit status 0, or 2 when the bundle or the display is missing.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "res/Bundle.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

void RunDialog()
{
    auto netz = std::make_unique<CNetzManager>();
    gNetzMngr = netz.get();
    netz->mSetVisiblesMs = -1;
    gUserSizes.FachLineSpace = 100;
    RegisterVarDlogs();
    (void)TakeDrawRecord();
    RunDlog(112);
    const auto drawn = TakeDrawRecord();
    const bool invalidated = std::find(drawn.begin(), drawn.end(), "InvalidateGrafWin") != drawn.end();
    std::printf("result %d linespace %d visibles %d invalidated %d\n", gDlgData.Result, gUserSizes.FachLineSpace,
                netz->mSetVisiblesMs >= 0 ? 1 : 0, invalidated ? 1 : 0);
    std::fflush(stdout);
    DeleteVarDlogs();
    gNetzMngr = nullptr;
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
    InstallProgramHooks();
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    gResourceLib = &bundle;
    LoadButtonTexts();
    if (!kit::UseGtkBackend()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // A user is in front of the screen, as in the program.
    kit::UseGtkQuestions();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    xvt_app_create(argc, argv, 0, &TaskHandler, &config); // runs until the dialog has answered
    gResourceLib = nullptr;
    return 0;
}
