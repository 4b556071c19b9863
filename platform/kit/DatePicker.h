// Date-picker controls of dialogs: a calendar date or "no date", and the
// format the control shows its date in. Any control found by its id can
// serve as a date picker; its state is made on first use and ends with the
// control. Headless the state lives in memory only; under GTK the control
// is an edit field that shows the date in the control's format and picks
// the date typed there on Return or when it loses the focus.
//
// A date the user picks changes the control and is a notification: the
// control hands it to the procedure the dialog routed its notifications
// to, which passes it on to the dialog's handler as a control event.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>

namespace kit {

// Sets the control's date (year 1..9999, month 1..12, day of that month)
// when `valid`, else clears it to "no date". False, with the control left
// as it was, when the control does not exist or the date is not a real
// calendar date.
bool DatePickerSet(WINDOW ctl, int year, int month, int day, bool valid);
// 1 with the date in year, month (1..12) and day; 0 when the control holds
// no date (outputs untouched); -1 when the control does not exist.
int DatePickerGet(WINDOW ctl, int* year, int* month, int* day);
// The display format, in the Windows picture form ("ddd dd.MM.yyyy").
// False when the control does not exist.
bool DatePickerSetFormat(WINDOW ctl, const char* format);
// The format last set; empty when none was set or the control is gone.
std::string DatePickerGetFormat(WINDOW ctl);

// The procedure the control's notifications are routed to, called with
// the control's parent (the dialog) and the control's id; null stops the
// routing. False when the control does not exist.
using DatePickerNotifyProc = long (*)(WINDOW dialog, int ctlId);
bool DatePickerSetNotify(WINDOW ctl, DatePickerNotifyProc proc);
// A date picked by the user (as DatePickerSet): a changed date notifies.
// Headless input drives the control through this. False, with nothing
// sent, as DatePickerSet.
bool DatePickerPick(WINDOW ctl, int year, int month, int day, bool valid);

} // namespace kit
