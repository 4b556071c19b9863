// The sixty registered variable dialogs in their fixed order, and the
// dialog numbers that open list dialogs of other parts of the program.
#include "SOURCE/dialogs/DlogRegistry.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/RestoreArchiveDlog.h"
#include "SOURCE/calcrun/CriticalPipes.h"
#include "SOURCE/calcrun/PipeDivide.h"
#include "SOURCE/calcrun/PipeRoute.h"
#include "SOURCE/calcrun/PipeSizingFW.h"
#include "SOURCE/calcrun/SpuelPlanDlog.h"
#include "SOURCE/catalogs/EulerListDlog.h"
#include "SOURCE/catalogs/GebieteListDlog.h"
#include "SOURCE/catalogs/ProfileListDlog.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportList.h"
#include "SOURCE/conflists/StyleDlog.h"
#include "SOURCE/dialogs/ColorSetupDlog.h"
#include "SOURCE/dialogs/DigiDlog.h"
#include "SOURCE/dialogs/ExtraOptsDlog.h"
#include "SOURCE/dialogs/FontDlogs.h"
#include "SOURCE/dialogs/InfoDlog.h"
#include "SOURCE/dialogs/LineTypeDlog.h"
#include "SOURCE/dialogs/MarkObjDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/PrefsDlog.h"
#include "SOURCE/dialogs/PrintLayoutDlg.h"
#include "SOURCE/dialogs/ReprDlog.h"
#include "SOURCE/dialogs/SizeOptDlogs.h"
#include "SOURCE/dialogs/SwmmCurveDlogs.h"
#include "SOURCE/edit/PasteReplaceDlg.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiGroupDlogs.h"
#include "SOURCE/editor/EdiPrntDlog.h"
#include "SOURCE/editor/EdiSearchDlogs.h"
#include "SOURCE/elemdlg/BilderSerieDlog.h"
#include "SOURCE/elemdlg/ElementDlog.h"
#include "SOURCE/elemdlg/LayerDlog.h"
#include "SOURCE/elements/NodeCheck.h"
#include "SOURCE/shell/KonfigMngrExtDlog.h"
#include "SOURCE/tools/KniOptimizerDlog.h"
#include "SOURCE/views/KataPrintDlog.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/tools/AssignDlog.h"
#include "SOURCE/tools/BrandStationDlog.h"
#include "SOURCE/tools/DiscretCalibDlog.h"
#include "SOURCE/tools/HiPolDlog.h"
#include "SOURCE/tools/ReturnNetDlog.h"
#include "SOURCE/tools/RoutingDlogs.h"
#include "SOURCE/tools/UpdatePipeDataDlog.h"
#include "SOURCE/tools/VerBraDlog.h"
#include "SOURCE/watch/WatchDialogs.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The variable lists of the plain dialogs (option-table numbers).
constexpr int kAnnotationVars[] = {215, 208, 15, 7, 8, 174, 212, 426, -1}; // 112: annotation layout
constexpr int kEditorVars[] = {84, 82, 299, -1};                            // 121: table editor display
constexpr int kCopyVars[] = {303, 304, -1};                                 // 161: copying objects
constexpr int kReadOnlyVars[] = {0, 176, 177, 270, 492, -1};                // 209: write protection

// Caption and file name of the program's read-me text (147).
constexpr int kTxtReadmeCaption = 115;
constexpr int kTxtReadmeFile = 2424;

// The watch folders' settings dialog keeps its own controls and handler;
// by number it opens the same way as from the watch-folder list.
class CWatchSettingsVarDlog : public CVarMapDlog {
public:
    CWatchSettingsVarDlog() : CVarMapDlog(WATCHSETTINGS_DLG_RES, 0, 0, 0, CWFSettingsDialog::VarList()) {}
    int Run(int Mode) override
    {
        (void)Mode;
        (void)CWFSettingsDialog().Run(0);
        return 0;
    }
};

void Add(std::unique_ptr<CVarMapDlog> Dlog)
{
    (void)RegisterVarDlog(Dlog.release());
}

void Plain(int ResId, int HelpId, int Redraw, int Refresh, const int* Vars)
{
    Add(std::make_unique<CVarMapDlog>(ResId, HelpId, Redraw, Refresh, Vars));
}

void Pending(const char* ClassName, int ResId, int HelpId, int Redraw, int Refresh)
{
    Add(std::make_unique<CPendingDlog>(ClassName, ResId, HelpId, Redraw, Refresh));
}

// The dialogs up to the table editor's.
void RegisterSettingsDlogs()
{
    Add(std::make_unique<CDigiDlog>());
    Add(std::make_unique<CElementDlog>());
    Add(std::make_unique<CGroessenDlog>());
    Add(std::make_unique<CFontDlog>());
    Add(std::make_unique<CExtraOptionsDialog>());
    Add(std::make_unique<CLineTypeDlog>());
    Plain(112, 0, 1, 1, kAnnotationVars);
    Add(std::make_unique<CDigiKonfDlog>());
    Add(std::make_unique<CPrintLegendeDlog>());
    Add(std::make_unique<CPrintLayoutDlog>());
    Add(std::make_unique<CInfoDlog>());
    Add(std::make_unique<CWasserSaeulenDlog>());
}

// The table editor's dialogs and those of the tools.
void RegisterEditorAndToolDlogs()
{
    Add(std::make_unique<CEdiSearchDlog>());
    Add(std::make_unique<CEdiGroupDlog>());
    Add(std::make_unique<CEdiFilterDlog>());
    Add(std::make_unique<CEdiReplaceDlog>());
    Add(std::make_unique<CEdiPrntDlog>());
    Add(std::make_unique<CEdiFilePrntDlog>());
    Plain(121, 10560, 0, 0, kEditorVars);
    Add(std::make_unique<CBilderSerieDlog>());
    Add(std::make_unique<CVectFontDlog>());
    Add(std::make_unique<CKatasterFortDlog>());
    Add(std::make_unique<CDinLegendDlog>());
    Add(std::make_unique<CHiPolDlog>());
    Add(std::make_unique<CSelectObjectDlog>());
    Add(std::make_unique<CChartOptionsDlog>());
    Add(std::make_unique<CVerBraDlog>());
    Add(std::make_unique<CVerBraOptnDlog>());
    Add(std::make_unique<CDruckKlasseDlog>(kDruckKlasseDlogRes, 10282));
    Add(std::make_unique<CDruckKlasseDlog>(kDruckKlasseDlog2Res, 10283));
    Add(std::make_unique<CConstructHousePipesDlog>());
    Add(std::make_unique<CUpdatePipeDataDlog>());
    Add(std::make_unique<CConruDlog>());
    Add(std::make_unique<CBrandStation>());
    Add(std::make_unique<CKataPrintDialog>());
    Add(std::make_unique<CPictLegendDialog>());
}

// From the copy options to the end.
void RegisterOptionAndNetworkDlogs()
{
    Plain(161, 0, 0, 0, kCopyVars);
    Add(std::make_unique<CPreferencesDialog>());
    Add(std::make_unique<CColorSetupDialog>());
    Add(std::make_unique<CMarkObjectsDlog>());
    Add(std::make_unique<CNewDarstellungDlog>());
    Add(std::make_unique<CKniOptimizerDialog>());
    Add(std::make_unique<CPasteReplaceDialog>());
    Add(std::make_unique<CWatchSettingsVarDlog>());
    Add(std::make_unique<CRoutingDlog>());
    Add(std::make_unique<CRestoreArchiveDlog>());
    Add(std::make_unique<CAssignHysToLeiDlog>());
    Plain(209, 2010400, 0, 0, kReadOnlyVars);
    Add(std::make_unique<CRoutingPipeClassDlog>());
    Add(std::make_unique<CDiscretCalibDlog>());
    Add(std::make_unique<CFindNearNodes>());
    Add(std::make_unique<CLayerDlog>());
    Add(std::make_unique<CDividePipes>());
    Add(std::make_unique<CTrassenDlog>());
    Pending("CVOSKViewerChartDlog", 234, 0, 0, 0);
    Add(std::make_unique<CWerteVerteilDlog>());
    Add(std::make_unique<CKonfigMngrExtDlog>());
    Add(std::make_unique<CCriticalPipesDialog>());
    Add(std::make_unique<CSpuelPlanDlog>());
    Add(std::make_unique<CDMOptiFWDlog>());
}

// The program's read-me text in a result window.
void RunReadmeText()
{
    // Own copies: opening the window fetches texts of its own, which reuse
    // the buffers of GetStr1 and GetStr2.
    const std::string name = GetStr1(kTxtReadmeFile);
    const std::string caption = GetStr2(kTxtReadmeCaption);
    TraceMsg(0, "RunDlog: dialog 147 shows %s of the program directory\n", name.c_str());
    if (OpenResultTextWin(gApplSetup.ZOLVEXDir, name.c_str(), caption.c_str(), 0, 0, 0) == 0)
        TraceMsg(0, "RunDlog: dialog 147: %s cannot be read\n", name.c_str());
}

void RunConfigListDlog(CStructArrDlg* List, int DlgNo)
{
    if (!List) {
        TraceMsg(0, "RunDlog: dialog %d: its list is not loaded\n", DlgNo);
        return;
    }
    (void)List->OpenDlog(nullptr, 0); // the list reports its own failures
}

} // namespace

CPendingDlog::CPendingDlog(const char* ClassName, int ResId, int HelpId, int RedrawFlag, int RefreshFlag)
    : CVarMapDlog(ResId, HelpId, RedrawFlag, RefreshFlag, nullptr), mClassName(ClassName)
{
}

int CPendingDlog::IsDisabled()
{
    TraceMsg(0, "Dialog %d (%s) is not available yet\n", ResId(), mClassName.c_str());
    // A caller that reads the end code sees a dialog nobody confirmed.
    gDlgData.Result = 2;
    return 1;
}

void RegisterVarDlogs()
{
    RegisterSettingsDlogs();
    RegisterEditorAndToolDlogs();
    RegisterOptionAndNetworkDlogs();
}

int RunFixedListDlog(int DlgNo)
{
    switch (DlgNo) {
    case 146:
        RunConfigListDlog(LogoImageList, DlgNo);
        return 1;
    case 147:
        RunReadmeText();
        return 1;
    case 149:
        EditReportList();
        return 1;
    case 151:
        OpenStyleList();
        return 1;
    default:
        break;
    }
    if (RunSwmmCurveDlog(DlgNo))
        return 1;
    if (DlgNo == PROFILE_DLG_RES) {
        (void)RunProfileDlog(); // the dialog reports a table it cannot open
        return 1;
    }
    if (DlgNo == AREA_DLG_RES) {
        (void)RunAreaDlog(); // the dialog reports a table it cannot open
        return 1;
    }
    if (DlgNo == ZONE_DLG_RES) {
        (void)RunZoneDlog(); // the dialog reports a table it cannot open
        return 1;
    }
    if (DlgNo == EULER_DLG_RES) {
        (void)RunEulerListDlog(); // the dialog reports a table it cannot open
        return 1;
    }
    return 0;
}

int IsDlogAvailable(int DlgNo)
{
    for (int i = 0; i < gDlgData.VarDlogCount; ++i)
        if (const CVarMapDlog* dlg = gDlgData.VarDlogs[i]; dlg && dlg->ResId() == DlgNo)
            return dynamic_cast<const CPendingDlog*>(dlg) ? 0 : 1;
    static constexpr int kListDlogs[] = {146, 147, 149, 151, 153, 154, 155, 157, 158, 179, 191, 233,
                                         20474, 20475, 20476, 20477};
    if (std::find(std::begin(kListDlogs), std::end(kListDlogs), DlgNo) != std::end(kListDlogs))
        return 1;
    // The catalogue dialogs of the table definitions open by their number.
    return std::any_of(gTypeTableList.begin(), gTypeTableList.end(),
                       [DlgNo](const CTypeTableDef* def) { return def && def->IsDlgRes(DlgNo); })
               ? 1
               : 0;
}
