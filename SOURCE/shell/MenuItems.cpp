// The menu-item tables, their end marker and entry titles.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/ResStrings.h"

namespace {

constexpr int kFirstCommandId = 20000;
constexpr int kFirstPopupTitleId = 24001;

std::array<MenuPopup, MENU_POPUP_COUNT + 1> InitialPopups()
{
    std::array<MenuPopup, MENU_POPUP_COUNT + 1> popups{};
    for (int i = 0; i < MENU_POPUP_COUNT; ++i)
        popups[i].TitleTextId = kFirstPopupTitleId + i;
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
