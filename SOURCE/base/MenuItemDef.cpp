// The end record of the menu tables.
#include "SOURCE/base/MenuItemDef.h"

void MarkMenuItemsEnd(MenuItemDef* item)
{
    *item = MenuItemDef{};
    item->Id = MENU_ITEM_END_ID;
}

bool MenuItemNotEnd(const MenuItemDef* item)
{
    return item->Id != MENU_ITEM_END_ID;
}
