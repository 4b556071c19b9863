// List rows beyond plain lines: removing a line, the suspend and resume
// brackets of a refill, the check marks of owner-drawn check lists (rows
// of 15 pixels with the check box at their left end), the 32-bit item data
// and the height of each row, the top index, the point of the last click
// into a list, and a list's tab stop. Rows keep their check mark, data and
// height when lines are inserted or removed before them through these
// calls; a list refilled through the plain calls starts them afresh.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

// Removes line `index` of a list control; the selection stays on its lines
// (none when the removed line was selected). False for a line or control
// that does not exist.
bool xvt_list_rem(WINDOW ctl, int index);
// Brackets a refill; the headless kit draws nothing in between anyway.
void xvt_list_suspend(WINDOW ctl);
void xvt_list_resume(WINDOW ctl);

namespace kit {

// Height of a row of an owner-drawn list, and width of its check box;
// height of an item of a drop-down list.
inline constexpr int LIST_ROW_HEIGHT = 15;
inline constexpr int LIST_CHECK_WIDTH = 15;
inline constexpr int COMBO_ITEM_HEIGHT = 16;

// Inserts `text` before line `index` (-1: at the end) with its check state
// (0 clear, 1 checked; the owner-drawn lists keep -1 and -2 as states of
// their own).
bool ListAddCheckRow(WINDOW ctl, int index, const char* text, int state);
// Inserts a line with its item data before `index` (-1: at the end); the
// row's index, or -1 when the control is no list.
int ListAddDataRow(WINDOW ctl, int index, const char* text, uint32_t data);
// A row's item data, -1 for a row that does not exist; and setting it.
long ListItemData(WINDOW ctl, int row);
bool SetListItemData(WINDOW ctl, int row, uint32_t data);
// A row's height in pixels (the control's default, 15 for list boxes and
// 16 for drop-down lists, until one is set) and setting it.
int ListDefaultRowHeight(WINDOW ctl);
int ListRowHeight(WINDOW ctl, int row);
bool SetListRowHeight(WINDOW ctl, int row, int height);
// The first row shown at the top of the list, and scrolling to one.
int ListTopIndex(WINDOW ctl);
void SetListTopIndex(WINDOW ctl, int row);
// The top of a row in the list's client pixels (negative above the top
// row), from the heights of the rows between it and the top index.
int ListRowTop(WINDOW ctl, int row);
// The check state of a row (0 for a row without one) and setting it.
int ListRowCheck(WINDOW ctl, int row);
void SetListRowCheck(WINDOW ctl, int row, int state);
// Whether the list shows check marks: rows were added with one or had one
// set.
bool IsCheckList(WINDOW ctl);
inline bool ListRowChecked(WINDOW ctl, int row) { return ListRowCheck(ctl, row) == 1; }
inline void SetListRowChecked(WINDOW ctl, int row, bool checked) { SetListRowCheck(ctl, row, checked ? 1 : 0); }

// The point (client pixels of the list) of the last click into the list,
// told by the backend before the list's control event, and taking it (it
// is then forgotten, so that a later keyboard event is no click); false
// when none was told since it was last taken.
void SetListClickPoint(WINDOW ctl, PNT where);
bool ListClickPoint(WINDOW ctl, PNT* where);
bool TakeListClickPoint(WINDOW ctl, PNT* where);
// The row under a point of the list (from the top index down, by the
// rows' heights) and whether the point lies on that row's check box; -1
// below the last row.
int ListRowAt(WINDOW ctl, PNT where);
bool IsOnListCheckBox(WINDOW ctl, PNT where);

// The first line whose text equals `text` exactly; -1 when none does.
int FindListLine(WINDOW ctl, const char* text);

// Tab stop of a list's lines (a line's text behind a tab starts there);
// 0 when none was set.
void SetListTabStop(WINDOW ctl, int pos);
int ListTabStop(WINDOW ctl);

} // namespace kit
