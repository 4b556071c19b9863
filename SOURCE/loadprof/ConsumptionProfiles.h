// User consumption profiles: a record of the profile catalogue read into a
// CConsumptionProfile, its evaluation for one point in time (weekday and
// holiday factors, date ranges, hourly curve, operating hours by
// temperature, TUM curve), the choice among the profiles of one name and
// the application of a profile (or of a standard gas or electricity
// profile) to a consumption value, with the temperature correction.
//
// The evaluation context (CLoadProfileEval) holds two collections of the
// profiles: by designation, and by designation and consumption type. Both
// are ordered multimaps, so that among entries of one key the first one
// read is found first.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstdint>
#include <map>
#include <string>

class CDbObj;
class CAbPtr;
class CLoadProfileEval;

// Temperature types (column TEMPTYP) and hour types (column DAYTYP); -1 is
// unknown.
enum { kTempNone = 0, kTempTau = 1, kTempTum = 2 };
enum { kHoursCurve = 0, kHoursYearly = 1, kHoursDaily = 2 };

// Priority bits of a profile's evaluation.
inline constexpr int kPrioWeekDays = 1;
inline constexpr int kPrioDateRange = 2;
inline constexpr int kPrioInDatedRange = 4;
inline constexpr int kPrioHoliday = 0x80;

// Applications of a profile and the values before and after.
struct CProfileStats {
    int32_t Count = 0;
    double Before = 0;
    double After = 0;
};

class CConsumptionProfile {
public:
    // Fills the profile from the table's current record (RecNo) and gives
    // its designation (PROFILBZ in capitals).
    std::string Read(CDbObj& Table, int32_t RecNo);
    // The factors in force at the context's evaluation time.
    void Evaluate(const CLoadProfileEval& Ctx);
    // The hourly curve's value at a time of day (hh.mm), interpolated when
    // the profile asks for it; 1 without a curve.
    double HourCurveFactor(float TimeOfDay) const;

    std::string mName;
    int32_t mRecNo = 0;
    double mScale = 0;
    std::map<float, float> mHourVals;
    bool mInterpol = false;
    std::map<int, float> mWeekDayVals; // 0 Monday .. 6 Sunday, 7 holiday
    bool mUseDate = false;
    CTTime mDateA1, mDateA2, mDateB1, mDateB2;

    double mHourFactor = 1;
    int mApplicable = 1;
    int mHolidayIncluded = 0;
    int mPriority = 0;
    float mDayFactor = 1;
    float mHolidayFactor = 1;

    float mTau = 0;
    bool mBaseLoad = false;
    int32_t mRunHours = 0;
    int mHourType = -1;
    int mTempType = -1;
    double mTempTresh = 0;
    double mTempAverg = 0;
    double mTauPlus = 0;
    double mTempTreshP = 0;
    double mTemp[4] = {};
    double mDayRun[4] = {};
    bool mSum100 = false;
    double mTumA = 0, mTumB = 0, mTumC = 0, mTumD = 0;
    bool mTypeUnknown = false;

    float mDailyRunHours = 24;
    float mTumValue = 0;
    CProfileStats mStats[2]; // ordinary consumers, consumers in kW (ISKW)
};

using CProfileCollection = std::multimap<std::string, CConsumptionProfile>;

// Weather and calendar of one consumer at the evaluation time.
struct CConsumerDay {
    float Temperature = 0;
    int WindClass = 0;
    char State[32] = {};
    int Holiday = 0;
};

// What a consumer says about applying its profile: its profile name and
// day, and the settings it forces (0: the profile's own).
struct CConsumerProfileData {
    char Profile[256] = {};
    CConsumerDay Day;
    double Limit = 0;
    float Tau = 0;
    int BaseLoad = 0;
    int32_t RunHours = 0;
    double BaseLoadValue = 0;
    int Kw = 0;
};

// What ApplyConsumptionProfile needs besides the value.
struct CProfileRequest {
    const char* Name = "";
    int TypeIndex = 0;
    int32_t ObjNo = 0;
    const char* ObjDesc = "";
    int ByType = 1;
    double Limit = 0;
    float Tau = 0;         // forced when not 0
    int BaseLoad = 0;      // forced base-load mode
    int32_t RunHours = 0;  // forced when not 0
    double* BaseLoadValue = nullptr;
    CConsumerDay Day;
    int Kw = 0;
};

// 1 when the date of T lies in From .. To (year, month and day only; a
// From without year compares T without year; two yearless dates with From
// not before To run over the year end).
int DateInRange(const CTTime& T, const CTTime& From, const CTTime& To);
// The choice among candidates: 1 when P replaces the choice so far (Best
// is then P's priority, without the holiday bit on a day that is none).
int IsBetterProfile(CLoadProfileEval& Ctx, int HavePrevious, const CConsumptionProfile& P, int Holiday, int& Best);
// The date of a date column (eight digits YYYYMMDD; year 0000: no year).
CTTime ReadProfileDate(CDbObj& Table, int16_t Column);
// Text 3850 once per program run when the holiday calendar did not cover
// an evaluation day of this run.
void ReportCalendarGap(CLoadProfileEval& Ctx);
// Forgets the calendar gap and that a holiday text was shown, as at the
// start of the program.
void ResetHolidayMessages();

// Value := 24 / Hours x Value and 8760 / Hours x Value; nothing for 0
// hours. Text 3705 with the hours and the result.
void ScaleByDailyRunHours(double& Value, double Hours);
void ScaleByYearlyRunHours(double& Value, double Hours);

// Scales Value by temperature (see the .cpp): Tau below the threshold,
// TauAbove above it, in base-load mode or around a base-load value.
void TemperatureCorrection(double& Value, double T, double Tau, double Threshold, double TauAbove,
                           double ThresholdAbove, double Mean, int BaseLoad, double* BaseLoadValue);
void TemperatureCorrectionOfProfile(const CConsumptionProfile& P, double& Value, double T, double Tau, int BaseLoad,
                                    double* BaseLoadValue);
void TemperatureCorrectionDefault(double& Value, double T, double Tau, int BaseLoad, double* BaseLoadValue);

// The factor of the day that profile P gives (its holiday factor on a
// holiday when it has one); negative: none.
float ProfileDayFactor(const CConsumptionProfile& P, int Holiday);
// Value through profile P for the day at temperature T: the day factor,
// then the temperature correction with coefficient Tau and base-load mode
// BaseLoad when Tau is not 0, else by the profile's own temperature type
// (its coefficient, or the gas function's value).
void DayAmount(const CConsumptionProfile& P, double& Value, double T, float Tau, int BaseLoad,
               double* BaseLoadValue, int Holiday);

// The core: applies the profile named by R to Value. 0, also for an
// unknown profile (Value unchanged, logged and counted).
int ApplyConsumptionProfile(CLoadProfileEval& Ctx, const CProfileRequest& R, double& Value);

// The steps of the balancing on the profiles.
// Reads the profile catalogue: 0, or 10 after text 2102.
int LoadProfiles(CLoadProfileEval& Ctx);
// Prepares the evaluation time and evaluates every profile.
void SelectProfiles(CLoadProfileEval& Ctx);
// Zeroes the ordinary statistics of every profile.
void ClearProfileUsage(CLoadProfileEval& Ctx);
// 1 when an applied profile has an unknown hour or temperature type (text
// 1874); text 1875 as a warning for one whose type was only guessed.
int CheckProfileUse(CLoadProfileEval& Ctx);
