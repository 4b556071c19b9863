// The small field dialog: up to eight fields of one object's record shown
// and edited in dialog 530, modal.
#pragma once

#include "platform/kit/KitTypes.h"

#include <initializer_list>

class CFldRef;
class CKyxDrawObj;

// Resource number of the small field dialog.
inline constexpr int SMALLFIELD_DLG_RES = 530;
// At most this many fields are shown.
inline constexpr int SMALLFIELD_MAX = 8;
// Control ids of row i (from 0): the value edit 1001 + i, its label
// 2001 + i, its unit 3001 + i, the check box of a logical field 4001 + i.
inline constexpr int SMALLFIELD_FIRST = 1001;

// Shows the fields of obj's record in the given order (a field the table
// lacks is a disabled label line; beyond the eighth none is shown). OK
// checks and stores the values in order (a rejected value keeps the
// dialog open with its text selected, the values before it stored and
// those after it and the check boxes not; a record that cannot be written
// is reported and keeps it open too); Cancel leaves the record. When the
// dialog has closed the object's RecordChanged(0) runs. 0 once the dialog
// was shown, -1 when it could not be made or obj has no table.
int EditObjFields(CKyxDrawObj* obj, std::initializer_list<CFldRef*> fields);
// The open object field dialog (NULL_WIN when none is open); tests answer it.
WINDOW SmallFieldDlgWin();
