// The electricity standard load profiles: for each profile, season and day
// type a day curve of 96 quarter-hour values, read from the folder
// "VDEProf" below the working directory ("VDE_ALL.csv" with the curves,
// "VDE_KAT.csv" with the descriptions). The tables hold the curves of one
// calculation day; the household profile "HH" is scaled by the
// dynamisation polynomial over the day of the year, "HHStat" keeps it
// unscaled.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <array>
#include <map>
#include <string>

class CVDEProfil {
public:
    static constexpr int STEP_COUNT = 96;
    // The quarter-hour values of the day; step i starts i * 15 minutes
    // after midnight.
    std::array<double, STEP_COUNT> StepVals{};
    // At most 128 characters, empty until the catalogue file sets it.
    std::string Description;
};

using CVDEProfilMap = std::map<std::string, CVDEProfil>;

// The curves of the day last loaded, and the Sunday curves of its season
// (holidays use them).
extern CVDEProfilMap sgVDEMap;
extern CVDEProfilMap sgVDEHolidayMap;
// The loaded day: year (years since 1900, 0 for a time without date) and
// day of the year from 0; -1 when nothing is loaded.
extern int sgVDEYear;
extern int sgVDEDayOfYear;

// 1 when the electricity profiles are in force: the open network's medium
// is electric, or the built-in automatic tests run.
int IsVDEEnabled();

// The dynamisation factor of day number t (1 .. 366).
double VDEDynamisation(int t);
// 0 winter, 1 summer, 2 transition; only day and month of date count.
int GetVDESeason(const CTTime& date);

// Makes the tables current for the day of Time: 0, or -1 when
// "VDE_ALL.csv" cannot be opened or names an unknown season or day type.
// After a failed load nothing is current: the next call loads again, and
// until a load succeeds every profile is unknown.
int LoadVDEProfiles(const CTTime& Time);

// Multiplies Value by the relative value of the quarter hour of Time in
// the profile Name ("*" marker, name, optionally a tab and a description);
// Holiday non-zero takes the Sunday curves. Text (256 bytes, optional)
// receives what was applied. 0, or -1 for an unknown profile or a step out
// of range (Value unchanged).
int ApplyVDEProfile(const char* Name, const CTTime& Time, int Holiday, double& Value, char* Text);

// 1 when Name is "*" and a profile name of the loaded day (up to a tab).
int IsVDEProfileName(const char* Name);

// The list of electricity profile names for the profile lists, built on
// first use: null-terminated, at most 31 entries of at most 63 characters.
const char* const* GetVDEProfileNames();

// Empties the tables and the name list, as at program start.
void ResetVDEProfiles();
