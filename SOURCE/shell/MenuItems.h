// The menu-item tables: one record per menu entry, the popups of the menu
// bar, which their owners fill at run time, and the two context-menu tables
// of the table editor and the field lists. Every table ends with the record
// whose command number is -1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
// The entry's title: its own, else the text numbered by its command number
// (commands from 20000 on), else empty.
std::string MenuItemTitle(const MenuItemDef& item);

// One popup of the menu bar.
struct MenuPopup {
    MenuItemDef* Items = nullptr; // null ends the popup list
    int TitleTextId = 0;
    int Count = 0; // filled when the menu is built
};

inline constexpr int MENU_POPUP_COUNT = 13;
// The 13 popups (titles 24001 .. 24013) and the closing entry with null Items.
extern std::array<MenuPopup, MENU_POPUP_COUNT + 1> gMenuPopups;
// The context-menu tables of the table editor and of the field lists; null
// while their owners have not filled them.
extern MenuItemDef* gEdiContextMenuItems;
extern MenuItemDef* gFldListMenuItems;

// Brings the menu bar's enabled and checked items up to date with the
// program's state. No menu bar is built yet; the call is traced.
void UpdateMenu();
// Rebuilds the menu tree (the menus whose entries depend on the open
// network's types and tables). No menu bar is built yet; the call is traced.
void ConstructMenuTree();
// Rebuilds the lists and menus that depend on the element types (the input
// modes, the table editor's input menus, the styles, the log types and the
// charts) after the types changed. 0, or -1 when nothing was rebuilt (not
// built yet: the trace file says so).
int RebuildTypeMenus();
