// The static menu tables of the menu bar's popups and the predicates that
// decide whether their entries are shown, enabled and checked.
#pragma once

#include "SOURCE/shell/MenuItems.h"

// Disabled while the network is busy, a calculation or an automatic
// import/export run goes on.
int MenuDisableIfBusy(int arg);
// ... and without an open network.
int MenuDisableIfNoNetwork(int arg);
// ... or with the network open read-only.
int MenuDisableIfReadOnly(int arg);
// ... or when the open network's medium is not a thermal one.
int MenuDisableUnlessThermal(int arg);
// ... or while the print preview is not shown.
int MenuDisableUnlessPreview(int arg);
// Always disabled (the full update enables the entry itself).
int MenuAlwaysDisabled(int arg);
// Hidden by the open network's medium for the dialog or command `arg`.
int MenuHideByMedium(int arg);
// Always hidden: callable through DoMenuCommand only.
int MenuAlwaysHidden(int arg);

// Whether the entry is one of the recent-file slots, whose titles are the
// recent files themselves.
bool IsRecentFileEntry(const MenuItemDef& entry);

// The static tables (popups 1 to 5, 7 and 13).
extern MenuItemDef gFileMenuItems[];
extern MenuItemDef gEditMenuItems[];
extern MenuItemDef gSettingsMenuItems[];
extern MenuItemDef gToolsMenuItems[];
extern MenuItemDef gViewMenuItems[];
extern MenuItemDef gEditorMenuItems[];
extern MenuItemDef gHelpMenuItems[];
