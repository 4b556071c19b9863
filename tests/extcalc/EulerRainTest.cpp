// The design rains over a catalogue written by python3-dbf: loading the
// chosen series with the network's parameters, its series name, the rain
// gauges and time series of the storm-water input file (which SWMM 5.2.4
// runs: its rainfall and runoff totals against ours), and the record
// dialog with its bar chart, read back with python3-dbfread.
#include "tests/elements/ElementsFixture.h"
#include "tests/extcalc/SwmmOracle.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/catalogs/EulerListDlog.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/extcalc/EulerRain.h"
#include "SOURCE/extcalc/RainRunoff.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCatalogue = "Euler.DBF";

std::string EulerFields()
{
    std::string f = "NAME C(20); TEXT C(30); INTERVALL N(8,2)";
    for (int i = 1; i <= 12; ++i)
        f += "; R" + std::to_string(i) + " N(8,3)";
    return f;
}

std::string EulerRow(const std::string& Name, double Interval, const std::vector<double>& Depths,
                 const std::string& Text = "")
{
    std::string row = "('" + Name + "', '" + Text + "', " + std::to_string(Interval);
    for (size_t i = 0; i < 12; ++i)
        row += ", " + std::to_string(i < Depths.size() ? Depths[i] : 0.0);
    return row + ")";
}

const std::vector<double> kRising = {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6};

std::string EulerFileText(const fs::path& P)
{
    std::ifstream in(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

long EulerEvents(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CEulerListDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EditEventHandler(win, ev) : 0;
}

class EulerRainTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        fs::create_directories(gApplSetup.MASTERDir);
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        if (mDlg.mDB) {
            mDlg.mDB->Close();
            mDlg.mDB.reset();
        }
        xvt_app_destroy();
        ElementsFixture::TearDown();
    }
    void WriteCatalogue(const std::vector<std::string>& Rows)
    {
        zlxtest::WriteDbfTables(gApplSetup.MASTERDir, {{kCatalogue, EulerFields(), Rows}});
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    // The two sections as written into a file.
    std::string Sections(int All, int Expected = 0)
    {
        const fs::path p = mScratch.path() / "sections.inp";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        EXPECT_EQ(Expected, WriteEulerRainSections(f, All));
        std::fclose(f);
        return EulerFileText(p);
    }
    WINDOW OpenRecord(int32_t Rec)
    {
        if (!mDlg.mDB) {
            mDlg.mDB = std::make_unique<CDbObj>();
            EXPECT_EQ(0, mDlg.mDB->Open((gApplSetup.MASTERDir / kCatalogue).c_str(), 0));
        }
        mDlg.mCurRec = Rec;
        return CreateResDlg(179, WD_MODELESS, EM_ALL, EulerEvents, long(&mDlg));
    }
    static void Press(WINDOW Win, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(Win, &ev);
    }
    static void Type(WINDOW Win, int Id, const char* Text)
    {
        xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), Text);
        Press(Win, Id);
    }
    static std::string Text(WINDOW Win, int Id)
    {
        char text[256] = {};
        return xvt_vobj_get_title(xvt_win_get_ctl(Win, Id), text, sizeof text);
    }

    CEulerListDlog mDlg;
};

TEST_F(EulerRainTest, SeriesName)
{
    const struct {
        const char* name;
        const char* series;
    } cases[] = {{"Block 5", "TS_Block$5"}, {"  a,b c  ", "TS_a$b$c"}, {"X", "TS_X"}};
    for (const auto& c : cases) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", c.name);
        EXPECT_EQ(buf, EulerSeriesName(buf)) << c.name;
        EXPECT_STREQ(c.series, buf);
    }
    char blank[256] = "   ";
    EXPECT_EQ(nullptr, EulerSeriesName(blank));
    EXPECT_STREQ("   ", blank);
    char small[8] = "abcdefg";
    EXPECT_STREQ("TS_abcd", EulerSeriesName(small, sizeof small)) << "cut to its buffer";
}

// The chosen series (name matched without case) becomes the only rain
// gauge, every named series gets its time series from time 0 in steps of
// its interval; a blank name is in neither.
TEST_F(EulerRainTest, RainGaugesAndTimeSeries)
{
    WriteCatalogue(
        {EulerRow("Block 5", 5, kRising, "kurz"), EulerRow("", 5, {9, 9, 9}, "leer"), EulerRow("Lang,10", 10, {1})});
    ASSERT_FALSE(HasFatalFailure());
    std::snprintf(mNetz->GenData()->EULERNAME, sizeof mNetz->GenData()->EULERNAME, "%s", "block 5");
    std::string expected =
        "\n[RAINGAGES]\n"
        ";;                 Rain      Recd.  Snow   Data       Source           Station    Rain  Start     \n"
        ";;Name             Type      Freq.  Catch  Source     Name             ID         Units Date      \n"
        ";;------------------------------------------------------------------------------------------------\n"
        "Block$5\tVOLUME\t0.0833\t1.0\tTIMESERIES\tTS_Block$5\n"
        "\n[TIMESERIES]\n"
        ";;Name             Date       Time       Value     \n"
        ";;-------------------------------------------------\n"
        ";RAINFALL                                          \n";
    const char* times5[] = {"0.0000", "0.0833", "0.1667", "0.2500", "0.3333", "0.4167",
                            "0.5000", "0.5833", "0.6667", "0.7500", "0.8333", "0.9167"};
    const char* depths[] = {"0.500", "1.000", "1.500", "2.000", "2.500", "3.000",
                            "3.500", "4.000", "4.500", "5.000", "5.500", "6.000"};
    for (int i = 0; i < 12; ++i)
        expected += std::string("TS_Block$5\t\t") + times5[i] + "\t" + depths[i] + "\n";
    for (int i = 0; i < 12; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "TS_Lang$10\t\t%.4f\t%s\n", i * 10 / 60.0, i == 0 ? "1.000" : "0.000");
        expected += line;
    }
    expected += "\n";
    EXPECT_EQ(expected, Sections(0));

    const std::string all = Sections(1);
    const std::string second = "Lang$10\tVOLUME\t0.1667\t1.0\tTIMESERIES\tTS_Lang$10\n";
    EXPECT_NE(std::string::npos,
              all.find("\nBlock$5\tVOLUME\t0.0833\t1.0\tTIMESERIES\tTS_Block$5\n" + second + "\n[TIMESERIES]"));
    EXPECT_EQ(std::string::npos, all.find("TS_\t")) << "the blank name is skipped";
    EXPECT_EQ(all.size(), expected.size() + second.size());
}

TEST_F(EulerRainTest, MissingCatalogueWritesNothing)
{
    EXPECT_EQ("", Sections(1, -1));
    GenFileParams g;
    g.EulerInterval = 7;
    std::snprintf(g.EULERNAME, sizeof g.EULERNAME, "%s", "X");
    EXPECT_EQ(-1, LoadEulerRain(g));
    EXPECT_EQ(0.0f, g.EulerInterval);
}

// The series is loaded with the parameters of a storm-water network that
// uses one; a name the catalogue lacks tells the user and leaves no
// series, so the runoff computes none.
TEST_F(EulerRainTest, LoadedWithTheNetworkParameters)
{
    WriteCatalogue({EulerRow("Erster", 10, {3}), EulerRow("Block 5", 5, kRising)});
    ASSERT_FALSE(HasFatalFailure());
    const char* genFields = "MEDI C(1); OPTNMETER L; USEULER L; EULERNAME C(40)";
    const auto open = [&](const char* Medium, const char* Name) {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        const std::string gen = std::string("('") + Medium + "', True, True, '" + Name + "')";
        zlxtest::WriteDbfTables(mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                       {"GTEST.DBF", genFields, {gen}},
                                       {"KTEST.DBF", kNodeFields, {NodeRow("S1", 0, 0)}},
                                       {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {}}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    };
    open("S", "BLOCK 5");
    ASSERT_FALSE(HasFatalFailure());
    GenFileParams& g = *mNetz->GenData();
    EXPECT_FLOAT_EQ(5, g.EulerInterval);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(float(kRising[size_t(i)]), g.EulerDepths[i]) << i;

    const size_t before = Trace().size();
    open("S", "Fehlt");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(std::string::npos, Trace().find("Fehlt steht nicht im Katalog", before));
    EXPECT_EQ(0.0f, mNetz->GenData()->EulerInterval);
    EXPECT_EQ(0.0f, mNetz->GenData()->EulerDepths[0]) << "nothing of the network before";
    GenFileParams direct = *mNetz->GenData();
    EXPECT_EQ(-1, LoadEulerRain(direct));

    open("W", "Block 5");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0.0f, mNetz->GenData()->EulerInterval) << "only storm-water networks use a design rain";
}

// SWMM runs our rain gauge and time series on a fully paved catchment
// without depression storage: its rainfall is the series' total, and its
// runoff volume is what our series deliver, with and without the storage
// cascade, on the same area.
TEST_F(EulerRainTest, SwmmRunsTheDesignRain)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    WriteCatalogue({EulerRow("Block 5", 5, kRising), EulerRow("Lang,10", 10, {1, 2})});
    ASSERT_FALSE(HasFatalFailure());
    std::string out;
    ASSERT_EQ(0, zlxtest::BuildSwmmOracle(out)) << out;
    const std::string runswmm = zlxtest::SwmmOracleProgram();
    ASSERT_TRUE(fs::exists(runswmm)) << out;

    std::snprintf(mNetz->GenData()->EULERNAME, sizeof mNetz->GenData()->EULERNAME, "%s", "Block 5");
    const fs::path inp = mScratch.path() / "rain.inp";
    std::FILE* f = std::fopen(inp.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputs("[TITLE]\ndesign rain\n\n[OPTIONS]\nFLOW_UNITS LPS\nINFILTRATION HORTON\nFLOW_ROUTING STEADY\n"
               "START_DATE 01/01/2020\nSTART_TIME 00:00:00\nREPORT_START_DATE 01/01/2020\n"
               "REPORT_START_TIME 00:00:00\nEND_DATE 01/01/2020\nEND_TIME 06:00:00\nWET_STEP 00:00:30\n"
               "DRY_STEP 00:05:00\nROUTING_STEP 00:00:30\nREPORT_STEP 00:05:00\n",
               f);
    ASSERT_EQ(0, WriteEulerRainSections(f, 1));
    std::fputs("[SUBCATCHMENTS]\nS1 Block$5 O1 1.5 100 150 1 0\n\n[SUBAREAS]\nS1 0.013 0.1 0 0 100 OUTLET\n\n"
               "[INFILTRATION]\nS1 3 0.5 4 7 0\n\n[OUTFALLS]\nO1 0 FREE NO\n",
               f);
    std::fclose(f);
    const fs::path rpt = mScratch.path() / "rain.rpt";
    ASSERT_EQ(0, zlxtest::RunCapture({runswmm, inp.string(), rpt.string(), (mScratch.path() / "rain.out").string()},
                                     out))
        << out;
    const std::string report = EulerFileText(rpt);
    const size_t at = report.find("\n  S1 ", report.find("Subcatchment Runoff Summary"));
    ASSERT_NE(std::string::npos, at) << report;
    std::istringstream row(report.substr(at + 5));
    double precip = 0, runon = 0, evap = 0, infil = 0, imperv = 0, perv = 0, total = 0;
    row >> precip >> runon >> evap >> infil >> imperv >> perv >> total;
    EXPECT_NEAR(39.0, precip, 0.005) << "the twelve depths fall once, one per interval";

    GenFileParams g = *mNetz->GenData();
    g.Medi = 'S';
    ASSERT_EQ(0, LoadEulerRain(g));
    g.USEULER = 1;
    g.BERZEIT = 360;
    for (int cascade : {0, 1}) {
        g.SPKASKADE = cascade;
        RunoffSum s;
        FLAECHE a;
        a.givenCoeff = 1;
        a.area = 1.5f;
        a.timeConstant = 4;
        s.areas = {a};
        ASSERT_EQ(0, ComputeRunoff(&g, s));
        double volume = 0;
        for (float q : s.series)
            volume += double(q) * RainSeriesStep() * 60;
        EXPECT_NEAR(total, volume / 1.5 / 10, 0.005 * total) << "mm of runoff, cascade " << cascade;
    }
}

// A new series takes interval 5 and depths 1; the record dialog shows the
// end time of each interval and the bars of the depths as they are typed,
// refuses an interval of 0 and stores the values at OK.
TEST_F(EulerRainTest, RecordDialog)
{
    WriteCatalogue({EulerRow("Block 5", 5, kRising, "kurz")});
    ASSERT_FALSE(HasFatalFailure());
    WINDOW win = OpenRecord(0);
    ASSERT_NE(NULL_WIN, win);
    EXPECT_EQ("Block 5", Text(win, 101));
    EXPECT_EQ("kurz", Text(win, 102));
    EXPECT_EQ("5.00 min", Text(win, 204));
    EXPECT_EQ("60.00 min", Text(win, 215));
    ASSERT_NE(nullptr, mDlg.mEditChart);
    CChartLine* bars = mDlg.mEditChart->Line(0);
    ASSERT_NE(nullptr, bars);
    EXPECT_EQ(BARCHART, bars->Kind());
    ASSERT_EQ(12, bars->Count());
    EXPECT_FLOAT_EQ(55, bars->GetX(11));
    EXPECT_FLOAT_EQ(6, bars->GetY(11, 1));

    Type(win, 103, "2,5");
    EXPECT_EQ("2.00 min", Text(win, 204)) << "atof reads up to the comma";
    Type(win, 103, "2.5");
    Type(win, 115, "9");
    EXPECT_EQ("30.00 min", Text(win, 215));
    EXPECT_FLOAT_EQ(27.5f, bars->GetX(11));
    EXPECT_FLOAT_EQ(9, bars->GetY(11, 1));

    Type(win, 103, "0");
    const size_t before = Trace().size();
    Press(win, 1);
    EXPECT_TRUE(xvt_vobj_is_valid(win)) << "an interval of 0 is refused";
    EXPECT_NE(std::string::npos, Trace().find("Intervall eines Euler-Regens", before));
    Type(win, 103, "2.5");
    Press(win, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(nullptr, mDlg.mEditChart) << "the chart goes with the dialog";

    ASSERT_EQ(0, mDlg.mDB->Append(0, 0));
    mDlg.InitNewRec(1);
    EXPECT_DOUBLE_EQ(2.5, EulerFldValue(mDlg, NULL_WIN, 3)) << "the current record is still the first";
    mDlg.mCurRec = 1;
    EXPECT_DOUBLE_EQ(5, EulerFldValue(mDlg, NULL_WIN, 3));

    // The list's chart shows the current record's bars.
    CCoreChart chart(NULL_WIN, 100);
    chart.AddChart(new CChartLine(LINECHART, 0, 1));
    mDlg.DrawRecChart(&chart);
    ASSERT_EQ(12, chart.Line(0)->Count());
    EXPECT_FLOAT_EQ(1, chart.Line(0)->GetY(0, 1));
    EXPECT_FLOAT_EQ(55, chart.Line(0)->GetX(11));
    EXPECT_EQ("min", std::string(chart.mXTitle));
    mDlg.mDB->Close();
    mDlg.mDB.reset();

    const auto column = [](const char* Field) {
        return zlxtest::DbfColumnRepr(gApplSetup.MASTERDir / kCatalogue, Field);
    };
    EXPECT_EQ((std::vector<std::string>{"2.5", "5.0"}), column("INTERVALL"));
    EXPECT_EQ((std::vector<std::string>{"9.0", "1.0"}), column("R12"));
    EXPECT_EQ((std::vector<std::string>{"0.5", "1.0"}), column("R1"));
}

} // namespace
