// Field pages of dialogs: a run of controls that show and edit the fields
// of one table record. For field i of a page with base id B the value is
// control B + i (a check box B + 3000 + i for a logical field), the two
// texts of its field description are B + 1000 + i and B + 2000 + i.
// A field list is a null-terminated array of field references.
#pragma once

#include "platform/kit/KitTypes.h"

class CDbObj;
class CFldRef;

// Fills the page's controls from record recNo. Fields the table lacks and
// controls the dialog lacks are left out.
void FillFldPage(WINDOW win, CDbObj* db, long recNo, CFldRef** fields, int baseId);
// Checks each value of the page, then writes all of them into record
// recNo (check boxes as logicals). 0, or -1 when a value is rejected: that
// control gets the focus with its text selected and nothing is written.
int ReadFldPage(WINDOW win, int mngr, CDbObj* db, long recNo, CFldRef** fields, int baseId);
// Handles a control event of the page: the check box of a logical field
// toggles. 1 when the event was the page's, else 0.
int FldPageEvent(WINDOW win, EVENT* ev, CDbObj* db, CFldRef** fields, int baseId);
