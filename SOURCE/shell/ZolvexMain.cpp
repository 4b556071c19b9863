// Program entry of the main program: chooses the language library, reads
// the command line and starts the GUI kit's application "ZOLVEX_82" with
// the task-window handler.
//
// The task window's initialisation grows with the subsystems behind it; so
// far the program reports on the terminal what it has set up and ends.
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/LanguageDll.h"
#include "SOURCE/base/ResStrings.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/os/CodePage.h"
#include "res/Bundle.h"

#include <cstdio>
#include <memory>

namespace {

void Report(const char* label, const std::string& cp1252)
{
    std::printf("%-18s %s\n", label, os::Cp1252ToUtf8(cp1252).c_str());
}

void ReportStart()
{
    Report("program:", std::string("zolvex32 ") + gVersionText);
    Report("language library:", gResourceFile);
    Report("bundle:", gResourceLib->Stem() + " (" + gResourceLib->Language() + ", language index " +
                          std::to_string(gLanguage) + "), version " + gResourceLib->Version() + ", " +
                          std::to_string(gResourceLib->TextCount()) + " texts");
    for (int id : {190, 114, 215, 214})
        if (ResStrExists(id))
            Report(("text " + std::to_string(id) + ":").c_str(), GetStr1(id));
}

long TaskWinEventHandler(WINDOW, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        ReportStart();
        std::printf("%-18s %s\n", "GUI kit:", "headless application \"ZOLVEX_82\" started");
        xvt_app_destroy();
    }
    return 0;
}

// Without a window on the screen, messages and questions reach the user on
// the terminal.
void ShowQuestionsOnTerminal()
{
    kit::SetQuestionLogSink([](std::string_view line) {
        std::fprintf(stderr, "%s\n", os::Cp1252ToUtf8(line).c_str());
    });
}

} // namespace

int main(int argc, char** argv)
{
    ShowQuestionsOnTerminal();
    if (SelectLanguageDll() != 0)
        return 0;
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(argc, argv);

    XVT_CONFIG config;
    config.menu_bar_ID = 9001;
    config.about_box_ID = 505;
    config.base_appl_name = "ZOLVEX_82";
    config.appl_name = "ZOLVEX_82";
    config.taskwin_title = "ZOLVEX";
    xvt_app_create(argc, argv, 0, TaskWinEventHandler, &config);
    return 0;
}
