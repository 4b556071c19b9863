// Reading the profile files of the gas standard load profiles. The
// coefficient files come first: they create the entries that the other
// files fill.
#include "SOURCE/loadprof/TumProfileFiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/loadprof/ProfileFiles.h"
#include "SOURCE/loadprof/TumProfiles.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kFolder = "TUMProf";
constexpr size_t kMaxLineChars = 511;
// The profile files write the wind class as a number 1 .. 5: wind class + 3.
constexpr int kWindOffset = 3;
constexpr int kFirstGasHour = 6;

const char* const kWeekDayNames[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                     "Freitag", "Samstag", "Sonntag"};

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        pieces.push_back(text.substr(start, end - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// False when the line names one weekday exactly and that is not Weekday.
bool AppliesOnDay(const std::string& day, int weekday)
{
    if (EqualNoCase1252(day, "JederTag"))
        return true;
    for (int i = 0; i < 7; ++i)
        if (day == kWeekDayNames[i])
            return i == weekday;
    return true;
}

std::vector<int> WindNumbers(const std::string& field)
{
    std::vector<std::string> pieces = SplitAt(field, '&');
    if (!pieces.empty() && pieces.back().find_first_not_of(" \t") == std::string::npos)
        pieces.pop_back();
    std::set<int> numbers;
    for (const std::string& piece : pieces)
        numbers.insert(std::atoi(piece.c_str()));
    if (numbers.empty())
        numbers = {1, 2, 3, 4, 5};
    return {numbers.begin(), numbers.end()};
}

// The share of hour h: the files start the gas day at 6 o'clock.
int HourField(int h)
{
    return h >= kFirstGasHour ? h + 1 : h + 25;
}

std::string UndefinedProfile(const std::string& what, const std::string& key)
{
    return what + " name the profile \"" + key + "\", which no coefficient line defines";
}

// Stores the shares of one key; the reason when the key is unknown or a
// cell was read before, else empty.
std::string StoreShares(const char* line, const std::string& key, int tempClass)
{
    const auto it1 = sgTUMFakMap.find(key);
    if (it1 == sgTUMFakMap.end())
        return UndefinedProfile("the hourly shares", key);
    for (int hour = 0; hour < CTUMVals::HOUR_STEP_COUNT; ++hour) {
        unsigned char& defined = it1->second.Defined[size_t(hour)][size_t(tempClass)];
        if (defined)
            return "the hourly shares of the profile \"" + key + "\" are given twice for one temperature";
        it1->second.HourVals[size_t(hour)][size_t(tempClass)] = ProfileFieldDouble(line, HourField(hour));
        defined = 1;
    }
    return {};
}

// 0, or -1 when the file is damaged (after its message); a file that
// cannot be opened is reported and skipped.
int ReadFile(const std::filesystem::path& folder, const char* name, std::string (*reader)(const char*, int),
             int weekday)
{
    const int read = ReadProfileLines(folder, name, kMaxLineChars, [&](const char* line, std::string& why) {
        if (!ProfileFieldBlank(line, 0))
            why = reader(line, weekday);
        return why.empty() ? LineResult::Next : LineResult::Damaged;
    });
    return read == -2 ? -1 : 0;
}

} // namespace

std::optional<std::filesystem::path> TumProfileFolder()
{
    auto folder = FindProfileFolder(kFolder);
    if (!folder) {
        std::error_code ec;
        ReportFileError(nullptr, (std::filesystem::current_path(ec) / kFolder).c_str());
    }
    return folder;
}

int ReadTumWeekdayFiles(const std::filesystem::path& Folder, int Weekday, bool WithCatalogue)
{
    auto coefficients = [](const char* line, int) {
        ReadCoefficientLine(line);
        return std::string();
    };
    if (ReadFile(Folder, "FAK_GEW.csv", coefficients, Weekday) != 0 ||
        ReadFile(Folder, "FAK_HH.csv", coefficients, Weekday) != 0 ||
        ReadFile(Folder, "STU_HH.csv", ReadHourShareLine, Weekday) != 0 ||
        ReadFile(Folder, "STU_GEW.csv", ReadHourShareLine, Weekday) != 0 ||
        ReadFile(Folder, "TAG_GEW_HH.csv", ReadDayFactorLine, Weekday) != 0)
        return -1;
    if (WithCatalogue &&
        ReadFile(Folder, "SLP_KAT.csv", [](const char* line, int) { return ReadCatalogueLine(line); }, Weekday) != 0)
        return -1;
    return 0;
}

void ReadCoefficientLine(const char* Line)
{
    const std::string name = ProfileField(Line, 1);
    const int windClass = std::atoi(ProfileField(Line, 2).c_str()) - kWindOffset;
    CTUMVals vals;
    vals.A = ProfileFieldDouble(Line, 4);
    vals.B = ProfileFieldDouble(Line, 5);
    vals.C = ProfileFieldDouble(Line, 6);
    vals.D = ProfileFieldDouble(Line, 7);
    sgTUMFakMap.emplace(TUMProfileKey(name, ProfileField(Line, 0), windClass), vals);
    sgTUMNames.emplace(ToUpper1252(name), std::string());
}

std::string ReadHourShareLine(const char* Line, int Weekday)
{
    if (!AppliesOnDay(ProfileField(Line, 3), Weekday))
        return {};
    float T = float(ProfileFieldDouble(Line, 5));
    if (ProfileFieldBlank(Line, 5) && ProfileFieldDouble(Line, 4) == 25)
        T = 30;
    const int tempClass = GetTempIndex(T);
    std::vector<std::string> regions = SplitAt(ProfileField(Line, 0), '&');
    std::set<std::string> ordered(regions.begin(), regions.end());
    const std::string name = ProfileField(Line, 1);
    for (const std::string& region : ordered)
        for (int number : WindNumbers(ProfileField(Line, 2)))
            if (std::string why = StoreShares(Line, TUMProfileKey(name, region, number - kWindOffset), tempClass);
                !why.empty())
                return why;
    return {};
}

std::string ReadDayFactorLine(const char* Line, int Weekday)
{
    const std::string prefix = ProfileField(Line, 0);
    if (ProfileFieldBlank(Line, Weekday + 1))
        return "the day factors of \"" + prefix + "\" give no value for " + kWeekDayNames[Weekday];
    const double factor = ProfileFieldDouble(Line, Weekday + 1);
    auto it1 = sgTUMFakMap.lower_bound(prefix);
    if (it1 == sgTUMFakMap.end())
        return UndefinedProfile("the day factors", prefix);
    for (; it1 != sgTUMFakMap.end(); ++it1)
        if (StartsWithNoCase1252(it1->first, prefix))
            it1->second.DayFactor = factor;
    return {};
}

std::string ReadCatalogueLine(const char* Line)
{
    const std::string name = ProfileField(Line, 1);
    const auto it = sgTUMNames.find(name);
    if (it == sgTUMNames.end())
        return UndefinedProfile("the catalogue lines", name);
    it->second = ProfileField(Line, 2);
    return {};
}
