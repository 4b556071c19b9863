// The enable state and the titles of the edit menu's object commands,
// refreshed when the selection, the clipboard or the front window changes.
#pragma once

#include "platform/kit/KitTypes.h"

// Refreshes, in the task window and every sub window with a menu, the
// items enabled by the copy, paste, cut and delete rules and the GIS
// commands' items.
void UpdateEditMenuItems();
// Sets the titles of copy, cut, delete, paste and select-all in the menu
// of win: they name cells while a sub window other than the graphic window
// is in front, objects otherwise; paste names what the clipboard holds.
void SetEditMenuTitles(WINDOW win);
