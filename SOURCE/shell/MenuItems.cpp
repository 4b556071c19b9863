// The menu-item tables, their end marker and entry titles.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/MenuTables.h"

namespace {

constexpr int kFirstCommandId = 20000;
constexpr int kFirstPopupTitleId = 24001;

// The popups that their owners fill at run time (input modes, table
// editor input menus, styles, log types, charts, windows) start empty.
MenuItemDef sInputModeItems[] = {{.Id = MENU_ITEM_END_ID}};
MenuItemDef sEdiInputItems[] = {{.Id = MENU_ITEM_END_ID}};
MenuItemDef sStyleItems[] = {{.Id = MENU_ITEM_END_ID}};
MenuItemDef sLogItems[] = {{.Id = MENU_ITEM_END_ID}};
MenuItemDef sChartItems[] = {{.Id = MENU_ITEM_END_ID}};
MenuItemDef sWindowItems[] = {{.Id = MENU_ITEM_END_ID}};

std::array<MenuPopup, MENU_POPUP_COUNT + 1> InitialPopups()
{
    std::array<MenuPopup, MENU_POPUP_COUNT + 1> popups{};
    MenuItemDef* const tables[MENU_POPUP_COUNT] = {
        gFileMenuItems, gEditMenuItems, gSettingsMenuItems, gToolsMenuItems, gViewMenuItems,
        sInputModeItems, gEditorMenuItems, sEdiInputItems, sStyleItems, sLogItems,
        sChartItems, sWindowItems, gHelpMenuItems};
    for (int i = 0; i < MENU_POPUP_COUNT; ++i) {
        popups[i].Items = tables[i];
        popups[i].TitleTextId = kFirstPopupTitleId + i;
    }
    return popups;
}

} // namespace

std::array<MenuPopup, MENU_POPUP_COUNT + 1> gMenuPopups = InitialPopups();
MenuItemDef* gEdiContextMenuItems = nullptr;
MenuItemDef* gFldListMenuItems = nullptr;

std::string MenuItemTitle(const MenuItemDef& item)
{
    if (item.Title)
        return item.Title;
    if (item.Id < kFirstCommandId)
        return {};
    char text[512];
    return LoadResString(item.Id, text, sizeof text);
}

namespace {

// Depth first through a table up to its end record, into the sub-menus of
// entries that are not hidden.
MenuItemDef* FindInTable(MenuItemDef* table, int command)
{
    for (MenuItemDef* item = table; item && MenuItemNotEnd(item); ++item) {
        if (item->Id == command)
            return item;
        if (item->SubMenu && !item->Hidden)
            if (MenuItemDef* found = FindInTable(item->SubMenu, command))
                return found;
    }
    return nullptr;
}

} // namespace

MenuItemDef* FindMenuItem(int command)
{
    for (const MenuPopup& popup : gMenuPopups) {
        if (!popup.Items)
            break;
        if (MenuItemDef* found = FindInTable(popup.Items, command))
            return found;
    }
    if (MenuItemDef* found = FindInTable(gEdiContextMenuItems, command))
        return found;
    return FindInTable(gFldListMenuItems, command);
}
