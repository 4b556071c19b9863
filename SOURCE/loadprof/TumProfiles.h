// The gas standard load profiles after the TUM method: the sigmoid day
// curve over the outdoor temperature, the weekday factors and the hourly
// shares by temperature class, read from the folder "TUMProf" below the
// working directory and kept per weekday. The same folder holds the
// federal states and the holiday calendar (TumHolidays.h).
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <array>
#include <map>
#include <string>

class CTUMVals {
public:
    static constexpr int HOUR_STEP_COUNT = 24;
    static constexpr int TEMP_CLASS_COUNT = 10;
    // The coefficients of the sigmoid day curve.
    double A = 0;
    double B = 0;
    double C = 0;
    double D = 0;
    // The share of each hour in the day, in percent, by temperature class.
    std::array<std::array<double, TEMP_CLASS_COUNT>, HOUR_STEP_COUNT> HourVals{};
    // Set for every cell read from a file.
    std::array<std::array<unsigned char, TEMP_CLASS_COUNT>, HOUR_STEP_COUNT> Defined{};
    // The factor of the loaded weekday; 0 until a day-factor line sets it.
    double DayFactor = 0;
};

// Orders profile and state names without regard to case (code page 1252,
// the upper-case map of the profile files).
struct TumNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using CTUMValsMap = std::map<std::string, CTUMVals>;

// The profiles of the weekday last loaded, keyed "%s#%2s#%d" (name,
// region, wind class -2 .. 2).
extern CTUMValsMap sgTUMFakMap;
// The profiles of Sunday, loaded once; holidays use them.
extern CTUMValsMap sgTUMSundayMap;
// The weekday of sgTUMFakMap (Monday 0 .. Sunday 6), -1 when none.
extern int sgTUMWeekDay;
// Profile names in capitals and their descriptions.
extern std::map<std::string, std::string, TumNoCaseLess> sgTUMNames;

// The upper bounds of the ten temperature classes in degrees Celsius.
inline constexpr std::array<float, CTUMVals::TEMP_CLASS_COUNT> sgTempClassLimits = {-15, -10, -5, 0,  5,
                                                                                    10,  15,  20, 25, 99};

// 1 when the gas profiles are in force: the open network's medium is gas
// or thermal (heating, cooling, steam), or the built-in automatic tests
// run.
int IsTUMEnabled();

// The profile key of a name, a region code and a wind class.
std::string TUMProfileKey(const std::string& Name, const std::string& Region, int WindClass);

// The class 0 .. 9 of a temperature: the first whose bound is not below
// it. Above the top bound the temperature is reported and takes the top
// (warmest) class.
int GetTempIndex(float Temperature);
// The day curve A / (1 + (B / (T - 40))^C) + D; 0 when the power is 0.
double TUMSigmoid(double T, double A, double B, double C, double D);

// Makes sgTUMFakMap current for the weekday of Time (a time without date
// counts as Monday); reads the Sunday tables once.
void LoadTUMProfiles(const CTTime& Time);

// Multiplies Value by the gas profile's share of the calculation hour of
// Time. Name as the profile lists give it ("*" marker, name, optionally a
// tab and a description); WindClass -2 .. 2; Region a state code or null;
// Holiday non-zero takes the Sunday tables; Text (256 bytes, optional)
// receives what was applied. 0, or -1 for an unknown profile or an hour
// out of range (Value unchanged).
int ApplyTUMProfile(const char* Name, const CTTime& Time, int WindClass, const char* Region, int Holiday,
                    float Temperature, double& Value, char* Text);

// 1 when Name is "*" and a known gas profile name (up to a tab).
int IsTUMProfileName(const char* Name);

// The list of gas profile names for the profile lists, built on first
// use: null-terminated, at most 63 entries of at most 127 characters.
const char* const* GetTUMProfileNames();
// The shared list of every standard profile name (gas, then electricity)
// of the enabled families; empty while no network is open. Rebuilt at
// every call; at most 63 names and the terminating null.
const char* const* GetAllProfileNames();

// Reads the federal states and the holiday calendar at program start:
// 0, or -1 when the profile folder cannot be reached.
int ReadTumProfiles();

// Empties the profile tables and the name lists, as at program start.
void ResetTUMProfiles();
