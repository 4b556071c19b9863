// The clock of daily events (a time of day without date) against a dated
// simulation time. A daily event happens once on every local day, at the
// instant its time of day is first shown by the local clock (European
// daylight-saving rule of the program's local time): a time of day that
// the change to summer time skips happens at the same distance after the
// change (02:30 at 03:30 summer time), and one that the change back
// repeats happens at its first occurrence only.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstdint>

// 1 for a time of day: no date, no day count, hour 0 to 23.
int IsDailyTime(const CTTime& t);
// Seconds from now (dated) to the next occurrence of daily at or after
// now, counted in whole minutes; 0 when daily happens at now.
int64_t SecondsToDaily(const CTTime& now, const CTTime& daily);
// 1 when daily happens in (prev, now] (both dated), or, without prev, at
// now to the minute.
int DailyDue(const CTTime& now, const CTTime* prev, const CTTime& daily);
