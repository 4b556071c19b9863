// The record dialog of a consumption profile (154) inside the edit of its
// family, with the day chart and the temperature chart, as a real GTK
// dialog for run_gtk_profile_dialog.sh: the profile table is the first
// argument. Each time the dialog shows a record the driver prints
//     record <record number> rows <hour rows> day <points of the day
//     chart> temp <points of the temperature chart>
// and at the end
//     result <gDlgData.Result>
// Exit status 0, or 2 when the bundle, the table or the display is missing.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/ProfileEditPrivate.h"
#include "SOURCE/catalogs/ProfileListDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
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

// The profile dialog that prints what it shows once a record is shown.
class CPrintingProfileDlog : public CProfileListDlog {
public:
    long EditEventHandler(WINDOW win, EVENT* ev) override
    {
        const long r = CProfileListDlog::EditEventHandler(win, ev);
        if (ev->type == E_CREATE) {
            const int32_t rec = mCurRec;
            kit::PostToGuiThread([win, rec] {
                if (!xvt_vobj_is_valid(win) || !ProfileDayChartLine() || !ProfileTempChartLine())
                    return;
                std::printf("record %d rows %d day %d temp %d\n", int(rec), ProfileHourRowCount(win),
                            ProfileDayChartLine()->Count(), ProfileTempChartLine()->Count());
                std::fflush(stdout);
            });
        }
        return r;
    }
};

void RunDialog()
{
    CPrintingProfileDlog dlg;
    dlg.mDB = std::make_unique<CDbObj>();
    if (dlg.mDB->Open(sTable.c_str(), 0) != 0) {
        std::printf("no table\n");
    } else {
        dlg.mSortDBF->mDB = dlg.mDB.get();
        CDbfDlogMultipleEdit family(&dlg, 0);
        gDlgData.Result = 0;
        (void)family.RunEditDlog(nullptr, 0);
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
    InstallProgramHooks();
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    gResourceLib = &bundle;
    LoadButtonTexts();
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
