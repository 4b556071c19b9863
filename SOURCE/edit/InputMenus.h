// The input menus: what the user can enter in the network plan, one entry
// per element type with an input mode, grouped into submenus, with the
// fixed commands for couplings, buses, node insertion, defects and the
// return to the standard mode. The same tables give every mode its display
// name.
#pragma once

#include "SOURCE/base/MenuItemDef.h"

#include <array>
#include <string>

// Records of one input menu, the end record (command -1) included.
inline constexpr int MAXINPUTMENUS = 128;

// The main input menu and its seven submenus.
enum InputMenuNo {
    kMainInputMenu,
    kFittingsInputMenu,   // fittings and in-line elements
    kCalcObjInputMenu,    // calculation objects
    kHouseInputMenu,      // house connections
    kPointsInputMenu,     // points and other objects
    kDrawingInputMenu,    // drawing objects
    kGisInputMenu,        // GIS objects
    kPictureInputMenu,    // the two picture commands
    kInputMenuCount
};
using InputMenuTable = std::array<MenuItemDef, MAXINPUTMENUS>;
extern std::array<InputMenuTable, kInputMenuCount> gInputMenus;

// Writes the mode entry of element type mngr at *count, advances *count
// and ends the table behind it; a full table is the assertion
// "Index < MAXINPUTMENUS - 1" and gets nothing.
void AddInputMenuItem(MenuItemDef* menu, int* count, int mngr);
// Builds the main input menu and its submenus from the element types and
// makes it the input popup of the menu bar. -1 when an element type's
// index is beyond the input modes (the menus built so far stay), else 0.
int BuildInputMenus();
// The display name of mode `mode`: the title of its input-menu entry
// (text 3340 with the title), the text of the entry's command when it has
// no title, else the mode's hint text; empty after a failed check.
std::string GetOpModeName(int mode);
// The display name of the current mode.
std::string CurOpModeName();
