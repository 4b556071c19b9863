// The predicates of the static menu tables and the handlers that several
// entries share.
#include "SOURCE/shell/MenuPredicates.h"
#include "SOURCE/shell/MenuTables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableFilesDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netfiles/NetCreate.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/HtmlHelp.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/ViewCommands.h"
#include "SOURCE/views/Zoom.h"
#include "SOURCE/views/ZoomToMatches.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The open command whose dialog carries the network actions.
constexpr int kMenuOpenNetWithActions = 20211;
// A command this version cannot carry out yet: its title and number.

char OpenMedium() { return IsNetworkOpen() && gNetzMngr ? gNetzMngr->Medium() : 0; }

bool IsSewerMedium(char medium) { return medium == 'S'; }

int RecentSlotEmpty(int slot)
{
    return slot < 0 || slot >= RECENTFILECOUNT || RecentFilePaths[slot][0] == 0;
}

} // namespace

int MenuDisableIfBusy(int)
{
    return gApplState.NetBusy || gApplState.Calculating || gApplState.IMEXAutoRun ? 1 : 0;
}

int MenuDisableCatalogueDlog(int dlgNo)
{
    return MenuDisableIfBusy(dlgNo) || IsTypeTableDlgDisabled(dlgNo) ? 1 : 0;
}

int MenuDisableIfNoNetwork(int arg)
{
    return MenuDisableIfBusy(arg) || !IsNetworkOpen() ? 1 : 0;
}

int MenuDisableIfReadOnly(int arg)
{
    return MenuDisableIfNoNetwork(arg) || gNetzMngr->IsReadOnly() ? 1 : 0;
}

int MenuDisableUnlessThermal(int arg)
{
    return MenuDisableIfNoNetwork(arg) || !IsThermalMedium(gNetzMngr->Medium()) ? 1 : 0;
}

int MenuDisableUnlessPreview(int arg)
{
    return MenuDisableIfNoNetwork(arg) || !gModes.OptnPreview ? 1 : 0;
}

int MenuAlwaysDisabled(int) { return 1; }

int MenuAlwaysHidden(int) { return 1; }

int MenuHideByMedium(int arg)
{
    if (!IsNetworkOpen())
        return 0;
    const char medium = OpenMedium();
    switch (arg) {
    case 131: case 159: case 195: case 198: case 231: case 240: case 244:
        return IsElectricMedium(medium);
    case 171: return !IsThermalMedium(medium);
    case 174: return !IsWaterMedium(medium);
    case 238: return !IsElectricMedium(medium);
    case 20432: return !IsSEMedium(medium);
    case 20438: return !IsSewerMedium(medium);
    default: return 0;
    }
}

int MenuHideElectricOrSewer(int)
{
    const char medium = OpenMedium();
    return IsNetworkOpen() && (IsElectricMedium(medium) || IsSewerMedium(medium)) ? 1 : 0;
}

int MenuHideUnlessSewer(int) { return IsNetworkOpen() && IsSewerMedium(OpenMedium()) ? 0 : 1; }

int MenuHideWithoutOptionO(int) { return gMenuFlagO ? 0 : 1; }

int MenuModeIsCurrent(int mode) { return gModes.CurOpMode == mode ? 1 : 0; }

int MenuGridChecked(int) { return gOptnGraf.Grid ? 1 : 0; }

int MenuSnapToDxfChecked(int) { return gOptnGraf.SnapToDxf ? 1 : 0; }

int MenuUpdateLengthChecked(int) { return gOptn.UpdateLeiLengthOnMove ? 1 : 0; }

int MenuPreviewChecked(int) { return gModes.OptnPreview ? 1 : 0; }

int MenuToolTipsChecked(int) { return gOptn.ShowToolTips ? 1 : 0; }

int MenuRecentDisabled(int slot) { return MenuDisableIfBusy(slot) || RecentSlotEmpty(slot) ? 1 : 0; }

int MenuRecentHidden(int slot) { return RecentSlotEmpty(slot); }

int MenuRecentIsOpen(int slot) { return IsRecentFileOpen(slot) == 1 ? 1 : 0; }

void MenuRunDlog(int dlgNo) { RunDlog(dlgNo); }

void MenuSetOpMode(int mode) { SetOpMode(mode); }

void MenuNotAvailable(MenuItemDef* item)
{
    TraceMsg(0, "Menu command %d: not available yet\n", item->Id);
    // The title as the menu shows it: no mnemonic mark, no shortcut.
    std::string title = MenuItemTitle(*item);
    title.erase(std::min(title.find('\t'), title.size()));
    std::erase(title, '~');
    NotAvailableNote(title.c_str(), item->Id);
}

void MenuTypeTableFiles(MenuItemDef*) { RunTypeTableFilesDlog(); }

void MenuRecentFile(int slot) { OpenRecentFile(slot); }

void MenuNewNetwork(MenuItemDef*)
{
    // NewNetCommand reports its own failures.
    (void)NewNetCommand();
}

void MenuOpenNetwork(MenuItemDef* item)
{
    // The dialog and the opening report their own failures.
    (void)OpenNetDialog(item->Id == kMenuOpenNetWithActions ? 0 : 1);
}

void MenuToggleGrid(MenuItemDef*)
{
    gOptnGraf.Grid = !gOptnGraf.Grid;
    if (gOptnGraf.Grid)
        gOptnGraf.SnapToDxf = 0;
}

void MenuToggleSnapToDxf(MenuItemDef*)
{
    gOptnGraf.SnapToDxf = !gOptnGraf.SnapToDxf;
    if (gOptnGraf.SnapToDxf)
        gOptnGraf.Grid = 0;
}

void MenuToggleUpdateLength(MenuItemDef*) { gOptn.UpdateLeiLengthOnMove = !gOptn.UpdateLeiLengthOnMove; }

void MenuZoomIn(MenuItemDef*) { ZoomInStep(); }

void MenuZoomOut(MenuItemDef*) { ZoomOutStep(); }

void MenuZoomToBorder(MenuItemDef*) { ZoomToBorder(0); }

void MenuZoomToSelection(MenuItemDef*) { ZoomToSelection(); }

void MenuOpenNetNoteFile(MenuItemDef*) { OpenNetNoteFile(); }

void MenuRefreshVisibles(MenuItemDef*)
{
    if (gNetzMngr)
        gNetzMngr->SetVisibles();
    InvalidateGrafWin();
}

void MenuResetPreviewZoom(MenuItemDef*) { ResetPreviewZoom(); }

void MenuPreviewZoomOut(MenuItemDef*) { PreviewZoomOut(); }

void MenuHtmlHelp(MenuItemDef*)
{
    // Without a viewer the user is told so, naming the help file.
    (void)ShowHtmlHelp();
}

bool IsRecentFileEntry(const MenuItemDef& entry) { return entry.IntHandler == MenuRecentFile; }
