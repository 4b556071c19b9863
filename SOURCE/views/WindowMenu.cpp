// The Window menu and its actions.
#include "SOURCE/views/WindowMenu.h"

#include "SOURCE/base/MenuItemDef.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/WinState.h"

#include <cstdint>
#include <cstdio>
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

void InputPalette(int)
{
    ToggleInputPalette();
}

void NewProgramWindow(int)
{
    RestartProgram();
}

void TextFile(int)
{
    OpenTextFileCmd();
}

// The names of the native extended-style bits, in the order of the list;
// only the tool-window caption has a counterpart among the style options
// this platform creates windows with.
struct ExStyleName {
    long bit;
    const char* name;
};
constexpr ExStyleName kExStyleNames[] = {
    {0x1, "WS_EX_DLGMODALFRAME "}, {0x4, "WS_EX_NOPARENTNOTIFY"}, {0x8, "WS_EX_TOPMOST       "},
    {0x10, "WS_EX_ACCEPTFILES   "}, {0x20, "WS_EX_TRANSPARENT   "}, {0x40, "WS_EX_MDICHILD      "},
    {0x80, "WS_EX_TOOLWINDOW    "}, {0x100, "WS_EX_WINDOWEDGE    "}, {0x200, "WS_EX_CLIENTEDGE    "},
    {0x400, "WS_EX_CONTEXTHELP   "}, {0x1000, "WS_EX_RIGHT         "}, {0x2000, "WS_EX_RTLREADING    "},
    {0x4000, "WS_EX_LEFTSCROLLBAR "}, {0x10000, "WS_EX_CONTROLPARENT "}, {0x20000, "WS_EX_STATICEDGE    "},
    {0x40000, "WS_EX_APPWINDOW     "},
};

long ExStyleOf(WINDOW win)
{
    return win != NULL_WIN && (xvt_vobj_get_attr(win, ATTR_WIN_STYLE_HOOK) & WSTYLE_TOOL_WINDOW) ? 0x80 : 0;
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
        {.IntHandler = InputPalette, .CheckPred = IsInputPaletteOpen, .DisablePred = IsPaletteCmdDisabled, .Id = 20292, .StatusTextId = 1822},
        sep,
        {.IntHandler = NewEditor, .DisablePred = MenuDisableIfNoNetwork, .Id = 20410},
        {.IntHandler = NewProgramWindow, .DisablePred = MenuDisableIfNoNetwork, .Id = 20441},
        {.IntHandler = TextFile, .Id = 20294, .StatusTextId = 1930},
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
    default: ShowWindowList(); break;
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
    CalcViewTransform();
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    gSubWinMgr.ArrangeAll(1, 1, nullptr, 0);
    ReopenInputPalette(1);
    CloseStatusWin(1);
    if (IsNetworkOpen())
        gNetzMngr->SetVisibles();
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

std::vector<std::string> WindowListLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i) {
        const CKyxChildWin* w = gSubWinMgr.At(i);
        std::string styles;
        const long exStyle = ExStyleOf(w->mWin);
        for (const ExStyleName& n : kExStyleNames)
            if (exStyle & n.bit)
                styles += n.name;
        const int type = w->WinType();
        char line[512];
        std::snprintf(line, sizeof line, "%2d: Typ:%s\tHad:%d, Win:0x%08lX\t%s\t%s", i,
                      type == 0 ? "*" : WinTypeName(type), w->GetHad(),
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(w->mWin)), styles.c_str(), w->Title());
        lines.emplace_back(line);
    }
    return lines;
}

void ShowWindowList()
{
    NameList names = WindowListLines();
    SelectFromNameList(names, nullptr, 0);
}
