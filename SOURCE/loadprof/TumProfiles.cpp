// The gas standard load profiles: loading the tables of one weekday (and
// the Sunday tables once), applying a profile to a consumer's value, and
// the profile name lists.
#include "SOURCE/loadprof/TumProfiles.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/loadprof/ProfileFiles.h"
#include "SOURCE/loadprof/StdProfileNames.h"
#include "SOURCE/loadprof/TumHolidays.h"
#include "SOURCE/loadprof/TumProfileFiles.h"
#include "SOURCE/loadprof/VdeProfiles.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cmath>
#include <cstdio>
#include <vector>

CTUMValsMap sgTUMFakMap;
CTUMValsMap sgTUMSundayMap;
int sgTUMWeekDay = -1;
std::map<std::string, std::string, TumNoCaseLess> sgTUMNames;

namespace {

constexpr int kTxtLoadingProfiles = 3852;
constexpr int kTxtMonday = 7770;
constexpr int kSunday = 6;
constexpr int kMaxNames = 63;
constexpr size_t kMaxNameChars = 127;
constexpr int TUM_PROF_COUNT = kMaxStdProfileNames;

CProfileNameList& NameList()
{
    static CProfileNameList list;
    return list;
}

// The hourly share of class k at temperature T: between two classes the
// shares are interpolated linearly; the coldest class and the automatic
// tests take the class's own value. Above the top bound the top class's
// value holds.
double HourShare(const CTUMVals& vals, int hour, int k, float T)
{
    const auto& row = vals.HourVals[size_t(hour)];
    double S = row[size_t(k)];
    if (k > 0 && !gAutoTestRunning) {
        const double lower = sgTempClassLimits[size_t(k - 1)];
        const double upper = sgTempClassLimits[size_t(k)];
        const double t = std::min(double(T), upper);
        S = row[size_t(k - 1)] + (row[size_t(k)] - row[size_t(k - 1)]) * (t - lower) / (upper - lower);
    }
    return S;
}

bool IsBlankRegion(const char* region)
{
    for (; *region; ++region)
        if (*region != ' ' && *region != '\t')
            return false;
    return true;
}

std::string TrimmedUpper(std::string name)
{
    return ToUpper1252(TrimBlanks(name.data()));
}

void ReportMissingCells()
{
    int missing = 0;
    for (const auto& [key, vals] : sgTUMFakMap)
        for (int h = 0; h < CTUMVals::HOUR_STEP_COUNT; ++h)
            for (int k = 0; k < CTUMVals::TEMP_CLASS_COUNT; ++k)
                if (!vals.Defined[size_t(h)][size_t(k)]) {
                    TraceMsg(1, "\nWARNING: %s Not set for %dh %f\xB0" "C\n", key.c_str(), h,
                             double(sgTempClassLimits[size_t(k)]));
                    ++missing;
                }
    if (missing != 0)
        BaseMessage("Warning! %d Entries are missing in TUM-Profiles", missing);
}

} // namespace

bool TumNoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return ToUpper1252(a) < ToUpper1252(b);
}

int IsTUMEnabled()
{
    if (gAutoTestRunning)
        return 1;
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return 0;
    const char medium = gNetzMngr->Medium();
    return IsGasMedium(medium) || IsThermalMedium(medium) || IsSteamMedium(medium) || IsCoolingMedium(medium) ? 1
                                                                                                              : 0;
}

std::string TUMProfileKey(const std::string& Name, const std::string& Region, int WindClass)
{
    char key[512];
    std::snprintf(key, sizeof key, "%s#%2s#%d", ToUpper1252(Name).c_str(), ToUpper1252(Region).c_str(), WindClass);
    return key;
}

int GetTempIndex(float Temperature)
{
    for (int i = 0; i < CTUMVals::TEMP_CLASS_COUNT; ++i)
        if (Temperature <= sgTempClassLimits[size_t(i)])
            return i;
    InternalError("GetTempIndex: invalid temperature", std::isfinite(Temperature) ? int32_t(Temperature) : 0,
                  __FILE__, __LINE__);
    return CTUMVals::TEMP_CLASS_COUNT - 1;
}

double TUMSigmoid(double T, double A, double B, double C, double D)
{
    const double e = std::pow(B / (T - 40), C);
    if (e == 0)
        return 0;
    return A / (1 + e) + D;
}

void LoadTUMProfiles(const CTTime& Time)
{
    if (!IsTUMEnabled()) {
        sgTUMFakMap.clear();
        sgTUMNames.clear();
        sgTUMWeekDay = -1;
        return;
    }
    const int w = Time.WeekDay();
    if (w == sgTUMWeekDay)
        return;
    sgTUMWeekDay = w;
    char text[256];
    std::snprintf(text, sizeof text, GetStr1(kTxtLoadingProfiles), GetStr2(kTxtMonday + w));
    BaseStatusProgress(1, 0, 0, 0, "%s", text);
    sgTUMFakMap.clear();
    sgTUMNames.clear();
    const auto folder = TumProfileFolder();
    if (!folder)
        return;
    // Damaged files give no profiles at all rather than some of them.
    if (sgTUMSundayMap.empty()) {
        if (ReadTumWeekdayFiles(*folder, kSunday, false) != 0) {
            sgTUMFakMap.clear();
            sgTUMNames.clear();
            return;
        }
        sgTUMSundayMap = sgTUMFakMap;
        sgTUMFakMap.clear();
    }
    if (ReadTumWeekdayFiles(*folder, w, true) != 0) {
        sgTUMFakMap.clear();
        sgTUMNames.clear();
        return;
    }
    ReportMissingCells();
}

int ApplyTUMProfile(const char* Name, const CTTime& Time, int WindClass, const char* Region, int Holiday,
                    float Temperature, double& Value, char* Text)
{
    const std::string name = BareProfileName(Name);
    const bool ownRegion = name == "HEF" || name == "HMF";
    const std::string region = IsBlankRegion(Region ? Region : "") || !ownRegion ? "DE" : Region;
    const std::string upper = TrimmedUpper(name);
    const std::string key = TUMProfileKey(upper, region, WindClass);
    const CTUMValsMap& map = Holiday ? sgTUMSundayMap : sgTUMFakMap;
    const auto it = map.find(key);
    if (it == map.end()) {
        BaseMessage("ApplyTUMProfile: Unknown Profile \"%s\"\n", key.c_str());
        return -1;
    }
    const int hour = Time.mHour;
    if (hour < 0 || hour >= CTUMVals::HOUR_STEP_COUNT) {
        InternalError("rechenStunde >= 0 && rechenStunde < CTUMVals::HOUR_STEP_COUNT", hour, __FILE__, __LINE__);
        return -1;
    }
    const CTUMVals& vals = it->second;
    const int k = GetTempIndex(Temperature);
    const double h = TUMSigmoid(Temperature, vals.A, vals.B, vals.C, vals.D);
    const double S = HourShare(vals, hour, k, Temperature);
    Value = ((h * vals.DayFactor) * (S * 0.24)) * Value;
    if (Text) {
        const int day = Holiday ? kSunday : sgTUMWeekDay;
        std::snprintf(Text, 256, "%s %s", upper.c_str(), day >= 0 ? GetStr1(kTxtMonday + day) : "");
    }
    return 0;
}

int IsTUMProfileName(const char* Name)
{
    if (!Name || Name[0] != '*')
        return 0;
    return sgTUMNames.count(BareProfileName(Name)) ? 1 : 0;
}

const char* const* GetTUMProfileNames()
{
    CProfileNameList& list = NameList();
    if (!list.Built()) {
        if (sgTUMNames.empty())
            LoadTUMProfiles(CTTime{});
        list.Build("HEF", "HMF", {sgTUMNames.begin(), sgTUMNames.end()}, kMaxNames, kMaxNameChars);
    }
    return list.Data();
}

const char* const* GetAllProfileNames()
{
    std::vector<std::string> names;
    const bool open = gNetzMngr && gNetzMngr->mIsOpen;
    auto append = [&names](const char* const* list) {
        for (; list && *list; ++list) {
            if (names.size() + 1 >= size_t(TUM_PROF_COUNT)) {
                InternalError("nextpp - sgAllNamePtrs < TUM_PROF_COUNT", int32_t(names.size()), __FILE__,
                              __LINE__);
                return;
            }
            names.emplace_back(*list);
        }
    };
    if (open && IsTUMEnabled())
        append(GetTUMProfileNames());
    if (open && IsVDEEnabled())
        append(GetVDEProfileNames());
    SetStdProfileNames(names);
    return GetStdProfileNames();
}

int ReadTumProfiles()
{
    return LoadStatesAndHolidays();
}

void ResetTUMProfiles()
{
    sgTUMFakMap.clear();
    sgTUMSundayMap.clear();
    sgTUMNames.clear();
    sgTUMWeekDay = -1;
    NameList().Clear();
}
