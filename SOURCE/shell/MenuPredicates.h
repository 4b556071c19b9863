// The predicates and shared handlers of the static menu tables besides
// those the rest of the program names (MenuTables.h).
#pragma once

#include "SOURCE/shell/MenuTables.h"

int MenuHideElectricOrSewer(int arg);
int MenuHideUnlessSewer(int arg);
int MenuHideWithoutOptionO(int arg);
// The commands that open catalogue dialog `dlgNo`: disabled while busy or
// while the catalogue does not serve the open network's medium.
int MenuDisableCatalogueDlog(int dlgNo);
int MenuModeIsCurrent(int mode);
int MenuGridChecked(int arg);
int MenuSnapToDxfChecked(int arg);
int MenuUpdateLengthChecked(int arg);
int MenuPreviewChecked(int arg);
int MenuToolTipsChecked(int arg);
// The recent-file slot `slot` (0 .. 9): disabled, hidden, open now.
int MenuRecentDisabled(int slot);
int MenuRecentHidden(int slot);
int MenuRecentIsOpen(int slot);

void MenuRunDlog(int dlgNo);
void MenuSetOpMode(int mode);
void MenuRecentFile(int slot);
// A command whose work is not built yet: says so in the trace file and
// tells the user in a note that names the command.
void MenuNotAvailable(MenuItemDef* item);
// The catalogue-files dialog.
void MenuTypeTableFiles(MenuItemDef* item);
// The new-network command: name, medium, creation and opening.
void MenuNewNetwork(MenuItemDef* item);
// The open commands: 20211 the open-network dialog with its actions,
// 32017 the plain one.
void MenuOpenNetwork(MenuItemDef* item);
void MenuToggleGrid(MenuItemDef* item);
void MenuToggleSnapToDxf(MenuItemDef* item);
void MenuToggleUpdateLength(MenuItemDef* item);
void MenuZoomIn(MenuItemDef* item);
void MenuZoomOut(MenuItemDef* item);
void MenuZoomToBorder(MenuItemDef* item);
void MenuZoomToSelection(MenuItemDef* item);
// The open network's note file in a text window.
void MenuOpenNetNoteFile(MenuItemDef* item);
// The visible objects of the network found anew, the graphic window redrawn.
void MenuRefreshVisibles(MenuItemDef* item);
// The print preview's zoom reset, and zoomed out by half.
void MenuResetPreviewZoom(MenuItemDef* item);
void MenuPreviewZoomOut(MenuItemDef* item);
// The program's help at the topic of the running command.
void MenuHtmlHelp(MenuItemDef* item);
