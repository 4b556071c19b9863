// The Window menu and its actions.
#include "SOURCE/views/WindowMenu.h"

#include "SOURCE/base/MenuItemDef.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"

#include <string>
#include <vector>

namespace {

constexpr int kWindowPopup = 11;

void Switch(MenuItemDef* item)
{
    SwitchWindows(item->Arg);
}

void NewEditor(int)
{
    gSubWinMgr.NewSubAfterEvents(EDIWIN);
}

// Commands whose windows or dialogs are not part of the program yet.
void NotAvailable(MenuItemDef* item)
{
    TraceMsg(0, "Window menu command %d is not available yet\n", item->Id);
}

int InputPaletteDisabled(int)
{
    return 1;
}

int InputPaletteOpen(int)
{
    return 0;
}

std::vector<MenuItemDef> StaticEntries()
{
    const MenuItemDef sep{};
    return {
        {.IntHandler = ToggleLayoutFlag, .Arg = 2, .CheckPred = IsLayoutFlagPred, .DisablePred = MenuDisableIfNoNetwork, .Id = 20335},
        {.IntHandler = ToggleLayoutFlag, .Arg = 1, .CheckPred = IsLayoutFlagPred, .DisablePred = WindowMenuDisabled, .Id = 20336},
        sep,
        {.ItemHandler = Switch, .Arg = TOOLWIN, .CheckPred = HasSubOfTypePred, .DisablePred = MenuDisableIfNoNetwork, .Id = 20290, .StatusTextId = 1928},
        {.ItemHandler = Switch, .Arg = MESSWIN, .CheckPred = HasSubOfTypePred, .DisablePred = MenuDisableIfNoNetwork, .Id = 20291, .StatusTextId = 1929},
        {.ItemHandler = Switch, .Arg = MAPWIN, .CheckPred = HasSubOfTypePred, .DisablePred = MenuDisableIfNoNetwork, .Id = 20408},
        {.ItemHandler = Switch, .Arg = LAYERWIN, .CheckPred = HasSubOfTypePred, .DisablePred = MenuDisableIfNoNetwork, .Id = 20459},
        {.ItemHandler = Switch, .Arg = LEGENDWIN, .CheckPred = HasSubOfTypePred, .DisablePred = MenuDisableIfNoNetwork, .Id = 20409},
        sep,
        {.ItemHandler = NotAvailable, .CheckPred = InputPaletteOpen, .DisablePred = InputPaletteDisabled, .Id = 20292, .StatusTextId = 1822},
        sep,
        {.IntHandler = NewEditor, .DisablePred = MenuDisableIfNoNetwork, .Id = 20410},
        {.ItemHandler = NotAvailable, .DisablePred = MenuDisableIfNoNetwork, .Id = 20441},
        {.ItemHandler = NotAvailable, .Id = 20294, .StatusTextId = 1930},
        sep,
        {.IntHandler = ResetWindowLayout, .DisablePred = MenuDisableIfNoNetwork, .Id = 20297, .StatusTextId = 1829},
    };
}

// The table handed to the menu, the titles and kit windows of its window
// entries; kept until the next build.
std::vector<MenuItemDef> gWindowItems;
std::vector<std::string> gWindowTitles;
std::vector<WINDOW> gWindowWins;

void ActivateEntry(MenuItemDef* item)
{
    if (item->Arg < 0 || size_t(item->Arg) >= gWindowWins.size())
        return;
    if (CKyxChildWin* win = gSubWinMgr.FindWin(gWindowWins[size_t(item->Arg)]))
        win->Activate();
}

} // namespace

void BuildWindowMenu()
{
    gWindowItems = StaticEntries();
    gWindowTitles.clear();
    gWindowWins.clear();
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i) {
        const CKyxChildWin* w = gSubWinMgr.At(i);
        if (w->IsOpen() && HasWinMenuEntry(w->WinType())) {
            gWindowTitles.emplace_back(w->Title()[0] ? w->Title() : WinTypeName(w->WinType()));
            gWindowWins.push_back(w->mWin);
        }
    }
    if (!gWindowWins.empty())
        gWindowItems.push_back(MenuItemDef{});
    for (size_t i = 0; i < gWindowWins.size(); ++i)
        gWindowItems.push_back({.Title = gWindowTitles[i].c_str(), .ItemHandler = ActivateEntry, .Arg = int(i)});
    gWindowItems.push_back({.Id = MENU_ITEM_END_ID});
    gMenuPopups[kWindowPopup].Items = gWindowItems.data();
}

void SwitchWindows(int command)
{
    TraceMsg(1, "SwitchWindows\n");
    switch (command) {
    case MESSWIN:
    case MAPWIN:
    case LEGENDWIN:
    case TOOLWIN:
    case EDIWIN:
    case LAYERWIN: gSubWinMgr.ToggleSubWin(command); break;
    case 20: gSubWinMgr.OpenStdWins(); break;
    case 21: gSubWinMgr.CloseSubs(0, 0, 0); break;
    case 22: gSubWinMgr.HideWins(0, 0, 1, 1, 1, 1); break;
    case 23: gSubWinMgr.ShowHiddenWins(1, 1, 1, 1, 1, 1); break;
    case 24: gSubWinMgr.StoreWinOptions(); break;
    default: TraceWindowList(); break;
    }
    TraceMsg(1, "Done...\n");
}

void ToggleLayoutFlag(int bit)
{
    gSubWinMgr.ToggleLayoutFlag(uint32_t(bit));
    if (bit == 2)
        ResetWindowLayout();
}

void ResetWindowLayout(int)
{
    gSubWinMgr.ArrangeAll();
    TraceMsg(1, "ResetWindowLayout: the view, the input palette and the status window are not reset yet\n");
}

int HasSubOfTypePred(int type)
{
    return gSubWinMgr.HasSubOfType(type);
}

int IsLayoutFlagPred(int bit)
{
    return gSubWinMgr.IsLayoutFlag(uint32_t(bit));
}

int WindowMenuDisabled(int arg)
{
    return MenuDisableIfNoNetwork(arg) || gSubWinMgr.IsLayoutFlag(2);
}

void TraceWindowList()
{
    // Native extended styles are not kept on this platform: no style names.
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i) {
        const CKyxChildWin* w = gSubWinMgr.At(i);
        TraceMsg(0, "%2d: Typ:%s\tHad:%d, Win:0x%08lX\t%s\t%s\n", i, WinTypeName(w->WinType()), w->GetHad(),
                 long(reinterpret_cast<intptr_t>(w->mWin)), "", w->Title());
    }
}
