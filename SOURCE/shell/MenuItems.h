// The menu-item tables: one record per menu entry, the popups of the menu
// bar, which their owners fill at run time, and the two context-menu tables
// of the table editor and the field lists. Every table ends with the record
// whose command number is -1.
#pragma once

// The menu entry record, MenuItemDef, and its end record are in
// MenuItemDef.h, where the base services build entries of their own.
#include "SOURCE/base/MenuItemDef.h"

#include <array>
#include <cstdint>
#include <string>
// The entry's title: its own, else the text numbered by its command number
// (commands from 20000 on), else empty.
std::string MenuItemTitle(const MenuItemDef& item);
// The entry of a command: the menu bar's popups in order, then the two
// context-menu tables, each depth first into the sub-menus that are not
// hidden; null when none has it.
MenuItemDef* FindMenuItem(int command);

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
// Refreshes the entries whose check or disable predicate is one of the two
// given (null matches none), in the task window and every sub window with
// a menu. No menu bar is built yet; the call is traced.
void UpdateCheckMarksAllWins(MenuPredicate checkPred, MenuPredicate disablePred);
// Rebuilds the lists and menus that depend on the element types (the input
// modes, the table editor's input menus, the styles, the log types and the
// charts) after the types changed. 0, or -1 when nothing was rebuilt (not
// built yet: the trace file says so).
int RebuildTypeMenus();
