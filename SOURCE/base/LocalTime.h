// Conversions between 64-bit time values (seconds since 1970-01-01 00:00
// UTC) and broken-down calendar times with the European daylight-saving
// rule: summer time from the last Sunday of March to the last Sunday of
// October, whatever rule the system's time zone has. The zone's offset and
// its daylight-saving bias come from the C library's settings (TZ).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// 1 in summer time, else 0. `t` is read as standard (winter) local time.
int IsDaylightSaving(const std::tm* t);

// The broken-down local time of `t`, or null for a negative value. The
// record belongs to the calling thread and is overwritten by its next call.
std::tm* LocalTime64Ex(int64_t t, int useTimeZone, int useDaylightSaving);

// The time value of `t`, or -1 (years outside 1969..2039, overflow). The
// record is normalised in place, weekday and day of year included.
int64_t MakeTime64Ex(std::tm* t, int useTimeZone, int useDaylightSaving);
// MakeTime64Ex reading the record as UTC.
int64_t MakeTime64(std::tm* t);

// Sets the day of the year from month, day of month and year.
void MonthDayToYday(std::tm* t);
// Sets month and day of month from the day of the year (0 = 1 January)
// in the 366-day calendar of a leap year, the calendar of day-numbered
// profiles: 58 is 28 February, 59 is 29 February, 60 is 1 March.
void YdayToMonthDay(std::tm* t);
// Sets the time to 00:00:00 and the day of month one further; the caller
// normalises the result with MakeTime64.
void NextDay(std::tm* t);

// The system clock's local time of day as "hh:mm:ss".
std::string CurrentTimeOfDay();
