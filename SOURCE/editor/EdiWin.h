// CEdiWin, the table editor's window: a sub window (type EDIWIN) that shows
// one element table as lines and columns through the fixed-layout display
// and its record view. The window keeps its cell cursor and selection,
// opens on a type, persists the type and the turned display in the window
// layout, sets its title and scroll bars, scrolls, handles the keys and
// events of the kit and copies cells to the clipboard.
#pragma once

#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/views/SubWinMgr.h"

class CEdiWin : public CKyxChildWin, public CFixedDbView {
public:
    CEdiWin();
    ~CEdiWin() override;
    int WinType() const override { return EDIWIN; }
    using CKyxChildWin::mWin;

    // Opening and closing.
    void Open() override;
    // Opens the kit window on element type `type` at record `rec`; a type
    // whose table is not open gives type 1 at line 0.
    void OpenOnType(int16_t type, int32_t rec);
    void Close() override;
    int ReadWriteOwn(int Write, CBinFile& File, int32_t Version) override;
    // The restore record: the element type shown and the turned flag.
    struct RestoreData {
        int16_t Type = 0;
        int16_t Turned = 0;
    };
    RestoreData GetRestoreData() const;
    void SetRestoreData(const RestoreData& data);

    // Events.
    long EventHandler(EVENT* ev, WINDOW win) override;
    void Paint(EVENT* ev) override;
    int OnChar(EVENT* ev);
    void OnScroll(EVENT* ev, bool lines);
    int CopyDisabled(int) override;
    int PasteDisabled(int) override;
    int ClearDisabled() const;

    // Title and scroll bars.
    void UpdateTitle();
    void UpdateScrollBars();
    void ShowRecord(int16_t type, int32_t rec);
    void GotoRecord(int32_t rec) { ShowRecord(ObjType(), rec); }

    // The cell cursor.
    // The current cell moves to line and field position clmn.
    void SetCurCell(int32_t line, int clmn);
    // The current cell stays inside the lines and fields shown.
    void ClampCurCell();
    // Moves the cell cursor by a cursor key (301 .. 308) and keeps it on
    // the page.
    void MoveCursor(int key, int control);
    // The cell cursor frame is taken away and drawn again (an overlay of
    // the window's picture).
    void EraseCellCursor() { mCursorErased = 1; }
    void DrawCellCursor() { mCursorErased = 0; }
    // The selection box.
    int HasSelBox() const { return mBoxModeOn; }
    void LeaveBoxMode() { mBoxModeOn = 0; }
    void RestoreBox() { mBoxRestored = 1; }
    void EndSelBoxMode();
    // Releases the linked node editor; none is linked yet.
    void ReleaseSlave() {}
    // Groups by gOptnEdi.GroupField and shows the group lines; the
    // statistics of all lines and shows them at the end.
    void GroupByField();
    void ShowColumnStats();

    // The clipboard: the selected cells as tab-separated lines, else the
    // current cell's display text.
    void CopyToClipboard();

    int mBusy = 0;            // set while the window handles an event; hints leave it alone
    int16_t mShowType = 1;    // the element type to show when the window opens
    int mCurClmn = 0;         // field position of the current cell
    int mCursorErased = 1;    // 1 while the cell cursor is not drawn
    int mBoxModeOn = 0;       // 1 while a block of cells is selected
    int mCellEditing = 0;     // 1 while the cell edit box is open
    int mPainted = 1;
    int32_t mLastFound = 0;   // line of the last search hit
    // The selection: anchor and end line and column.
    int32_t mSelAnchorLine = 0;
    int32_t mSelEndLine = 0;
    int mSelAnchorClmn = 0;
    int mSelEndClmn = 0;
};

// Set while an editor window opens; its first paint gives the window all
// its events again and clears it.
extern int gEdiEventMaskSet;

// The key a table editor acts on: Home and End as line start and end, word
// moves as left and right, Tab and back-Tab as right and left, Enter as 0;
// in the turned display the directions turned.
int EdiEffectiveKey(int key, int turned);

// The heights of the editor's header rows and record rows: one line of the
// window's font plus 2 pixels each (the task window's font while the
// window is closed).
void GetEdiRowHeights(const CKyxChildWin& win, int* headerRow, int* row);

// 1 when the table editor's element type has a manager whose objects are
// read and whose table holds records, so that the window can open again.
int EdiWinCanReopen(const CKyxChildWin& win);

// Registers the editor window's class with the sub-window manager.
void RegisterEdiWin();
// Menu action of the input menus: opens the table editor for an element type.
void OpenEdiForInputMenu(int type);
// Menu action of the editor's field menu: adds that field as a column.
void EdiAddClmnCmd(int fldNo);
// The name of field `fldNo` of the current table editor's table; null when
// there is no such editor or field.
const char* CurEdiFldName(int fldNo);
// Editor commands on the current editor window's view (message 192
// without one).
void EdiGroupCmd();
void EdiColumnStatsCmd();
void EdiRemoveFilterOrGroups();
void EdiReapplyCmd();
