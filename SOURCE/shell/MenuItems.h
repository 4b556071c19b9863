// The menu-item tables: one record per menu entry, the popups of the menu
// bar, which their owners fill at run time, and the two context-menu tables
// of the table editor and the field lists. Every table ends with the record
// whose command number is -1.
#pragma once

// The menu entry record, MenuItemDef, and its end record are in
// MenuItemDef.h, where the base services build entries of their own.
#include "SOURCE/base/MenuItemDef.h"
#include "platform/kit/KitTypes.h"
#include "platform/kit/Menu.h"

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

// Builds the task window's menu bar from the popups (their owners fill
// their run-time tables first) and installs it. Limits broken on the way
// are reported as internal errors and abandon that part of the menu.
void ConstructMenuTree();
// Brings the enabled and checked states and the run-time titles of the
// task window's menu, and of every sub window's that has one, up to date
// with the program's state.
void UpdateMenu();
// Refreshes the entries whose check or disable predicate is one of the two
// given (null matches none), in the task window and every sub window with
// a menu.
void UpdateCheckMarksAllWins(MenuPredicate checkPred, MenuPredicate disablePred);

// The same two updates on one window's menu (a sub window with a menu bar).
void UpdateMenuOfWin(WINDOW win);
void UpdateCheckMarksOfWin(WINDOW win, MenuPredicate checkPred, MenuPredicate disablePred);

// Highest popup count + 1, and the base of the generated entry numbers.
inline constexpr int StartPopupBase = 14;
inline constexpr int MENUIDBASE = 100;
// The number of an entry without command number in sub-menu `index` at
// table position `position`; -1 (reported) when out of range.
int SubMenuId(int index, int position);
// True when the entry is a separator (see the menu tables' rules).
bool IsMenuSeparator(const MenuItemDef& item);
// The kit flags of the entry as now: separator as given, checkable and
// checked by its check predicate, enabled unless its disable predicate says
// otherwise.
unsigned short MenuEntryFlags(const MenuItemDef& entry, bool separator);
// Mnemonics of one table (pass 1 records the '~' letters, pass 2 assigns),
// with a used-letter string that persists between the two passes.
void AssignTableMnemonics(MenuItemDef* table);
// The mnemonic of one title in `pass` (0 menu bar, 1 record, 2 assign);
// appends the chosen letter to `used` in upper case.
int ChooseMnemonic(const char* title, int pass, std::string& used);

// The hidden commands of MenuItems.ini in the application directory: 0, or
// -1 when the file is missing (the set is then kept).
int Read_MENU_ITEMS_TXT();
// Whether MenuItems.ini hides the command (never below 20000 nor in the
// ranges of commands made at run time).
bool IsMenuItemHidden(int id);
// Whether the command is hidden for the user logged in now: users of
// access level 1 see every command.
bool IsMenuItemHiddenForUser(int id);

// Title and enabled state of an entry in a window's menu, unless hidden.
void SetMenuItemTitle(WINDOW win, int id, const char* text);
void SetMenuItemEnabled(WINDOW win, int id, bool enabled);

// Context menus: item arrays grown one item at a time (null starts one).
// A null entry appends a separator. 0, or -1 when nothing was appended.
int PopupMenuAddItem(MENU_ITEM*& items, const MenuItemDef* entry);
// The entry of a command number: -1 ("Menuitem not found") when none.
int PopupMenuAddCommand(MENU_ITEM*& items, int id);
// Appends every entry of `table` that is not hidden.
int PopupMenuAddTable(MENU_ITEM*& items, MenuItemDef* table);
// Appends a cascading item; its child texts are cut at their first tab.
int PopupMenuAddSubMenu(MENU_ITEM*& items, int tag, const char* text, MENU_ITEM* children);
// Shows the menu at the mouse position of the event (the program's
// device space, y up from the bottom of the window) and frees it.
void PopupMenuAtMouse(WINDOW win, const EVENT* ev, MENU_ITEM* items);
// Replaces the text of the item with that tag: 1 when found, 0 otherwise.
int PopupMenuSetText(MENU_ITEM* items, int tag, const char* text);
// Sorts the entries between separators by title, ignoring case.
void SortMenuItems(MenuItemDef* table);
// Rebuilds the lists and menus that depend on the element types (the input
// modes, the table editor's input menus, the styles, the log types and the
// charts) after the types changed. 0, or -1 when nothing was rebuilt (not
// built yet: the trace file says so).
int RebuildTypeMenus();
