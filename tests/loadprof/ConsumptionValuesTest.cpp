// The consumption of consumer records of a network whose tables GDAL
// writes: yearly quantities over the meter reading period, hourly values,
// the data-source markers written back (read with python3-dbfread), the
// questions for an unknown data source and a missing calorific value, a
// record without reading period; the node sums of electric loads and the
// measurement times of a measuring point.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/loadprof/ConsumptionValues.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "tests/calcctl/AbverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kConsumerSpecs = {"KNAM:C:20",       "KNONUM:I:8",      "ZOLVEXID:C:24",
                                                 "XRECHTS:N:12:3",  "YHOCH:N:12:3",    "JAHRMENGE:N:12:3",
                                                 "VERBRAUCH:N:12:4", "DATE1:D:8",      "DATE2:D:8",
                                                 "DATASRC:C:4",     "GLVAL:N:10:3",    "JAHRWAERM:N:12:3"};

struct Consumer {
    std::string year, hourly, date1, date2, src, glval, heat = "0";
};

class ConsumptionValuesTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        AbverFixture::TearDown();
    }

    // The network with the parameters and consumers, opened without the
    // consumers' objects (the cursor walks the records).
    void Make(const std::vector<Consumer>& consumers, const std::string& meterDays, const std::string& ho = "0")
    {
        Net({"METERDAYS:I:6", "HO:N:10:3"}, {meterDays, ho});
        std::vector<std::vector<std::string>> rows;
        int i = 0;
        for (const Consumer& c : consumers) {
            ++i;
            rows.push_back({"K1", "1", "V" + std::to_string(i), "100", "50", c.year, c.hourly, c.date1, c.date2, c.src,
                            c.glval, c.heat});
        }
        Table(ABNMNGR, kConsumerSpecs, rows);
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
        (void)kit::TakeQuestionLog();
    }

    // ReadConsumptionValue for every record: (result, value) pairs; the
    // table is flushed afterwards.
    std::vector<std::pair<int, double>> ReadAll(CLoadProfileEval& ctx)
    {
        std::vector<std::pair<int, double>> out;
        CAbPtr cursor;
        EXPECT_EQ(0, cursor.Start(ABNMNGR));
        for (; !cursor.AtEnd(); cursor.Next()) {
            AbConsValue v;
            const int r = ReadConsumptionValue(v, cursor, ctx, 0);
            out.emplace_back(r, v.Effective());
            if (r != 0)
                break;
        }
        EXPECT_GE(cursor.DB()->Flush(), 0);
        return out;
    }

    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

TEST_F(ConsumptionValuesTest, YearlyAndHourlyDataAndTheirMarkers)
{
    ASSERT_NO_FATAL_FAILURE(Make(
        {
            {"8760", "0", "", "", "", "0"},                     // 8760 / 365 / 24 = 1
            {"8760", "0", "2024/01/01", "2024/01/01", "", "0"}, // DATE2 not after DATE1: 365 days
            {"720", "0", "2024/01/01", "2024/01/31", "Y", "0"}, // 720 / 30 / 24 = 1
            {"8760", "5", "", "", "(N)", "0"},                  // "(N)" counts as empty: yearly again
            {"8760", "5", "", "", "", "3"},                     // a base-load value: hourly
            {"8760", "2", "", "", "n", "0"},                    // hourly by its letter
            {"0", "4", "", "", "", "0"},                        // nothing yearly: hourly
        },
        "365"));
    CLoadProfileEval ctx('W', nullptr, nullptr);
    const auto values = ReadAll(ctx);
    const double expected[] = {-1, -1, -1, -1, -5, -2, -4};
    ASSERT_EQ(std::size(expected), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(0, values[i].first) << i;
        EXPECT_NEAR(expected[i], values[i].second, 1e-9) << i;
    }
    const auto recs = Records(ABNMNGR);
    ASSERT_EQ(7u, recs.size());
    const char* sources[] = {"(Y)", "(Y)", "Y", "(Y)", "(N)", "n", "(N)"};
    const char* hourly[] = {"1.0", "1.0", "1.0", "1.0", "5.0", "2.0", "4.0"};
    for (size_t i = 0; i < recs.size(); ++i) {
        EXPECT_EQ(sources[i], Field(recs[i], 9)) << recs[i];
        EXPECT_EQ(hourly[i], Field(recs[i], 6)) << "the hourly value written for yearly data: " << recs[i];
    }
    EXPECT_EQ(3, gAbverStat.mCount[1]) << "hourly";
    EXPECT_EQ(4, gAbverStat.mCount[2]) << "yearly";
}

TEST_F(ConsumptionValuesTest, ARecordWithoutReadingPeriodGivesNothingAndIsCounted)
{
    ASSERT_NO_FATAL_FAILURE(Make({{"8760", "7", "", "", "", "0"}, {"8760", "0", "2024/01/01", "2024/01/11", "", "0"}},
                                 "-1"));
    CLoadProfileEval ctx('W', nullptr, nullptr);
    const auto values = ReadAll(ctx);
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(0.0, values[0].second) << "never inf or NaN";
    EXPECT_EQ(1, gAbverStat.mWarn3687);
    EXPECT_NEAR(-8760.0 / 10 / 24, values[1].second, 1e-9) << "the reading dates still count";
    const auto recs = Records(ABNMNGR);
    EXPECT_EQ("7.0", Field(recs[0], 6)) << "the hourly column keeps its value";
}

TEST_F(ConsumptionValuesTest, AnUnknownDataSourceAsksAndGivesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Make({{"8760", "0", "", "", "X", "0"}, {"8760", "0", "", "", "Q", "0"}}, "365"));
    {
        CLoadProfileEval ctx('W', nullptr, nullptr);
        kit::PushScriptedAnswer(1); // Cancel
        const auto values = ReadAll(ctx);
        ASSERT_EQ(1u, values.size());
        EXPECT_EQ(34, values[0].first);
    }
    CLoadProfileEval ctx('W', nullptr, nullptr);
    kit::PushScriptedAnswer(2); // do not ask again
    gAbverStat = CAbverStat{};
    (void)kit::TakeQuestionLog();
    const auto values = ReadAll(ctx);
    ASSERT_EQ(2u, values.size());
    for (const auto& [r, v] : values) {
        EXPECT_EQ(0, r);
        EXPECT_EQ(0.0, v) << "a yearly quantity never enters as an inflow";
    }
    EXPECT_EQ(2, gAbverStat.mWarn3687);
    int asked = 0;
    for (const std::string& line : kit::TakeQuestionLog())
        asked += line.find("'Q'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(0, asked) << "not asked again after the choice";
}

TEST_F(ConsumptionValuesTest, YearlyHeatNeedsTheCalorificValue)
{
    ASSERT_NO_FATAL_FAILURE(Make({{"0", "0", "", "", "", "0", "876"}}, "365", "0"));
    CLoadProfileEval ctx('W', nullptr, nullptr);
    kit::PushScriptedAnswer(1); // Cancel
    const auto values = ReadAll(ctx);
    ASSERT_EQ(1u, values.size());
    EXPECT_EQ(-1, values[0].first);
}

TEST_F(ConsumptionValuesTest, YearlyHeatOverTheCalorificValue)
{
    ASSERT_NO_FATAL_FAILURE(Make({{"0", "0", "", "", "", "0", "876"}}, "365", "10"));
    CLoadProfileEval ctx('W', nullptr, nullptr);
    const auto values = ReadAll(ctx);
    ASSERT_EQ(1u, values.size());
    EXPECT_NEAR(-876.0 / 10 / 365 / 24, values[0].second, 1e-12);
}

TEST(ElectricNodeSums, ExponentsThatDifferBecomeOne)
{
    CLoadProfileEval ctx('E', nullptr, nullptr);
    float p[2] = {}, q[2] = {};
    int16_t ep[2] = {}, eq[2] = {};
    ctx.mPnLast = p;
    ctx.mQnLast = q;
    ctx.mExpoP = ep;
    ctx.mExpoQ = eq;
    ASSERT_EQ(0, AbverAlloc(ctx.mElecArr, 2, sizeof(int16_t), 1));
    auto load = [](double P, double Q, int16_t e) {
        AbConsValue v;
        v.Override = P;
        v.Second = Q;
        v.Kind = e;
        v.Flags = e;
        return v;
    };
    AddPQToNode(load(1, 0.5, 2), ctx, 0);
    AddPQToNode(load(2, 0.5, 1), ctx, 0);
    AddPQToNode(load(1, 1, 2), ctx, 1);
    AddPQToNode(load(3, 1, 2), ctx, 1);
    EXPECT_FLOAT_EQ(3, p[0]);
    EXPECT_FLOAT_EQ(1, q[0]);
    EXPECT_EQ(1, ep[0]) << "2 and 1 at one node";
    EXPECT_EQ(1, eq[0]);
    EXPECT_EQ(2, ep[1]) << "two loads with 2";
    EXPECT_EQ(2, ctx.mElecArr.As<int16_t>()[1]);
}

CTTime Clock(int hour, int minute = 0)
{
    CTTime t;
    t.SetRel(0, hour, minute, 0);
    return t;
}

TEST(MeasureTimes, LatestBeforeAndFirstAfterTheReference)
{
    // 23:00 without date against 01:00 is the latest before it (a day back)
    // and is offered as the first after it too.
    CMeasureTimes m;
    m.mKey = 7;
    m.Consider(7, 1, Clock(23), Clock(1));
    ASSERT_TRUE(m.mLatest.Set());
    EXPECT_EQ(1, m.mLatest.ValueNo);
    EXPECT_EQ(-60, m.mLatest.Time.Minutes(0)) << "23:00 of the day before";
    EXPECT_EQ(1, m.mFirstAfter.ValueNo);
    // 00:30 is later than that: it becomes the latest, 23:00 the one before.
    m.Consider(7, 2, Clock(0, 30), Clock(1));
    EXPECT_EQ(2, m.mLatest.ValueNo);
    EXPECT_EQ(1, m.mBefore.ValueNo);
    // Another point's measurement is not taken.
    m.Consider(8, 3, Clock(0, 45), Clock(1));
    EXPECT_EQ(2, m.mLatest.ValueNo);
    // At the reference: the latest, marked.
    m.Consider(7, 4, Clock(1), Clock(1));
    EXPECT_EQ(4, m.mLatest.ValueNo);
    EXPECT_EQ(1, m.mLatest.AtReference);
    EXPECT_EQ(2, m.mBefore.ValueNo);
    // 02:00 is after the reference: the first after, and (moved back a day)
    // not later than the latest.
    m.Consider(7, 5, Clock(2), Clock(1));
    EXPECT_EQ(5, m.mFirstAfter.ValueNo);
    EXPECT_EQ(4, m.mLatest.ValueNo);

    CMeasureTimes a, b;
    a.mKey = 1;
    b.mKey = 2;
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(MeasureTimesByKeyThenTime(a, b));
}

} // namespace
