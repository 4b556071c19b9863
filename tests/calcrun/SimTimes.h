// Relative times (days, hours, minutes) and dated times (year, month from
// 1, day, hour, minute) for the tests of the time-dependent simulation.
#pragma once

#include "SOURCE/base/KyxTTime.h"

inline CTTime Rel(int days, int hours, int minutes)
{
    CTTime t;
    t.SetRel(days, hours, minutes, 0);
    return t;
}

inline CTTime Dated(int year, int month, int day, int hour, int minute)
{
    CTTime t;
    t.SetDate(year, month - 1, day);
    t.mHour = hour;
    t.mMinute = minute;
    return t;
}
