// The status-bar hints of the program's windows and menus: the hint of
// the window, status-bar field or tool button under the mouse, and the hint
// of a highlighted menu command, found through the sub-window manager and
// the menu tables; installed for the base services' hint entry points.
#include "SOURCE/views/StatusHintFns.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/ToolWin.h"

#include <string>

namespace {

constexpr int kDefaultTextId = 190;
constexpr int kMapHintId = 1831;
constexpr int kLegendHintId = 1832;
constexpr int kEditorHintId = 1751;
constexpr int kResultHintId = 3082;
constexpr int kOpenEditorHintId = 1543;
// Element types from this one on get no editor hint with their name.
constexpr int kFirstSpecialType = 17;

// The hint of the rightmost shown status-bar field left of `h`; 0 none.
int StatusFieldHint(int h)
{
    for (int i = STATUS_BAR_FIELDS - 1; i >= 0; --i) {
        const StatusBarField& field = gStatusBarFields[i];
        if (field.Visible && field.Left < h)
            return field.HintTextId;
    }
    return 0;
}

bool ShowsHintWindow(int kind)
{
    return kind == MESSWIN || kind == MAPWIN || kind == LEGENDWIN || kind == TOOLWIN || kind == RESULTTEXTWIN;
}

int OpModeHintId(int mode)
{
    if (mode < 0 || mode > MaxOpModes || !gModes.OpModes[mode])
        return 0;
    return gModes.OpModes[mode]->HintTextId();
}

void ShowItemHint(const MenuItemDef& item)
{
    if (item.IntHandler == &SetOpMode) {
        StatusBarTextIdKeep(OpModeHintId(item.Arg));
    } else if (item.IntHandler == &OpenEdiForInputMenu && item.Arg < kFirstSpecialType) {
        // The input-menu entry carries the element type's name as its title.
        StatusBarPrintf(GetStr1(kOpenEditorHintId), MenuItemTitle(item).c_str());
    } else if (item.IntHandler == &ToggleStyle) {
        StatusBarPrintf("%s", gStyleMngr.Name(item.Arg));
    } else if (item.IntHandler == &EdiAddClmnCmd) {
        const char* name = CurEdiFldName(item.Arg);
        StatusBarPrintf("%s", name ? name : GetStr1(kDefaultTextId));
    } else if (item.StatusTextId != 0) {
        StatusBarTextIdKeep(item.StatusTextId);
    } else if (std::string title = MenuItemTitle(item); !title.empty()) {
        StatusBarPrintf("%s", title.c_str());
    }
}

// The hint of a mouse move over a window other than the task window.
void ViewWindowHint(WINDOW win, EVENT* ep)
{
    CKyxChildWin* sub = gSubWinMgr.FindWin(win);
    const int kind = sub ? sub->WinType() : 0;
    const PNT where = ep->v.mouse.where;
    int textId = 0;
    switch (kind) {
    case MESSWIN:
        textId = StatusFieldHint(where.h);
        break;
    case MAPWIN:
        textId = kMapHintId;
        break;
    case LEGENDWIN:
        textId = kLegendHintId;
        break;
    case TOOLWIN:
        if (const auto* tool = dynamic_cast<const CToolWin*>(sub))
            textId = tool->ToolHint(where);
        break;
    case EDIWIN:
        if (const auto* edi = dynamic_cast<const CEdiWin*>(sub); edi && edi->mBusy)
            return;
        textId = kEditorHintId;
        break;
    case RESULTTEXTWIN:
        textId = kResultHintId;
        break;
    default: // the main graphic window and every other window
        break;
    }
    if (textId == gStatusBarTextId)
        return;
    StatusBarTextIdKeep(textId);
    if (IsNetworkOpen() && textId != 0 && ShowsHintWindow(kind))
        StartHintId(win, where, textId);
    else
        CloseHintWindow();
}

// The hint of a highlighted menu command from the menu tables.
void MenuTableHint(int command)
{
    if (const MenuItemDef* item = FindMenuItem(command))
        ShowItemHint(*item);
    else
        StatusBarDefault();
}

void StatusBarTextOfBase(int level, const char* text)
{
    StatusBarText(level, "%s", text);
}

} // namespace

WindowHooks ProgramWindowHooks()
{
    WindowHooks hooks;
    hooks.ResultTextWin = OpenResultTextWinForBase;
    hooks.WindowHint = ViewWindowHint;
    hooks.MenuHint = MenuTableHint;
    return hooks;
}

void StatusBarHooks(StatusHooks& hooks)
{
    hooks.BarText = StatusBarTextOfBase;
    hooks.BarDefault = StatusBarDefault;
}
