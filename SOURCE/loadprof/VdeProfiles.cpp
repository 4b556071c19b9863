// The electricity standard load profiles: loading the curves of one
// calculation day and applying the quarter-hour value to a consumer.
#include "SOURCE/loadprof/VdeProfiles.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/loadprof/ProfileFiles.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "platform/os/Files.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

CVDEProfilMap sgVDEMap;
CVDEProfilMap sgVDEHolidayMap;
int sgVDEYear = -1;
int sgVDEDayOfYear = -1;

namespace {

constexpr const char* kFolder = "VDEProf";
constexpr size_t kMaxLineChars = 2047;
constexpr size_t kMaxDescription = 128;
constexpr int kMaxNames = 31;
constexpr size_t kMaxNameChars = 63;
// 1,000,000 / 8760: the quarter-hour values are given for a yearly
// consumption of one million.
constexpr double kYearScale = 114.15525114155251;

const char* const sgYearPartNames[] = {"Winter", "Sommer", "\334bergangszeit"};
const char* const sgDayTypNames[] = {"Werktags", "Samstags", "Sonntags"};

enum DayType { kWorkDay = 0, kSaturday = 5, kSunday = 6 };

CProfileNameList& NameList()
{
    static CProfileNameList list;
    return list;
}

int FindName(const char* const (&names)[3], const std::string& text)
{
    for (int i = 0; i < 3; ++i)
        if (EqualNoCase1252(names[i], text))
            return i;
    return -1;
}

void ClearVDETables()
{
    sgVDEMap.clear();
    sgVDEHolidayMap.clear();
    sgVDEYear = -1;
    sgVDEDayOfYear = -1;
}

int DayTypeOf(const CTTime& time)
{
    const int weekDay = time.WeekDay();
    int type = weekDay == 5 ? kSaturday : weekDay == 6 ? kSunday : kWorkDay;
    // Christmas Eve and New Year's Eve count as Saturdays, unless Sundays.
    if (type != kSunday && time.mMonth == 11 && (time.mDay == 24 || time.mDay == 31))
        type = kSaturday;
    return type;
}

bool LineMatchesDay(int lineType, int dayType)
{
    return (lineType == 0 && dayType == kWorkDay) || (lineType == 1 && dayType == kSaturday) ||
           (lineType == 2 && dayType == kSunday);
}

// One curve line of "VDE_ALL.csv" for the day `day` of the year in season
// `season` with day type `dayType`; false for an unknown season or day type.
bool ReadCurveLine(const char* line, int season, int dayType, int day)
{
    const int lineSeason = FindName(sgYearPartNames, ProfileField(line, 1));
    if (lineSeason < 0) {
        AssertFailed("sgYearPartNames[i]", __FILE__, __LINE__);
        return false;
    }
    if (lineSeason != season)
        return true;
    const int lineType = FindName(sgDayTypNames, ProfileField(line, 2));
    if (lineType < 0) {
        AssertFailed("sgDayTypNames[foundDay]", __FILE__, __LINE__);
        return false;
    }
    const bool matches = LineMatchesDay(lineType, dayType);
    const bool sunday = lineType == 2;
    if (!matches && !sunday)
        return true;
    CVDEProfil profile;
    for (int i = 0; i < CVDEProfil::STEP_COUNT; ++i)
        profile.StepVals[size_t(i)] = ProfileFieldDouble(line, i + 3);
    const std::string name = ProfileField(line, 0);
    if (EqualNoCase1252(name, "HH")) {
        if (sunday)
            sgVDEHolidayMap.emplace("HHStat", profile);
        if (matches)
            sgVDEMap.emplace("HHStat", profile);
        const double factor = VDEDynamisation(day + 1);
        for (double& v : profile.StepVals)
            v *= factor;
    }
    if (sunday)
        sgVDEHolidayMap.emplace(name, profile);
    if (matches)
        sgVDEMap.emplace(name, profile);
    return true;
}

// The descriptions of "VDE_KAT.csv"; a missing file leaves them empty
// without a message.
void ReadDescriptions(const std::filesystem::path& folder)
{
    if (!os::FindFileNoCase(folder, "VDE_KAT.csv"))
        return;
    ReadProfileLines(folder, "VDE_KAT.csv", kMaxLineChars, [](const char* line) {
        if (ProfileFieldBlank(line, 0))
            return LineResult::Next;
        if (auto it = sgVDEMap.find(ProfileField(line, 0)); it != sgVDEMap.end())
            it->second.Description = ProfileField(line, 1).substr(0, kMaxDescription);
        return LineResult::Next;
    });
}

// Reads the curves of the day into both maps: 0, or -1.
int ReadCurves(const std::filesystem::path& folder, const CTTime& time, int day)
{
    const int season = GetVDESeason(time);
    const int dayType = DayTypeOf(time);
    bool ok = true;
    const int opened = ReadProfileLines(folder, "VDE_ALL.csv", kMaxLineChars, [&](const char* line) {
        if (ProfileFieldBlank(line, 0))
            return LineResult::Next;
        ok = ReadCurveLine(line, season, dayType, day);
        return ok ? LineResult::Next : LineResult::Stop;
    });
    return opened == 0 && ok ? 0 : -1;
}

// The month and day of a bound "DD.MM" as one comparable number.
int MonthDay(const CTTime& t)
{
    return t.mMonth * 100 + t.mDay;
}

int BoundOf(const char* text)
{
    CTTime bound;
    bound.Parse(text, 4);
    return MonthDay(bound);
}

} // namespace

int IsVDEEnabled()
{
    if (gAutoTestRunning)
        return 1;
    return gNetzMngr && gNetzMngr->mIsOpen && IsElectricMedium(gNetzMngr->Medium()) ? 1 : 0;
}

double VDEDynamisation(int t)
{
    const double t2 = double(t) * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    return -3.92 * std::pow(10.0, -10) * t4 + 3.2 * std::pow(10.0, -7) * t3 - 7.02 * std::pow(10.0, -5) * t2 +
           2.1 * std::pow(10.0, -3) * t + 1.24;
}

int GetVDESeason(const CTTime& date)
{
    const int d = MonthDay(date);
    if (d <= BoundOf("20.03") || d >= BoundOf("01.11"))
        return 0;
    if (d >= BoundOf("15.05") && d <= BoundOf("14.09"))
        return 1;
    return 2;
}

int LoadVDEProfiles(const CTTime& Time)
{
    if (!IsVDEEnabled()) {
        ClearVDETables();
        return 0;
    }
    // The day is known by its year too: the same day of the year in
    // another year may fall on another weekday.
    const int day = Time.DayOfYear();
    if (day == sgVDEDayOfYear && Time.mYear == sgVDEYear)
        return 0;
    ClearVDETables();
    // Without the folder the file is looked for (and reported) below the
    // working directory as named.
    const std::filesystem::path folder = FindProfileFolder(kFolder).value_or(kFolder);
    if (ReadCurves(folder, Time, day) != 0) {
        // Nothing half-read stays current: the next call loads again.
        ClearVDETables();
        return -1;
    }
    sgVDEYear = Time.mYear;
    sgVDEDayOfYear = day;
    ReadDescriptions(folder);
    return 0;
}

int ApplyVDEProfile(const char* Name, const CTTime& Time, int Holiday, double& Value, char* Text)
{
    const std::string name = BareProfileName(Name);
    const CVDEProfilMap& map = Holiday ? sgVDEHolidayMap : sgVDEMap;
    const auto it = map.find(name);
    if (it == map.end()) {
        BaseMessage("ApplyVDEProfile: Unknown Profile \"%s\"\n", name.c_str());
        return -1;
    }
    const int step = Time.mMinute / 15 + Time.mHour * 4;
    if (step < 0 || step >= CVDEProfil::STEP_COUNT) {
        InternalError("stepIndex < CVDEProfil::STEP_COUNT", step, __FILE__, __LINE__);
        return -1;
    }
    Value = Value * (it->second.StepVals[size_t(step)] / kYearScale);
    if (Text) {
        char when[64];
        Time.Format(when, sizeof when, 6);
        if (char* blank = std::strchr(when, ' '))
            *blank = '\0';
        char dayText[32] = "";
        if (EqualNoCase1252(name, "HH"))
            std::snprintf(dayText, sizeof dayText, " Tag %d", sgVDEDayOfYear + 1);
        std::snprintf(Text, 256, "%s %s %s%s", name.c_str(), when, sgYearPartNames[GetVDESeason(Time)], dayText);
    }
    return 0;
}

int IsVDEProfileName(const char* Name)
{
    if (!Name || Name[0] != '*')
        return 0;
    return sgVDEMap.count(BareProfileName(Name)) ? 1 : 0;
}

const char* const* GetVDEProfileNames()
{
    CProfileNameList& list = NameList();
    if (!list.Built()) {
        LoadVDEProfiles(CTTime{});
        std::vector<std::pair<std::string, std::string>> names;
        for (const auto& [name, profile] : sgVDEMap)
            names.emplace_back(name, profile.Description);
        list.Build("HH", "HHStat", names, kMaxNames, kMaxNameChars);
    }
    return list.Data();
}

void ResetVDEProfiles()
{
    ClearVDETables();
    NameList().Clear();
}
