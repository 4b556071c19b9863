// CTTime and the date-picker controls of dialogs: the control is found by
// its id among the dialog's controls; its date is the calendar year, month
// 1..12 and day, or no date at all.
#include "SOURCE/base/KyxTTime.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DatePicker.h"

namespace {

// The format the picker shows its date in: weekday, day, month, year.
constexpr const char* kPickerFormat = "ddd dd.MM.yyyy";

WINDOW PickerCtl(WINDOW dialog, int ctlId)
{
    const WINDOW ctl = xvt_win_get_ctl(dialog, ctlId);
    if (ctl == NULL_WIN)
        AssertFailed("hCtl", __FILE__, __LINE__);
    return ctl;
}

} // namespace

void CTTime::GetFromDatePicker(WINDOW dialog, int ctlId, CTTime* out)
{
    const WINDOW ctl = PickerCtl(dialog, ctlId);
    if (ctl == NULL_WIN)
        return;
    int year = 0;
    int month = 0;
    int day = 0;
    if (kit::DatePickerGet(ctl, &year, &month, &day) != 1 || year == 0)
        out->SetDate(0, 0, 0);
    else
        out->SetDate(year - 1900, month - 1, day);
}

void CTTime::SetToDatePicker(WINDOW dialog, int ctlId, const CTTime& value)
{
    CTTime midnight = value;
    midnight.SetHHMM(0);
    const int year = midnight.mYear != 0 ? midnight.mYear + 1900 : 0;
    const int month = midnight.mMonth + 1;
    const int day = midnight.mDay;
    const WINDOW ctl = PickerCtl(dialog, ctlId);
    if (ctl == NULL_WIN)
        return;
    kit::DatePickerSetFormat(ctl, kPickerFormat);
    // Like the native control, a date that is no calendar day is refused
    // and the control keeps what it showed.
    if (!kit::DatePickerSet(ctl, year, month, day, year != 0))
        TraceMsg(0, "SetToDatePicker: %04d-%02d-%02d is no calendar date\n", year, month, day);
}
