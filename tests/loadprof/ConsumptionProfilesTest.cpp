// User consumption profiles: date ranges, the choice among the profiles of
// one name, the hourly curve and the weekday and holiday factors of an
// evaluation, the application with limit and temperature correction, and
// the profile catalogue as python3-dbf writes it (the scale at field 29,
// the hour columns and their pairs after S24, the types).
#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/catalogs/ProfileHourPair.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/base/ResStrings.h"
#include "platform/kit/Question.h"
#include "res/Bundle.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/loadprof/ProfileCatalogue.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

CTTime Date(int year, int month, int day, int hour = 0, int minute = 0)
{
    CTTime t;
    t.SetDate(year, month - 1, day);
    t.mHour = hour;
    t.mMinute = minute;
    return t;
}

CTTime Yearless(int month, int day)
{
    CTTime t;
    t.mMonth = month - 1;
    t.mDay = day;
    return t;
}

class ConsumptionProfilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The German texts: the logical columns are read by their letters.
        static res::Bundle bundle;
        static std::string error;
        if (!gResourceLib && bundle.Load(res::BundleRoot() / "ZLXRESDE", error) == 0)
            gResourceLib = &bundle;
        ASSERT_NE(nullptr, gResourceLib) << error;
        gAbverStat = CAbverStat{};
        ResetHolidayMessages();
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gAbverStat = CAbverStat{};
        ResetHolidayMessages();
    }
};

TEST_F(ConsumptionProfilesTest, DateRanges)
{
    struct Case {
        CTTime t, from, to;
        int in;
        const char* what;
    } cases[] = {
        {Date(2024, 1, 15), Yearless(11, 1), Yearless(3, 31), 1, "winter range over the year end: 15 Jan"},
        {Date(2024, 4, 1), Yearless(11, 1), Yearless(3, 31), 0, "winter range over the year end: 1 Apr"},
        {Date(2024, 11, 1), Yearless(11, 1), Yearless(3, 31), 1, "winter range: its first day"},
        {Date(2024, 7, 4), Yearless(5, 5), Yearless(5, 5), 1, "from equal to to: every day"},
        {Date(2024, 5, 5), Yearless(5, 5), Yearless(5, 5), 1, "from equal to to: that day"},
        {Date(2024, 6, 10), Yearless(6, 1), Yearless(6, 30), 1, "yearless range within a year"},
        {Date(2024, 7, 1), Yearless(6, 1), Yearless(6, 30), 0, "yearless range within a year: after it"},
        {Date(2024, 6, 10), Date(2024, 6, 1), Date(2024, 6, 30), 1, "dated range"},
        {Date(2025, 6, 10), Date(2024, 6, 1), Date(2024, 6, 30), 0, "dated range: another year"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.in, DateInRange(c.t, c.from, c.to)) << c.what;
}

CConsumptionProfile Candidate(int priority, int applicable = 1, int holidayIncluded = 0)
{
    CConsumptionProfile p;
    p.mPriority = priority;
    p.mApplicable = applicable;
    p.mHolidayIncluded = holidayIncluded;
    return p;
}

TEST_F(ConsumptionProfilesTest, TheChoiceTakesTheHigherPriorityAndKeepsTheFirstOfEqualOnes)
{
    CLoadProfileEval ctx('W', nullptr, nullptr);
    struct Case {
        std::vector<CConsumptionProfile> candidates;
        int holiday;
        int chosen; // index of the candidate chosen last
        const char* what;
    } cases[] = {
        {{Candidate(2), Candidate(2 | 4)}, 0, 1, "date bit 2 against bits 2 and 4: the second"},
        {{Candidate(2), Candidate(2)}, 0, 0, "equal priority: the first found stays"},
        {{Candidate(0x81, 1, 1), Candidate(3)}, 0, 1, "0x81 on a working day leaves best at 1, so 3 replaces it"},
        {{Candidate(3), Candidate(0x81, 1, 1)}, 0, 1, "0x81 after 3 replaces it"},
        {{Candidate(0x81, 1, 1), Candidate(3)}, 1, 0, "on a holiday 0x81 stays against 3"},
        {{Candidate(1, 0), Candidate(0)}, 0, 1, "an excluded weekday is not applicable"},
        {{Candidate(0x81, 0, 1), Candidate(0)}, 1, 0, "excluded but holiday-included on a holiday"},
        {{Candidate(0x81, 0, 1), Candidate(0)}, 0, 1, "excluded and holiday-included on a working day"},
    };
    for (const Case& c : cases) {
        int best = 0;
        int chosen = -1;
        for (size_t i = 0; i < c.candidates.size(); ++i)
            if (IsBetterProfile(ctx, chosen >= 0, c.candidates[i], c.holiday, best))
                chosen = int(i);
        EXPECT_EQ(c.chosen, chosen) << c.what;
    }
}

// A context whose evaluation time is Date and a profile with the given
// curve points (hh.mm to value), evaluated.
CConsumptionProfile Evaluated(const CTTime& time, std::map<float, float> curve, bool interpolate,
                              std::map<int, float> weekDays = {})
{
    CLoadProfileEval ctx('W', &time, nullptr);
    CConsumptionProfile p;
    p.mName = "P";
    p.mHourVals = std::move(curve);
    p.mInterpol = interpolate;
    p.mWeekDayVals = std::move(weekDays);
    p.mUseDate = !p.mWeekDayVals.empty();
    p.Evaluate(ctx);
    return p;
}

TEST_F(ConsumptionProfilesTest, TheHourlyCurveIsReadOrInterpolatedOverMidnight)
{
    const std::map<float, float> curve = {{6.0f, 1.0f}, {18.0f, 3.0f}};
    struct Case {
        int hour, minute;
        bool interpolate;
        double factor;
        const char* what;
    } cases[] = {
        {12, 0, true, 2.0, "halfway between 06.00 and 18.00"},
        {0, 0, true, 2.0, "from 18.00 over midnight to 06.00"},
        {21, 0, true, 2.5, "a quarter of the way from 18.00 to 06.00"},
        {6, 0, true, 1.0, "on a point"},
        {12, 0, false, 1.0, "without interpolation: the point before"},
        {3, 30, false, 3.0, "before the first point: the last"},
        {18, 30, false, 3.0, "after the last point: the last"},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.factor, Evaluated(Date(2024, 1, 15, c.hour, c.minute), curve, c.interpolate).mHourFactor)
            << c.what;
    // A single point is not interpolated.
    EXPECT_DOUBLE_EQ(4.0, Evaluated(Date(2024, 1, 15, 12), {{18.0f, 4.0f}}, true).mHourFactor);
}

TEST_F(ConsumptionProfilesTest, WeekdayAndHolidayFactorsSetThePriority)
{
    // 15 January 2024 is a Monday (python: datetime.date(2024,1,15).weekday() == 0).
    const std::map<int, float> excludedMonday = {{0, -1}, {1, 100}, {2, 100}, {3, 100},
                                                 {4, 100}, {5, 100}, {6, 100}, {7, 50}};
    CConsumptionProfile p = Evaluated(Date(2024, 1, 15, 10), {}, false, excludedMonday);
    EXPECT_EQ(0, p.mApplicable);
    EXPECT_EQ(1, p.mHolidayIncluded);
    EXPECT_EQ(0x81, p.mPriority);
    EXPECT_FLOAT_EQ(0.5f, p.mHolidayFactor);
    EXPECT_FLOAT_EQ(-0.01f, p.mDayFactor);

    std::map<int, float> tuesdayOnly = excludedMonday;
    tuesdayOnly[0] = 80;
    tuesdayOnly[7] = 0;
    p = Evaluated(Date(2024, 1, 15, 10), {}, false, tuesdayOnly);
    EXPECT_EQ(1, p.mApplicable);
    EXPECT_EQ(0, p.mHolidayIncluded);
    EXPECT_EQ(1, p.mPriority);
    EXPECT_FLOAT_EQ(0.8f, p.mDayFactor);
}

// A context with the given profiles under their designation in both
// collections.
void Put(CLoadProfileEval& ctx, const std::string& key, const CConsumptionProfile& p)
{
    ctx.mProfiles.emplace(key, p);
    ctx.mProfiles2.emplace(key, p);
}

CProfileRequest Request(const char* name, int holiday = 0)
{
    CProfileRequest r;
    r.Name = name;
    r.ObjDesc = "Verbraucher 1";
    r.Day.Holiday = holiday;
    return r;
}

TEST_F(ConsumptionProfilesTest, ApplyingTakesTheHolidayFactorOnHolidaysAndNoNegativeDayFactor)
{
    const CTTime monday = Date(2024, 1, 15, 10);
    CLoadProfileEval ctx('W', &monday, nullptr);
    CConsumptionProfile p = Evaluated(monday, {}, false,
                                      {{0, -1}, {1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 50}});
    p.mHourType = p.mTempType = 0;
    Put(ctx, "FEIER", p);

    double value = -10;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, Request("FEIER", 1), value));
    EXPECT_DOUBLE_EQ(-5.0, value) << "the holiday factor 50 %";
    const auto used = ctx.mProfiles2.find("FEIER");
    EXPECT_EQ(1, used->second.mStats[0].Count);
    EXPECT_DOUBLE_EQ(-10.0, used->second.mStats[0].Before);
    EXPECT_DOUBLE_EQ(-5.0, used->second.mStats[0].After);

    value = -10;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, Request("FEIER", 0), value));
    EXPECT_DOUBLE_EQ(-10.0, value) << "not applicable on a working Monday: the value stays";
    EXPECT_EQ(1, gAbverStat.mWarn3161.Count) << "counted as unknown";

    // Applicable with a negative day factor: the factor is not applied.
    CLoadProfileEval ctx2('W', &monday, nullptr);
    CConsumptionProfile q = p;
    q.mApplicable = 1;
    q.mPriority = 1;
    q.mDayFactor = -0.2f;
    q.mHourFactor = 2;
    Put(ctx2, "NEG", q);
    value = -10;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx2, Request("neg"), value));
    EXPECT_DOUBLE_EQ(-20.0, value) << "found in capitals; hour factor only";
}

TEST_F(ConsumptionProfilesTest, AnUnknownProfileLeavesTheValueAndIsCountedWithItsAmount)
{
    CLoadProfileEval ctx('W', nullptr, nullptr);
    double value = -7.5;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, Request("NIRGENDS"), value));
    EXPECT_DOUBLE_EQ(-7.5, value);
    value = -2.5;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, Request("NIRGENDS"), value));
    EXPECT_EQ(2, gAbverStat.mWarn3161.Count);
    EXPECT_DOUBLE_EQ(10.0, gAbverStat.mWarn3161.Amount);
}

TEST_F(ConsumptionProfilesTest, LimitAndOperatingHours)
{
    CLoadProfileEval ctx('W', nullptr, nullptr);
    CConsumptionProfile p;
    p.mName = "JAHR";
    p.mHourType = kHoursYearly;
    p.mTempType = kTempNone;
    p.mRunHours = 2190; // a quarter of 8760
    p.mScale = 0.5;
    Put(ctx, "JAHR", p);
    double value = -2;
    CProfileRequest r = Request("JAHR");
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, r, value));
    EXPECT_DOUBLE_EQ(-4.0, value) << "8760 / 2190 x -2 x 0.5";
    value = -2;
    r.Limit = 3;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, r, value));
    EXPECT_DOUBLE_EQ(-3.0, value) << "cut at the limit";
    EXPECT_EQ(1, gAbverStat.mWarn1880);
    value = -2;
    r.Limit = 0;
    r.RunHours = 4380;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, r, value));
    EXPECT_DOUBLE_EQ(-2.0, value) << "forced hours: 8760 / 4380 x -2 x 0.5";
    EXPECT_EQ(1, gAbverStat.mWarn3218);

    // A blank name scales by the forced hours only.
    value = -1;
    CProfileRequest blank = Request("  ");
    blank.RunHours = 8760 / 4;
    ASSERT_EQ(0, ApplyConsumptionProfile(ctx, blank, value));
    EXPECT_DOUBLE_EQ(-4.0, value);
}

TEST_F(ConsumptionProfilesTest, TemperatureCorrection)
{
    // tau 2, threshold 15, mean 5: L = 10, M = 2 x 10 + 100 = 120.
    struct Case {
        double T;
        int baseLoad;
        double value;
        double baseValueIn;
        double expected;
        double baseValueOut;
        const char* what;
    } cases[] = {
        // Above the threshold K < 0, N = 100: -12 x 100 / 120.
        {20, 1, -12, 0, -10, 10, "base-load mode above the threshold"},
        // K = 15 - 0 = 15, N = 130: -12 x 130 / 120.
        {0, 1, -12, 0, -13, 10, "base-load mode below the threshold"},
        // Mode off: K / L x value = 5 / 10 x -12; the base-load value becomes 0.
        {10, 0, -12, 0, -6, 0, "proportional below the threshold"},
        {20, 0, -12, 0, 0, 0, "proportional above the threshold: nothing"},
        // A base-load value 4 turns the mode off: (-12 + 4) x 5/10 - 4.
        {10, 1, -12, 4, -8, 4, "around a base-load value"},
        // (-12 + 4) x 0 - 4 = -4: still a withdrawal.
        {20, 0, -12, 4, -4, 4, "above the threshold only the base load stays"},
    };
    for (const Case& c : cases) {
        double value = c.value;
        double baseValue = c.baseValueIn;
        TemperatureCorrection(value, c.T, 2, 15, 0, 0, 5, c.baseLoad, &baseValue);
        EXPECT_NEAR(c.expected, value, 1e-12) << c.what;
        EXPECT_NEAR(c.baseValueOut, baseValue, 1e-12) << c.what;
    }
    // A negative base load that makes the withdrawal an inflow is clipped.
    double value = -12;
    double baseValue = -20;
    TemperatureCorrection(value, 10, 2, 15, 0, 0, 5, 0, &baseValue);
    EXPECT_EQ(0.0, value) << "(-12 - 20) x 0.5 + 20 = 4 > 0: clipped to 0";
    EXPECT_EQ(1, gAbverStat.mWarn1878);
    // Neither tau: nothing.
    value = -12;
    TemperatureCorrection(value, 30, 0, 15, 0, 0, 5, 1, nullptr);
    EXPECT_EQ(-12.0, value);
}

using zlxtest::Row;

class ProfileCatalogueTest : public ConsumptionProfilesTest {
protected:
    void Write(const std::vector<std::string>& rows, const std::string& deleteRecNo = "")
    {
        ASSERT_NO_FATAL_FAILURE(zlxtest::WriteProfileCatalogue(rows, deleteRecNo));
    }
    zlxtest::ScratchDir mScratch;
    zlxtest::TypeTablesScope mTables{mScratch.path(), false};
};

const char* const kNoDates = "'', '', '', ''";

TEST_F(ProfileCatalogueTest, TheCatalogueIsReadIntoBothCollections)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // WINTER: yearless 1 Nov - 31 Mar, all weekday factors 0 (none), two
    // curve points with time columns (a pair after S24 that the blank S2
    // keeps out), scale 2 at field 29. HEIZ: hours 1..3 without time columns, tau given. A deleted row.
    Write({Row(std::string("'winter', 'Winterprofil', 'Haushalt', True, 0, 0, 0, 0, 0, 0, 0, 0, '00001101', "
                           "'00000331', '', '', 0, False, 0, '', '', 0, 0, 0, 0, True, False, 0, 2, 0"),
               {"1", "3"}, {"6", "18"}, "5, 21.3, None, None"),
           Row(std::string("'HEIZ', '', 'Haushalt', False, 0, 0, 0, 0, 0, 0, 0, 0, ") + kNoDates +
                   ", 2.5, False, 0, '', '', 0, 0, 0, 0, False, False, 0, 0, 0",
               {"1", "1", "1"}, {}),
           Row(std::string("'WEG', '', '', False, 0, 0, 0, 0, 0, 0, 0, 0, ") + kNoDates +
                   ", 0, False, 0, '', '', 0, 0, 0, 0, False, False, 0, 0, 0",
               {"1"}, {})},
          "2");
    CLoadProfileEval ctx('W', nullptr, nullptr);
    ASSERT_EQ(0, ctx.ReadProfiles());
    EXPECT_EQ(2u, ctx.mProfiles.size()) << "the deleted record is skipped";
    EXPECT_EQ(4u, ctx.mProfiles2.size()) << "under designation and consumption type";
    EXPECT_EQ(2u, ctx.mProfiles2.count("HAUSHALT"));
    auto it = ctx.mProfiles2.find("HAUSHALT");
    EXPECT_EQ("Winterprofil", it->second.mName) << "the first read comes first";

    const CConsumptionProfile& w = ctx.mProfiles.find("WINTER")->second;
    EXPECT_EQ(0, w.mRecNo);
    EXPECT_DOUBLE_EQ(2.0, w.mScale) << "FAKTOR by its number";
    EXPECT_TRUE(w.mWeekDayVals.empty()) << "all eight factors 0";
    EXPECT_FALSE(w.mDateA1.IsAbsolute());
    EXPECT_EQ(10, w.mDateA1.mMonth);
    EXPECT_EQ(1, w.mDateA1.mDay);
    EXPECT_EQ(2, w.mDateA2.mMonth);
    EXPECT_EQ(31, w.mDateA2.mDay);
    const std::map<float, float> curve = {{6.0f, 1.0f}, {18.0f, 3.0f}};
    EXPECT_EQ(curve, w.mHourVals) << "the blank S2 ends the curve before the pairs after S24";
    EXPECT_TRUE(w.mInterpol);
    EXPECT_EQ(kTempNone, w.mTempType);
    EXPECT_EQ(kHoursCurve, w.mHourType);
    EXPECT_FALSE(w.mTypeUnknown);

    const CConsumptionProfile& h = ctx.mProfiles.find("HEIZ")->second;
    EXPECT_EQ("HEIZ", h.mName) << "a blank name takes the designation";
    const std::map<float, float> hours = {{0.0f, 1.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    EXPECT_EQ(hours, h.mHourVals) << "S0..S2 without times: hours 0, 1, 2";
    EXPECT_EQ(kTempTau, h.mTempType) << "determined from TAU";

    // The yearless range: in force on 15 January, not on 1 April.
    const CTTime jan = Date(2024, 1, 15, 12);
    ctx.SetTime(&jan);
    EXPECT_EQ(1, ctx.mProfiles.find("WINTER")->second.mApplicable);
    EXPECT_EQ(2, ctx.mProfiles.find("WINTER")->second.mPriority) << "a yearless range gives no bit 4";
    EXPECT_DOUBLE_EQ(4.0, ctx.mProfiles.find("WINTER")->second.mHourFactor) << "2 at 12:00, x scale 2";
    const CTTime apr = Date(2024, 4, 1, 12);
    ctx.SetTime(&apr);
    EXPECT_EQ(0, ctx.mProfiles.find("WINTER")->second.mApplicable);
}

TEST_F(ProfileCatalogueTest, HourPairsEndAtTheFirstBlankValue)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::vector<std::string> s(24, "2"), t(24, "0");
    t[0] = "0.3";
    t[5] = "5.45";
    Write({Row(std::string("'X', '', '', False, 0, 0, 0, 0, 0, 0, 0, 0, ") + kNoDates +
                   ", 0, False, 0, '', '', 0, 0, 0, 0, False, False, 0, 0, 0",
               s, t, "7, 23.3, None, 1")});
    char path[512];
    CDbObj db;
    ASSERT_EQ(0, db.Open(GetTypeTableFileName(4, path), 1));
    db.ReadRec(0);
    struct Case {
        int i;
        int result;
        float value, time;
    } cases[] = {{0, 0, 2, 0.3f}, {1, 0, 2, 1}, {5, 0, 2, 5.45f}, {23, 0, 2, 23}, {24, 0, 7, 23.3f}, {25, -1, 0, 0},
                 {26, -1, 0, 0}};
    for (const Case& c : cases) {
        float value = -9, time = -9;
        EXPECT_EQ(c.result, ReadProfileHourPair(db, c.i, value, time)) << c.i;
        if (c.result == 0) {
            EXPECT_FLOAT_EQ(c.value, value) << c.i;
            EXPECT_FLOAT_EQ(c.time, time) << c.i;
        }
    }
}

// The profile catalogue the build puts into the installation: its two
// flat profiles read back with one point per hour, the further pairs left
// blank, so that a consumer that names one draws its consumption at every
// hour of the day.
TEST_F(ProfileCatalogueTest, TheInstallationsCatalogueHoldsTwoFlatProfiles)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    char path[512];
    const std::filesystem::path folder = std::filesystem::path(GetTypeTableFileName(4, path)).parent_path();
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, ZLX_MASTER_CATALOGUES, folder.string()}, out)) << out;
    CLoadProfileEval ctx('F', nullptr, nullptr);
    ASSERT_EQ(0, ctx.ReadProfiles());
    ASSERT_EQ(2u, ctx.mProfiles.size());
    for (const char* name : {"TARIF", "GEWERBE"}) {
        SCOPED_TRACE(name);
        const auto it = ctx.mProfiles.find(name);
        ASSERT_NE(ctx.mProfiles.end(), it);
        EXPECT_EQ(24u, it->second.mHourVals.size());
        for (const auto& [hour, value] : it->second.mHourVals)
            EXPECT_FLOAT_EQ(1.0f, value) << hour;
    }
    for (const int hour : {0, 7, 23}) {
        const CTTime at = Date(2024, 3, 4, hour);
        ctx.SetTime(&at);
        EXPECT_DOUBLE_EQ(1.0, ctx.mProfiles.find("TARIF")->second.mHourFactor) << hour;
    }
}

TEST_F(ProfileCatalogueTest, AnUnreadableCatalogueStopsWithTen)
{
    CLoadProfileEval ctx('W', nullptr, nullptr);
    (void)kit::TakeQuestionLog();
    EXPECT_EQ(10, ctx.ReadProfiles()) << "no PROFIL.DBF";
    std::string said;
    for (const std::string& line : kit::TakeQuestionLog())
        said += line + "\n";
    EXPECT_NE(said.find("Verbrauchsprofiltabelle"), std::string::npos) << said;
    EXPECT_TRUE(ctx.mProfiles.empty());
}

} // namespace
