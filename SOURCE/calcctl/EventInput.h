// Creating field-linked objects (events, result points, control rules)
// from the input menus, and a new event for the highlighted object.
#pragma once

#include "SOURCE/base/MenuItemDef.h"

// Adds the input-menu entry of type (events 47, result points 70, control
// rules 84) at *index of table (MAXINPUTMENUS records) and advances
// *index; the record behind it becomes the end record. A full table or
// another type is an internal error and changes nothing.
void AddFieldLinkedInputMenu(MenuItemDef* table, int* index, int type);
// The entry's action: a new object of type pointing at the network
// parameters, shown in the table editor and its dialog.
void CreateFieldLinkedObj(int type);
// A new event bound to the highlighted object, with its dialog; a
// cancelled dialog leaves nothing behind.
void NewEventForHighlightedObj();
// The menu command of NewEventForHighlightedObj.
void NewEventForHighlightedObjCmd(MenuItemDef* item);
