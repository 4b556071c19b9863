// The check of a profile family before it is stored: the validity ranges
// and day kinds of its records must cover every day of the year once.
#include "SOURCE/catalogs/ProfileListDlog.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/tables/CDbObj.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kTxtOverlap = 3844;
constexpr int kTxtGap = 3845;
constexpr int kTxtDoubled = 3846;
constexpr int kTxtUncovered = 3847;
constexpr int kTxtFirstWeekday = 7770;
constexpr size_t kDayListMax = 32;
constexpr int kDaysBefore[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* kDateFlds[4] = {"DATEA1", "DATEA2", "DATEB1", "DATEB2"};

// A validity date: its day number and whether it names a year.
struct ValidityDate {
    int Day = -1;
    bool WithYear = false;
};

// Field Name of the current record as a date; Day -1 when blank or no date.
ValidityDate ReadValidityDate(CDbObj& db, const char* name)
{
    char text[256] = {};
    ProfileText(db, name, text);
    DbfDateToText(TrimBlanks(text), 0);
    int d = 0, m = 0, y = 0;
    const int parts = std::sscanf(text, "%d.%d.%d", &d, &m, &y);
    ValidityDate date;
    if (parts >= 2)
        date.Day = ProfileDayNo(d, m);
    date.WithYear = parts == 3;
    return date;
}

// What the records of a family cover.
struct Coverage {
    std::array<std::set<int>, PROFILE_DAY_KINDS + 1> Days;
    std::array<std::set<int>, PROFILE_DAY_KINDS + 1> Overlaps;
    std::set<int> Undated;
    std::set<int> Doubled;
    bool AnyUndated = false;
    bool WholeYear = false;

    void Cover(const std::vector<int>& kinds, int from, int to)
    {
        for (int kind : kinds)
            for (int d = from; d <= to; ++d)
                if (!Days[size_t(kind)].insert(d).second)
                    Overlaps[size_t(kind)].insert(d);
    }
};

std::vector<int> DayKinds(CDbObj& db)
{
    std::vector<int> kinds;
    for (int k = 1; k <= PROFILE_DAY_KINDS; ++k)
        if (const double f = ProfileNum(db, ProfileDayKindFld(k)); f != 0 && f != -1)
            kinds.push_back(k);
    if (kinds.empty())
        kinds.push_back(0);
    return kinds;
}

void AddRecord(CDbObj& db, Coverage& c)
{
    const std::vector<int> kinds = DayKinds(db);
    int start = 0;
    bool dated = false;
    for (int i = 0; i < 4; ++i) {
        const ValidityDate date = ReadValidityDate(db, kDateFlds[i]);
        if (date.Day < 0)
            continue;
        if (i % 2 == 0) {
            start = date.Day;
            continue;
        }
        dated = true;
        if (date.WithYear)
            continue;
        if (start >= date.Day) {
            c.Cover(kinds, start, PROFILE_YEAR_DAYS - 1);
            c.Cover(kinds, 0, date.Day);
        } else {
            c.Cover(kinds, start, date.Day);
        }
    }
    if (dated)
        return;
    c.AnyUndated = true;
    for (int kind : kinds) {
        if (kind == 0)
            c.WholeYear = true;
        else if (!c.Undated.insert(kind).second)
            c.Doubled.insert(kind);
    }
}

void AppendMsg(char* msg, int maxLen, const std::string& part)
{
    const size_t used = std::strlen(msg);
    if (maxLen > 0 && used + 1 < size_t(maxLen))
        std::snprintf(msg + used, size_t(maxLen) - used, "%s", part.c_str());
}

std::string Formatted(int textNo, const char* a, const char* b)
{
    char text[1024];
    if (b)
        std::snprintf(text, sizeof text, GetStr1(textNo), a, b);
    else
        std::snprintf(text, sizeof text, GetStr1(textNo), a);
    return text;
}

std::string KindNames(const std::set<int>& kinds)
{
    std::string names;
    for (int k : kinds)
        names += std::string(names.empty() ? "" : ";") + ProfileDayKindName(k);
    return names;
}

void Report(const Coverage& c, char* msg, int maxLen)
{
    bool allDays = !c.Days[0].empty();
    for (int k = 1; k <= PROFILE_DAY_KINDS; ++k)
        allDays = allDays && c.Days[size_t(k)].empty();
    for (int k = 0; k <= 7; ++k) {
        const std::string prefix = k == 0 ? "" : std::string(GetStr1(kTxtFirstWeekday + k - 1)) + ": ";
        if (!c.Overlaps[size_t(k)].empty())
            AppendMsg(msg, maxLen, Formatted(kTxtOverlap, prefix.c_str(), DayListText(c.Overlaps[size_t(k)]).c_str()));
        const bool checked = k == 0 ? allDays : !allDays && !c.Undated.count(k);
        if (!checked || c.WholeYear)
            continue;
        std::set<int> gaps;
        for (int d = 0; d < PROFILE_YEAR_DAYS; ++d)
            if (!c.Days[size_t(k)].count(d) && !c.Days[0].count(d))
                gaps.insert(d);
        if (!gaps.empty())
            AppendMsg(msg, maxLen, Formatted(kTxtGap, prefix.c_str(), DayListText(gaps).c_str()));
    }
    if (!allDays)
        return;
    if (!c.Doubled.empty())
        AppendMsg(msg, maxLen, Formatted(kTxtDoubled, KindNames(c.Doubled).c_str(), nullptr));
    if (c.WholeYear || !c.AnyUndated)
        return;
    std::set<int> uncovered;
    for (int k = 1; k <= 7; ++k)
        if (!c.Undated.count(k))
            uncovered.insert(k);
    if (!uncovered.empty())
        AppendMsg(msg, maxLen, Formatted(kTxtUncovered, KindNames(uncovered).c_str(), nullptr));
}

} // namespace

int ProfileDayNo(int Day, int Month)
{
    if (Month < 1 || Month > 12 || Day < 1 || Day > kDaysBefore[Month] - kDaysBefore[Month - 1])
        return -1;
    return kDaysBefore[Month - 1] + Day - 1;
}

std::string DayListText(const std::set<int>& Days)
{
    const auto dayMonth = [](int n, const char* format) {
        int m = 1;
        while (m < 12 && n >= kDaysBefore[m])
            ++m;
        char text[16];
        std::snprintf(text, sizeof text, format, (n - kDaysBefore[m - 1] + 1) % 100, m);
        return std::string(text);
    };
    std::string text;
    for (auto it = Days.begin(); it != Days.end();) {
        const int first = *it;
        int last = first;
        while (++it != Days.end() && *it == last + 1)
            ++last;
        text += (text.empty() ? "" : ";") + dayMonth(first, "%02d.%02d");
        if (last != first)
            text += dayMonth(last, "-%02d.%02d");
    }
    if (text.size() > kDayListMax)
        text = text.substr(0, kDayListMax) + "...";
    return text;
}

int CProfileListDlog::TakeValue(std::vector<int32_t> recs, char* msg, int maxLen)
{
    if (msg && maxLen > 0)
        msg[0] = '\0';
    if (!mDB || !msg)
        return 1;
    Coverage coverage;
    for (int32_t r : recs) {
        if (mDB->ReadRec(r) < 0 || mDB->GetDel())
            continue;
        if (!ProfileBool(*mDB, "USEDATE"))
            return 1;
        AddRecord(*mDB, coverage);
    }
    Report(coverage, msg, maxLen);
    return msg[0] ? 0 : 1;
}
