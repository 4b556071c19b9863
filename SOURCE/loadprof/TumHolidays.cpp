// The federal states and the holiday calendar of the gas load profiles.
// The first holiday column defines the period the calendar covers: a date
// outside it is not known to be a working day.
#include "SOURCE/loadprof/TumHolidays.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/loadprof/ProfileFiles.h"
#include "SOURCE/loadprof/TumProfiles.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr size_t kMaxLineChars = 511;
constexpr size_t kMaxStateName = 259;
constexpr size_t kMaxStateNames = 254;
constexpr size_t kMaxCodeChars = 2;

// Federal states by code, and their codes in file order.
struct BundLand {
    std::unordered_map<std::string, std::string> Names;
    std::vector<std::string> Order;
};

// One holiday column: a state code and its holiday dates as yyyymmdd.
struct FeierTagColumn {
    std::string Code;
    std::set<int32_t> Dates;
};

BundLand sgBundLand;
std::vector<FeierTagColumn> sgFeierTage;

// The selection list of state names, sorted without regard to case, with
// the code of each.
struct StateNameList {
    std::vector<std::pair<std::string, std::string>> Entries;
    std::vector<const char*> Ptrs;
};

StateNameList& SortedStates()
{
    static StateNameList list;
    return list;
}

int32_t DateKey(const CTTime& date)
{
    return (date.mYear + 1900) * 10000 + (date.mMonth + 1) * 100 + date.mDay;
}

void ReadStateLine(const char* line)
{
    const std::string code = ProfileField(line, 1);
    if (sgBundLand.Names.emplace(code, ProfileField(line, 2).substr(0, kMaxStateName)).second)
        sgBundLand.Order.push_back(code);
}

std::string CodeOfHeaderField(std::string text)
{
    std::string code;
    for (char c : ToUpper1252(text))
        if (c != ' ' && c != '\t')
            code.push_back(c);
    return code;
}

void ReadHeaderLine(const char* line)
{
    for (int n = 2;; ++n) {
        const std::string field = ProfileField(line, n);
        if (field.empty() || field.size() > kMaxCodeChars)
            break;
        sgFeierTage.push_back({CodeOfHeaderField(field), {}});
    }
}

void ReadHolidayLine(const char* line)
{
    if (sgFeierTage.empty()) {
        ReadHeaderLine(line);
        return;
    }
    if (ProfileFieldBlank(line, 1))
        return;
    CTTime date;
    date.Parse(ProfileField(line, 1).c_str(), 4);
    const int32_t key = DateKey(date);
    for (size_t i = 0; i < sgFeierTage.size(); ++i)
        if (!ProfileFieldBlank(line, int(i) + 2))
            sgFeierTage[i].Dates.insert(key);
}

void ReadFile(const std::filesystem::path& folder, const char* name, void (*reader)(const char*))
{
    ReadProfileLines(folder, name, kMaxLineChars, [reader](const char* line) {
        if (!ProfileFieldBlank(line, 0))
            reader(line);
        return LineResult::Next;
    });
}

void BuildSortedStates()
{
    std::map<std::string, std::string, TumNoCaseLess> byName;
    for (const std::string& code : sgBundLand.Order)
        byName.emplace(sgBundLand.Names[code], code);
    StateNameList& list = SortedStates();
    list = StateNameList{};
    for (const auto& entry : byName) {
        if (list.Entries.size() >= kMaxStateNames)
            break;
        list.Entries.push_back(entry);
    }
    for (const auto& [name, code] : list.Entries)
        list.Ptrs.push_back(name.c_str());
    list.Ptrs.push_back(nullptr);
}

} // namespace

int LoadStatesAndHolidays()
{
    sgBundLand = BundLand{};
    sgFeierTage.clear();
    const auto folder = FindProfileFolder("TUMProf");
    if (!folder)
        return -1;
    ReadFile(*folder, "BUNLAND.csv", ReadStateLine);
    ReadFile(*folder, "Feiertag.csv", ReadHolidayLine);
    // A calendar without its header line names no state: every dated
    // evaluation then finds no calendar, which is said once here.
    // (A calendar that is not there has been reported as such.)
    if (const auto path = os::FindFileNoCase(*folder, "Feiertag.csv"); path && sgFeierTage.empty()) {
        TraceMsg(0, "%s: the holiday calendar holds no state columns\n", path->c_str());
        BaseMessage("%s: the holiday calendar holds no state columns", path->c_str());
        return -1;
    }
    return 0;
}

int GetHolidayStates(std::set<std::string>& States, const CTTime& Date)
{
    States.clear();
    CTTime day = Date;
    day.mHour = day.mMinute = day.mSecond = 0;
    // Without a calendar (its loading said why) no date is covered.
    if (sgFeierTage.empty())
        return -1;
    const int32_t key = DateKey(day);
    for (const FeierTagColumn& column : sgFeierTage) {
        if (!column.Dates.count(key))
            continue;
        States.insert(column.Code);
        if (column.Code == "DE")
            States.insert(std::string());
    }
    const std::set<int32_t>& covered = sgFeierTage.front().Dates;
    if (covered.empty() || key < *covered.begin() || key > *covered.rbegin())
        return -1;
    return 0;
}

const char* GetStateName(const char* Code)
{
    if (!Code)
        return nullptr;
    for (const std::string& code : sgBundLand.Order)
        if (EqualNoCase1252(code, Code))
            return sgBundLand.Names[code].c_str();
    return nullptr;
}

const char* const* GetStateNameList(const char* Code, int& Index)
{
    BuildSortedStates();
    const StateNameList& list = SortedStates();
    Index = 0;
    for (size_t i = 0; i < list.Entries.size(); ++i)
        if (Code && EqualNoCase1252(list.Entries[i].second, Code)) {
            Index = int(i);
            break;
        }
    return list.Ptrs.data();
}

void GetStateCode(int Position, char* Code, size_t Size)
{
    const StateNameList& list = SortedStates();
    if (Position < 0 || size_t(Position) >= list.Entries.size() || !Code || Size == 0)
        return;
    std::snprintf(Code, Size, "%s", list.Entries[size_t(Position)].second.c_str());
}
