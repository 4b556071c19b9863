// The record dialog of a pump type (153), or with the second argument
// "curve" the record dialog of a rating curve (233), or with "tank" that of
// a tank type (191), with its chart as a real GTK dialog, for
// run_gtk_pump_dialog.sh, run_gtk_curve_dialog.sh and
// run_gtk_tank_dialog.sh: the table is the first argument. After the
// dialog is made the driver prints
//     curve <points of the fitted curve> points <measured points>
// (for a rating curve: curve <points of its chart line> points <points>;
// for a tank type: curve <points of its volume curve> points <table
// points>)
// and at the end
//     result <gDlgData.Result>
// Exit status 0, or 2 when the bundle, the table or the display is missing.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/BehListDlog.h"
#include "SOURCE/catalogs/CurveListDlog.h"
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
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

std::string sTable;
std::string sKind;

// Prints the curve line of the dialog just shown.
void PrintCurve(WINDOW win)
{
    auto* dlg = reinterpret_cast<CCurveListDlog*>(xvt_vobj_get_data(win));
    CChartLine line(LINECHART, 4);
    dlg->DrawCurve(&line);
    std::printf("curve %d points %d\n", line.Count(), int(dlg->mPoints.size()));
    std::fflush(stdout);
}

void PrintPumpCurve(WINDOW win)
{
    auto* dlg = reinterpret_cast<CPumpListDlog*>(xvt_vobj_get_data(win));
    CChartLine curve(LINECHART, 12);
    dlg->DrawPumpCurve(win, &curve, 1, 1);
    int points = 0;
    for (int i = 0; i < PUMP_POINTS; ++i)
        points += dlg->mVals[size_t(PumpHeadFld(i))] != 0 || dlg->mVals[size_t(PumpHeadFld(i) + 1)] != 0;
    std::printf("curve %d points %d\n", curve.Count(), points);
    std::fflush(stdout);
}

void PrintTankCurve(WINDOW win)
{
    auto* dlg = reinterpret_cast<CBehListDlog*>(xvt_vobj_get_data(win));
    CChartLine curve(LINECHART, 4);
    DrawTankCurve(&curve, dlg->mVals);
    int points = 0;
    while (points < TANK_POINTS && dlg->mVals[size_t(TankLevelFld(points))] != 0 &&
           dlg->mVals[size_t(TankLevelFld(points) + 1)] != 0)
        ++points;
    std::printf("curve %d points %d\n", curve.Count(), points);
    std::fflush(stdout);
}

// The dialog's own handler; once it is made, the line above is printed
// from the running modal loop (the modal dialog returns only when it ends).
template <class Dlog, void (*Print)(WINDOW)>
long Events(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<Dlog*>(xvt_vobj_get_data(win));
    const long r = dlg ? dlg->EditEventHandler(win, ev) : 0;
    if (dlg && ev->type == E_CREATE)
        kit::PostToGuiThread([win] {
            if (xvt_vobj_is_valid(win))
                Print(win);
        });
    return r;
}

// Runs the record dialog of the table's first record; false without table.
template <class Dlog>
bool RunRecordDialog(Dlog& dlg, int ResNo, EVENT_HANDLER Handler)
{
    dlg.mDB = std::make_unique<CDbObj>();
    if (dlg.mDB->Open(sTable.c_str(), 0) != 0) {
        std::printf("no table\n");
        return false;
    }
    dlg.mCurRec = 0;
    gDlgData.Result = 0;
    (void)CreateResDlg(ResNo, WD_MODAL, EM_ALL, Handler, long(&dlg));
    return true;
}

void RunDialog()
{
    if (sKind == "tank") {
        CBehListDlog dlg;
        if (RunRecordDialog(dlg, TANKTYPE_DLG_RES, &Events<CBehListDlog, &PrintTankCurve>))
            std::printf("result %d\n", gDlgData.Result);
    } else if (sKind == "curve") {
        CSWMMDrosselListDlog drossel;
        CCurveListDlog& dlg = drossel; // the handler takes the dialog as its base
        if (RunRecordDialog(dlg, CURVE_EDIT_DLG_RES, &Events<CCurveListDlog, &PrintCurve>))
            std::printf("result %d\n", gDlgData.Result);
    } else {
        CPumpListDlog dlg;
        if (RunRecordDialog(dlg, PUMPTYPE_DLG_RES, &Events<CPumpListDlog, &PrintPumpCurve>))
            std::printf("result %d\n", gDlgData.Result);
    }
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
    if (argc < 2)
        return 2;
    sTable = argv[1];
    sKind = argc > 2 ? argv[2] : "";
    InstallProgramHooks();
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    gResourceLib = &bundle;
    LoadButtonTexts();
    // The catalogue dialogs take their table's definition from the list.
    const std::filesystem::path dir = std::filesystem::path(argv[1]).parent_path();
    gApplSetup.MASTERDir = dir;
    gApplSetup.TEMPDir = dir / "tmp";
    std::filesystem::create_directories(gApplSetup.TEMPDir);
    BuildTypeTableList();
    if (!kit::UseGtkBackend()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    kit::UseGtkQuestions();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    xvt_app_create(1, argv, 0, &TaskHandler, &config); // runs until the dialog has ended
    DeleteTypeTableList();
    gResourceLib = nullptr;
    return 0;
}
