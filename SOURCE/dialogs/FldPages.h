// Field value controls of dialogs: a run of controls that show and edit the
// fields of one table record. For item i of a list with base b the value
// is control b + i, its label b + 1000 + i, its unit b + 2000 + i and the
// check box used instead for a logical field b + 3000 + i. An item list is
// a null-terminated array of field references; a reference without a
// field number is a label line (its name) with its controls disabled.
#pragma once

#include "platform/kit/KitTypes.h"

class CDbObj;
class CFldRef;

// 1 when the field is edited by its check box: its unit text is the
// logical-type text (text 107, case ignored) or the dialog has no value
// control ctlId; a dBASE logical column is one as well.
int IsLogicalFieldCtl(WINDOW win, int ctlId, const char* unit);
// Shows the items of record recNo: value, label and unit, or the check
// box of a logical field; label lines for references without number.
void FillFieldCtls(WINDOW win, CDbObj* db, long recNo, CFldRef** items, int base);
// The check box of a logical item toggles on its control event. 1 when
// the event was the list's, else 0.
int ToggleFieldCheck(WINDOW win, EVENT* ev, CDbObj* db, CFldRef** items, int base);
// Checks the text items in order, each with the table editor's input
// check (which asks the user once for a corrected text) and stores it
// when it passes; the first that fails is shown again with its whole text
// selected and the focus, later items are left and -1 comes back. When all
// passed the check boxes are stored too: 0.
int StoreFieldCtls(WINDOW win, int mngr, CDbObj* db, long recNo, CFldRef** items, int base);
