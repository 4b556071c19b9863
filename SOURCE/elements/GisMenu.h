// The GIS objects' menu commands: assigning the selected drawing objects
// to the GIS object on the table editor's current line (20012) and taking
// them out of their GIS objects (20013), their menu states and titles.
#pragma once

#include "platform/kit/KitTypes.h"

class CGisObj;
struct MenuItemDef;

// 1 when some element type carries GIS objects (the 55th type only in an
// open storm-water network), else 0.
int HasGisTypes();
// The GIS object on the current line of the active table editor, when
// that editor shows a GIS type; else null.
CGisObj* GetFirstEdiGisObect();
// Command 20012: the selected drawing objects join the current GIS object,
// which then fits itself to its members.
void MenuGisAssign(MenuItemDef* item);
// Command 20013: the selected drawing objects leave their GIS objects.
void MenuGisRemove(MenuItemDef* item);
// The menu states of the two commands: 1 disabled.
int GisAssignDisabled(int arg);
int GisRemoveDisabled(int arg);
// When GIS types exist, the titles of 20012 (text 2611 with the current
// GIS object, or 2612 without one) and 20013 (text 2613).
void SetGisMenuTitles(WINDOW win);
