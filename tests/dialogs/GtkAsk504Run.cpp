// Messages and questions as dialog 504 in a real GTK window, for
// run_gtk_ask_dialog.sh, which answers them with xdotool as a user would.
// In this order:
//   1. AskYesNo on a short text: the script clicks button 2 (No);
//   2. a message on a long text: the script takes a screenshot and presses
//      Return (the focus is on button 1);
//   3. Ask4Dlog with button 1 and a lone button 3: the script presses
//      Escape (ignored: no button 2) and clicks button 3;
//   4. AskYesNo asked by a worker of the pool while the GUI thread waits
//      for it: the script clicks button 1 (Yes).
// Each answer is printed as "answer <n> <value> result <gDlgData.Result>";
// the trace file goes to the directory given.
// Exit status 0, or 2 when the bundle or the display is missing.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "res/Bundle.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

void Print(int n, int value)
{
    std::printf("answer %d %d result %d\n", n, value, gDlgData.Result);
    std::fflush(stdout);
}

class AskingJob : public CZOLVEXThread {
public:
    explicit AskingJob(std::atomic<int>* answer) : mAnswer(answer) {}
    CZOLVEXThread* Clone() const override { return new AskingJob(mAnswer); }
    void Run() override { *mAnswer = AskYesNo("Frage eines Arbeiters %d", 4); }

private:
    std::atomic<int>* mAnswer;
};

void RunQuestions()
{
    Print(1, AskYesNo("Soll das Netz %s gespeichert werden?", "TEST"));
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Eine lange Meldung, die den Dialog breiter macht. ";
    MessageDlog("%s", longText.c_str());
    Print(2, 0);
    Print(3, Ask4Dlog("Ja", nullptr, "Nein danke", nullptr, "Frage ohne zweiten Knopf"));
    std::atomic<int> answer{0};
    AskingJob job(&answer);
    gMultiThreader.Execute(&job, MT_WAIT | MT_SILENT, nullptr);
    Print(4, answer.load());
    xvt_app_destroy();
}

long TaskHandler(WINDOW, EVENT* ep)
{
    if (ep->type == E_CREATE)
        kit::PostToGuiThread(&RunQuestions);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <trace directory>\n", argv[0]);
        return 2;
    }
    StartGlobalThreaders();
    InstallProgramHooks();
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    gResourceLib = &bundle;
    LoadButtonTexts();
    gApplSetup.TEMPDir = argv[1];
    OpenTraceFile();
    if (!kit::UseGtkBackend()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    kit::UseGtkQuestions();
    gBatchMode = 0;
    XVT_CONFIG config;
    config.taskwin_title = "Hauptfenster";
    xvt_app_create(1, argv, 0, &TaskHandler, &config); // runs until the questions are answered
    CloseTraceFile();
    gResourceLib = nullptr;
    return 0;
}
