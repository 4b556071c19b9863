// Dialogs made from a layout by resource number. The layouts of the
// program's dialogs are written with the dialog framework; a number
// without a layout makes no dialog.
#pragma once

#include "platform/kit/KitTypes.h"

// Registers the size of the layout of resource ResNo (replacing one
// registered before).
void RegisterDlgLayout(int ResNo, int Width, int Height);
// Creates the dialog of resource ResNo as a window of kind Kind with the
// handler and application data; it gets E_CREATE before this returns.
// NULL_WIN when the resource has no layout or the window cannot be made.
WINDOW CreateResDlg(int ResNo, WIN_TYPE Kind, long Mask, EVENT_HANDLER Handler, long AppData);
