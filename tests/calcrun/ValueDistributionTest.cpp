// The value distribution chart: the classes against numpy's bincount of
// the same values, the edge cases of the class width, and the chart that
// the editor's value-distribution dialog draws for a real pipe table
// (window type 10, its title, the lower end left of the bars, the bar and
// the zero-value marker).
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/ValueDistribution.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/views/WinTypes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct HistCase {
    const char* name;
    std::vector<double> values;
    double width;
    int zeros;
    // (class, count) pairs that must hold; every other class is empty.
    std::vector<std::pair<int, int>> classes;
};

TEST(ValueHistogram, ClassesOfTheEdgeCases)
{
    const HistCase cases[] = {
        {"all equal", {3.5, 3.5, 3.5}, 1.0, 0, {{0, 3}}},
        {"maximum in the last class", {0.0, 10.0, 59.0, 20.0}, 1.0, 1, {{0, 1}, {10, 1}, {49, 1}}},
        {"one value", {-7.0}, 1.0, 0, {{0, 1}}},
        {"zeros only counted", {0.0, 0.0, 2.0, 4.0}, 2.0 / 49, 2, {{0, 1}, {49, 1}}},
        {"negative range", {-98.0, -49.0, -0.5}, 97.5 / 49, 0, {{0, 1}, {24, 1}, {49, 1}}},
    };
    for (const HistCase& c : cases) {
        const ValueHistogram h = BuildValueHistogram(c.values);
        EXPECT_DOUBLE_EQ(c.width, h.width) << c.name;
        EXPECT_EQ(c.zeros, h.zeros) << c.name;
        std::vector<int> expected(NUMSAMPLES, 0);
        for (const auto& [cls, n] : c.classes)
            expected[size_t(cls)] = n;
        EXPECT_EQ(expected, std::vector<int>(h.counts.begin(), h.counts.end())) << c.name;
    }
}

TEST(ValueHistogram, OnlyZerosHaveNoRange)
{
    const std::vector<double> zeros(5, 0.0);
    const ValueHistogram h = BuildValueHistogram(zeros);
    EXPECT_FALSE(h.HasRange());
    EXPECT_EQ(5, h.zeros);
    EXPECT_FALSE(BuildValueHistogram({}).HasRange());
}

// numpy's bincount of floor((v - min) / d) over random values, with the
// classes of the values that are not 0.
TEST(ValueHistogram, ClassesEqualNumpysBincount)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-250.0, 1200.0);
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i)
        values.push_back(i % 97 == 0 ? 0.0 : std::round(spread(random) * 100) / 100);
    const ValueHistogram h = BuildValueHistogram(values);
    zlxtest::ScratchDir scratch;
    std::ostringstream text;
    text.precision(17);
    for (const double v : values)
        text << v << "\n";
    const auto file = scratch.write("values.txt", text.str());
    const char* script = "import sys, numpy as np\n"
                         "v = np.loadtxt(sys.argv[1]); v = v[v != 0]\n"
                         "d = (v.max() - v.min()) / 49 or 1.0\n"
                         "i = np.floor((v - v.min()) / d).astype(int); i[v == v.max()] = 49\n"
                         "c = np.bincount(i, minlength=50)\n"
                         "print(' '.join(str(x) for x in c))\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, file.string()}, out)) << out;
    std::ostringstream ours;
    for (int i = 0; i < NUMSAMPLES; ++i)
        ours << (i ? " " : "") << h.counts[size_t(i)];
    EXPECT_EQ(ours.str() + "\n", out);
    EXPECT_EQ(int(values.size()) - h.values, h.zeros);
}

class ValueDistributionChart : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        RegisterChartWins();
        RegisterVarDlogs();
        gEdiContext = EdiContext{};
    }
    void TearDown() override
    {
        for (CKyxChildWin* w = gSubWinMgr.GetSub(OPTICHARTWIN, 1, 1); w; w = gSubWinMgr.GetSub(OPTICHARTWIN, 1, 1))
            gSubWinMgr.CloseSubByWin(w, 1);
        DeleteVarDlogs();
        gEdiContext = EdiContext{};
        EditorFixture::TearDown();
    }
    CEdiWin* OpenPipes()
    {
        RegisterEdiWin();
        OpenEdiForInputMenu(LEIMNGR);
        CEdiWin* win = FindEdiObjWin(LEIMNGR);
        if (win)
            SetCurEdiWin(win);
        return win;
    }
    CChartWin* ChartWin() { return dynamic_cast<CChartWin*>(gSubWinMgr.GetSub(OPTICHARTWIN)); }
};

// The dialog's OK draws the chart of the chosen column: the classes of
// the pipes' values, the lower end two classes left of the minimum, the
// marker of the zero values one class left of it, and the window title.
TEST_F(ValueDistributionChart, DialogDrawsTheChosenColumn)
{
    // Every third pipe gets 0, the others a length that grows with the
    // record; the negative one counts by its absolute value.
    OpenSample("WVT N(10,2)", "for i, r in enumerate(t):\n"
                              "    dbf.write(r, wvt=0 if i % 3 == 0 else (-(i + 1) if i == 1 else i + 1))\n");
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CKyxDbObj* table = Table(LEIMNGR);
    const int16_t fld = table->FldNo("WVT");
    ASSERT_GT(fld, 0);
    table->FldDesc(fld)->AbsVal = 1;
    std::vector<double> values;
    for (int32_t r = 0; r < table->RecCount(); ++r)
        values.push_back(r % 3 == 0 ? 0.0 : r + 1.0);
    const ValueHistogram expected = BuildValueHistogram(values);
    ASSERT_TRUE(expected.HasRange());

    gEdiContext.Fld = fld;
    EXPECT_EQ(0, ValueDistributionUnavailable(0));
    RunDlogByNo(235, 0); // answered by its OK
    CChartWin* charts = ChartWin();
    ASSERT_NE(nullptr, charts);
    char title[256];
    std::snprintf(title, sizeof title, GetStr1(3536), GetElementListName(LEIMNGR));
    char shown[256] = {};
    xvt_vobj_get_title(charts->mWin, shown, sizeof shown);
    EXPECT_STREQ(title, shown);
    ASSERT_EQ(1, charts->mChartCount);
    CCoreChart* chart = charts->Chart(0);
    ASSERT_EQ(2, chart->mChartCount);
    EXPECT_FLOAT_EQ(float(expected.minimum - 2 * expected.width), chart->mZoomXMin);
    EXPECT_FLOAT_EQ(chart->mZoomXMin, chart->mChartDef.XMin);
    EXPECT_EQ(1, chart->mRoundStart);
    EXPECT_STREQ(GetStr1(3537), chart->mYTitle);
    const CChartLine* bars = chart->Line(0);
    EXPECT_EQ(BARCHART, bars->Kind());
    ASSERT_EQ(NUMSAMPLES + 1, bars->Count());
    for (int i = 0; i < NUMSAMPLES; ++i) {
        EXPECT_FLOAT_EQ(float(expected.minimum + i * expected.width), bars->GetX(i)) << i;
        EXPECT_EQ(float(expected.counts[size_t(i)]), bars->GetY(i, 1)) << i;
    }
    EXPECT_EQ(0.0f, bars->GetY(NUMSAMPLES, 1));
    const CChartLine* zeros = chart->Line(1);
    EXPECT_EQ(LINECHART, zeros->Kind());
    ASSERT_EQ(1, zeros->Count());
    EXPECT_FLOAT_EQ(float(expected.minimum - expected.width), zeros->GetX(0));
    char label[32];
    std::snprintf(label, sizeof label, GetStr1(3538), int(expected.zeros), table->FldLabel(fld));
    EXPECT_STREQ(label, zeros->Text(0));
}

// A column of zeros only and a field the table lacks draw nothing; without
// an editor the command is not available.
TEST_F(ValueDistributionChart, NothingToDrawLeavesNoWindow)
{
    EXPECT_EQ(1, ValueDistributionUnavailable(0));
    EXPECT_EQ(0, DrawValueDistribution());
    OpenSample("WVT N(10,2)");
    ASSERT_NE(nullptr, OpenPipes());
    gEdiContext.Fld = Table(LEIMNGR)->FldNo("WVT");
    EXPECT_EQ(0, DrawValueDistribution());
    gEdiContext.Fld = int16_t(Table(LEIMNGR)->FldCount() + 1);
    EXPECT_EQ(1, ValueDistributionUnavailable(0));
    EXPECT_EQ(0, DrawValueDistribution());
    EXPECT_EQ(nullptr, ChartWin());
}

} // namespace
