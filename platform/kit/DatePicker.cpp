// Date-picker control state kept with the control's window object.
#include "platform/kit/DatePicker.h"

#include "platform/kit/Core.h"

#include <chrono>

using namespace kit::detail;

namespace {

bool IsCalendarDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                          std::chrono::day{unsigned(day)}};
    return ymd.ok();
}

// Tells the backend that the control's date or format changed, so that
// a shown control shows it.
void Changed(WINDOW ctl)
{
    if (WinObj* w = Find(ctl))
        TheBackend().ControlChanged(*w);
}

DatePickerState* State(WINDOW ctl)
{
    WinObj* w = Find(ctl);
    if (!w || w->destroying)
        return nullptr;
    if (!w->datePicker)
        w->datePicker.emplace();
    return &*w->datePicker;
}

} // namespace

bool kit::DatePickerSet(WINDOW ctl, int year, int month, int day, bool valid)
{
    if (valid && !IsCalendarDate(year, month, day))
        return false;
    DatePickerState* state = State(ctl);
    if (!state)
        return false;
    state->valid = valid;
    state->year = valid ? year : 0;
    state->month = valid ? month : 0;
    state->day = valid ? day : 0;
    Changed(ctl);
    return true;
}

int kit::DatePickerGet(WINDOW ctl, int* year, int* month, int* day)
{
    const DatePickerState* state = State(ctl);
    if (!state)
        return -1;
    if (!state->valid)
        return 0;
    *year = state->year;
    *month = state->month;
    *day = state->day;
    return 1;
}

bool kit::DatePickerSetFormat(WINDOW ctl, const char* format)
{
    DatePickerState* state = State(ctl);
    if (!state)
        return false;
    state->format = format ? format : "";
    Changed(ctl);
    return true;
}

std::string kit::DatePickerGetFormat(WINDOW ctl)
{
    const DatePickerState* state = State(ctl);
    return state ? state->format : std::string();
}

bool kit::DatePickerSetNotify(WINDOW ctl, DatePickerNotifyProc proc)
{
    DatePickerState* state = State(ctl);
    if (!state)
        return false;
    state->notify = proc;
    return true;
}

bool kit::DatePickerPick(WINDOW ctl, int year, int month, int day, bool valid)
{
    const DatePickerState* state = State(ctl);
    if (!state)
        return false;
    const DatePickerState before = *state;
    if (!DatePickerSet(ctl, year, month, day, valid))
        return false;
    const bool changed = before.valid != state->valid || before.year != state->year ||
                         before.month != state->month || before.day != state->day;
    const WinObj* w = Find(ctl);
    if (changed && state->notify && w)
        (void)state->notify(w->parent, int(w->ctlId));
    return true;
}
