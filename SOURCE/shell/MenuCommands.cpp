// The menu command table of the commands with run-time captions.
#include "SOURCE/shell/MenuCommands.h"

MenuItemDef gMenuCommands[] = {
    {.Id = 20276},
    {.Id = MENU_ITEM_END_ID},
};

MenuItemDef* FindMenuCommand(int Id)
{
    for (MenuItemDef* p = gMenuCommands; MenuItemNotEnd(p); ++p)
        if (p->Id == Id)
            return p;
    return nullptr;
}
