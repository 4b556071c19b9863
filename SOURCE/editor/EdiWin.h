// The table editor's window and menu actions. So far the window is known
// to the sub-window manager with its busy flag; the record view, the
// columns and opening the editor on a table come with the table editor.
#pragma once

#include "SOURCE/editor/DbView.h"
#include "SOURCE/views/SubWinMgr.h"

class CEdiWin : public CKyxChildWin {
public:
    int WinType() const override { return EDIWIN; }

    int mBusy = 0; // set while the window handles an event; hints leave it alone
    CDbView* mView = nullptr; // the view the window shows
    char mTitle[128] = {};    // the window's title text
};

// The heights of the editor's header rows and record rows: one line of the
// window's font plus 2 pixels each (the task window's font while the
// window is closed).
void GetEdiRowHeights(const CKyxChildWin& win, int* headerRow, int* row);

// 1 when the table editor's element type has a manager whose objects are
// read and whose table holds records, so that the window can open again.
int EdiWinCanReopen(const CKyxChildWin& win);

// Menu action of the input menus: opens the table editor for an element type.
void OpenEdiForInputMenu(int type);
// Menu action of the editor's field menu: adds that field as a column.
void EdiAddClmnCmd(int fldNo);
// The name of field `fldNo` of the current table editor's table; null when
// there is no such editor or field.
const char* CurEdiFldName(int fldNo);
