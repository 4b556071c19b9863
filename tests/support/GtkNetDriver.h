// The frame of a driver program that shows one dialog over the network
// SAMPLE of a directory as a real GTK dialog, for a script that clicks it
// with xdotool: the German bundle, the scratch directories, the element
// types and media, the network opened on the GUI thread (its notes only
// logged), a user in front of the screen, and everything given back when
// the dialog has answered.
//     <program> <network directory> <scratch directory>
// Exit status: what the dialog run leaves in its status (0 normally), 2
// when the bundle or the display is missing, 3 when the network cannot be
// opened.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "res/Bundle.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zlxtest {

struct GtkNetDriver {
    // Runs the dialog with the network open and prints what the script
    // reads; on the GUI thread.
    std::function<void()> RunDialog;
    // With the program's native message hook (owner-drawn rows painted as
    // the program paints them).
    bool NativeHook = false;
};

namespace gtknetdriver {

inline std::filesystem::path& NetDir()
{
    static std::filesystem::path dir;
    return dir;
}

inline GtkNetDriver& Driver()
{
    static GtkNetDriver driver;
    return driver;
}

inline int& Exit()
{
    static int status = 0;
    return status;
}

inline void RunWithNetwork()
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
    const int opened = netz->OpenNetwork("SAMPLE", NetDir(), 0);
    gNoMessageDlog = 0;
    if (opened != 0) {
        std::fprintf(stderr, "the network SAMPLE cannot be opened\n");
        Exit() = 3;
    } else {
        Driver().RunDialog();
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

inline long TaskHandler(WINDOW, EVENT* ep)
{
    if (ep->type == E_CREATE)
        kit::PostToGuiThread(&RunWithNetwork);
    return 0;
}

} // namespace gtknetdriver

inline int RunGtkNetDriver(int argc, char** argv, GtkNetDriver driver)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <network directory> <scratch directory>\n", argv[0]);
        return 2;
    }
    gtknetdriver::NetDir() = argv[1];
    gtknetdriver::Driver() = std::move(driver);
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
    std::filesystem::create_directories(gApplSetup.MASTERDir);
    BuildTypeTableList();
    if (!kit::UseGtkBackend()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // A user is in front of the screen, as in the program.
    kit::UseGtkQuestions();
    if (gtknetdriver::Driver().NativeHook)
        InstallNativeMsgHook();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    char* args[] = {argv[0], nullptr};
    xvt_app_create(1, args, 0, &gtknetdriver::TaskHandler, &config); // runs until the dialog has answered
    DeleteTypeTableList();
    gResourceLib = nullptr;
    return gtknetdriver::Exit();
}

} // namespace zlxtest
