// One menu entry as the menu tables hold it, and the end record of a
// table. The base services build menu entries of their own (the log-file
// menu); the shell keeps the tables and builds the menus from them.
#pragma once

#include <cstdint>

struct MenuItemDef;
using MenuItemHandler = void (*)(MenuItemDef* item);
using MenuIntHandler = void (*)(int arg);
using MenuPredicate = int (*)(int arg);

// One menu entry.
struct MenuItemDef {
    const char* Title = nullptr;           // null: the text numbered Id
    int32_t Mnemonic = 0;                  // filled when the menu is built
    MenuItemHandler ItemHandler = nullptr; // runs the command
    MenuIntHandler IntHandler = nullptr;   // runs it with Arg when there is no ItemHandler
    int Arg = 0;
    MenuPredicate CheckPred = nullptr;
    MenuPredicate DisablePred = nullptr;
    MenuPredicate HidePred = nullptr;
    int Id = 0;           // command number; 0 separator; -1 end of the table
    int StatusTextId = 0; // status-bar text while the entry is highlighted; 0 none
    int HelpContext = 0;
    MenuItemDef* SubMenu = nullptr;
    int Flags = 0;  // bit 0: separator
    int Hidden = 0; // set when the menu is built
};

inline constexpr int MENU_ITEM_END_ID = -1;

// Writes the end record into `item`.
void MarkMenuItemsEnd(MenuItemDef* item);
// True while `item` is not the end record.
bool MenuItemNotEnd(const MenuItemDef* item);
