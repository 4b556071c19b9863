// Owner-drawn list boxes and combo boxes: check lists, layer rows and the
// pickers of colours, widths, line types, patterns and sizes, each row
// carrying its kind and value as item data (OwnerItemData.h); the mouse
// tests of check and layer rows and the drop marker of dragged layers.
#pragma once

#include "platform/kit/KitTypes.h"

struct CLayerEditItem;

// Combo boxes.

// With create set: makes an owner-drawn drop-down list with control number
// ctlId at the rectangle's left and top, its width and a drop-down height
// of 200; else moves the existing control of that number there. The
// control, or NULL_WIN.
WINDOW CreateOwnerCombo(WINDOW win, const RCT* rct, int ctlId, int create);
void OwnerComboReset(WINDOW combo);
// Appends an item of the kind with the value "none" (98) or "automatic" (99).
void OwnerComboAddNone(WINDOW combo, int kind);
void OwnerComboAddAuto(WINDOW combo, int kind);
// Appends count items of the kind with the values 0 to count - 1 and
// selects one: for colour kinds the item showing colour number `sel`
// (counted from the first appended item), else the item of index sel.
void OwnerComboFillKind(WINDOW combo, int kind, int count, int sel);
void OwnerComboFill(WINDOW combo, int count, int sel);
// With mapped, sel is a colour map index, turned into its colour number.
void OwnerComboFillMapped(WINDOW combo, int count, int sel, int mapped);
// The selected item: a colour item's colour number (plus 1 when one of the
// first two items is a none or automatic entry), else the item index; 1
// when nothing is selected.
int OwnerComboGetSel(WINDOW combo);
// With mapped, a colour number 0 to 15 comes back as its colour map index.
int OwnerComboGetSelMapped(WINDOW combo, int mapped);

// Check lists (kinds 20 to 23, value = row index).

// Inserts a row before index (-1: at the end) in state 0 (kind 20), -1
// (22), -2 (23) or checked (21, any other state).
void InsertOwnerListItem(WINDOW list, const char* text, int index, int state);
// 0 for kind 20, 1 for 21, -2 for 23, -1 otherwise.
int GetOwnerListCheck(WINDOW list, int row);
// Sets the row's state as InsertOwnerListItem does and repaints the row.
void SetOwnerListCheck(WINDOW list, int row, int state);
// The row's value, -1 for a row that does not exist.
int GetOwnerListValue(WINDOW list, int row);
// 1 when the last click into the list hit the check box of the selected
// row (the click is then used up), else 0.
int IsOnSelectedCheck(WINDOW list);
// 1 when the last click into the list lay below its last row.
int IsBelowLastItem(WINDOW list);

// Layer rows (kind 26, or 27 with compact set; value = layer key).

// Inserts a layer row; a key above 134217727 is refused as an internal
// error ("LAYER Key too high. ...") and a key that does not fit 16 bits
// is an internal error ("l == LayerKey") and keeps no layer data. The
// row's index, or -1.
int InsertLayerRow(WINDOW list, const char* text, int index, int key, int compact);
// Changes a row's layer key and kind and repaints it.
void SetLayerRow(WINDOW list, int row, int key, int compact);
// The row and column under the last click into the list: layout 1 five
// columns of 45 pixels, -1 two of 19, 0 one of 15 on the selected row
// only. 1 when the row exists and the click lies inside the columns.
int LayerRowHitTest(WINDOW list, int layout, int* row, int* column);
// Draws (a second call removes) the dotted marker around row's band.
void DrawDropMarker(WINDOW list, int row);
// The layer record of the layer row under a point of the list (client
// pixels), null when none: only while a network is open, only for
// owner-drawn list boxes and rows whose layer key is not 0.
const CLayerEditItem* LayerRowAtPoint(WINDOW list, PNT where, int* row);
const CLayerEditItem* LayerRowAtEvent(WINDOW list, const EVENT* ev, int* row);
// Shows the layer's name and information lines in the hint window when
// the mouse (screen point) rests on a layer row; 1 when shown.
int LayerRowTooltip(WINDOW list, PNT screen);
