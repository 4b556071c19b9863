// The balancing end to end over a network whose tables GDAL writes and a
// profile catalogue python3-dbf writes: consumers and a meter that take a
// daily profile, an area that scales its consumers to its amount, a house
// and a loaded pipe, balanced in two passes by RunAbver at two steps of a
// time-dependent run. The node inflows and the house inflow that
// python3-dbfread reads back are checked against python's own calculation
// of the same numbers.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/calcctl/AbverFixture.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/loadprof/ProfileCatalogue.h"
#include "tests/support/GdalTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kAreas = 61;

// The fixture's numbers and the rules of the balancing, written apart from
// the program: the curve 06:00 -> 1, 18:00 -> 3 interpolated across
// midnight; yearly quantities over 365 days; the area's consumers scaled
// to its amount; a pipe's load STATICLOAD + RORL x LOADPERMET half to each
// end. Prints per hour the inflows of K1, K2, K3, the house inflow, the
// final values of the two profiled consumers and the area's factor.
const char* const kOracle = R"(
import sys
def curve(h):
    if 6 <= h <= 18:
        return 1 + (h - 6) * (3 - 1) / 12
    x = h if h >= 18 else h + 24
    return 3 + (x - 18) * (1 - 3) / 12
for h in map(int, sys.argv[1:]):
    f = curve(h)
    c1 = -2 * f
    c2 = -(8760 / 365 / 24) * f
    c3 = -1.5
    m1 = -(26280 / 365 / 24) * f
    factor = 12 / -(c1 + c2)
    c1, c2 = c1 * factor, c2 * factor
    load = 1 + 10 * 0.2
    print(c1 - load / 2, c2 + c3 - load / 2, m1, m1, c1, c2, factor)
)";

class TwoPassBalanceTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        mTables = std::make_unique<zlxtest::TypeTablesScope>(mScratch.path(), false);
    }
    void TearDown() override
    {
        if (mNetz && mNetz->GenData()) {
            mNetz->GenData()->QelaRunning = 0;
            mNetz->GenData()->QelaStepNo = 0;
        }
        mTables.reset();
        AbverFixture::TearDown();
    }

    void Make()
    {
        Net({"METERDAYS:I:6", "LASTFALL:C:20"}, {"365", "Winter"});
        Table(LEIMNGR,
              {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
               "STATICLOAD:N:10:3", "LOADPERMET:N:10:4"},
              {{"K1", "K2", "1", "2", "ZS1", "10", "100", "1", "0.2"},
               {"K2", "K3", "2", "3", "ZS2", "10", "100", "0", "0"}});
        Table(ABNMNGR,
              {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "XRECHTS:N:12:3", "YHOCH:N:12:3", "VERBRAUCH:N:12:4",
               "JAHRMENGE:N:12:3", "PROFIL:C:20", "GEBIET:C:20", "ABVER:C:200"},
              {{"K1", "1", "V1", "100", "40", "2", "0", "tag", "Nord", ""},
               {"K2", "2", "V2", "200", "40", "0", "8760", "TAG", "Nord", ""},
               {"K2", "2", "V3", "200", "45", "1.5", "0", "", "", ""}});
        Table(METERMNGR,
              {"KNONUM:I:8", "HAUSINDEX:I:8", "VERBRAUCH:N:12:3", "PROFIL:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3",
               "ZOLVEXID:C:24"},
              {{"3", "1", "26280", "TAG", "300", "40", "M1"}});
        Table(HAUMNGR, {"KNONUM:I:8", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "MENGE:N:12:4"},
              {{"3", "300", "30", "H1", "0"}});
        Table(kAreas,
              {"NETZ:C:10", "ZONE:C:10", "GEBIET:C:20", "LASTFALL:C:20", "MENGE:N:12:3", "ANTEIL:N:12:3",
               "FAKTOR:N:12:6", "TEMP:N:6:1", "WINDKLASSE:N:2:0", "BUNDESLAND:C:4", "MENGSONDER:N:12:3",
               "NAME:C:30"},
              {{"Netz", "", "Nord", "Winter", "12", "", "", "", "", "", "", "Nord"}});
        // The daily curve: 1 at 06:00, 3 at 18:00, interpolated; scale 1.
        ASSERT_NO_FATAL_FAILURE(zlxtest::WriteProfileCatalogue(
            {zlxtest::Row("'TAG', 'Tagesgang', '', False, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', '', 0, False, 0, '', "
                          "'', 0, 0, 0, 0, True, False, 0, 1, 0",
                          {"1", "3"}, {"6", "18"})}));
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, ABNMNGR}));
    }

    // The oracle's seven numbers per hour.
    std::vector<std::vector<double>> Expected(std::initializer_list<int> hours)
    {
        std::vector<std::string> argv = {zlxtest::kPython, "-c", kOracle};
        for (int h : hours)
            argv.push_back(std::to_string(h));
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        std::vector<std::vector<double>> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            std::vector<double> row;
            for (double v; in >> v;)
                row.push_back(v);
            rows.push_back(row);
        }
        return rows;
    }

    int Step(int hour, int stepNo)
    {
        mNetz->GenData()->QelaRunning = 1;
        mNetz->GenData()->QelaStepNo = stepNo;
        CTTime t;
        t.SetRel(0, hour, 0, 0);
        return RunAbver(t, "Winter", 0);
    }

    // K1, K2, K3 and the house inflow as dbfread reads them.
    std::vector<double> Inflows()
    {
        std::vector<double> out;
        for (const std::string& v : zlxtest::DbfColumnRepr(TablePath(KNOMNGR), "ZUFLUSS"))
            out.push_back(std::strtod(v.c_str(), nullptr));
        for (const std::string& v : zlxtest::DbfColumnRepr(TablePath(HAUMNGR), "MENGE"))
            out.push_back(std::strtod(v.c_str(), nullptr));
        return out;
    }

    std::unique_ptr<zlxtest::TypeTablesScope> mTables;
};

// Step 1 at 12:00 (curve 2), step 2 at 06:00 (curve 1): in each step the
// area's consumers add up to its amount, so the second step's area sum
// must start from 0 rather than from the first step's.
TEST_F(TwoPassBalanceTest, NodeInflowsOfTwoStepsMatchAnIndependentCalculation)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_NO_FATAL_FAILURE(Make());
    const std::vector<std::vector<double>> expected = Expected({12, 6});
    ASSERT_EQ(2u, expected.size());
    int step = 0;
    for (int hour : {12, 6}) {
        SCOPED_TRACE(hour);
        ASSERT_EQ(0, Step(hour, step)) << "step " << step;
        const std::vector<double>& e = expected[size_t(step)];
        const std::vector<double> got = Inflows();
        ASSERT_EQ(4u, got.size());
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(e[i], got[i], 1e-3) << (i < 3 ? "node K" + std::to_string(i + 1) : std::string("house"));
        EXPECT_EQ(3, gAbverStat.mCountB) << "consumers assigned";
        EXPECT_EQ(1, gAbverStat.mCountA) << "meters assigned";
        EXPECT_EQ(1, gAbverStat.mCountC) << "loaded pipes";
        const std::vector<std::string> factor = zlxtest::DbfColumnRepr(TablePath(kAreas), "FAKTOR");
        ASSERT_EQ(1u, factor.size());
        EXPECT_NEAR(e[6], std::strtod(factor[0].c_str(), nullptr), 1e-6) << "the first pass's factor in the table";
        // Each consumer's log line, written in pass 2, holds its value.
        const std::vector<std::string> lines = zlxtest::DbfColumnRepr(TablePath(ABNMNGR), "ABVER");
        ASSERT_EQ(3u, lines.size());
        char value[32];
        std::snprintf(value, sizeof value, "%.3f", e[4]);
        EXPECT_NE(std::string::npos, lines[0].find(value)) << lines[0];
        ++step;
    }
    EXPECT_EQ(1, HasKeptAbverEval()) << "the steps shared one evaluation context";
}

} // namespace
