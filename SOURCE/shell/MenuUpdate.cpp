// Bringing the task window's menu up to date: enabled states and check
// marks from the tables' predicates, and the titles that change at run time.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/EditMenuState.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/elements/GisMenu.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Menu.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kElementDialogCmd = 20201;
constexpr int kToolOnObjectCmd = 20209;

WINDOW TaskWin() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }

// Which entries a walk refreshes: every one (null filters), or those whose
// predicate is one of the two given.
struct UpdateFilter {
    bool all = true;
    MenuPredicate check = nullptr;
    MenuPredicate disable = nullptr;
};

void UpdateTable(WINDOW win, MenuItemDef* table, const UpdateFilter& filter)
{
    for (int x = 0; table && MenuItemNotEnd(table + x); ++x) {
        MenuItemDef& e = table[x];
        if (e.Hidden)
            continue;
        const bool check = e.CheckPred && (filter.all || e.CheckPred == filter.check);
        const bool disable = e.DisablePred && (filter.all || e.DisablePred == filter.disable);
        if ((check || disable) && e.Id == 0) {
            ReportInternalError("Menu[x].Id", x, MenuItemTitle(e).c_str(), __FILE__, __LINE__);
            return;
        }
        if (check)
            xvt_menu_set_item_checked(win, e.Id, e.CheckPred(e.Arg) != 0);
        if (disable)
            SetMenuItemEnabled(win, e.Id, e.DisablePred(e.Arg) == 0);
        if (e.SubMenu)
            UpdateTable(win, e.SubMenu, filter);
    }
}

void UpdatePopups(WINDOW win, const UpdateFilter& filter)
{
    for (const MenuPopup& popup : gMenuPopups) {
        if (!popup.Items)
            break;
        UpdateTable(win, popup.Items, filter);
    }
}

std::string Text(int id)
{
    char buffer[512];
    return LoadResString(id, buffer, sizeof buffer);
}

// The name of the current object, when the reference is valid and names
// an object, and whether that object has an element dialog.
bool CurrentObjectName(std::string& name, bool& hasDialog)
{
    if (!gCurObjRef.Valid())
        return false;
    CKyxDrawObj* obj = gCurObjRef.GetObj(1);
    if (!obj)
        return false;
    char buffer[256] = {};
    name = obj->GetName(buffer);
    hasDialog = obj->HasEditDlg() != 0;
    return true;
}

std::string Formatted(int textId, const std::string& name)
{
    char out[512];
    std::snprintf(out, sizeof out, Text(textId).c_str(), name.c_str());
    return out;
}

void SetTitleConverted(WINDOW win, int id, std::string title)
{
    OemUmlautsToAnsi(title.data());
    SetMenuItemTitle(win, id, title.c_str());
}

// The titles of the element dialog and of the tool on the current object.
void UpdateCurrentObjectTitles(WINDOW win)
{
    std::string dialogTitle = Text(1376);
    std::string toolTitle = Text(2890);
    bool dialogEnabled = false;
    bool toolEnabled = false;
    std::string name;
    bool hasDialog = false;
    {
        CHandleLock lock;
        if (CurrentObjectName(name, hasDialog)) {
            if (hasDialog) {
                dialogTitle = Formatted(1377, name);
                dialogEnabled = true;
            }
            toolTitle = Formatted(2891, name);
            toolEnabled = true;
        }
    }
    SetTitleConverted(win, kElementDialogCmd, dialogTitle);
    SetTitleConverted(win, kToolOnObjectCmd, toolTitle);
    SetMenuItemEnabled(win, kElementDialogCmd, dialogEnabled);
    SetMenuItemEnabled(win, kToolOnObjectCmd, toolEnabled);
}

void FullUpdate(WINDOW win)
{
    {
        CHandleLock lock;
        TraceMsg(1, "Update CheckMarks (%lx)...\n", reinterpret_cast<unsigned long>(win));
        UpdatePopups(win, UpdateFilter{});
    }
    UpdateCurrentObjectTitles(win);
    SetGisMenuTitles(win);
    SetEditMenuTitles(win);
    SetLassoMenuTitle(win);
    UpdateUndoMenuTexts(win);
}

} // namespace

void SetMenuItemTitle(WINDOW win, int id, const char* text)
{
    if (IsMenuItemHiddenForUser(id))
        return;
    // The entry keeps the mnemonic it was given when the menu was built;
    // the marks of a title set later would show as they are.
    std::string title = text ? text : "";
    std::erase(title, '~');
    xvt_menu_set_item_title(win, id, title.c_str());
}

void SetMenuItemEnabled(WINDOW win, int id, bool enabled)
{
    if (!IsMenuItemHiddenForUser(id))
        xvt_menu_set_item_enabled(win, id, enabled);
}

void UpdateMenu()
{
    const WINDOW task = TaskWin();
    if (task == NULL_WIN)
        return;
    StatusBarPrintf("Update Menu");
    FullUpdate(task);
    gSubWinMgr.UpdateSubMenus();
    StatusBarDefault();
}

void UpdateCheckMarksAllWins(MenuPredicate checkPred, MenuPredicate disablePred)
{
    const WINDOW task = TaskWin();
    if (task == NULL_WIN)
        return;
    TraceMsg(1, "Update CheckMarks...\n");
    UpdateCheckMarksOfWin(task, checkPred, disablePred);
    TraceMsg(1, "SubWins\n");
    gSubWinMgr.ForEachMenuWin(checkPred, disablePred);
    TraceMsg(1, "Done\n");
}

void UpdateMenuOfWin(WINDOW win)
{
    FullUpdate(win);
}

void UpdateCheckMarksOfWin(WINDOW win, MenuPredicate checkPred, MenuPredicate disablePred)
{
    CHandleLock lock;
    UpdatePopups(win, UpdateFilter{false, checkPred, disablePred});
}

int RebuildTypeMenus()
{
    TraceMsg(0, "RebuildTypeMenus: the type-dependent lists and menus are not rebuilt: not available yet\n");
    return -1;
}
