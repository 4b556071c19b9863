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
#include "platform/kit/TextEdit.h"

#include <array>
#include <string>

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
    // After record `rec` was appended to the table: the view goes toward
    // the end so that the record is the last line of the page.
    void ShowAppendedRec(int32_t rec);
    // Highlights the object of the current line in the graphic window;
    // with zoom the view first shows the whole network when the object is
    // not drawn.
    void ShowCurObject(int zoom);
    // The menu entries bound to the editor's predicates, then those of the
    // edit menu (cut, copy, paste, clear), brought up to date.
    static void UpdateMenuMarks();
    static void UpdateEditMenuMarks();
    // Ends the cell edit box (key 27 discards, any other key commits); 0,
    // or -1 when the typed value was refused.
    int EndCellEdit(int key, int shiftOrControl);

    // The cell cursor (EdiCursor.cpp).
    // The current cell moves to line and column clmn (-1 keeps the
    // column); unless quiet a new line highlights its object.
    void SetCurCell(int32_t line, int clmn, int quiet = 0);
    // The current cell stays inside the record lines and columns.
    void ClampCurCell();
    // Moves a cell position by a cursor key (toEnd: with Control), and
    // appends a record past the last line when the table allows it.
    void MoveCell(int32_t* line, int* clmn, int key, int toEnd);
    void MoveCurCell(int key, int toEnd);
    // Scrolls so that the current cell shows; 1 when the view moved.
    int ScrollToCurCell();
    // The cell cursor frame, an overlay over the window's picture: taken
    // away, drawn at the current cell, and painted by the paint.
    void EraseCellCursor();
    void DrawCellCursor();
    void PaintCellCursor();
    // The cell edit box (EdiCellEdit.cpp).
    // Opens the box on a cell with its text selected: 0, or -1 when the
    // cell may not be edited or the box cannot be made (text 1402).
    int StartCellEdit(int32_t line, int clmn);
    // The box on the current cell; 1 when the cell is a record cell.
    int EditCurCell();
    // The box on the cell under a point of the view.
    int EditCellAt(int x, int y);
    int PointInEditBox(int x, int y) const;
    // The key filter of the open box: 0 lets the key through, -1
    // swallows it.
    int CellEditKey(EVENT* ev);
    // Opens the field-content list that serves the current cell with kind
    // 0 or 1 on the box text: a chosen value is stored at once, no choice
    // ends the edit without storing. 1 when a list served the cell.
    int ChooseCellContent(int16_t fld, const std::string& text, int kind);
    int CanEditCurCell(int quiet);
    // Shows the object of a record line in the graphic window and makes
    // the line current; -1 when the line has no object.
    int ShowLineObj(int32_t line, int control);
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

    // The cell cursor's helpers.
    bool AppendPastEnd();
    int CellHintText();
    void InvalidateCursorRect();
    // The frame's rectangle at the current cell; false when the cell is
    // not shown, an edit box is open or the window is not the current one.
    bool CursorFrameRect(std::array<int, 4>& rect) const;

    int mBusy = 0;            // set while the window handles an event; hints leave it alone
    int16_t mShowType = 1;    // the element type to show when the window opens
    int mCurClmn = 0;         // field position of the current cell
    int mCursorErased = 1;    // 1 while the cell cursor is not drawn
    std::array<int, 4> mCursorRect{}; // where the frame is drawn (left, bottom, right, top)
    TXEDIT mEditBox = NULL_TXEDIT;    // the open cell edit box; null when none
    int32_t mEditState = 0;   // 0 unchanged, 1 typed, 2 taken from a list
    int mBoxModeOn = 0;       // 1 while a block of cells is selected
    int mCellEditing = 0;     // 1 while the cell edit box is open
    int mPainted = 1;
    int32_t mLastFound = 0;   // line of the last search hit
    int mCmdToEditBox = 0;    // 1 when the last cut, clear or paste goes to the edit box
    CEdiWin* mSlave = nullptr; // the linked node editor; null when none
    int32_t mSlaveLink = 0;
    // The selection: anchor and end line and column.
    int32_t mSelAnchorLine = 0;
    int32_t mSelEndLine = 0;
    int mSelAnchorClmn = 0;
    int mSelEndClmn = 0;
};

// The last cursor key of a cell move (-1 when a move ran out of columns);
// the string question sets it to 1 when the user cancels.
extern int32_t gLastMoveKey;
// Set once the user agreed to append records past the last line.
extern int32_t gAppendConfirmed;
// 1 when records may be appended to the window's table.
int CanEditWin(const CEdiWin* win);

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
