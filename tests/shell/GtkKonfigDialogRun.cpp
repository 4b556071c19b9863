// The parts dialog of a configuration file (resource 148) as a real GTK
// dialog, for run_gtk_konfig_dialog.sh: shows it with the path given on
// the command line in its title, waits for the user (xdotool), and prints
// the record's parts before, what the dialog answered and the parts it
// left in the record:
//     before parts <nine values>
//     result <RunKnfPartsDialog> button <gDlgData.Result> parts <nine values>
// Exit status 0, or 2 when the bundle or the display is missing.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "res/Bundle.h"

#include <cstdio>
#include <string>

namespace {

std::string sPath;

void PrintParts(const char* head, const KnfPartFlags& p)
{
    std::printf("%s parts %d %d %d %d %d %d %d %d %d\n", head, p.Reports, p.ImExConfigs, p.PrintRecords, p.Charts,
                p.Styles, p.StdFilters, p.FieldSelections, p.DisplayOptions, p.WorkOptions);
    std::fflush(stdout);
}

void RunDialog()
{
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 2);
    PrintParts("before", parts);
    const int result = RunKnfPartsDialog(parts, sPath);
    const std::string answer = "result " + std::to_string(result) + " button " + std::to_string(gDlgData.Result);
    PrintParts(answer.c_str(), parts);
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path shown in the title>\n", argv[0]);
        return 2;
    }
    sPath = argv[1];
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
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    xvt_app_create(argc, argv, 0, &TaskHandler, &config);  // runs until the dialog has answered
    gResourceLib = nullptr;
    return 0;
}
