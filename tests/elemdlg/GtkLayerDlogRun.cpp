// The layer dialog 221 as a real GTK dialog, for run_gtk_layer_dialog.sh:
// opens the network SAMPLE of the directory given (its layers in its
// project table, which also serves as the master of project tables), runs
// the layer dialog and waits for the user (xdotool). Every click the layer
// list reports prints the selected row and its title, before the dialog
// handles it; when the dialog has ended the result follows and, for every
// layer of the network, its key, whether it is visible and whether it is
// active:
//     click <row> <title>
//     result <n>
//     layer <key> visible <0|1> active <0|1>
#include "SOURCE/elemdlg/LayerDlog.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "tests/support/GtkNetDriver.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kLayerList = 10;

void WatchListClicks(WINDOW Win, const EVENT& Ev)
{
    if (Ev.type != E_CONTROL || Ev.v.ctl.id != kLayerList)
        return;
    const WINDOW list = xvt_win_get_ctl(Win, kLayerList);
    const int row = xvt_list_get_sel_index(list);
    char title[256] = "";
    if (row >= 0)
        (void)xvt_list_get_elt(list, row, title, sizeof title);
    std::printf("click %d %s\n", row, title);
    std::fflush(stdout);
}

void PrintLayers()
{
    const CProjectMap& map = gNetzMngr->Data()->ProjectMap();
    for (uint16_t key = 1; key < 100; ++key)
        if (const CProjectRec* rec = map.FindID(key))
            std::printf("layer %d visible %d active %d\n", int(key), (rec->mFlags & PRJ_VISIBLE) ? 1 : 0,
                        (rec->mFlags & PRJ_ACTIVE) ? 1 : 0);
}

void RunLayerDialog()
{
    // The water medium's master of the project table, which saving the
    // layers needs: the network's own table serves as template.
    std::filesystem::path waterDir;
    std::error_code copyError;
    if (GetMediumDir(&gApplSetup.MASTERDir, waterDir, 'W'))
        std::filesystem::copy_file(gNetzMngr->NetDir() / "OSAMPLE.DBF", waterDir / "PROJEKT.DBF", copyError);
    const int watcher = kit::AddEventWatcher(&WatchListClicks);
    CLayerDlog dlg;
    const int result = dlg.Run(0);
    kit::RemoveEventWatcher(watcher);
    std::printf("result %d\n", result);
    PrintLayers();
}

} // namespace

int main(int argc, char** argv)
{
    // The layer rows are painted with their check columns as the program
    // paints them.
    return zlxtest::RunGtkNetDriver(argc, argv, {&RunLayerDialog, true});
}
