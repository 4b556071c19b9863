// Date and time texts. Numbers in stamps and typed dates are read with
// atoi; calendar conversions use the program's local-time rule.
#include "SOURCE/base/DateTexts.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/LocaleInfo.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) // month 1..12
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Splits at any of `separators`; with skipEmpty runs of separators count as one.
std::vector<std::string> SplitText(const std::string& text, const char* separators, size_t maxParts, bool skipEmpty)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (std::strchr(separators, c)) {
            if (!(skipEmpty && cur.empty()))
                parts.push_back(cur);
            cur.clear();
            if (parts.size() == maxParts)
                return parts;
        } else {
            cur.push_back(c);
        }
    }
    if (!(skipEmpty && cur.empty()) && parts.size() < maxParts)
        parts.push_back(cur);
    return parts;
}

void Refuse(int textNo, const char* subject, int quiet, char* errorText)
{
    char msg[512];
    std::snprintf(msg, sizeof msg, GetStr1(textNo), subject);
    if (!quiet)
        BaseMessage("%s", msg);
    if (errorText)
        StrCopyN(errorText, msg, 256);
}

std::string Sub(const std::string& s, size_t from, size_t n)
{
    return from < s.size() ? s.substr(from, n) : std::string();
}

} // namespace

double GetLocalTimeMs()
{
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t seconds = now / 1000;
    int64_t offset = 0;
    if (std::tm* local = LocalTime64Ex(seconds, 1, 0)) {
        std::tm copy = *local;
        const int64_t asUtc = MakeTime64(&copy);
        if (asUtc != -1)
            offset = asUtc - seconds;
    }
    return static_cast<double>(now) + static_cast<double>(offset) * 1000.0;
}

char* FormatDurationMs(double ms, char* buffer)
{
    const long s = static_cast<long>(ms / 1000);
    const long h = s / 3600;
    const long m = (s - h * 3600) / 60;
    const long sec = s % 60;
    char prefix[40] = "";
    if (h > 0 && h < 25)
        std::snprintf(prefix, sizeof prefix, "%ld:", h);
    else if (h >= 25)
        std::snprintf(prefix, sizeof prefix, "+%ld %ld:", h / 24, h % 24);
    std::snprintf(buffer, 64, "%s%02ld:%02ld", prefix, m, sec);
    return buffer;
}

float HoursToHHMMEx(float x, int withSeconds)
{
    const float h = x >= 1.0f ? std::floor(x) : 0.0f;
    float f = x - h;
    if (withSeconds) {
        float s = f * 3600.0f;
        const int m = static_cast<int>(s / 60.0f);
        s = s - static_cast<float>(m) * 60.0f;
        return h + static_cast<float>(m) / 100.0f + s / 10000.0f;
    }
    f = f * 0.6f;
    if (static_cast<float>(static_cast<int>(f * 60.0f + 0.5f)) / 60.0f >= 0.6f)
        return h + 1.0f;
    return h + f;
}

float HoursToHHMM(float hours)
{
    return HoursToHHMMEx(hours, 0);
}

float HoursToHHMM24(float hours)
{
    if (hours >= 24.0f)
        hours = std::fmod(hours, 24.0f);
    float r = HoursToHHMM(hours);
    while (r >= 24.0f)
        r -= 24.0f;
    return r;
}

char* DbfDateToText(char* text, int shortYear)
{
    const std::string d(text);
    if (d.size() <= 7)
        return text;
    const std::string year = shortYear ? d.substr(2, 2) : d.substr(0, 4);
    const std::string out = d.substr(6, 2) + "." + d.substr(4, 2) + "." + year;
    std::memcpy(text, out.c_str(), out.size() + 1); // never longer than the date
    return text;
}

char* GetLocalDateStr(char* buffer)
{
    if (os::UserDateLocaleChosen()) {
        StrCopyN(buffer, os::UserShortDate().c_str(), 256);
        return buffer;
    }
    // Without a locale of the user's the date takes the form of the
    // language library's language (not the C locale's 12/30/26).
    static constexpr const char* kForms[] = {"%d.%m.%Y", "%m/%d/%Y", "%d.%m.%Y", "%Y/%m/%d", "%d.%m.%Y", "%Y-%m-%d"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int language = gLanguage >= 0 && gLanguage <= 5 ? gLanguage : 5;
    if (std::strftime(buffer, 256, kForms[language], &local) == 0)
        buffer[0] = '\0';
    return buffer;
}

char* FormatTimeStamp(char* buffer, const std::tm* tm, int withSeconds)
{
    const TmDigits d(*tm);
    if (withSeconds)
        std::snprintf(buffer, 15, "%04u%02u%02u%02u%02u%02u", d.year, d.mon, d.mday, d.hour, d.min, d.sec);
    else
        std::snprintf(buffer, 15, "%04u%02u%02u%02u%02u", d.year, d.mon, d.mday, d.hour, d.min);
    return buffer;
}

char* FormatFileTimeStamp(char* buffer, const std::tm* tm, int withSeconds)
{
    const TmDigits d(*tm);
    if (withSeconds)
        std::snprintf(buffer, 16, "%04u%02u%02u_%02u%02u%02u", d.year, d.mon, d.mday, d.hour, d.min, d.sec);
    else
        std::snprintf(buffer, 16, "%04u%02u%02u_%02u%02u", d.year, d.mon, d.mday, d.hour, d.min);
    return buffer;
}

char* FormatDateYMD(char* buffer, const std::tm* tm)
{
    const TmDigits d(*tm);
    std::snprintf(buffer, 9, "%04u%02u%02u", d.year, d.mon, d.mday);
    return buffer;
}

char* FormatDateDMY(char* buffer, const std::tm* tm)
{
    const TmDigits d(*tm);
    std::snprintf(buffer, 11, "%02u.%02u.%04u", d.mday, d.mon, d.year);
    return buffer;
}

char* GetNowTimeStamp(char* buffer, int useZone, int useDst)
{
    const std::tm* tm = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), useZone, useDst);
    return tm ? FormatTimeStamp(buffer, tm, 1) : StrCopyN(buffer, "", 15);
}

char* GetNowFileTimeStamp(char* buffer, int useZone, int useDst)
{
    const std::tm* tm = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), useZone, useDst);
    return tm ? FormatFileTimeStamp(buffer, tm, 1) : StrCopyN(buffer, "", 16);
}

std::tm* ParseTimeStamp(const char* text, std::tm* tm, int toLocal)
{
    *tm = std::tm{};
    if (!text) {
        AssertFailed("p", __FILE__, __LINE__);
        return tm;
    }
    const std::string s(text);
    int parts[6];
    parts[0] = std::atoi(Sub(s, 0, 4).c_str());
    for (int i = 1; i < 6; ++i)
        parts[i] = std::atoi(Sub(s, 4 + 2 * (i - 1), 2).c_str());
    tm->tm_year = parts[0] - 1900;
    tm->tm_mon = parts[1] - 1;
    tm->tm_mday = parts[2];
    tm->tm_hour = parts[3];
    tm->tm_min = parts[4];
    tm->tm_sec = parts[5];
    if (toLocal) {
        std::tm copy = *tm;
        const int64_t t = MakeTime64(&copy);
        if (t != -1)
            if (const std::tm* local = LocalTime64Ex(t, 1, 1))
                *tm = *local;
    }
    return tm;
}

std::tm* ParseTimeStampRaw(const char* text, std::tm* tm)
{
    return ParseTimeStamp(text, tm, 0);
}

void TmLocalToUtc(std::tm* tm)
{
    MonthDayToYday(tm);
    tm->tm_isdst = IsDaylightSaving(tm);
    std::tm copy = *tm;
    const int64_t t = MakeTime64Ex(&copy, 1, 1);
    if (t != -1)
        if (const std::tm* utc = LocalTime64Ex(t, 0, 0))
            *tm = *utc;
}

int IsClockOnlyText(char* text)
{
    int dots = 0;
    int colons = 0;
    for (const char* p = text; *p; ++p) {
        dots += *p == '.';
        colons += *p == ':';
    }
    TrimBlanks(text);
    const size_t len = std::strlen(text);
    if (len <= 5)
        return 1;
    if (dots == 0 && colons == 0 && len > 6)
        return 0;
    if (len <= 8 && dots <= 1 && colons == 0)
        return 1;
    if (len <= 8 && dots == 0 && colons <= 2)
        return 1;
    return 0;
}

char* TimeStampToTextEx(char* text, size_t size, int toLocal, int dateOnly)
{
    std::string work(text, strnlen(text, 255));
    std::string out;
    if (IsClockOnlyText(work.data())) {
        work.resize(std::strlen(work.c_str()));
        if (!dateOnly) {
            for (char& c : work)
                if (c == '.')
                    c = ':';
            if (work.find(':') == std::string::npos) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%02d:00", std::atoi(work.c_str()));
                work = buf;
            }
            out = work;
        }
        return StrCopyN(text, out.c_str(), size);
    }
    work.resize(std::strlen(work.c_str()));
    const bool shortStamp = work.size() <= 8;
    if (toLocal && !shortStamp) {
        std::tm tm;
        ParseTimeStamp(work.c_str(), &tm, 1);
        char buf[16];
        work = FormatTimeStamp(buf, &tm, work.size() > 12);
    }
    out = Sub(work, 6, 2);
    out.append(".").append(Sub(work, 4, 2)).append(".").append(Sub(work, 0, 4));
    if (!dateOnly && !shortStamp) {
        out.append(" ").append(Sub(work, 8, 2)).append(":").append(Sub(work, 10, 2));
        if (work.size() > 12)
            out.append(":").append(Sub(work, 12, 2));
    }
    return StrCopyN(text, out.c_str(), size);
}

char* TimeStampToText(char* text, size_t size, int toLocal)
{
    return TimeStampToTextEx(text, size, toLocal, 0);
}

int DateTextToDbfEx(char* text, size_t size, int quiet, char* errorText)
{
    const std::string work(text, strnlen(text, 255));
    const std::vector<std::string> parts = SplitText(work, ",.-/", 3, false);
    const size_t n = parts.size();
    const int year0 = n >= 1 ? std::atoi(parts[n - 1].c_str()) : 0;
    const int month = n >= 2 ? std::atoi(parts[n - 2].c_str()) : 1;
    const int day = n >= 3 ? std::atoi(parts[n - 3].c_str()) : 1;
    const int year = year0 < 1000 ? year0 + 2000 : year0;
    const bool valid = year >= 1800 && year <= 2200 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month);
    if (!valid) {
        if (!quiet)
            BaseMessage("%s", GetStr1(1679));
        if (errorText)
            StrCopyN(errorText, GetStr1(1679), 256);
        return -1;
    }
    if (!IsBlankStr(text)) {
        if (size < 9)
            return -1;
        std::snprintf(text, size, "%04d%02d%02d", year, month, day);
    }
    return 0;
}

int DateTextToDbf(char* text, size_t size)
{
    return DateTextToDbfEx(text, size, 0, nullptr);
}

int IsValidDateText(const char* text, int quiet, char* errorText)
{
    char copy[256];
    StrCopyN(copy, text, sizeof copy);
    return DateTextToDbfEx(copy, sizeof copy, quiet, errorText) == 0 ? 1 : 0;
}

int CheckDateText(const char* text)
{
    return IsValidDateText(text, 0, nullptr);
}

int ParseDateTimeText(const char* text, std::tm* tm, int normalise, int quiet, char* errorText)
{
    *tm = std::tm{};
    tm->tm_mday = 1;
    const std::string work(text, strnlen(text, 255));
    const std::vector<std::string> parts = SplitText(work, ",.-/ :\t", 6, true);
    const int n = static_cast<int>(parts.size());
    auto part = [&](int i) { return i < n ? std::atoi(parts[static_cast<size_t>(i)].c_str()) : 0; };
    const bool relative = !work.empty() && work[0] == '+';
    if (relative) {
        tm->tm_mday = part(0);
        tm->tm_hour = part(1);
        tm->tm_min = part(2);
        tm->tm_sec = part(3);
    } else {
        if (n > 0)
            tm->tm_mday = part(0);
        if (n > 1)
            tm->tm_mon = part(1) - 1;
        if (n > 2) {
            int year = part(2);
            if (year > 1900)
                year -= 1900;
            if (year < 45)
                year += 100;
            tm->tm_year = year;
        }
        tm->tm_hour = part(3);
        tm->tm_min = part(4);
        tm->tm_sec = part(5);
    }
    bool valid = tm->tm_mday >= 1 && tm->tm_mday <= 31 && tm->tm_mon >= 0 && tm->tm_mon <= 11 &&
                 tm->tm_year >= 0 && tm->tm_year <= 200 && tm->tm_hour >= 0 && tm->tm_hour <= 23 &&
                 tm->tm_min >= 0 && tm->tm_min <= 59 && tm->tm_sec >= 0 && tm->tm_sec <= 59 && n >= 3;
    if (valid && !relative)
        valid = tm->tm_mday <= DaysInMonth(tm->tm_year + 1900, tm->tm_mon + 1);
    if (!valid) {
        Refuse(3235, work.c_str(), quiet, errorText);
        return 0;
    }
    if (normalise && !relative)
        TmLocalToUtc(tm);
    return n;
}

int ParseTimeText(const char* text, std::tm* tm, int normalise, int quiet, char* errorText)
{
    std::string work(text, strnlen(text, 255));
    if (!IsClockOnlyText(work.data()))
        return ParseDateTimeText(text, tm, normalise, quiet, errorText);
    work.resize(std::strlen(work.c_str()));
    const size_t colon = work.find(':');
    int seconds = -1;
    if (colon != std::string::npos) {
        const size_t second = work.find(':', colon + 1);
        if (second != std::string::npos) {
            seconds = std::atoi(work.c_str() + second + 1);
            work.resize(second);
        }
    }
    for (char& c : work)
        if (c == ':')
            c = '.';
    const double v = std::atof(work.c_str());
    const int hours = static_cast<int>(v);
    const int minutes = static_cast<int>((v - hours) * 100 + 0.1);
    if (colon != std::string::npos && hours >= 0 && minutes >= 0 && minutes <= 59 && seconds <= 59) {
        *tm = std::tm{};
        tm->tm_hour = hours;
        tm->tm_min = minutes;
        tm->tm_sec = seconds > 0 ? seconds : 0;
        return seconds >= 0 ? 3 : 2;
    }
    Refuse(3086, work.c_str(), quiet, errorText);
    return 0;
}

char* NormalizeTimeText(char* text, size_t size, int normalise, int quiet, char* errorText)
{
    std::string probe(text, strnlen(text, 255));
    const bool clockOnly = IsClockOnlyText(probe.data());
    std::tm tm{};
    const int result = ParseTimeText(text, &tm, normalise, quiet, errorText);
    char out[32];
    if (result == 0)
        return text;
    if (clockOnly && result == 3)
        std::snprintf(out, sizeof out, "%02d.%02d%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    else if (result >= 3)
        FormatTimeStamp(out, &tm, result > 5);
    else
        std::snprintf(out, sizeof out, "%02d.%02d", tm.tm_hour, tm.tm_min);
    if (std::strlen(out) < size)
        StrCopyN(text, out, size);
    return text;
}

float StampTextToHHMM(char* text, int toLocal)
{
    if (IsClockOnlyText(text))
        return static_cast<float>(std::atof(text));
    std::tm tm;
    ParseTimeStamp(text, &tm, toLocal);
    return static_cast<float>(tm.tm_hour) + static_cast<float>(tm.tm_min) / 100.0f;
}
