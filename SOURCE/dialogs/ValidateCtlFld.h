// Reading an edit control as a value of a table column: the text is checked
// against the column and, while it is not a valid value, the user is asked
// for a corrected text.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CDbObj;

// Reads the text of Ctl into Buf (Len bytes) and checks it against column
// Fld of Table: a numeric column takes a number (a comma counts as the
// decimal point) that, printed with the column's decimals, fits its width;
// other columns take a text that fits. An invalid text is shown in the
// input dialog with the reason as the prompt until the typed text is valid
// (it is then written back into the control) or the question is cancelled.
// 0 with the valid text in Buf; 1 when cancelled, with the focus on Ctl and
// its text selected; -1 for a missing control, table or column.
int ValidateCtlFldValue(WINDOW Ctl, CDbObj* Table, int16_t Fld, char* Buf, int Len);
