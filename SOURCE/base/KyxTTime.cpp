// CTTime: setters, normalisation, universal and local time, reading,
// arithmetic, comparisons and texts of the calculation's time value.
#include "SOURCE/base/KyxTTime.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// A part of a time read from a text or a broken-down time, held to what any
// time can hold, so that sums in minutes never overflow.
int32_t TimePart(long long value)
{
    return static_cast<int32_t>(std::clamp<long long>(value, -kMaxTimePart, kMaxTimePart));
}

int32_t TimePart(const char* text)
{
    return TimePart(std::strtoll(text, nullptr, 10));
}

// Floor division and its remainder, so that a negative count carries down.
void Carry(int32_t& low, int32_t& high, int32_t base)
{
    int32_t q = low / base;
    int32_t r = low % base;
    if (r < 0) {
        r += base;
        q -= 1;
    }
    low = r;
    high += q;
}

std::tm PartsToTm(const CTTime& t)
{
    std::tm tm{};
    tm.tm_year = t.mYear;
    tm.tm_mon = t.mMonth;
    tm.tm_mday = t.mDay;
    tm.tm_hour = t.mHour;
    tm.tm_min = t.mMinute;
    tm.tm_sec = t.mSecond;
    return tm;
}

// The comparison mode of a pair: 2 (time of day) when exactly one of them
// has a day, else 0.
int CompareMode(const CTTime& a, const CTTime& b)
{
    return a.HasDay() != b.HasDay() ? 2 : 0;
}

// Cuts the part behind the last separator (":" before "." before blank)
// off `rest`; the whole rest when none is left. Gives the separator or 0.
char TakeLastPart(char* rest, char*& part)
{
    for (char sep : {':', '.', ' '}) {
        if (char* p = std::strrchr(rest, sep)) {
            *p = '\0';
            part = p + 1;
            return sep;
        }
    }
    part = rest;
    return 0;
}

// The sign of a relative day for the "+d:hh:mm" texts: a negative day
// prints its own sign.
const char* DaySign(int32_t day) { return day >= 0 ? "+" : ""; }

} // namespace

void CTTime::Clear()
{
    *this = CTTime{};
}

void CTTime::SetRel(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
{
    mYear = 0;
    mMonth = 0;
    mDay = days;
    mHour = hours;
    mMinute = minutes;
    mSecond = seconds;
    NormalizeClock();
}

void CTTime::SetDate(int32_t year, int32_t month, int32_t day)
{
    mYear = year > 1900 ? year - 1900 : year;
    mMonth = month;
    mDay = day;
    NormalizeClock();
}

bool SplitHHMM(float hhmm, int32_t& hours, int32_t& minutes)
{
    hours = 0;
    minutes = 0;
    if (!std::isfinite(hhmm) || std::fabs(hhmm) > float(kMaxHHMMHours))
        return false;
    hours = static_cast<int32_t>(hhmm);
    const float fraction = hhmm - static_cast<float>(hours);
    minutes = static_cast<int32_t>(fraction * 100.0f + 0.1f);
    return true;
}

void CTTime::SetHHMM(float hhmm)
{
    SplitHHMM(hhmm, mHour, mMinute);
    mSecond = 0;
    NormalizeClock();
}

void CTTime::SetHHMMOnly(float hhmm)
{
    SetHHMM(hhmm);
    mYear = 0;
    mMonth = 0;
    mDay = 0;
}

void CTTime::FromTm(const std::tm& tm)
{
    mYear = TimePart(tm.tm_year);
    mMonth = TimePart(tm.tm_mon);
    mDay = TimePart(tm.tm_mday);
    mHour = TimePart(tm.tm_hour);
    mMinute = TimePart(tm.tm_min);
    mSecond = TimePart(tm.tm_sec);
    mMinutes = 0;
}

void CTTime::ToTm(std::tm* tm) const
{
    *tm = PartsToTm(*this);
    MonthDayToYday(tm);
    tm->tm_isdst = IsDaylightSaving(tm) ? 1 : 0;
}

// The clock form reads [day] hour minute from the right; three parts
// joined by ":" without a sign are hours, minutes and seconds.
void CTTime::Parse(const char* text, int flags)
{
    Clear();
    char work[200];
    std::snprintf(work, sizeof work, "%s", text ? text : "");
    const size_t len = std::strlen(work);

    if (len >= 11) {
        std::tm tm{};
        if (!std::strchr(work, '.') && !std::strchr(work, ':'))
            ParseTimeStampRaw(work, &tm);
        else
            ParseDateTimeText(work, &tm, 0, 1, nullptr);
        FromTm(tm);
        return;
    }
    if (!std::strpbrk(work, ":. ")) {
        if (!(flags & 4))
            mHour = TimePart(work);
        return;
    }

    char* parts[3] = {};
    char seps[3] = {};
    int count = 0;
    char* rest = work;
    while (count < 3) {
        seps[count] = TakeLastPart(rest, parts[count]);
        ++count;
        if (!seps[count - 1])
            break;
    }

    if (flags & 4) {
        if (count >= 2) {
            mDay = TimePart(parts[count >= 3 ? 2 : 1]);
            mMonth = TimePart(parts[count >= 3 ? 1 : 0]) - 1;
        }
        if (count >= 3)
            mYear = TimePart(parts[0]) - 1900;
        return;
    }
    const bool signedDay = work[0] == '+' || work[0] == '-';
    if (count == 3 && seps[0] == ':' && seps[1] == ':' && !signedDay) {
        mHour = TimePart(parts[2]);
        mMinute = TimePart(parts[1]);
        mSecond = TimePart(parts[0]);
        return;
    }
    mMinute = TimePart(parts[0]);
    if (count >= 2)
        mHour = TimePart(parts[1]);
    if (count >= 3)
        mDay = TimePart(parts[2]);
}

void CTTime::ParseHHMM(const char* text, float hhmm)
{
    Parse(text, 0);
    UtcToLocal();
    SetHHMM(hhmm);
    LocalToUtc();
}

// Carries seconds into minutes, minutes into hours and hours into days;
// day, month and year are not carried further.
void CTTime::NormalizeClock()
{
    Carry(mSecond, mMinute, 60);
    Carry(mMinute, mHour, 60);
    Carry(mHour, mDay, 24);
    mMinutes = 0;
}

int CTTime::UtcToLocal()
{
    if (!IsAbsolute())
        return 0;
    std::tm tm = PartsToTm(*this);
    const int64_t t = MakeTime64(&tm);
    if (t != -1)
        if (const std::tm* local = LocalTime64Ex(t, 1, 1))
            FromTm(*local);
    return 1;
}

int CTTime::LocalToUtc()
{
    if (!IsAbsolute())
        return 0;
    std::tm tm;
    ToTm(&tm);
    const int64_t t = MakeTime64Ex(&tm, 1, 1);
    if (t != -1)
        if (const std::tm* utc = LocalTime64Ex(t, 0, 0))
            FromTm(*utc);
    return 1;
}

int32_t CTTime::Minutes(int flags) const
{
    if (flags & 2) {
        CTTime copy = *this;
        copy.UtcToLocal();
        copy.NormalizeClock();
        return copy.mHour * 60 + copy.mMinute;
    }
    if (IsAbsolute()) {
        if (mMinutes > 0)
            return mMinutes;
        std::tm tm = PartsToTm(*this);
        const int64_t t = MakeTime64(&tm);
        if (t != -1) {
            mMinutes = static_cast<int32_t>(t / 60);
            return mMinutes;
        }
    }
    return mDay * 1440 + mHour * 60 + mMinute;
}

int64_t CTTime::Seconds(int flags) const
{
    return static_cast<int64_t>(Minutes(flags)) * 60 + mSecond;
}

float CTTime::Hours() const
{
    return static_cast<float>(mDay * 24 + mHour) + static_cast<float>(mMinute) / 60.0f;
}

int CTTime::IsZero() const
{
    return Minutes(0) == 0;
}

int CTTime::WeekDay() const
{
    if (!IsAbsolute())
        return 0;
    std::tm tm = PartsToTm(*this);
    if (MakeTime64(&tm) == -1)
        return 6;
    return (tm.tm_wday + 6) % 7;
}

int CTTime::DayOfYear() const
{
    if (!IsAbsolute())
        return 0;
    std::tm tm = PartsToTm(*this);
    if (MakeTime64(&tm) == -1)
        MonthDayToYday(&tm);
    return tm.tm_yday;
}

int CTTime::LocalHour() const
{
    CTTime copy = *this;
    copy.UtcToLocal();
    return copy.mHour;
}

int CTTime::IsValid(int flags) const
{
    const bool yearOk = (mYear > 50 && mYear < 150) || (flags & 1);
    return yearOk && mMonth >= 0 && mMonth <= 11 && mDay >= 1 && mDay <= 31 && mHour >= 0 && mHour <= 23 &&
           mMinute >= 0 && mMinute <= 59;
}

int CTTime::SameDate(const CTTime& other) const
{
    return mYear == other.mYear && mMonth == other.mMonth && mDay == other.mDay;
}

int CTTime::DateNotAfter(const CTTime& other) const
{
    if (mYear != other.mYear)
        return mYear < other.mYear;
    if (mMonth != other.mMonth)
        return mMonth < other.mMonth;
    return mDay <= other.mDay;
}

int CTTime::MinutesTo(const CTTime& other) const
{
    int d = (other.mHour * 60 + other.mMinute) - (mHour * 60 + mMinute);
    return d < 0 ? d + 1440 : d;
}

int CTTime::IsOnTimeStep() const
{
    return (mHour * 60 + mMinute) % GetTimeStepMinutes() == 0;
}

void CTTime::AddParts(int32_t years, int32_t months, int32_t days, int32_t hours, int32_t minutes, int normalise)
{
    if (normalise && IsAbsolute()) {
        if (years != 0) {
            AssertFailed("y == 0", __FILE__, __LINE__);
            return;
        }
        if (months != 0) {
            AssertFailed("mounth == 0", __FILE__, __LINE__);
            return;
        }
        CTTime addend;
        addend.SetRel(days, hours, minutes, 0);
        const int64_t sum = static_cast<int64_t>(Minutes(0)) * 60 + static_cast<int64_t>(addend.Minutes(0)) * 60;
        if (const std::tm* tm = LocalTime64Ex(sum, 0, 0)) {
            FromTm(*tm);
            mSecond = 0;
        }
        return;
    }
    mYear += years;
    mMonth += months;
    mDay += days;
    mHour += hours;
    mMinute += minutes;
    mMinutes = 0;
    if (normalise)
        NormalizeClock();
}

void CTTime::Add(int32_t days, int32_t hours, int32_t minutes, int normalise)
{
    AddParts(0, 0, days, hours, minutes, normalise);
}

void CTTime::AddTime(const CTTime& other, int normalise)
{
    AddParts(other.mYear, other.mMonth, other.mDay, other.mHour, other.mMinute, normalise);
}

// On the grid the next point is one step on; off it, the next multiple of
// the step within the hour (only the minute field decides).
void CTTime::NextStep(CTTime* out) const
{
    const int step = GetTimeStepMinutes();
    if (IsOnTimeStep()) {
        CTTime addend;
        addend.SetRel(0, 0, step, 0);
        CTTimeSum(out, *this, addend);
        return;
    }
    *out = *this;
    out->Add(0, 0, (mMinute / step + 1) * step - mMinute, 1);
}

char* CTTime::Format(char* buffer, size_t size, int kind) const
{
    const int32_t y = mYear + 1900;
    const int32_t m = mMonth + 1;
    const bool abs = IsAbsolute();
    switch (kind) {
    case 1:
        std::snprintf(buffer, size, "%02d:%02d:%02d", mHour, mMinute, mSecond);
        break;
    case 2:
        std::snprintf(buffer, size, "%02d.%02d.%04d", mDay, m, y);
        break;
    case 3:
        std::snprintf(buffer, size, "%02d/%02d/%04d", m, mDay, y);
        break;
    case 5:
        if (!abs) {
            if (mDay != 0)
                std::snprintf(buffer, size, "%s%d:%02d:%02d", DaySign(mDay), mDay, mHour, mMinute);
            else
                std::snprintf(buffer, size, "%02d:%02d", mHour, mMinute);
            break;
        }
        [[fallthrough]];
    case 4:
        if (abs)
            std::snprintf(buffer, size, "%02d.%02d.%04d %02d:%02d", mDay, m, y, mHour, mMinute);
        else
            std::snprintf(buffer, size, "%02d:%02d", mHour, mMinute);
        break;
    case 6:
        if (abs)
            std::snprintf(buffer, size, "%s %02d.%02d.%04d %02d:%02d", GetStr1(7770 + WeekDay()), mDay, m, y, mHour,
                          mMinute);
        else
            std::snprintf(buffer, size, "%02d:%02d", mHour, mMinute);
        break;
    case 7:
        if (mDay != 0)
            std::snprintf(buffer, size, "%s%d:%02d:%02d", DaySign(mDay), mDay, mHour, mMinute);
        else
            std::snprintf(buffer, size, "%02d:%02d", mHour, mMinute);
        break;
    case 8:
        if (abs)
            std::snprintf(buffer, size, "%02d.%02d.%04d %02d:%02d:%02d", mDay, m, y, mHour, mMinute, mSecond);
        else
            std::snprintf(buffer, size, "%02d:%02d:%02d", mHour, mMinute, mSecond);
        break;
    default:
        std::snprintf(buffer, size, "%02d:%02d", mHour, mMinute);
        break;
    }
    return buffer;
}

char* CTTime::FormatLocal(char* buffer, size_t size, int kind) const
{
    CTTime copy = *this;
    copy.UtcToLocal();
    return copy.Format(buffer, size, kind);
}

const char* CTTime::FormatRel() const
{
    thread_local char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%d:%02d:%02d", DaySign(mDay), mDay, mHour, mMinute);
    return buffer;
}

// Storm-water networks step by their report interval, the others by
// QELASTEP. The general network parameters are not held by the network
// model yet, so both read as 0 and the defaults apply.
int GetTimeStepMinutes()
{
    const int qelaStep = 0;
    return qelaStep != 0 ? qelaStep : 60;
}

CTTime& CTTimeAddRel(CTTime& a, const CTTime& b)
{
    a.AddTime(b, 1);
    return a;
}

void CTTimeSum(CTTime* out, const CTTime& a, const CTTime& b)
{
    *out = a;
    CTTimeAddRel(*out, b);
}

void CTTimeSub(CTTime* out, const CTTime& a, const CTTime& b)
{
    const int m = CompareMode(a, b);
    const int64_t diff = a.Seconds(m) - b.Seconds(m);
    CTTime result;
    result.SetRel(0, 0, static_cast<int32_t>(diff / 60), static_cast<int32_t>(diff % 60));
    *out = result;
}

void CTTimeSubAssign(CTTime& a, const CTTime& b)
{
    CTTimeSub(&a, a, b);
}

// b becomes relative to ref (its local time; ref one day back when b is a
// time of day before it, or ref at b's midnight); an absolute a becomes
// relative to the simulation's start date. The start date is a general
// network parameter (SETIMEDATE), which the network model does not hold
// yet: a stays as it is and the trace file says so.
int CTTimeMakeRelative(CTTime& a, CTTime& b, CTTime* ref, int midnight)
{
    if (a.IsAbsolute() == b.IsAbsolute())
        return 0;
    CTTime p = b;
    p.UtcToLocal();
    if (ref) {
        if (midnight) {
            *ref = p;
            ref->SetHHMM(0);
        } else if (!b.IsAbsolute() && CTTimeLess(p, *ref)) {
            ref->Add(-1, 0, 0, 1);
        }
        CTTimeSubAssign(p, *ref);
    }
    b = p;
    if (a.IsAbsolute())
        TraceMsg(0, "CTTimeMakeRelative: no simulation start date (SETIMEDATE) available, time kept\n");
    return 0;
}

int CTTimeEqual(const CTTime& a, const CTTime& b)
{
    const int m = CompareMode(a, b);
    return a.Minutes(m) == b.Minutes(m);
}

int CTTimeNotEqual(const CTTime& a, const CTTime& b)
{
    return !CTTimeEqual(a, b);
}

int CTTimeLess(const CTTime& a, const CTTime& b)
{
    const int m = CompareMode(a, b);
    return a.Seconds(m) < b.Seconds(m);
}

int CTTimeGreater(const CTTime& a, const CTTime& b)
{
    return CTTimeLess(b, a);
}

int CTTimeLessEq(const CTTime& a, const CTTime& b)
{
    return CTTimeEqual(a, b) || CTTimeLess(a, b);
}

int CTTimeGreaterEq(const CTTime& a, const CTTime& b)
{
    return CTTimeLessEq(b, a);
}
