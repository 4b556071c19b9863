// The static menu tables of the menu bar: file and network, edit,
// catalogues and settings, network tools, view, table editor and help. A
// title of null is the text numbered by the command; an entry of Id 0
// without title is a separator.
#include "SOURCE/shell/MenuPredicates.h"

#include "SOURCE/autotest/AutoTestDriver.h"
#include "SOURCE/netfiles/NetOpenClose.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/EventInput.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/FlushingPlan.h"
#include "SOURCE/calcrun/ValueDistribution.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportList.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/conflists/StndFilter.h"
#include "SOURCE/conflists/TutorWin.h"
#include "SOURCE/conflists/UserDlog.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/conflists/UserLogin.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/NetParamDlg.h"
#include "SOURCE/dialogs/ProgramInfoDlog.h"
#include "SOURCE/edit/ClipPaste.h"
#include "SOURCE/edit/CopyCmd.h"
#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/PasteNetFile.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/editor/EdiMenuCmds.h"
#include "SOURCE/editor/EdiMenuPreds.h"
#include "SOURCE/editor/EdiSearch.h"
#include "SOURCE/editor/EdiSlave.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elemdlg/FilterMarks.h"
#include "SOURCE/elemdlg/PlanPrint.h"
#include "SOURCE/elements/GisMenu.h"
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/Swmm5Net.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/MapInfoExchange.h"
#include "SOURCE/imex/SdfOptionsDlg.h"
#include "SOURCE/imex/ShapeExport.h"
#include "SOURCE/imex/ZundariExchange.h"
#include "SOURCE/maps/CoordTransform.h"
#include "SOURCE/maps/KyxDevDxf.h"
#include "SOURCE/maps/PicRelocate.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/shell/ConfDirs.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/tools/AssignRun.h"
#include "SOURCE/tools/ExtraTools.h"
#include "SOURCE/tools/OptLink.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/watch/WatchFolder.h"

#include <utility>

namespace {

using P = MenuPredicate;

// A command whose handler is not built yet.
MenuItemDef Cmd(int id, P disable = nullptr, P hide = nullptr)
{
    return {.ItemHandler = MenuNotAvailable, .DisablePred = disable, .HidePred = hide, .Id = id};
}
// A command with its own handler.
MenuItemDef Run(int id, MenuItemHandler handler, P disable = nullptr, P check = nullptr)
{
    return {.ItemHandler = handler, .CheckPred = check, .DisablePred = disable, .Id = id};
}
// A command whose handler takes the entry's argument.
MenuItemDef Arg(int id, MenuIntHandler handler, int arg, P disable = nullptr)
{
    return {.IntHandler = handler, .Arg = arg, .DisablePred = disable, .Id = id};
}
// A dialog entry is greyed while its dialog cannot be opened, whatever its
// own predicate answers.
int DisableUnavailableDlog(int dlgNo)
{
    return IsDlogAvailable(dlgNo) ? 0 : 1;
}
template <P Own>
int DisableDlog(int dlgNo)
{
    return DisableUnavailableDlog(dlgNo) || Own(dlgNo) ? 1 : 0;
}
P DlogDisablePred(P own)
{
    static const std::pair<P, P> kWrapped[] = {
        {nullptr, DisableUnavailableDlog},
        {MenuDisableIfNoNetwork, DisableDlog<MenuDisableIfNoNetwork>},
        {MenuDisableIfBusy, DisableDlog<MenuDisableIfBusy>},
        {MenuDisableCatalogueDlog, DisableDlog<MenuDisableCatalogueDlog>},
        {MenuDisableIfReadOnly, DisableDlog<MenuDisableIfReadOnly>},
        {MenuDisableUnlessThermal, DisableDlog<MenuDisableUnlessThermal>},
        {MenuDisableUnlessPreview, DisableDlog<MenuDisableUnlessPreview>},
        {DisableNoEdi, DisableDlog<DisableNoEdi>},
        {DisableLogTable, DisableDlog<DisableLogTable>},
    };
    for (const auto& [from, to] : kWrapped)
        if (from == own)
            return to;
    return own;
}
// A dialog by number (the number is also what the medium check asks about).
MenuItemDef Dlg(int id, int dlgNo, P disable = nullptr, P hide = nullptr)
{
    return {.IntHandler = MenuRunDlog, .Arg = dlgNo, .DisablePred = DlogDisablePred(disable), .HidePred = hide,
            .Id = id};
}
// An interaction mode by number, checked while it is current.
MenuItemDef Mode(int id, int mode, P disable = nullptr, P hide = nullptr)
{
    return {.IntHandler = MenuSetOpMode, .Arg = mode, .CheckPred = MenuModeIsCurrent, .DisablePred = disable,
            .HidePred = hide, .Id = id};
}
// A command hidden by the medium check with its own number.
MenuItemDef ByMedium(int id, P disable, MenuItemHandler handler = MenuNotAvailable)
{
    return {.ItemHandler = handler, .Arg = id, .DisablePred = disable, .HidePred = MenuHideByMedium,
            .Id = id};
}
// The entry with its status-bar text.
MenuItemDef Status(MenuItemDef entry, int textId)
{
    entry.StatusTextId = textId;
    return entry;
}
MenuItemDef Sub(int id, MenuItemDef* table, P disable = nullptr)
{
    return {.ItemHandler = MenuNotAvailable, .DisablePred = disable, .Id = id, .SubMenu = table};
}
MenuItemDef Recent(int slot)
{
    return {.Title = RecentFileTitles[slot], .IntHandler = MenuRecentFile, .Arg = slot, .CheckPred = MenuRecentIsOpen,
            .DisablePred = MenuRecentDisabled, .HidePred = MenuRecentHidden, .Id = 20801 + slot};
}
// Undo or redo of the step the entry's title names.
MenuItemDef UndoRedo(int id, int cmd)
{
    return {.IntHandler = RunUndoCmd, .Arg = cmd, .DisablePred = IsUndoDisabled, .Id = id};
}
MenuItemDef Separator() { return {}; }
MenuItemDef End() { return {.Id = MENU_ITEM_END_ID}; }

// Command 20212: the general network-parameter dialog of the open network.
void MenuNetParams(MenuItemDef*) { (void)RunNetParamDlog(); }

// Commands 20321 and 20355: another network's objects inserted plainly
// (0) or with the replacement rules (1); the insertion reports its own
// refusals.
void MenuPasteNetworkFile(int mode) { (void)PasteNetworkFile(mode); }

// Command 32024: every running instance ends after the user agreed.
void MenuQuitAllInstances(MenuItemDef*) { QuitAllInstances(); }

// Command 20213: the report list.
void MenuReportList(MenuItemDef*) { EditReportList(); }

// Command 20407: the ZUNDARI ASCII files imported into a network.
void MenuZundariImport(MenuItemDef*) { (void)ImportZundariAscii(); }

// Command 20214: the list of import/export configurations.
void MenuImexConfList(MenuItemDef*) { (void)ShowImExConfList(); }

// Command 20326: the list of import/export batch jobs.
void MenuImexBatchList(MenuItemDef*) { (void)OpenImExBatchList(); }

// Command 20323: the list of watched folders, after a running processing
// was stopped with its message.
void MenuWatchFolderList(MenuItemDef*) { OpenWatchFolderList(); }

// Command 20009: the list of saved views.
void MenuKyxViewList(MenuItemDef*) { OpenKyxViewList(); }

// Command 20330: the watched folders start; a refusal shows its own message.
void MenuStartWatchFolders(MenuItemDef*) { (void)StartWatchFoldersCmd(); }

int HideUnlessOnline(int) { return IsOnlineMode() ? 0 : 1; }

// Command 32022: the page setup of the plan.
void MenuPageSetupPlan(MenuItemDef*) { (void)PageSetupPlan(); }

// Command 20419: the plain steady-state calculation without dialog and
// checks.
void MenuPlainCalc(MenuItemDef*) { PlainCalcCommand(); }

MenuItemDef PlainCalc(P disable, P hide)
{
    return {.ItemHandler = MenuPlainCalc, .DisablePred = disable, .HidePred = hide, .Id = 20419};
}

// Command 20330 is offered in online mode only.
MenuItemDef WatchStart()
{
    return {.ItemHandler = MenuStartWatchFolders, .DisablePred = MenuDisableIfNoNetwork, .HidePred = HideUnlessOnline,
            .Id = 20330};
}

int HideWithoutUserList(int) { return gUserList && gUserList->Count() > 0 ? 0 : 1; }

int DisableWithoutUsers(int) { return IsUserListEmpty(); }

void MenuRelogin(MenuItemDef*) { MenuUserLogin(); }

void MenuEditUserList(MenuItemDef*) { (void)EditUserList(); }

void MenuDxfExport(MenuItemDef*) { DoDxfExport(); }
void MenuShapeExport(MenuItemDef*) { (void)ExportShapefiles(); }
void MenuMapInfoExport(MenuItemDef*) { (void)MapInfoExport(); }
void MenuEpanetExport(MenuItemDef*) { (void)ExportEPANETCmd(); }
// The exchange-text export from its options dialog, and the import of an
// exchange text under the import's own run options.
void MenuSdfExport(MenuItemDef*) { (void)SDFExportDialog(0); }
void MenuSdfReImport(MenuItemDef*) { (void)RunBuiltinSdf(1, 0); }
void MenuSwmm5Export(MenuItemDef*) { (void)ExportSWMM5Dlog(); }

int HideWithoutZirwana(int) { return ZirwanaDirMissing(); }

// A command of the network optimiser's link, shown only for optimisation
// networks with the optimiser configured.
MenuItemDef Opt(int id, MenuItemHandler handler, P disable)
{
    return {.ItemHandler = handler, .DisablePred = disable, .HidePred = MenuHideUnlessOptimiser, .Id = id};
}

int HideWithoutGisTypes(int) { return HasGisTypes() ? 0 : 1; }

// The GIS object commands, left out without GIS types.
MenuItemDef Gis(int id, MenuItemHandler handler, P disable)
{
    return {.ItemHandler = handler, .DisablePred = disable, .HidePred = HideWithoutGisTypes, .Id = id};
}

constexpr P N = MenuDisableIfNoNetwork;
constexpr P B = MenuDisableIfBusy;
constexpr P C = MenuDisableCatalogueDlog;
constexpr P W = MenuDisableIfReadOnly;
constexpr P T = MenuDisableUnlessThermal;
constexpr P V = MenuDisableUnlessPreview;
constexpr P M = MenuHideByMedium;
constexpr P O = MenuHideWithoutOptionO;
constexpr P H = MenuAlwaysHidden;

MenuItemDef sImexMenuItems[] = {
    Run(20214, MenuImexConfList, B), Separator(), Run(20323, MenuWatchFolderList, N), Run(20326, MenuImexBatchList, N),
    Run(20310, MenuSdfReImport, B), Separator(),
    Run(20309, MenuSdfExport, N), Cmd(20479, N), Run(20306, MenuMapInfoExport, N), Run(20308, MenuShapeExport, N), Run(20307, MenuEpanetExport, N), Run(20431, MenuSwmm5Export, N),
    Cmd(20445, N), Run(20407, MenuZundariImport, B), Separator(), Run(20215, MenuDxfExport, N), End(),
};

// The field lists are filled by their owner; until then they are empty and
// their entry does not appear.
MenuItemDef sFieldListItems[] = {End()};

} // namespace

MenuItemDef gFileMenuItems[] = {
    Run(32016, MenuNewNetwork, B), Run(32017, MenuOpenNetwork, B),
    Run(32018, [](MenuItemDef*) { (void)CloseNetCommand(); }, N),
    Run(20211, MenuOpenNetwork, B), Separator(),
    Dlg(20412, 209, N), Cmd(32019, N), Separator(),
    Run(20212, MenuNetParams, N), Mode(20001, 139, N), Run(20417, MenuOpenNetNoteFile, N), Cmd(20264, N), Separator(),
    Opt(20312, MenuOptStart, N), Opt(20313, MenuOptDatabase, N),
    Opt(20314, MenuOptExchange, N), Dlg(20470, 243, nullptr, HideWithoutZirwana), Run(20213, MenuReportList, N),
    Separator(), Sub(20311, sImexMenuItems), Separator(), Run(32022, MenuPageSetupPlan, N), Mode(32023, 143, N), Separator(),
    Recent(0), Recent(1), Recent(2), Recent(3), Recent(4), Recent(5), Recent(6), Recent(7), Recent(8), Recent(9),
    Separator(), MenuItemDef{.ItemHandler = MenuRelogin, .DisablePred = DisableWithoutUsers, .HidePred = HideWithoutUserList, .Id = 20334}, Run(32024, MenuQuitAllInstances, B), End(),
};

MenuItemDef gEditMenuItems[] = {
    UndoRedo(32041, UNDO_CMD), UndoRedo(20418, REDO_CMD), Separator(), Arg(32042, CutCmd, 0, CutDisabled),
    Arg(32043, CopyCmd, 0, CopyDisabled), Arg(20014, CopyCmd, 1, CopyExtDisabled),
    Arg(32044, PasteCmd, 0, PasteDisabled), Arg(20316, PasteCmd, 1, PasteExtDisabled),
    Arg(32045, DeleteSelectedCmd, 0, DeleteDisabled),
    Separator(), Arg(20321, MenuPasteNetworkFile, 0, N), Arg(20355, MenuPasteNetworkFile, 1, N),
    Opt(20317, MenuOptDelete, DeleteDisabled), Separator(),
    Run(20424, [](MenuItemDef*) { CmdRenameNode(); }, N),
    Run(20425, [](MenuItemDef*) { CmdCopyParallelToLayer(); }, N),
    Run(20220, [](MenuItemDef*) { (void)SelectAllAsk(); }, N), Mode(20221, 156, N),
    Dlg(20222, 164, N), Run(20458, [](MenuItemDef*) { CmdSelectDeadEnds(); }, N),
    Mode(20223, 157, nullptr, O), Separator(), Gis(20012, MenuGisAssign, GisAssignDisabled),
    Gis(20013, MenuGisRemove, GisRemoveDisabled), Cmd(20473), Run(20224, [](MenuItemDef*) { CmdFindStreet(); }, N), Separator(),
    Run(20209, [](MenuItemDef*) { CmdListReferences(); }, MenuAlwaysDisabled), Mode(20340, 161, N), Opt(20344, MenuOptEdit, MenuOptEditDisabled),
    Arg(20201, [](int arg) { (void)ElementDialogCmd(arg); }, 0, MenuAlwaysDisabled),
    {.ItemHandler = [](MenuItemDef*) { (void)CmdToggleSwitch(); }, .CheckPred = SwitchFldOpen,
     .DisablePred = SwitchFldDisabled, .HidePred = H, .Id = 20503},
    End(),
};

MenuItemDef gSettingsMenuItems[] = {
    Dlg(20225, 151, N), Separator(), Dlg(20228, 154, C), Dlg(20229, 153, C), Dlg(20305, 191, C),
    Dlg(20230, 155, C), Dlg(20404, 192, C), Dlg(20231, 177, C), Dlg(20232, 178, C), Dlg(20233, 182, C),
    Dlg(20234, 179, C), Dlg(20463, 233, C), Dlg(20474, 20474, C, MenuHideUnlessSewer),
    Dlg(20475, 20475, C, MenuHideUnlessSewer), Dlg(20476, 20476, C, MenuHideUnlessSewer),
    Dlg(20477, 20477, C, MenuHideUnlessSewer), Separator(), Dlg(20236, 157, N), Run(20329, MenuEditUserList),
    Run(20260, [](MenuItemDef*) { EditSceneList(); }, N),
    Separator(), Run(20237, MenuToggleGrid, N, MenuGridChecked),
    Run(20342, MenuToggleSnapToDxf, N, MenuSnapToDxfChecked),
    Run(20238, MenuToggleUpdateLength, N, MenuUpdateLengthChecked), Separator(), Dlg(20240, 109, N),
    Run(20289, MenuTypeTableFiles, N), Run(20467, KonfigDialogCmd, B), Run(20239, [](MenuItemDef*) { EditObjectDefs(); }, B), Dlg(20241, 162, N), End(),
};

MenuItemDef gToolsMenuItems[] = {
    WatchStart(), Cmd(20331, N), Cmd(20333, N), Separator(), Dlg(20249, 160, N),
    ByMedium(20438, N, [](MenuItemDef*) { (void)CmdFillInvertLevels(); }),
    Dlg(20251, 145, W, M), Dlg(20252, 159, W, M), Dlg(20322, 195, N, M), Dlg(20466, 238, N, M),
    Dlg(20253, 171, T, M), Dlg(20254, 188, W), Dlg(20460, 230, W), Cmd(20482, W),
    Run(20327, [](MenuItemDef*) { RunAssignmentDialog(); }, W),
    Run(20464, [](MenuItemDef*) { CmdReverseSelectedLinks(); }, [](int) { return CountSelectedLinks() == 0 ? 1 : 0; }),
    Dlg(20471, 244, W, M), Cmd(20255, W, O), Mode(20256, 155, W, O), Separator(), Dlg(20250, 131, N, M),
    Run(20423, [](MenuItemDef*) { DoCoordTransform(); }, W), PlainCalc(W, MenuHideElectricOrSewer), Dlg(20436, 220, W), Dlg(20325, 201, N),
    Mode(20303, 162, W), Separator(), Dlg(20320, 198, W, M), Dlg(20461, 231, W, M), Dlg(20468, 240, W, M),
    Cmd(20469, nullptr, H), Dlg(20261, 174, W, M), ByMedium(20432, W), Separator(), Cmd(20257, N),
    Dlg(20258, 176, N), Run(20263, [](MenuItemDef*) { RelocatePictures(); }, W), End(),
};

MenuItemDef gViewMenuItems[] = {
    Dlg(20002, 221, N), Dlg(20003, 103, N), Dlg(20004, 190, N), Dlg(20265, 107, N), Separator(),
    Run(20009, MenuKyxViewList, N), Sub(20415, gRecentViewMenuItems), Sub(20406, sFieldListItems, N), Separator(),
    Run(20208, MenuZoomToBorder, N), Run(20206, MenuZoomIn, N), Run(20207, MenuZoomOut, N), Run(20480, MenuZoomToSelection, N),
    Mode(20205, 136, N), Mode(20337, 135, N), Separator(),
    {.IntHandler = MenuSetOpMode, .Arg = 152, .CheckPred = MenuPreviewChecked, .DisablePred = N, .Id = 20267},
    Dlg(20268, 106, V), Run(20269, MenuResetPreviewZoom, V), Mode(20270, 140, V), Run(20271, MenuPreviewZoomOut, V),
    Separator(), Run(20203, MenuRefreshVisibles, N), End(),
};

MenuItemDef gEditorMenuItems[] = {
    Status(Run(20100, [](MenuItemDef*) { GotoRecNo(); }, DisableNoEdi), 1805), Separator(),
    Status(Dlg(20101, 116, DisableNoEdi), 1759),
    Status(Run(20111, [](MenuItemDef*) { EdiFindNextCmd(); }, DisableNoEdi), 1806), Status(Cmd(20102, DisableNoEdi), 1807),
    Status(Dlg(20103, 124, DisableNoEdi), 1808), Status(Dlg(20104, 117, DisableNoEdi), 1809),
    Status(Dlg(20500, 117, DisableNoEdi, H), 1809), Dlg(20505, 116, nullptr, H),
    Run(20105, [](MenuItemDef*) { OpenStndFilterList(); }, N),
    Run(20319, [](MenuItemDef*) { EdiReapplyCmd(); }, DisableNoFltGrp),
    Run(20318, [](MenuItemDef*) { EdiRemoveFilterOrGroups(); }, DisableNoFltGrp),
    Run(20440, [](MenuItemDef*) { ClearAllMarks(); }, ClearAllMarksUnavailable),
    Status(Dlg(20107, 118, DisableLogTable), 1811), Separator(),
    Status(Run(20112, [](MenuItemDef*) { ToggleDeleteRec(); }, DisableLogTable), 1812),
    Status(Run(20108, [](MenuItemDef*) { PackExternalDbf(); }, DisableNotDbf), 1813),
    Status(Run(20109, [](MenuItemDef*) { AppendRecord(); }, DisableNoAppend), 1814),
    Run(20285, [](MenuItemDef*) { ImportIntoExternalDbf(); }, DisableNotDbf),
    Run(20472, [](MenuItemDef*) { FitCurEdiColumns(); }, DisableNoEdi), Cmd(20286),
    Dlg(20433, 235, ValueDistributionUnavailable), Separator(),
    Status(Run(20113, [](MenuItemDef*) { ToggleCurEdiTransposed(); }, DisableNoEdi, CheckTransposed), 1823),
    Status({.ItemHandler = [](MenuItemDef*) { (void)LinkNodeEdiWin(); }, .CheckPred = CheckSlaveLinked,
            .DisablePred = DisableNoEdiOrNet, .HidePred = O, .Id = 20287},
           1824),
    Status(Dlg(20110, 119, DisableNoEdi), 1815),
    // Information on the field of the editor's context menu (callable only).
    {.ItemHandler = [](MenuItemDef*) { EdiShowFldInfo(gEdiContext.Fld); }, .DisablePred = DisableNoEdi, .HidePred = H,
     .Id = 20502},
    Status(Cmd(20430, DisableNoEdi, H), 3480),
    // A new event for the highlighted object (callable only).
    {.ItemHandler = NewEventForHighlightedObjCmd, .Arg = EVENTMNGR, .HidePred = H, .Id = 20457},
    {.ItemHandler = [](MenuItemDef*) { OpenTimeChartOfCurObj(); }, .DisablePred = N, .HidePred = H, .Id = 20462},
    End(),
};

MenuItemDef gHelpMenuItems[] = {
    Cmd(20437), Cmd(20456), Separator(), Run(20298, MenuHtmlHelp),
    Run(20299, [](MenuItemDef*) { (void)ToggleTutorWin(); }, nullptr, [](int) { return IsTutorWinOpen(); }), Dlg(20420, 10859), Dlg(20300, 147),
    {.ItemHandler = [](MenuItemDef*) { ToggleShowToolTips(); }, .CheckPred = MenuToolTipsChecked, .DisablePred = N,
     .Id = 20301},
    Separator(), Cmd(20434), Cmd(20202),
    // The program information with the support report (callable only).
    {.ItemHandler = [](MenuItemDef*) { ShowProgramInfo(); }, .HidePred = H, .Id = 20302},
    // The built-in automatic tests (they run on the GUI thread, inside this
    // command, while their own commands run nested).
    Separator(), Run(AUTOTEST_COMMAND, [](MenuItemDef*) { RunAutoTests(); }), End(),
};
