// Dialogs made by resource number from the template of the language
// library in use (res/<STEM>/dialogs.txt); every dialog of the program has
// one there. A layout registered in code serves a dialog made on the fly
// (tests); a number with neither makes no dialog.
#pragma once

#include "platform/kit/KitTypes.h"

#include <vector>

// One control of a layout: kind (WC_*), id, client rectangle and text.
struct DlgCtlDef {
    WIN_TYPE Kind;
    int Id;
    RCT Rect;
    const char* Title;
    long Flags = 0;
};

// Registers the size of the layout of resource ResNo (replacing one
// registered before).
void RegisterDlgLayout(int ResNo, int Width, int Height);
// Sets the controls of the layout of resource ResNo (replacing those set
// before); a layout without a size gets none.
void RegisterDlgControls(int ResNo, std::vector<DlgCtlDef> Controls);
// Creates the dialog of resource ResNo as a window of kind Kind (WD_MODAL,
// WD_MODELESS) with the handler and application data; its controls are
// made first, then it gets E_CREATE. A modal dialog then runs until its
// handler destroys it when a GUI shows it (the handle returned is then no
// longer valid); headless it returns open, for a script or the unattended
// rule to answer.
// NULL_WIN when the resource has no layout, the window cannot be made or
// the handler destroyed it at E_CREATE.
WINDOW CreateResDlg(int ResNo, WIN_TYPE Kind, long Mask, EVENT_HANDLER Handler, long AppData);
// The same in the kit's argument order: kind (WD_MODAL 10, WD_MODELESS 11)
// first, then the resource number.
WINDOW xvt_dlg_create_res(WIN_TYPE Kind, int ResNo, long Mask, EVENT_HANDLER Handler, long AppData);
