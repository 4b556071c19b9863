// The load profile of one consumer as a chart line, over a network whose
// tables GDAL writes and a profile catalogue python3-dbf writes: the day
// curve of the hourly points scaled by the consumer's run hours and the
// record's FAKTOR, the curve over temperature with the network's heating
// limit for a blank one, and the refusals; the points are worked out by
// python3.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/catalogs/ProfileChart.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "tests/calcctl/AbverFixture.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/loadprof/ProfileCatalogue.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ChartPoints = std::vector<std::pair<float, float>>;

// The consumer table: an hourly withdrawal (VERBRAUCH) with its profile,
// coefficient and run hours.
const std::vector<std::string> kConsumerSpecs = {
    "KNAM:C:20",       "KNONUM:I:8",       "ZOLVEXID:C:24", "XRECHTS:N:12:3",  "YHOCH:N:12:3",
    "JAHRMENGE:N:12:3", "VERBRAUCH:N:12:4", "DATE1:D:8",     "DATE2:D:8",       "DATASRC:C:4",
    "GLVAL:N:10:3",    "JAHRWAERM:N:12:3", "PROFIL:C:20",   "TAU:N:8:2",       "RUNHOURS:N:8:0"};

const char* const kNoDates = "'', '', '', ''";

ChartPoints PointsOf(const CChartLine& line)
{
    ChartPoints points;
    for (int i = 0; i < line.Count(); ++i)
        points.emplace_back(line.GetX(i), line.GetY(i, 1));
    return points;
}

// "x y" lines that python3 printed.
ChartPoints Python(const std::string& script)
{
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    ChartPoints points;
    std::istringstream in(out);
    float x = 0, y = 0;
    while (in >> x >> y)
        points.emplace_back(x, y);
    return points;
}

void ExpectPoints(const ChartPoints& expected, const ChartPoints& actual, size_t count)
{
    ASSERT_EQ(count, expected.size()) << "python3's points";
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(expected[i].first, actual[i].first) << "point " << i;
        EXPECT_NEAR(expected[i].second, actual[i].second, 1e-4) << "point " << i;
    }
}

class ConsumerProfileChartTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        mTables = std::make_unique<zlxtest::TypeTablesScope>(mScratch.path(), false);
        // HAUS: points 0.5 at 6:00 and 1.5 at 18:00, interpolated, FAKTOR 2.
        // HEIZ: heating part with TAU 2.5 and no heating limit of its own.
        ASSERT_NO_FATAL_FAILURE(zlxtest::WriteProfileCatalogue(
            {zlxtest::Row(std::string("'HAUS', '', '', False, 0, 0, 0, 0, 0, 0, 0, 0, ") + kNoDates +
                              ", 0, False, 0, '', 'C', 0, 0, 0, 0, True, False, 0, 2, 0",
                          {"0.5", "1.5"}, {"6", "18"}),
             zlxtest::Row(std::string("'HEIZ', '', '', False, 0, 0, 0, 0, 0, 0, 0, 0, ") + kNoDates +
                              ", 2.5, False, 0, 'R', 'C', 0, 0, 0, 0, False, False, 0, 0, 0",
                          {"1"}, {"0"})}));
        Net();
        Table(ABNMNGR, kConsumerSpecs,
              {{"K1", "1", "V1", "100", "50", "0", "4", "", "", "", "0", "0", "HAUS", "0", "4380"},
               {"K2", "2", "V2", "200", "50", "0", "3", "", "", "", "0", "0", "heiz", "0", "0"},
               {"K3", "3", "V3", "300", "50", "0", "1", "", "", "", "0", "0", "NIX", "0", "0"}});
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, ABNMNGR}));
        GenFileParams& gen = *mNetz->GenData();
        gen.CalcTime.SetDate(124, 0, 16);
        gen.CalcTime.mHour = 12;
        gen.AIRTEMP = 4;
        gen.TRESHTEMP = 15;
        gen.MAINTEMP = 5;
    }
    void TearDown() override
    {
        mTables.reset();
        AbverFixture::TearDown();
    }
    std::unique_ptr<zlxtest::TypeTablesScope> mTables;
};

TEST_F(ConsumerProfileChartTest, TheDayCurveIsTheConsumptionScaledByRunHoursAndFaktor)
{
    CChartLine line(LINECHART, 1);
    ASSERT_EQ(0, FillConsumerProfileChart(&line, 0, Obj(ABNMNGR, 1)));
    const ChartPoints expected = Python(R"(
amount = 4 * 8760 / 4380 * 2
(x1, y1), (xn, yn) = (6, 0.5), (18, 1.5)
t = yn + (y1 - yn) * (24 - xn) / (x1 + 24 - xn)
for x, y in [(0, t), (x1, y1), (xn, yn), (24, t)]:
    print(x, y * amount)
)");
    ExpectPoints(expected, PointsOf(line), 4);
}

TEST_F(ConsumerProfileChartTest, TheTemperatureCurveTakesTheNetworksHeatingLimitForABlankOne)
{
    CChartLine line(LINECHART, 1);
    ASSERT_EQ(0, FillConsumerProfileChart(&line, 1, Obj(ABNMNGR, 2))) << "the name is compared without case";
    const ChartPoints expected = Python(R"(
factor, limit, mean = 3, 15, 5
for t in (-40, limit, 30):
    k, l = limit - t, limit - mean
    print(t, k / l * factor if k > 0 and l > 0 else 0)
)");
    ExpectPoints(expected, PointsOf(line), 3);
}

TEST_F(ConsumerProfileChartTest, NoProfileOrNoCatalogueDrawsNothing)
{
    CChartLine line(LINECHART, 1);
    EXPECT_EQ(-1, FillConsumerProfileChart(&line, 0, Obj(ABNMNGR, 3))) << "neither a record nor a standard profile";
    char path[512];
    GetTypeTableFileName(4, path);
    std::filesystem::remove(path);
    EXPECT_EQ(-1, FillConsumerProfileChart(&line, 0, Obj(ABNMNGR, 1))) << "the catalogue is missing";
    EXPECT_EQ(-1, FillConsumerProfileChart(&line, 0, nullptr));
}

} // namespace
