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
#include <vector>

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
    // The block of the selected cells, or the whole view without a
    // selection.
    EdiPrintRange SelectedPrintRange() override;
    // The selection box.
    int HasSelBox() const { return mBoxModeOn; }
    void LeaveBoxMode() { mBoxModeOn = 0; }
    void EndSelBoxMode();
    // The linked node editor (EdiSlave.cpp). The slave always shows the
    // node of the element on the current line: its own node for consumers
    // and tanks, the connected node for houses, for links the start node
    // (side 0) or the end node (side 2).
    // Links win as the slave and moves it at once: 0, or -1 ("Slave") for
    // no window.
    int SetSlave(CEdiWin* win, int side);
    // Moves the slave to the node of the current line; a slave that was
    // closed or no longer shows nodes is dropped.
    void UpdateSlave();
    void SyncSlaveWin();
    // Forgets the linked node editor (the view was bound to another type).
    void ReleaseSlave() { mSlave = nullptr; }
    void ClearSlave() { mSlave = nullptr; }
    // The element object of the current line; null on no record line.
    CCoreGraficObj* CurObj();
    // Groups by gOptnEdi.GroupField and shows the group lines; the
    // statistics of all lines and shows them at the end.
    void GroupByField();
    void ShowColumnStats();

    // The search (EdiSearch.cpp): the first line from `first` whose record
    // matches the editor's search settings, the cursor moved there, or -1;
    // the search again after the last match.
    int32_t FindFrom(int32_t first);
    void FindNext();

    // The clipboard: the selected cells as tab-separated lines, else the
    // current cell's display text.
    void CopyToClipboard();

    // The mouse (EdiMouse.cpp). The handlers take the kit's mouse event;
    // its point is in client pixels, turned into the display's upward y.
    int OnMouseDown(EVENT* ev);
    int OnMouseMove(EVENT* ev);
    int OnMouseUp(EVENT* ev);
    int OnMouseDbl(EVENT* ev);
    // One step of the scroll while the mouse drags outside the data area.
    void AutoScrollStep(EVENT* scroll);
    // Draws the selection (a column in a heading drag, else the rectangle
    // of the anchor and end cells) in XOR mode.
    void DrawSelBox();
    int NoClickedObj() const { return mClickedObj ? 0 : 1; }
    // Erases the cell cursor frame unless it is hidden already.
    void HideCursor();
    // 1 when the point lies on a column border in the heading (the border
    // left of column *clmn sizes the column before it); *clmn gets the
    // column whose width the drag sets (-1: the row-number column).
    int OnClmnBorder(int x, int y, int* clmn) const;
    // The cursor shape for a point: heading, column border or table.
    void SetClmnCursor(int x, int y);
    // Places the cell cursor on the cell under a point; 0, or -1 when the
    // point is on no record cell.
    int ClickCell(int x, int y);
    // Opens the content list of a cell; 1 when it took over.
    int OpenCellList(int32_t line, int clmn);
    // The element type, record number + 1 and field under a point; 1 when
    // the point is on a record cell, else 0 (-1 for a missing output).
    int CellAtPoint(int x, int y, int16_t* type, int32_t* rec, int16_t* fld);

    // Double click, Enter and the context menu (EdiCellAction.cpp,
    // EdiContextMenu.cpp).
    // Follows the reference of a cell: with query only says what it would
    // open (a type, or 1), else opens it (1). 0 when there is nothing to
    // follow, -1 on a missing field map, a foreign table or no object.
    int CellAction(int32_t line, int clmn, int query);
    // The double-click action at the event's point, or with `tip` the
    // tooltip text of that point (tipSize bytes, empty for none).
    int CellDblAction(EVENT* ev, char* tip, int tipSize);
    void ContextMenu(EVENT* ev);
    // Clears the context menu's context once its command has run (or the
    // menu was left for a press in the window).
    void EndContext();
    // A graphic object dragged over the table: with drop 0 only asks;
    // 1 when accepted.
    int DropObject(CCoreGraficObj* obj, int x, int y, int drop);
    int MoveObjTo(void* obj, WINDOW grafWin, PNT where, int commit) override;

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
    int32_t mLastFound = -1;  // line of the last search hit; -1 when none
    int mCmdToEditBox = 0;    // 1 when the last cut, clear or paste goes to the edit box
    CEdiWin* mSlave = nullptr; // the linked node editor, only a reference; null when none
    int32_t mSlaveLink = 0;    // the node a link's slave follows: 0 start, 2 end
    // The selection: anchor and end line and column.
    int32_t mSelAnchorLine = 0;
    int32_t mSelEndLine = 0;
    int mSelAnchorClmn = 0;
    int mSelEndClmn = 0;
    // The field of the column pressed last, the object of a line pressed
    // in the row-number column (null: none), the column whose border is
    // dragged (-1: the row-number column) with its left edge, and the
    // rubber line's x.
    int16_t mClickedFld = 0;
    CCoreGraficObj* mClickedObj = nullptr;
    int mWidthClmn = 0;
    int32_t mWidthLeft = 0;
    int32_t mRubberX = -1;
    // Where the mouse stood at the last scroll of a drag (client pixels).
    PNT mAutoScrollAt{};
    // 1 from the context menu until its command has run.
    int mContextArmed = 0;

protected:
    int MouseDown(const CWorldPoint&, EVENT* ev) override { return OnMouseDown(ev); }
    int MouseMove(const CWorldPoint&, EVENT* ev) override { return OnMouseMove(ev); }
    int MouseUp(const CWorldPoint&, EVENT* ev) override { return OnMouseUp(ev); }
    int MouseDouble(const CWorldPoint&, EVENT* ev) override { return OnMouseDbl(ev); }
    int WantsAutoScroll() const override { return 1; }
    // Scrolls a line or column toward the mouse while a drag holds it
    // outside the data area; 1 when it scrolled.
    int TestAutoScroll(WINDOW win, EVENT* ev) override;
    void AutoScroll(WINDOW, EVENT* scroll) override { AutoScrollStep(scroll); }

private:
    void DragHeading(int x, int y, int clmn);
    void MoveRubberLine(int32_t x);
    void EndWidthDrag(int x);
    void MouseMoveIdle(EVENT* ev, int x, int y);
    int LimitedCell(int x, int y, int32_t* line, int* clmn) const;
};

// The context of the editor's context menu while it is built and its
// commands run: column (-1 none), field (0 none), record (-1 none) and the
// record's text of the field (64 characters at most).
struct EdiContext {
    int Clmn = -1;
    int16_t Fld = 0;
    int32_t Rec = -1;
    int Deleted = 0;
    std::string Value;
};
extern EdiContext gEdiContext;
// The context text of a menu command for field `fldName` and the record
// title; null when the command has none.
const char* EdiMenuCmdText(int cmd, std::string& out, const char* fldName, const char* recTitle, int deleted);
// Appends a menu entry per field of the table that the editor does not
// show and whose description passes the flag filters (require: one of the
// bits, exclude: none of them, in the origin and in the flag word; 0 does
// not filter), while fewer than 127 entries exist (n so far); each adds its
// field as a column (command 29300 + its index). The new count.
struct MenuItemDef;
int AddFldMenuItems(CKyxDbObj* table, std::vector<MenuItemDef>& items, int n, uint8_t require, uint8_t exclude,
                    uint32_t requireFlags, uint32_t excludeFlags);
inline constexpr int kMaxAddFldItems = 127;
// Shows the descriptive text of a field of the current editor's table, or
// the help topic on fields when it has none.
void EdiShowFldInfo(int fldNo);
// Removes the column at the context column from the editor's field list.
void EdiRemoveClmnCmd();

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
// Opens the element type's table when it is not open yet, then its table
// editor as OpenEdiForInputMenu does.
void OpenEdiWithTable(int type);
// Menu action of the editor's field menu: inserts that field as a column
// at the context column (the end without one).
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
