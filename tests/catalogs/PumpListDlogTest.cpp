// The pump-type catalogue: the fitted parabola against numpy's least
// squares (and the refit without the linear term), the warnings of bad
// points, the curve line, the units, the scrolling rows of the record
// dialog, and the "[CURVES]" section of the EPANET input, which epanet's
// own reader takes with the right points.
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

long NoEvents(WINDOW, EVENT*)
{
    return 0;
}

class PumpDlog : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mWin = CreateResDlg(PUMPTYPE_DLG_RES, WD_MODELESS, EM_ALL, NoEvents, 0);
        ASSERT_NE(NULL_WIN, mWin);
    }
    void TearDown() override
    {
        xvt_vobj_destroy(mWin);
        xvt_app_destroy();
        TablesFixture::TearDown();
    }

    // Points (Q m3/h, H bar) into the dialog's values.
    void Points(const std::vector<std::pair<double, double>>& QH)
    {
        mDlg.mVals.fill(0);
        for (size_t i = 0; i < QH.size(); ++i) {
            mDlg.mVals[size_t(PumpHeadFld(int(i)))] = QH[i].second;
            mDlg.mVals[size_t(PumpHeadFld(int(i)) + 1)] = QH[i].first;
        }
    }

    // numpy's least-squares H0, c1, c2 of H = H0 - c1 Q - c2 Q^2 (without
    // the linear term when NoC1).
    static std::vector<double> Numpy(const std::vector<std::pair<double, double>>& QH, bool NoC1)
    {
        std::ostringstream q, h;
        for (const auto& [Q, H] : QH) {
            q << Q << ",";
            h << H << ",";
        }
        const std::string script = "import numpy as np\nq=np.array([" + q.str() + "]);h=np.array([" + h.str() +
                                   "])\n" +
                                   (NoC1 ? "A=np.c_[np.ones_like(q),-q*q];x=np.linalg.lstsq(A,h,rcond=None)[0];"
                                           "print(repr(x[0]),0.0,repr(x[1]))\n"
                                         : "A=np.c_[np.ones_like(q),-q,-q*q];x=np.linalg.lstsq(A,h,rcond=None)[0];"
                                           "print(repr(x[0]),repr(x[1]),repr(x[2]))\n");
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        std::istringstream in(out);
        std::vector<double> v(3);
        in >> v[0] >> v[1] >> v[2];
        return v;
    }

    CPumpListDlog mDlg;
    WINDOW mWin = NULL_WIN;
};

TEST_F(PumpDlog, ThreePointsGiveTheirParabola)
{
    Points({{0, 10}, {50, 8}, {100, 4}});
    EXPECT_EQ(0, mDlg.FitCurve(mWin, 1));
    EXPECT_NEAR(10, mDlg.mVals[PUMPFLD_H0], 1e-9);
    EXPECT_NEAR(0.02, mDlg.mVals[PUMPFLD_C1], 1e-12);
    EXPECT_NEAR(0.0004, mDlg.mVals[PUMPFLD_C2], 1e-13);
}

TEST_F(PumpDlog, TheFitIsNumpysLeastSquares)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<std::pair<double, double>> qh = {{0, 50}, {20, 47.3}, {45, 41.4}, {70, 33.3}, {95, 22.4}, {120, 9.25}};
    Points(qh);
    EXPECT_EQ(0, mDlg.FitCurve(mWin, 1));
    const std::vector<double> want = Numpy(qh, false);
    EXPECT_NEAR(want[0], mDlg.mVals[PUMPFLD_H0], 1e-8);
    EXPECT_NEAR(want[1], mDlg.mVals[PUMPFLD_C1], 1e-10);
    EXPECT_NEAR(want[2], mDlg.mVals[PUMPFLD_C2], 1e-12);
}

// A best parabola that rises at Q = 0 is fitted again without the linear
// term.
TEST_F(PumpDlog, ACurveRisingAtZeroFlowIsRefittedWithoutTheLinearTerm)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<std::pair<double, double>> qh = {{0, 30}, {40, 30}, {80, 26}, {100, 21}};
    ASSERT_LT(Numpy(qh, false)[1], 0) << "the full fit rises at Q = 0";
    Points(qh);
    EXPECT_EQ(0, mDlg.FitCurve(mWin, 1));
    const std::vector<double> want = Numpy(qh, true);
    EXPECT_EQ(0.0, mDlg.mVals[PUMPFLD_C1]);
    EXPECT_NEAR(want[0], mDlg.mVals[PUMPFLD_H0], 1e-8);
    EXPECT_NEAR(want[2], mDlg.mVals[PUMPFLD_C2], 1e-12);
}

TEST_F(PumpDlog, BadPointsWarn)
{
    Points({{0, 10}, {50, 8}});
    EXPECT_EQ(-1, mDlg.FitCurve(mWin, 1));
    EXPECT_EQ(-1, mDlg.FitCurve(mWin, 0));
    EXPECT_NE(std::string::npos, Trace().find("mindestens drei Punkte"));
    Points({{0, 10}, {50, 8}, {80, 9}, {100, 4}});
    EXPECT_EQ(-1, mDlg.FitCurve(mWin, 0));
    EXPECT_NE(std::string::npos, Trace().find("Punkt hat einen"));
    Points({{0, 10}, {50, -8}, {100, 4}});
    const double kept = mDlg.mVals[PUMPFLD_H0] = 7;
    EXPECT_EQ(-1, mDlg.FitCurve(mWin, 1));
    EXPECT_EQ(kept, mDlg.mVals[PUMPFLD_H0]) << "a fit that ends early keeps the coefficients";
}

TEST_F(PumpDlog, TheCurveLineEndsWhereTheHeadReachesZero)
{
    Points({{0, 10}, {50, 8}, {100, 4}});
    ASSERT_EQ(0, mDlg.FitCurve(mWin, 1));
    CChartLine line(LINECHART, 12);
    mDlg.DrawPumpCurve(mWin, &line, 1, 1);
    // 0.0004 Q^2 + 0.02 Q = 10 at Q = 135.078...
    ASSERT_GT(line.Count(), 60);
    EXPECT_FLOAT_EQ(0, line.GetY(line.Count() - 1, 1));
    EXPECT_NEAR(135.0781, line.GetX(line.Count() - 1), 1e-3);
    const PumpUnits& u = PumpUnitsOf(2);
    mDlg.DrawPumpCurve(mWin, &line, u.HeadFactor, u.FlowFactor);
    EXPECT_NEAR(101.93679918450561, line.GetY(0, 1), 1e-4);
}

TEST_F(PumpDlog, TheUnitsOfTheDialog)
{
    EXPECT_DOUBLE_EQ(10.193679918450561, 1 * PumpUnitsOf(2).HeadFactor);
    EXPECT_NEAR(10, 36 * PumpUnitsOf(2).FlowFactor, 1e-12);
    EXPECT_STREQ("m", PumpUnitsOf(2).Head);
    EXPECT_STREQ("l/s", PumpUnitsOf(3).Flow);
    EXPECT_STREQ("bar", PumpUnitsOf(0).Head);
    EXPECT_STREQ("m3/h", PumpUnitsOf(7).Flow);
}

// The pump-type table: name, H0, c1, c2, 40 points (head, flow), comment,
// speed, Qmin, Qmax, text, unit index.
fs::path PumpTable(const fs::path& Dir, const std::vector<std::vector<std::string>>& Rows)
{
    std::vector<std::string> specs{"NAME:C:20", "H0:N:10:4", "C1:N:12:6", "C2:N:14:8"};
    for (int i = 1; i <= PUMP_POINTS; ++i) {
        specs.push_back("H" + std::to_string(i) + ":N:8:3");
        specs.push_back("Q" + std::to_string(i) + ":N:8:2");
    }
    for (const char* s : {"KOMMENTAR:C:30", "NENNDREH:N:6:0", "QMIN:N:8:2", "QMAX:N:8:2", "TEXT:C:10", "EINHEIT:N:2:0"})
        specs.push_back(s);
    std::vector<std::vector<std::string>> rows;
    for (const auto& r : Rows) {
        std::vector<std::string> row(specs.size());
        for (size_t i = 0; i < r.size(); ++i)
            row[i] = r[i];
        row[84] = "Kommentar " + r[0];
        rows.push_back(row);
    }
    return zlxtest::MakeDbfWithGdal(Dir, "PUMPTYPES", specs, rows);
}

TEST_F(PumpDlog, TheEpanetCurvesOfTheUsedPumpTypes)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path table = PumpTable(mScratch.path(), {{"KSB 1;2", "10", "0.02", "0.0004", "1", "0", "0.8", "50"},
                                                      {"Unused", "10", "0", "0", "1", "10"}});
    const fs::path out = mScratch.path() / "pumps.inp";
    std::FILE* f = std::fopen(out.c_str(), "w");
    ASSERT_EQ(0, ExportPumpCurvesOf(f, table.c_str(), {"KSB 1;2"}));
    std::fclose(f);
    std::string text(fs::file_size(out), '\0');
    f = std::fopen(out.c_str(), "r");
    ASSERT_EQ(text.size(), std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    EXPECT_EQ("\n[CURVES]\n;ID Flow Head\n;PUMP:Kommentar KSB 1;2\n"
              "KSB_1_2\t0.000000\t10.197162\n"
              "KSB_1_2\t50.000000\t8.157730\n\n",
              text);

    f = std::fopen(out.c_str(), "w");
    ASSERT_EQ(0, ExportPumpCurvesOf(f, table.c_str(), {}));
    EXPECT_EQ(0L, std::ftell(f)) << "no used type: not even the section head";
    std::fclose(f);
    f = std::fopen(out.c_str(), "w");
    EXPECT_EQ(-1, ExportPumpCurvesOf(f, (mScratch.path() / "MISSING.DBF").c_str(), {"KSB"}));
    EXPECT_EQ(0L, std::ftell(f));
    std::fclose(f);
}

// EPANET itself reads the section: a minimal network whose pump uses the
// written curve opens without error, with the points as written.
TEST_F(PumpDlog, EpanetReadsTheWrittenCurve)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string dir = ZLX_EPANET_DIR;
    if (!fs::exists(dir + "/node_modules/epanet-js")) {
        if (std::getenv("CI"))
            FAIL() << "epanet-js is not installed; run scripts/setup";
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    const fs::path table =
        PumpTable(mScratch.path(), {{"Pumpe A", "10", "0.02", "0.0004", "1", "0", "0.8", "50", "0.4", "100"}});
    const fs::path inp = mScratch.path() / "net.inp";
    std::FILE* f = std::fopen(inp.c_str(), "w");
    std::fputs("[JUNCTIONS]\nJ1 0 0\n[RESERVOIRS]\nR1 0\n[PUMPS]\nP1 R1 J1 HEAD Pumpe_A\n", f);
    ASSERT_EQ(0, ExportPumpCurvesOf(f, table.c_str(), {"Pumpe A"}));
    std::fputs("[END]\n", f);
    std::fclose(f);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({"node", dir + "/curves.mjs", inp.string()}, out)) << out;
    EXPECT_EQ("C Pumpe_A 0.00000000000 10.1971620000\n"
              "C Pumpe_A 50.0000000000 8.15773000000\n"
              "C Pumpe_A 100.000000000 4.07886500000\n",
              out);
}

long PumpEvents(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CPumpListDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EditEventHandler(win, ev) : 0;
}

TEST_F(PumpDlog, TheRowsStopWithPoint33First)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CPumpListDlog dlg;
    dlg.mDB = std::make_unique<CDbObj>();
    ASSERT_EQ(0, dlg.mDB->Open(PumpTable(mScratch.path(), {{"P", "10", "0.02", "0.0004", "1", "0", "0.8", "50"}}).c_str(), 0));
    dlg.mCurRec = 0;
    const WINDOW win = CreateResDlg(PUMPTYPE_DLG_RES, WD_MODELESS, EM_ALL, PumpEvents, long(&dlg));
    ASSERT_NE(NULL_WIN, win);
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 500;
    ev.v.ctl.ci.v.scroll.what = SC_PAGE_DOWN;
    for (int i = 0; i < 6; ++i)
        xvt_win_dispatch_event(win, &ev);
    char t[32] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, 201), t, sizeof t);
    EXPECT_STREQ("33", t);
    xvt_vobj_get_title(xvt_win_get_ctl(win, 208), t, sizeof t);
    EXPECT_STREQ("40", t);
    // Cancel stores nothing.
    ev.v.ctl.id = 2;
    xvt_win_dispatch_event(win, &ev);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
}

} // namespace
