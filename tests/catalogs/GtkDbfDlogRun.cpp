// The catalogue dialog (150) of the transformer types with a chart of the
// selected type as a real GTK dialog, for run_gtk_dbf_dialog.sh: the
// master directory is the first argument; the chart draws the rating of
// the selected record and the driver prints
//     chart <record> <rating>
// for every drawing and at the end
//     result <gDlgData.Result>
// Exit status 0, or 2 when the bundle or the display is missing.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkQuestions.h"
#include "res/Bundle.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class ChartedTrafos : public CDbfDlog {
public:
    ChartedTrafos() : CDbfDlog(6, DBFDLG_CHART) {}
    void SetupChart(CCoreChart* chart) override { std::snprintf(chart->mYTitle, sizeof chart->mYTitle, "%s", "SR"); }
    void DrawRecChart(CCoreChart* chart) override
    {
        CChartLine* line = chart->Line(0);
        line->Clear();
        mDB->ReadRec(mCurRec);
        const double sr = mDB->GetDouble(3);
        for (int x = 0; x <= 10; ++x)
            line->AddPoint(float(x), float(sr * x / 10), 0, 0);
        std::printf("chart %d %.0f\n", int(mCurRec), sr);
        std::fflush(stdout);
    }
};

void RunDialog()
{
    ChartedTrafos dlg;
    (void)dlg.Run();
    std::printf("result %d\n", gDlgData.Result);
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
    InstallProgramHooks();
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    gResourceLib = &bundle;
    LoadButtonTexts();
    gApplSetup.MASTERDir = argv[1];
    gApplSetup.TEMPDir = std::filesystem::path(argv[1]) / "tmp";
    std::filesystem::create_directories(gApplSetup.TEMPDir);
    BuildTypeTableList();
    if (!kit::UseGtkBackend()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    kit::UseGtkQuestions();
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    xvt_app_create(argc, argv, 0, &TaskHandler, &config); // runs until the dialog has ended
    DeleteTypeTableList();
    gResourceLib = nullptr;
    return 0;
}
