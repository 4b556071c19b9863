// The list dialog (401) of a three-entry structure-array list as a real
// GTK dialog, for run_gtk_list_dialog.sh: opens the list as an editor,
// waits for the user (xdotool), prints the lines after every control event
// and at the end the dialog result and the entries left:
//     event <control id> lines <line|line|...>
//     result <gDlgData.Result> lines <line|line|...>
// Exit status 0, or 2 when the bundle or the display is missing.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "res/Bundle.h"

#include <cstdio>
#include <string>

namespace {

// Records of a name of 32 bytes.
class CNames : public CStructArrDlg {
public:
    CNames() : CStructArrDlg("Namen", 32, 32, 0, 0, 0, 0, 1, 0) {}
    const char* Name(int No) override { return static_cast<const char*>(Data(No)); }
    void SetName(int No, const char* Name) override { std::snprintf(static_cast<char*>(Data(No)), 32, "%s", Name); }
    int InitEntry(int No, const char* Name) override
    {
        if (Name)
            SetName(No, Name);
        return 0;
    }
    void OnDlogEvent(WINDOW, EVENT* Ev, int) override
    {
        if (Ev->type == E_CONTROL)
            std::printf("event %d lines %s\n", Ev->v.ctl.id, Lines().c_str());
        std::fflush(stdout);
    }
    std::string Lines()
    {
        std::string s;
        char text[256];
        for (int i = 0; i < Count(); ++i)
            s += std::string(LineText(text, i)) + "|";
        return s;
    }
};

void RunDialog()
{
    CNames list;
    for (const char* name : {"Anna", "Bert", "Carl"}) {
        char rec[32] = {};
        std::snprintf(rec, sizeof rec, "%s", name);
        (void)list.AppendData(rec, 1);
    }
    list.OpenDlog(nullptr, 0);
    std::printf("result %d lines %s\n", gDlgData.Result, list.Lines().c_str());
    std::fflush(stdout);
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
    kit::UseGtkQuestions();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    xvt_app_create(argc, argv, 0, &TaskHandler, &config); // runs until the dialog has answered
    gResourceLib = nullptr;
    return 0;
}
