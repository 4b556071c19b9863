// Helpers of the dialogs for single controls: the text limit of an edit
// control, also taken from the length of a table field.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <initializer_list>

class CDbObj;

// Limits an edit control to n characters.
void SetEditTextLimit(WINDOW ctl, int n);

// Limits the control's text to the length of field FldNo of the table.
// A table without an open file raises the assertion "theDB" or
// "theDB->HasFile()"; an invalid field number changes nothing.
void LimitCtlToFldLen(CDbObj* theDB, WINDOW ctl, int16_t FldNo);

// Shows or hides, enables or disables the controls of the dialog with the
// given ids; ids the dialog does not hold are passed over.
void ShowCtls(WINDOW win, int visible, std::initializer_list<int> ids);
void EnableCtls(WINDOW win, int enabled, std::initializer_list<int> ids);
