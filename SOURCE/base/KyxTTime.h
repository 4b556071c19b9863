// CTTime, the time value of the calculations: an absolute value (a
// calendar date and time in universal time) or a relative value (a
// duration or a bare time of day, year 0). Setters, normalisation, time
// zones, reading, arithmetic, comparisons, the calculation's time grid
// and the texts.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <ctime>

// The largest magnitude of each part of a time (days, hours, minutes, ...)
// taken from a text or a stored value: far beyond any real time (over a
// hundred years of hours), and small enough that a time in minutes never
// overflows.
inline constexpr int32_t kMaxTimePart = 1000000;
// The most hours a time "hh.mm" may hold.
inline constexpr int32_t kMaxHHMMHours = kMaxTimePart;

// Splits a time "hh.mm" (a float as the tables store it) into whole hours
// and minutes. False, with both 0, for a value that is no finite number or
// holds more than kMaxHHMMHours hours: a damaged field, not a time.
bool SplitHHMM(float hhmm, int32_t& hours, int32_t& minutes);

class CTTime {
public:
    // Setting.
    void Clear();
    void SetRel(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);
    void SetDate(int32_t year, int32_t month, int32_t day);
    // A time of day "hh.mm"; a value SplitHHMM refuses gives 00:00.
    void SetHHMM(float hhmm);
    void SetHHMMOnly(float hhmm);
    void FromTm(const std::tm& tm);
    void ToTm(std::tm* tm) const;
    // Reads a date-time, a time stamp, a clock text ([+d ]h:mm, h:mm:ss)
    // or, with flags bit 2 (4), a date "d.m[.yyyy]". Never fails.
    void Parse(const char* text, int flags);
    // The date of the text with the local time of day hhmm.
    void ParseHHMM(const char* text, float hhmm);

    // Normalisation and time zones.
    void NormalizeClock();
    int UtcToLocal();
    int LocalToUtc();

    // Reading.
    int32_t Minutes(int flags) const;
    int64_t Seconds(int flags) const;
    float Hours() const;
    int IsZero() const;
    int WeekDay() const;   // Monday 0 .. Sunday 6
    int DayOfYear() const; // from 0
    int LocalHour() const;
    int IsValid(int flags) const;
    int SameDate(const CTTime& other) const;
    int DateNotAfter(const CTTime& other) const;
    int MinutesTo(const CTTime& other) const;
    int IsOnTimeStep() const;
    bool IsAbsolute() const { return mYear != 0; }
    bool HasDay() const { return mYear != 0 || mDay != 0; }

    // Arithmetic.
    void AddParts(int32_t years, int32_t months, int32_t days, int32_t hours, int32_t minutes, int normalise);
    void Add(int32_t days, int32_t hours, int32_t minutes, int normalise);
    void AddTime(const CTTime& other, int normalise);
    void NextStep(CTTime* out) const;

    // Texts. Format writes kind 1..8 (else hh:mm) into the caller's buffer
    // of `size` bytes; FormatRel gives "+d:hh:mm" in a buffer of the
    // calling thread, valid until its next call on that thread.
    char* Format(char* buffer, size_t size, int kind) const;
    char* FormatLocal(char* buffer, size_t size, int kind) const;
    const char* FormatRel() const;

    // Date-picker fields of dialogs. GetFromDatePicker sets the date of
    // `out` from the control `ctlId` of `dialog` (no date chosen: year,
    // month and day 0), keeping its clock; SetToDatePicker shows the date
    // of `value` ("ddd dd.MM.yyyy"), or no date for a relative value. A
    // missing control is reported as an assertion and changes nothing.
    static void GetFromDatePicker(WINDOW dialog, int ctlId, CTTime* out);
    static void SetToDatePicker(WINDOW dialog, int ctlId, const CTTime& value);

    int32_t mYear = 0;   // years since 1900; 0 marks a relative value
    int32_t mMonth = 0;  // 0..11
    int32_t mDay = 0;    // day of the month, or the days of a relative value
    int32_t mHour = 0;
    int32_t mMinute = 0;
    int32_t mSecond = 0;
    // Minutes since 1970 of an absolute value; 0 = not computed yet.
    mutable int32_t mMinutes = 0;
};

// The calculation's time step in minutes.
int GetTimeStepMinutes();

CTTime& CTTimeAddRel(CTTime& a, const CTTime& b);
void CTTimeSum(CTTime* out, const CTTime& a, const CTTime& b);
void CTTimeSub(CTTime* out, const CTTime& a, const CTTime& b);
void CTTimeSubAssign(CTTime& a, const CTTime& b);
// Turns the absolute one of a pair into relative values (see the .cpp).
int CTTimeMakeRelative(CTTime& a, CTTime& b, CTTime* ref, int midnight);

int CTTimeEqual(const CTTime& a, const CTTime& b);
int CTTimeNotEqual(const CTTime& a, const CTTime& b);
int CTTimeLess(const CTTime& a, const CTTime& b);
int CTTimeGreater(const CTTime& a, const CTTime& b);
int CTTimeLessEq(const CTTime& a, const CTTime& b);
int CTTimeGreaterEq(const CTTime& a, const CTTime& b);
