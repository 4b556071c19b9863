// The submenu of configuration tables in the table menu: the catalogue
// tables that serve the open network's medium and the special tables of
// the configuration directory, each opened directly in an editor window.
#pragma once

#include "SOURCE/base/MenuItemDef.h"

// Number of special tables: the list ends at the first without file.
int SpecialDbfCount();
// Title (text filled on first use) and file of special table Index; null
// outside 0 .. count - 1.
const char* SpecialDbfTitle(int Index);
const char* SpecialDbfFile(int Index);
// Appends the entry of special table Index at *Count and ends the menu
// behind it; a full menu is the assertion "Index < MAXINPUTMENUS - 1".
void AddSpecialDbfInputMenu(MenuItemDef* Menu, int* Count, int Index);
// Fills the special-table menu once at start-up.
void BuildSpecialDbfInputMenus();
// Opens special table Index of the configuration directory in its layout.
void OnSpecialDbfInputMenu(int Index);
// Opens catalogue table Index (its network copy, else the master copy).
void OnCatalogueInputMenu(int Index);
// Hidden: no network open, or catalogue table Index does not serve its
// medium.
int HideCatalogueInputMenu(int Index);
// The submenu: the catalogue tables with a file of their own, a
// separator, the special tables; rebuilt with the input menu.
MenuItemDef* BuildConfigTablesMenu();
