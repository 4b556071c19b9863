// The table editor's window and menu actions. The window is known to the
// sub-window manager with its busy flag and lays out and draws its table
// as a fixed-layout view; its cell cursor, selection box, cell editing and
// opening the editor on a table come with the table editor.
#pragma once

#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/views/SubWinMgr.h"

class CEdiWin : public CKyxChildWin, public CFixedDbView {
public:
    CEdiWin() { mEdiWin = this; }
    int WinType() const override { return EDIWIN; }
    using CKyxChildWin::mWin;

    // The current cell moves to line and field position clmn.
    void SetCurCell(int32_t line, int clmn);
    // The current cell stays inside the lines and fields shown.
    void ClampCurCell();
    // The cell cursor frame is taken away and drawn again (an overlay of
    // the window's picture).
    void EraseCellCursor() { mCursorErased = 1; }
    void DrawCellCursor() { mCursorErased = 0; }
    // The selection box: box mode left, the box taken away.
    void LeaveBoxMode() { mBoxModeOn = 0; }
    void RestoreBox() { mBoxRestored = 1; }
    // The title: the element type's name.
    void UpdateTitle();
    // Releases the linked node editor; none is linked yet.
    void ReleaseSlave() {}

    int mBusy = 0;            // set while the window handles an event; hints leave it alone
    char mTitle[128] = {};    // the window's title text
    int mCurClmn = 0;         // field position of the current cell
    int mCursorErased = 1;    // 1 while the cell cursor is not drawn
    int mBoxModeOn = 0;       // 1 while a block of cells is being selected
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
