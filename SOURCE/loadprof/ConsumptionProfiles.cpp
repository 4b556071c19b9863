// User consumption profiles: reading, evaluation for one time, choice and
// application (see the header).
#include "SOURCE/loadprof/ConsumptionProfiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/catalogs/ProfileHourPair.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/loadprof/ConsumptionAreaRun.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/loadprof/ProfileFiles.h"
#include "SOURCE/loadprof/TumHolidays.h"
#include "SOURCE/loadprof/TumProfiles.h"
#include "SOURCE/loadprof/VdeProfiles.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kProfileTable = 4;
constexpr int kScaleFieldNo = 29;
constexpr int kMaxHourPoints = 99;
constexpr int kHolidayIndex = 7;

constexpr int kTxtTypeUnknown = 1874;
constexpr int kTxtTypeGuessed = 1875;
constexpr int kTxtTableUnreadable = 2102;
constexpr int kTxtReading = 2514;
constexpr int kTxtUnknownProfile = 3380;
constexpr int kTxtNotApplicable = 3686;
constexpr int kTxtTempCorrection = 3704;
constexpr int kTxtRunHours = 3705;
constexpr int kTxtApplied = 3706;
constexpr int kTxtCalendarGap = 3850;
constexpr int kTxtHolidays = 3851;
constexpr int kTxtTempTypeNames = 7730;
constexpr int kTxtHourTypeNames = 7740;

constexpr const char* kWeekDayCols[8] = {"FAKTOR_MO", "FAKTOR_DI", "FAKTOR_MI", "FAKTOR_DO",
                                         "FAKTOR_FR", "FAKTOR_SA", "FAKTOR_SO", "FAKTOR_FF"};

// The calendar did not cover an evaluation day of this program run, and
// whether one of the holiday texts 3850 and 3851 was shown in it.
std::atomic<bool> sCalendarGap{false};
std::atomic<bool> sHolidayMsgShown{false};

double Num(CDbObj& t, const char* name)
{
    const int16_t no = t.FldNo(name);
    return no > 0 ? t.GetDouble(no) : 0.0;
}

bool Flag(CDbObj& t, const char* name)
{
    const int16_t no = t.FldNo(name);
    return no > 0 && t.GetBoolFld(no) != 0;
}

std::string Text(CDbObj& t, const char* name)
{
    const int16_t no = t.FldNo(name);
    char buf[256] = {};
    if (no > 0)
        t.GetText(no, buf);
    return TrimBlanks(buf);
}

// The index of the column's single letter in Letters; -1 when not found.
int TypeOfLetter(const std::string& text, const char* letters)
{
    if (text.size() != 1)
        return -1;
    const char* at = std::strchr(letters, std::toupper(static_cast<unsigned char>(text[0])));
    return at && *at ? int(at - letters) : -1;
}

const char* TypeName(int base, int type)
{
    return type >= 0 ? GetStr1(base + type) : "?";
}

// Keeps the column's type, or takes the determined one (with the traces).
int SettleType(const std::string& name, int column, int determined, int base, const char* what)
{
    if (column != -1 && determined != -1)
        return column;
    if (determined == -1)
        TraceMsg(1, "Determined Profile %s %s_UNKNOWN\n", name.c_str(), what);
    else if (std::strcmp(what, "TEMP") == 0)
        TraceMsg(1, "Determined Temperature Type of Profile %s to %s\n", name.c_str(), TypeName(base, determined));
    else
        TraceMsg(1, "Determined Hour Type of Profile %s to %s\n", name.c_str(), TypeName(base, determined));
    if (column != -1) {
        TraceMsg(1, "Usertype   Profile %s %s_UNKNOWN\n", name.c_str(), what);
        return column;
    }
    return determined;
}

int32_t MinutesOfHHMM(float hhmm)
{
    int32_t h = 0, m = 0;
    SplitHHMM(hhmm, h, m);
    return h * 60 + m;
}

// Minutes forward from a to b over midnight.
int32_t ForwardMinutes(float a, float b)
{
    const int32_t d = MinutesOfHHMM(b) - MinutesOfHHMM(a);
    return d < 0 ? d + 24 * 60 : d;
}

// The hour factor of the curve at the time of day.
double CurveFactor(const std::map<float, float>& curve, float timeOfDay, bool interpolate)
{
    auto it = curve.lower_bound(timeOfDay);
    if (it == curve.end())
        it = std::prev(curve.end());
    if (it->first > timeOfDay)
        it = it == curve.begin() ? std::prev(curve.end()) : std::prev(it);
    if (!interpolate || it->first == timeOfDay || curve.size() < 2)
        return it->second;
    auto next = std::next(it);
    if (next == curve.end())
        next = curve.begin();
    const int32_t span = ForwardMinutes(it->first, next->first);
    if (span == 0)
        return it->second;
    const int32_t m = ForwardMinutes(it->first, timeOfDay);
    return it->second + double(m) / span * (next->second - it->second);
}

// Operating hours between two temperature points: point a's hours plus
// the share towards point b; a's hours when b is unset or both points
// stand at one temperature.
double Between(double T, double ta, double ra, double tb, double rb)
{
    if ((tb == 0 && rb == 0) || ta == tb)
        return ra;
    return ra + (ta - T) / (ta - tb) * (rb - ra);
}

double DailyRunHours(const CConsumptionProfile& p, double T)
{
    const double* t = p.mTemp;
    const double* r = p.mDayRun;
    if (t[3] != 0 && r[3] != 0 && T <= t[3])
        return r[3];
    if (T <= t[2])
        return Between(T, t[2], r[2], t[3], r[3]);
    if (T <= t[1])
        return Between(T, t[1], r[1], t[2], r[2]);
    if (T <= t[0])
        return Between(T, t[0], r[0], t[1], r[1]);
    return r[0];
}

bool ValidRangeDate(const CTTime& d)
{
    return d.mDay >= 1 && d.mDay <= 31 && d.mMonth >= 0 && d.mMonth <= 11;
}

// Month and day (and the year unless ignored) as one comparable number.
int64_t DateKey(const CTTime& d, bool withYear)
{
    return (withYear ? int64_t(d.mYear) * 10000 : 0) + int64_t(d.mMonth) * 100 + d.mDay;
}

std::string DateText(const CTTime& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", int(d.mDay), int(d.mMonth + 1),
                  d.IsAbsolute() ? int(d.mYear + 1900) : 0);
    return buf;
}

void Count(int32_t& counter)
{
    std::atomic_ref<int32_t>(counter).fetch_add(1);
}

void ApplyLimit(double& value, double limit)
{
    if (limit == 0 || value >= -limit)
        return;
    AbverLogLine(1, "\tLimit\t%6.2lf ", value);
    Count(gAbverStat.mWarn1880);
    value = -limit;
}

// A standard profile of the name; 0 after it was applied.
int ApplyStandardProfile(CLoadProfileEval& ctx, const CProfileRequest& r, double& value)
{
    const bool gas = IsTUMProfileName(r.Name) != 0;
    if (!gas && IsVDEProfileName(r.Name) == 0)
        return -1;
    if (ctx.mTime2.IsAbsolute())
        ReportCalendarGap(ctx);
    else
        Count(gAbverStat.mWarn1895);
    const GenFileParams* gen = NetGenData();
    const float air = gen ? gen->AIRTEMP : 0.0f;
    const int r2 = gas ? ApplyTUMProfile(r.Name, ctx.mTime2, r.Day.WindClass, r.Day.State, r.Day.Holiday, air, value,
                                         nullptr)
                       : ApplyVDEProfile(r.Name, ctx.mTime2, r.Day.Holiday, value, nullptr);
    if (r2 != 0)
        return -1;
    AbverLogLine(1, GetStr1(kTxtApplied), r.Name, value);
    ApplyLimit(value, r.Limit);
    return 0;
}

// Looks the name up exactly, then in capitals (umlauts converted).
CProfileCollection::iterator FindProfiles(CProfileCollection& coll, const char* name, std::string& key)
{
    key = name;
    auto it = coll.find(key);
    if (it != coll.end())
        return it;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s", name);
    key = ToUpper1252(OemUmlautsToAnsi(buf));
    return coll.find(key);
}

} // namespace

CTTime ReadProfileDate(CDbObj& Table, int16_t Column)
{
    CTTime d;
    char raw[256] = {};
    if (Column <= 0)
        return d;
    std::string digits;
    for (const char* c = Table.GetText(Column, raw); *c; ++c)
        if (std::isdigit(static_cast<unsigned char>(*c)))
            digits += *c;
    if (digits.size() != 8)
        return d;
    char text[16];
    if (digits.compare(0, 4, "0000") == 0)
        std::snprintf(text, sizeof text, "%.2s.%.2s", digits.c_str() + 6, digits.c_str() + 4);
    else
        std::snprintf(text, sizeof text, "%.2s.%.2s.%.4s", digits.c_str() + 6, digits.c_str() + 4, digits.c_str());
    d.Parse(text, 4);
    return d;
}

std::string CConsumptionProfile::Read(CDbObj& Table, int32_t RecNo)
{
    *this = CConsumptionProfile{};
    mRecNo = RecNo;
    const std::string designation = ToUpper1252(Text(Table, "PROFILBZ"));
    mName = Text(Table, "NAME");
    if (mName.empty())
        mName = designation;
    mUseDate = Flag(Table, "USEDATE");
    if (mUseDate) {
        bool any = false;
        for (int i = 0; i <= kHolidayIndex; ++i) {
            mWeekDayVals[i] = float(Num(Table, kWeekDayCols[i]));
            any = any || mWeekDayVals[i] != 0;
        }
        if (!any)
            mWeekDayVals.clear();
        mDateA1 = ReadProfileDate(Table, Table.FldNo("DATEA1"));
        mDateA2 = ReadProfileDate(Table, Table.FldNo("DATEA2"));
        mDateB1 = ReadProfileDate(Table, Table.FldNo("DATEB1"));
        mDateB2 = ReadProfileDate(Table, Table.FldNo("DATEB2"));
    }
    mScale = Table.FldCount() >= kScaleFieldNo ? Table.GetDouble(kScaleFieldNo) : 0.0;
    mTau = float(Num(Table, "TAU"));
    mBaseLoad = Flag(Table, "GRUNDLAST");
    mSum100 = Flag(Table, "SUMM100PNT");
    mTempTresh = Num(Table, "TEMPTRESH");
    mTempAverg = Num(Table, "TEMPAVERG");
    mTauPlus = Num(Table, "TAUPLUS");
    mTempTreshP = Num(Table, "TEMPTRESHP");
    mRunHours = int32_t(Num(Table, "RUNHOURS"));
    const char* temps[4] = {"TEMP1", "TEMP2", "TEMP3", "TEMP4"};
    const char* runs[4] = {"DAYRUN1", "DAYRUN2", "DAYRUN3", "DAYRUN4"};
    for (int i = 0; i < 4; ++i) {
        mTemp[i] = Num(Table, temps[i]);
        mDayRun[i] = Num(Table, runs[i]);
    }
    for (int i = 0; i < kMaxHourPoints; ++i) {
        float value = 0, time = 0;
        if (ReadProfileHourPair(Table, i, value, time) != 0)
            break;
        mHourVals[time] = value;
    }
    const int tempColumn = TypeOfLetter(Text(Table, "TEMPTYP"), "-RM");
    const int hourColumn = TypeOfLetter(Text(Table, "DAYTYP"), "CYD");
    mTumA = Num(Table, "TUM_A");
    mTumB = Num(Table, "TUM_B");
    mTumC = Num(Table, "TUM_C");
    mTumD = Num(Table, "TUM_D");
    mInterpol = Flag(Table, "INTERPOL");

    const bool usesTum = mTumA != 0 || mTumB != 0 || mTumC != 0 || mTumD != 0;
    const bool usesTau = mTau != 0 || mTauPlus != 0;
    const int tempDetermined = usesTum && usesTau ? -1 : usesTum ? kTempTum : usesTau ? kTempTau : kTempNone;
    bool usesPoints = false;
    for (int i = 0; i < 3; ++i)
        usesPoints = usesPoints || mTemp[i] != 0 || mDayRun[i] != 0;
    const bool usesHours = mRunHours != 0;
    bool varies = false;
    for (const auto& [time, value] : mHourVals)
        varies = varies || value != 1;
    int hourDetermined = kHoursCurve;
    if (usesPoints || usesHours)
        hourDetermined = varies || (usesPoints && usesHours) ? -1 : usesHours ? kHoursYearly : kHoursDaily;
    mTempType = SettleType(mName, tempColumn, tempDetermined, kTxtTempTypeNames, "TEMP");
    mHourType = SettleType(mName, hourColumn, hourDetermined, kTxtHourTypeNames, "HOURS");
    mTypeUnknown = tempDetermined == -1 || hourDetermined == -1;
    return designation;
}

double CConsumptionProfile::HourCurveFactor(float TimeOfDay) const
{
    return mHourVals.empty() ? 1.0 : CurveFactor(mHourVals, TimeOfDay, mInterpol);
}

int DateInRange(const CTTime& T, const CTTime& From, const CTTime& To)
{
    const bool withYear = From.IsAbsolute();
    const int64_t t = DateKey(T, withYear);
    const int64_t from = DateKey(From, withYear);
    const int64_t to = DateKey(To, withYear);
    if (!From.IsAbsolute() && !To.IsAbsolute() && from >= to)
        return t >= from || t <= to ? 1 : 0;
    return from <= t && t <= to ? 1 : 0;
}

void CConsumptionProfile::Evaluate(const CLoadProfileEval& Ctx)
{
    mDayFactor = mHolidayFactor = 1;
    mApplicable = 1;
    mHolidayIncluded = 0;
    mHourFactor = 1;
    mPriority = 0;
    const GenFileParams* gen = NetGenData();
    const double T = gen ? gen->AIRTEMP : 0.0;
    if (mUseDate) {
        if (!mWeekDayVals.empty()) {
            const auto day = mWeekDayVals.find(Ctx.mWeekDay);
            const auto holiday = mWeekDayVals.find(kHolidayIndex);
            if (day == mWeekDayVals.end() || holiday == mWeekDayVals.end()) {
                AssertFailed("it2 != mWeekDayVals.end()", __FILE__, __LINE__);
                return;
            }
            mDayFactor = day->second / 100;
            if (day->second == -1) {
                TraceMsg(1, "Excluded Profile %s: Weekday %d excluded\n", mName.c_str(), Ctx.mWeekDay);
                mApplicable = 0;
            }
            mPriority = kPrioWeekDays;
            mHolidayFactor = holiday->second / 100;
            if (holiday->second != -1 && holiday->second != 0) {
                TraceMsg(1, "Included Profile %s: Weekday %d included\n", mName.c_str(), kHolidayIndex);
                mPriority |= kPrioHoliday;
                mHolidayIncluded = 1;
            }
        }
        if (ValidRangeDate(mDateA1) && ValidRangeDate(mDateA2)) {
            mPriority |= kPrioDateRange;
            bool in = false;
            if (Ctx.mTime.IsAbsolute()) {
                in = DateInRange(Ctx.mTime2, mDateA1, mDateA2) != 0;
                if (!in && ValidRangeDate(mDateB1) && ValidRangeDate(mDateB2))
                    in = DateInRange(Ctx.mTime2, mDateB1, mDateB2) != 0;
                if (in && mDateA1.IsAbsolute())
                    mPriority |= kPrioInDatedRange;
            }
            if (!in) {
                TraceMsg(1, "Excluded Profile %s: Date %s does not match %s-%s or %s-%s\n", mName.c_str(),
                         DateText(Ctx.mTime2).c_str(), DateText(mDateA1).c_str(), DateText(mDateA2).c_str(),
                         DateText(mDateB1).c_str(), DateText(mDateB2).c_str());
                mHolidayIncluded = 0;
                mApplicable = 0;
            }
        }
    }
    mHourFactor = HourCurveFactor(Ctx.mTimeOfDay);
    if (mScale != 0)
        mHourFactor *= mScale;
    if (mSum100)
        mHourFactor *= 24;
    mDailyRunHours = float(DailyRunHours(*this, T));
    mTumValue = float(TUMSigmoid(T, mTumA, mTumB, mTumC, mTumD));
}

void ReportCalendarGap(CLoadProfileEval&)
{
    if (!sCalendarGap.load() || sHolidayMsgShown.exchange(true))
        return;
    CurLogPrintf(LOG_ERROR, "%s", GetStr1(kTxtCalendarGap));
    StatusLog2Msg(STATUS_ERROR, 3, "%s", GetStr1(kTxtCalendarGap));
}

void ResetHolidayMessages()
{
    sCalendarGap = false;
    sHolidayMsgShown = false;
}

int IsBetterProfile(CLoadProfileEval& Ctx, int HavePrevious, const CConsumptionProfile& P, int Holiday, int& Best)
{
    if (P.mHolidayIncluded)
        ReportCalendarGap(Ctx);
    if (!P.mApplicable && !(P.mHolidayIncluded && Holiday))
        return 0;
    if (HavePrevious && Best >= P.mPriority)
        return 0;
    Best = Holiday ? P.mPriority : (P.mPriority & ~kPrioHoliday);
    return 1;
}

void ScaleByDailyRunHours(double& Value, double Hours)
{
    if (Hours == 0)
        return;
    Value = 24 / Hours * Value;
    AbverLogLine(1, GetStr1(kTxtRunHours), Hours, Value);
}

void ScaleByYearlyRunHours(double& Value, double Hours)
{
    if (Hours == 0)
        return;
    Value = 8760 / Hours * Value;
    AbverLogLine(1, GetStr1(kTxtRunHours), Hours, Value);
}

void TemperatureCorrection(double& Value, double T, double Tau, double Threshold, double TauAbove,
                           double ThresholdAbove, double Mean, int BaseLoad, double* BaseLoadValue)
{
    if (Tau == 0 && TauAbove == 0)
        return;
    const GenFileParams* gen = NetGenData();
    const double Th = Threshold != 0 ? Threshold : (gen ? gen->TRESHTEMP : 0.0);
    const double Tp = ThresholdAbove != 0 ? ThresholdAbove : (gen ? gen->TRESHTEMP : 0.0);
    const double Tm = Mean != 0 ? Mean : (gen ? gen->MAINTEMP : 0.0);
    const double v0 = Value;
    double D = 0;
    int mode = BaseLoad;
    const bool givenValue = BaseLoadValue && *BaseLoadValue != 0;
    if (givenValue) {
        D = *BaseLoadValue;
        Value += D;
        mode = 0;
    }
    for (int pass = 1; pass <= 2; ++pass) {
        const double f = pass == 1 ? Tau : TauAbove;
        if (f == 0)
            continue;
        const double L = pass == 1 ? Th - Tm : Tm - Tp;
        const double K = pass == 1 ? Th - T : T - Tp;
        if (mode) {
            const double M = L > 0 ? f * L + 100 : 100;
            const double N = K > 0 ? f * K + 100 : 100;
            if (BaseLoadValue)
                *BaseLoadValue = -Value * 100 / M;
            Value = M != 0 ? N / M * Value : 0;
            continue;
        }
        if (pass == 1)
            Value = L > 0 && K > 0 ? K / L * Value : 0;
        else if (L > 0)
            Value = (f * K / 100 + 1) * Value;
        if (BaseLoadValue && !BaseLoad && !givenValue)
            *BaseLoadValue = 0;
    }
    if (D != 0)
        Value -= D;
    if (v0 < 0 && Value > 0) {
        Value = D > 0 ? -D : 0;
        Count(gAbverStat.mWarn1878);
    }
    AbverLogLine(1, GetStr1(kTxtTempCorrection), TauAbove != 0 ? TauAbove : Tau, T, mode, Value);
}

void TemperatureCorrectionOfProfile(const CConsumptionProfile& P, double& Value, double T, double Tau, int BaseLoad,
                                    double* BaseLoadValue)
{
    TemperatureCorrection(Value, T, Tau, P.mTempTresh, P.mTauPlus, P.mTempTreshP, P.mTempAverg, BaseLoad,
                          BaseLoadValue);
}

void TemperatureCorrectionDefault(double& Value, double T, double Tau, int BaseLoad, double* BaseLoadValue)
{
    TemperatureCorrection(Value, T, Tau, 0, 0, 0, 0, BaseLoad, BaseLoadValue);
}

float ProfileDayFactor(const CConsumptionProfile& P, int Holiday)
{
    return (P.mPriority & kPrioHoliday) && Holiday ? P.mHolidayFactor : P.mDayFactor;
}

void DayAmount(const CConsumptionProfile& P, double& Value, double T, float Tau, int BaseLoad,
               double* BaseLoadValue, int Holiday)
{
    const float factor = ProfileDayFactor(P, Holiday);
    if (factor >= 0)
        Value *= factor;
    AbverLogLine(1, GetStr1(kTxtApplied), P.mName.c_str(), Value);
    if (Tau != 0)
        TemperatureCorrectionOfProfile(P, Value, T, Tau, BaseLoad, BaseLoadValue);
    else if (P.mTempType == kTempTau)
        TemperatureCorrectionOfProfile(P, Value, T, P.mTau, P.mBaseLoad, BaseLoadValue);
    else if (P.mTempType == kTempTum)
        Value *= P.mTumValue;
}

int ApplyConsumptionProfile(CLoadProfileEval& Ctx, const CProfileRequest& R, double& Value)
{
    const double before = Value;
    const double T = R.Day.Temperature;
    if (!R.Name || IsBlankStr(R.Name)) {
        ScaleByYearlyRunHours(Value, R.RunHours);
        TemperatureCorrectionDefault(Value, T, R.Tau, R.BaseLoad, R.BaseLoadValue);
        ApplyLimit(Value, R.Limit);
        return 0;
    }
    bool known = false;
    CConsumptionProfile* chosen = Ctx.ChooseProfile(R.Name, R.Day.Holiday, R.ByType, &known);
    if (!chosen) {
        if (ApplyStandardProfile(Ctx, R, Value) == 0)
            return 0;
        CurLogPrintf(LOG_ERROR, GetStr1(known ? kTxtNotApplicable : kTxtUnknownProfile), R.ObjDesc, R.Name);
        AbverLogLine(1, "Profil unbekannt: %s", R.Name);
        Count(gAbverStat.mWarn3161.Count);
        gAbverStat.mWarn3161.Amount -= Value;
        return 0;
    }
    CConsumptionProfile& p = *chosen;
    if (R.RunHours != 0 || R.Tau != 0)
        Count(gAbverStat.mWarn3218);
    const int hourType = R.RunHours != 0 ? kHoursYearly : p.mHourType;
    if (hourType == kHoursYearly || hourType == kHoursDaily) {
        if (hourType == kHoursYearly)
            ScaleByYearlyRunHours(Value, R.RunHours != 0 ? R.RunHours : p.mRunHours);
        else
            ScaleByDailyRunHours(Value, p.mDailyRunHours);
        if (p.mScale != 0)
            Value *= p.mScale;
    } else {
        Value *= p.mHourFactor;
    }
    DayAmount(p, Value, T, R.Tau, R.BaseLoad, R.BaseLoadValue, R.Day.Holiday);
    ApplyLimit(Value, R.Limit);
    CProfileStats& s = p.mStats[R.Kw ? 1 : 0];
    s.Count += 1;
    s.Before += before;
    s.After += Value;
    return 0;
}

namespace {

int16_t MapCol(CAbPtr& c, int entry)
{
    return c.FldMap() && c.DB() ? (*c.FldMap())[entry].GetFldNoInDB(c.DB()) : int16_t(0);
}

} // namespace

int CLoadProfileEval::GetConsumerDayContext(CAbPtr& Consumer, CConsumerDay& Day)
{
    Day = CConsumerDay{};
    if (const GenFileParams* gen = NetGenData()) {
        Day.Temperature = gen->AIRTEMP;
        Day.WindClass = gen->WINDKLASSE;
        std::snprintf(Day.State, sizeof Day.State, "%s", gen->BUNDESLAND);
    }
    CGraficObjwDB* obj = Consumer.InMem() ? Consumer.Obj() : nullptr;
    if (obj && GetAreaWeather(mAreas, obj, &Day.Temperature, &Day.WindClass, Day.State, &mNoAskArea) != 0)
        return -1;
    CDbObj* db = Consumer.DB();
    if (const int16_t wind = ReadShortCol(db, MapCol(Consumer, CFldMap::kWindKlasse), Consumer.mWindKlasse); wind != 0)
        Day.WindClass = wind;
    char state[256] = {};
    ReadTextCol(db, MapCol(Consumer, CFldMap::kBundesland), Consumer.mBundesland, Consumer.mBundeslandWidth, state);
    if (!IsBlankStr(TrimBlanks(state)))
        std::snprintf(Day.State, sizeof Day.State, "%.31s", state);
    TrimBlanks(Day.State);
    Day.Holiday = !mHolidays.empty() && mHolidays.count(Day.State) ? 1 : 0;
    return 0;
}

CConsumptionProfile* CLoadProfileEval::ChooseProfile(const char* Name, int Holiday, int ByType, bool* Known)
{
    CProfileCollection& coll = ByType ? mProfiles2 : mProfiles;
    std::string key;
    auto it = FindProfiles(coll, Name, key);
    if (Known)
        *Known = it != coll.end();
    CConsumptionProfile* chosen = nullptr;
    int best = 0;
    for (; it != coll.end() && EqualNoCase1252(it->first, key); ++it)
        if (IsBetterProfile(*this, chosen != nullptr, it->second, Holiday, best))
            chosen = &it->second;
    return chosen;
}

int CLoadProfileEval::ConsumerData(CAbPtr& Consumer, CConsumerProfileData& Data)
{
    Data = CConsumerProfileData{};
    CDbObj* db = Consumer.DB();
    if (GetConsumerDayContext(Consumer, Data.Day) != 0)
        return -1;
    const int16_t kwCol = db ? db->FldNo("ISKW") : int16_t(0);
    Data.Kw = kwCol > 0 && db->GetBoolFld(kwCol) ? 1 : 0;
    ReadTextCol(db, MapCol(Consumer, CFldMap::kProfil), Consumer.mProfil, Consumer.mProfilWidth, Data.Profile);
    TrimBlanks(Data.Profile);
    Data.Limit = ReadFloatCol(db, MapCol(Consumer, CFldMap::kMaxLast), Consumer.mMaxLast);
    Data.Tau = ReadFloatCol(db, MapCol(Consumer, CFldMap::kTau), Consumer.mTau);
    Data.BaseLoad = ReadLogicalCol(db, MapCol(Consumer, CFldMap::kGrundLast), Consumer.mGrundLast);
    Data.RunHours = int32_t(ReadFloatCol(db, MapCol(Consumer, CFldMap::kRunHours), Consumer.mRunHours));
    Data.BaseLoadValue = Consumer.BaseValue();
    return 0;
}

int CLoadProfileEval::ApplyProfileToConsumer(CAbPtr& Consumer, double& Value, int ByType)
{
    CConsumerProfileData data;
    if (ConsumerData(Consumer, data) != 0)
        return -1;
    char desc[256] = {};
    Consumer.Name(desc, sizeof desc);
    CProfileRequest r;
    r.Day = data.Day;
    r.Kw = data.Kw;
    r.Name = data.Profile;
    r.TypeIndex = Consumer.ClassCode();
    r.ObjNo = Consumer.RecNo1();
    r.ObjDesc = desc;
    r.ByType = ByType;
    r.Limit = data.Limit;
    r.Tau = data.Tau;
    r.BaseLoad = data.BaseLoad;
    r.RunHours = data.RunHours;
    r.BaseLoadValue = &data.BaseLoadValue;
    const int result = ApplyConsumptionProfile(*this, r, Value);
    WriteFloatCol(Consumer.DB(), MapCol(Consumer, CFldMap::kGlCalcVal), Consumer.mGlCalcVal,
                  float(data.BaseLoadValue));
    return result;
}

int CLoadProfileEval::ReadProfiles()
{
    mProfiles.clear();
    mProfiles2.clear();
    char path[512] = {};
    GetTypeTableFileName(kProfileTable, path);
    CDbObj table;
    if (!path[0] || table.Open(path, 1) != 0) {
        BaseMessage(GetStr1(kTxtTableUnreadable), path);
        return 10;
    }
    AbverStatusText("%s", GetStr1(kTxtReading));
    const int32_t n = table.RecCount();
    for (int32_t rec = 0; rec < n; ++rec) {
        if (table.ReadRec(rec) < 0 || table.GetDel())
            continue;
        CConsumptionProfile p;
        const std::string designation = p.Read(table, rec);
        mProfiles.emplace(designation, p);
        mProfiles2.emplace(designation, p);
        char type[256];
        std::snprintf(type, sizeof type, "%s", Text(table, "VERBRATYP").c_str());
        const std::string typeKey = ToUpper1252(OemUmlautsToAnsi(type));
        if (!typeKey.empty())
            mProfiles2.emplace(typeKey, p);
    }
    table.Close();
    return 0;
}

void CLoadProfileEval::SelectProfiles()
{
    mTime2 = mTime;
    const GenFileParams* gen = NetGenData();
    if (gen && gen->QelaRunning && IsGasMedium(mMedium) && mTime2.IsAbsolute())
        mTime2.Add(0, 0, -GetTimeStepMinutes(), 1);
    mTimeOfDay = float(mTime2.mHour) + float(mTime2.mMinute) / 100.0f;
    mWeekDay = mTime2.WeekDay();
    LoadTUMProfiles(mTime2);
    (void)LoadVDEProfiles(mTime2);
    mHolidays.clear();
    if (mTime2.IsAbsolute()) {
        if (GetHolidayStates(mHolidays, mTime2) == -1) {
            sCalendarGap = true;
        } else if (!mHolidays.empty() && !sHolidayMsgShown.load()) {
            std::string codes;
            for (const std::string& c : mHolidays)
                if (!c.empty())
                    codes += (codes.empty() ? "" : "; ") + c;
            CurLogPrintf(LOG_MAIN, GetStr1(kTxtHolidays), codes.c_str());
            StatusLog2Msg(STATUS_INFO, 3, GetStr1(kTxtHolidays), codes.c_str());
            sHolidayMsgShown = true;
        }
    }
    for (auto& [key, p] : mProfiles2)
        p.Evaluate(*this);
    for (auto& [key, p] : mProfiles)
        p.Evaluate(*this);
}

void CLoadProfileEval::ResetProfileStats()
{
    for (CProfileCollection* coll : {&mProfiles, &mProfiles2})
        for (auto& [key, p] : *coll)
            p.mStats[0] = CProfileStats{};
}

int CLoadProfileEval::CheckProfileTypes()
{
    int result = 0;
    for (CProfileCollection* coll : {&mProfiles2, &mProfiles})
        for (auto& [key, p] : *coll) {
            if (p.mStats[0].Count == 0)
                continue;
            if (p.mHourType == -1 || p.mTempType == -1) {
                StatusLog2Msg(STATUS_ERROR, 3, GetStr1(kTxtTypeUnknown), p.mName.c_str());
                result = 1;
            } else if (p.mTypeUnknown) {
                StatusLog2Msg(STATUS_WARNING, 3, GetStr1(kTxtTypeGuessed), p.mName.c_str());
            }
        }
    return result;
}

CLoadProfileList CLoadProfileEval::ProfileReportList() const
{
    std::map<int32_t, CLoadProfile> byRecord;
    for (const CProfileCollection* coll : {&mProfiles, &mProfiles2})
        for (const auto& [key, p] : *coll) {
            CLoadProfile& line = byRecord[p.mRecNo];
            line.Name = p.mName;
            line.FlowCount += p.mStats[0].Count;
            line.FlowBase += p.mStats[0].Before;
            line.FlowEval += p.mStats[0].After;
            line.KwCount += p.mStats[1].Count;
            line.KwBase += p.mStats[1].Before;
            line.KwEval += p.mStats[1].After;
            line.TempSetting = p.mTau;
            line.Temp1 = float(p.mTempAverg);
            line.Temp2 = float(p.mTempTresh);
        }
    CLoadProfileList list;
    for (auto& [rec, line] : byRecord)
        list.push_back(line);
    return list;
}

int LoadProfiles(CLoadProfileEval& Ctx)
{
    // A network without consumers, meters, houses and measuring points
    // takes nothing through the profiles and needs no catalogue.
    for (uint16_t m : {ABNMNGR, METERMNGR, HAUMNGR, MEASUREPOINTSMNGR})
        if (MngrRecords(m) > 0)
            return Ctx.ReadProfiles();
    return 0;
}

void SelectProfiles(CLoadProfileEval& Ctx)
{
    Ctx.SelectProfiles();
}

void ClearProfileUsage(CLoadProfileEval& Ctx)
{
    Ctx.ResetProfileStats();
}

int CheckProfileUse(CLoadProfileEval& Ctx)
{
    return Ctx.CheckProfileTypes();
}
