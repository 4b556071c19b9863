// The menu command table: the commands whose captions change at run time.
// So far it holds command 20276 (input of pipes with their end nodes),
// whose caption follows the medium of the open network.
#pragma once

#include "SOURCE/shell/MenuItems.h"

// The table, ended by the end record.
extern MenuItemDef gMenuCommands[];

// The entry of command Id, or null.
MenuItemDef* FindMenuCommand(int Id);
