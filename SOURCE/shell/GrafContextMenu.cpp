// The context menu of the graphic window: the element dialog, the switch
// at the nearer end in an electric network, the commands on the current
// object labelled with its name, and the view commands.
#include "SOURCE/shell/InputHelpers.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/tools/ToolTexts.h"

#include <cstdio>

namespace {

constexpr int kElementDialog = 20201;
constexpr int kNextSwitch = 20503;
constexpr int kHighlightObj = 20457;
constexpr int kTimeChart = 20462;
constexpr int kRouteFromObj = 20469;
constexpr int kTxtHighlightType11 = 3818;
constexpr int kViewCommands[] = {32042, 32043, 20014, 20316, 32045};

void Separator(MENU_ITEM*& items)
{
    (void)PopupMenuAddItem(items, nullptr); // a separator is always appended
}

// Adds the command and labels it "<text> <name>".
void AddNamed(MENU_ITEM*& items, int command, int textId, const char* name)
{
    if (PopupMenuAddCommand(items, command) < 0)
        return;
    char label[640];
    std::snprintf(label, sizeof label, "%s %s", GetStr1(textId), name);
    (void)PopupMenuSetText(items, command, label);
}

void AddObjectCommands(MENU_ITEM*& items)
{
    CKyxDrawObj* obj = gCurObjRef.Valid() ? gCurObjRef.GetObj(1) : nullptr;
    if (obj == nullptr)
        return;
    char name[512] = {};
    obj->GetName(name);
    const int typ = gCurObjRef.mTyp;
    Separator(items);
    AddNamed(items, kHighlightObj, typ == 11 ? kTxtHighlightType11 : kHighlightObj, name);
    if (GetMngrNoOfTyp(typ) != 0)
        AddNamed(items, kTimeChart, kTimeChart, name);
    if (typ == 5 || typ == 31 || typ == 1)
        AddNamed(items, kRouteFromObj, kRouteFromObj, name);
}

} // namespace

int ShowGrafContextMenu(WINDOW win, const EVENT* ev)
{
    MENU_ITEM* items = nullptr;
    (void)PopupMenuAddCommand(items, kElementDialog); // a missing entry has been reported
    if (IsNetworkOpen() && IsElectricMedium(gNetzMngr->Medium())) {
        Separator(items);
        if (PopupMenuAddCommand(items, kNextSwitch) >= 0) {
            char label[256];
            (void)PopupMenuSetText(items, kNextSwitch, GetNextToolNumberText(label, sizeof label));
        }
    }
    AddObjectCommands(items);
    Separator(items);
    (void)PopupMenuAddCommand(items, 20209);
    Separator(items);
    for (int command : kViewCommands)
        (void)PopupMenuAddCommand(items, command);
    PopupMenuAtMouse(win, ev, items);
    return 0;
}
