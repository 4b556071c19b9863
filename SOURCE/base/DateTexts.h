// Date and time texts: run times and durations, decimal hours and the
// hours.minutes form of time fields, table dates (YYYYMMDD), time stamps
// (YYYYMMDDhhmm[ss], universal time in tables), and the dates and times
// users type. Routines that make a text longer take its buffer's size.
// Invalid input is reported by message (unless quiet) and by an optional
// error text of 256 bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Current local time in milliseconds since 1970 (zone, no daylight saving).
double GetLocalTimeMs();
// "[h:|+d h:]mm:ss" of a duration; `buffer` holds 64 bytes.
char* FormatDurationMs(double ms, char* buffer);

// Decimal hours to hh.mm (or hh.mmss with seconds); 7.5 gives 7.3.
float HoursToHHMMEx(float hours, int withSeconds);
float HoursToHHMM(float hours);
float HoursToHHMM24(float hours);

// Table date to "dd.mm.yyyy" (or "dd.mm.yy") in place; texts of 7
// characters or fewer stay.
char* DbfDateToText(char* text, int shortYear);
// Today in the user's short date format (buffer of 256 bytes); without a
// locale of the user's, in the form of the language library's language.
char* GetLocalDateStr(char* buffer);
// The fields of a calendar record as the numbers printed in fixed-width
// texts: the year kept to 4 digits, the others to 2, so a field out of its
// range can never widen the text.
struct TmDigits {
    explicit TmDigits(const std::tm& tm)
        : year(static_cast<unsigned>(tm.tm_year + 1900) % 10000u), mon(static_cast<unsigned>(tm.tm_mon + 1) % 100u),
          mday(static_cast<unsigned>(tm.tm_mday) % 100u), hour(static_cast<unsigned>(tm.tm_hour) % 100u),
          min(static_cast<unsigned>(tm.tm_min) % 100u), sec(static_cast<unsigned>(tm.tm_sec) % 100u)
    {
    }
    unsigned year, mon, mday, hour, min, sec;
};

char* FormatTimeStamp(char* buffer, const std::tm* tm, int withSeconds);     // 15 bytes
char* FormatFileTimeStamp(char* buffer, const std::tm* tm, int withSeconds); // 16 bytes
char* FormatDateYMD(char* buffer, const std::tm* tm);                        // 9 bytes
char* FormatDateDMY(char* buffer, const std::tm* tm);                        // 11 bytes
char* GetNowTimeStamp(char* buffer, int useZone, int useDst);
char* GetNowFileTimeStamp(char* buffer, int useZone, int useDst);
std::tm* ParseTimeStamp(const char* text, std::tm* tm, int toLocal);
std::tm* ParseTimeStampRaw(const char* text, std::tm* tm);
void TmLocalToUtc(std::tm* tm);
// A stamp shown as "dd.mm.yyyy hh:mm[:ss]", a time as "hh:mm"; in place.
char* TimeStampToTextEx(char* text, size_t size, int toLocal, int dateOnly);
char* TimeStampToText(char* text, size_t size, int toLocal);
// 1 when the text is a time of day only (trims it in place).
int IsClockOnlyText(char* text);
// A typed date ("1.2.24", "3/4/1999") to the table date in place; the day
// is checked against its month. 0, or -1 after text 1679.
int DateTextToDbfEx(char* text, size_t size, int quiet, char* errorText);
int DateTextToDbf(char* text, size_t size);
int IsValidDateText(const char* text, int quiet, char* errorText);
int CheckDateText(const char* text);
// "d.m.y h:m:s" (or "+days h:m:s") into tm; the number of parts, or 0
// after text 3235. With normalise the local time becomes universal time.
int ParseDateTimeText(const char* text, std::tm* tm, int normalise, int quiet, char* errorText);
// "h:mm[:ss]" into tm (2 or 3), other texts through ParseDateTimeText; 0
// after text 3086.
int ParseTimeText(const char* text, std::tm* tm, int normalise, int quiet, char* errorText);
// A typed time or date-time rewritten in place: a date-time as a stamp, a
// time as hh.mm (hh.mmss with seconds). Unchanged when it does not parse.
char* NormalizeTimeText(char* text, size_t size, int normalise, int quiet, char* errorText);

// Time fields of table records, on the current record. The table type
// offers CheckFldRef (the reference's field number, 0 when it does not
// resolve), FldLen (No, DateAsText), GetText (No, buffer of 256 bytes)
// and PutText (No, text). 1 when the text was put, 0 when the field does
// not resolve.
template <class Table, class FldRef>
int SetTimeFieldHHMM(Table* table, FldRef& ref, float hours, int withSeconds)
{
    const auto no = table ? table->CheckFldRef(ref) : 0;
    if (!no)
        return 0;
    char text[32];
    const float value = HoursToHHMMEx(hours, withSeconds);
    if (withSeconds && table->FldLen(no, 0) >= 7)
        std::snprintf(text, sizeof text, "%05.04f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%05.02f", static_cast<double>(value));
    table->PutText(no, text);
    return 1;
}

template <class Table, class FldRef>
int PutTimeFieldHHMM(Table* table, FldRef& ref, float hours)
{
    return SetTimeFieldHHMM(table, ref, hours, 0);
}

float StampTextToHHMM(char* text, int toLocal);

template <class Table, class FldRef>
float ReadTimeFieldHHMM(Table* table, FldRef& ref, int toLocal)
{
    char text[256] = {};
    if (const auto no = table ? table->CheckFldRef(ref) : 0)
        table->GetText(no, text);
    return StampTextToHHMM(text, toLocal);
}

template <class Table, class FldRef>
float ReadTimeFieldHHMMRaw(Table* table, FldRef& ref)
{
    return ReadTimeFieldHHMM(table, ref, 0);
}
