// The annotation dialog (112) as a real GTK dialog, for
// run_gtk_var_dialog.sh: opens it by number from the registry with the
// line spacing at 100, waits for the user (xdotool), and prints what the
// dialog answered, the line spacing it left, whether the visibility was
// recomputed and whether the graphic window was invalidated:
//     result <gDlgData.Result> linespace <value> visibles <0|1> invalidated <0|1>
// With the argument 190, for run_gtk_repr_dialog.sh: the representation
// dialog on its first page with the mini nodes on, a line after every
// control event with the page shown, the mini-node check box (5002) and
// whether the forced mini nodes (5008) are enabled, and at the end what
// the dialog answered and the option it left:
//     state page <id> minikno <0|1> force <0|1>
//     result <gDlgData.Result> minikno <gOptnGraf.MiniKno>
// With the argument 151, for run_gtk_style_dialog.sh: the style dialog on
// a colour style named "Druck", and at the end what it answered with the
// style list's entry afterwards:
//     result <0|1> name <name> kind <type code>
// Exit status 0, or 2 when the bundle or the display is missing.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/StyleDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ReprDlog.h"
#include "SOURCE/dialogs/ReprPages.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "res/Bundle.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// What the representation dialog shows after a control event.
void PrintReprState(WINDOW win)
{
    if (!xvt_vobj_is_valid(win))
        return;
    const int row = CNewDarstellungDlog::CurPageRow();
    std::printf("state page %d minikno %d force %d\n", ReprPages()[size_t(row)].PageId,
                xvt_ctl_is_checked(xvt_win_get_ctl(win, 5002)) ? 1 : 0,
                xvt_vobj_is_enabled(xvt_win_get_ctl(win, 5008)) ? 1 : 0);
    std::fflush(stdout);
}

void RunReprDialog()
{
    auto netz = std::make_unique<CNetzManager>();
    gNetzMngr = netz.get();
    gOptnGraf.MiniKno = 1;
    RegisterVarDlogs();
    CNewDarstellungDlog::SetCurPageRow(0);
    const int watch = kit::AddEventWatcher([](WINDOW win, const EVENT& ev) {
        if (ev.type == E_CONTROL && xvt_win_get_ctl(win, CNewDarstellungDlog::CTL_PAGES) != NULL_WIN)
            kit::PostToGuiThread([win] { PrintReprState(win); });
    });
    RunDlog(CNewDarstellungDlog::RES_ID);
    kit::RemoveEventWatcher(watch);
    std::printf("result %d minikno %d\n", gDlgData.Result, gOptnGraf.MiniKno);
    std::fflush(stdout);
    DeleteVarDlogs();
    gNetzMngr = nullptr;
    xvt_app_destroy();
}

// A node table of one numeric column in a temporary directory, open for
// the node type of netz: the style dialog stores only styles of a type
// whose table is open.
std::unique_ptr<CKyxDbObj> OpenNodeTable(const std::filesystem::path& dir)
{
    const std::string path = (dir / "NODE.DBF").string();
    dfile d;
    if (dbfalloc(&d, 1, 9) != 0 || dbfldset(&d, 1, "DRUCK", 'N', 8, 2) != 0 || dbfopen(&d, "", path.c_str()) != &d ||
        dbfclose(&d) != 0)
        return nullptr;
    auto table = std::make_unique<CKyxDbObj>();
    return table->Open(path.c_str(), 0) == 0 ? std::move(table) : nullptr;
}

void RunStyleDialog()
{
    const zlxtest::ScratchDir dir;
    auto netz = std::make_unique<CNetzManager>();
    CElementDesc desc("NODE", 0, 1001, nullptr);
    auto nodes = std::make_unique<CKyxObjArr>(&desc, uint16_t(1));
    std::unique_ptr<CKyxDbObj> table = OpenNodeTable(dir.path());
    nodes->mDB = table.get();
    netz->mMaxObj = 60;
    netz->mIsOpen = 1;
    netz->mObjects[1] = nodes.get();
    gNetzMngr = netz.get();
    std::unique_ptr<CStyle> style = CStyleMngr::NewStyle(COLORSTYLE);
    std::snprintf(style->mName, sizeof style->mName, "Druck");
    style->mMngrIndex = 1;
    (void)gStyleMngr.AppendStyle(std::move(style));
    const int result = EditStyle(gStyleMngr.Style(0)) ? 1 : 0;
    std::printf("result %d name %s kind %d\n", result, gStyleMngr.Name(0), gStyleMngr.Style(0)->Typ());
    std::fflush(stdout);
    gStyleMngr.DeleteAll();
    nodes->mDB = nullptr;
    if (table)
        table->Close();
    gNetzMngr = nullptr;
    xvt_app_destroy();
}

int sMode = 0;

long TaskHandler(WINDOW, EVENT* ep)
{
    if (ep->type == E_CREATE)
        kit::PostToGuiThread(sMode == 190 ? &RunReprDialog : sMode == 151 ? &RunStyleDialog : &RunDialog);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    sMode = argc > 1 ? std::atoi(argv[1]) : 0;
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
