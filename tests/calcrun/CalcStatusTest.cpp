// The calculation's progress display: throttling, the sub-network marks
// and their restarts, the optimisation line and chart, records that do not
// fit, and the status dialog of an outside run.
#include "SOURCE/calcrun/CalcStatus.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcEndHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcStatusChart.h"
#include "SOURCE/calcrun/CalcStatusDlg.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class CalcStatus : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        OpenTraceFile();
        ResetCalcStatusCallback();
        gCalcRunState.Optimise = 0;
        gCalcRunState.ChartStep = 0;
        gCalcRunState.NewRun = 1;
        std::memset(gCalcRunState.SubNetMarks, 0, sizeof gCalcRunState.SubNetMarks);
        ASSERT_EQ(0, StatusWinOpen(1, 0, 1, 0, "%s", "Berechnung"));
        ASSERT_NE(nullptr, gStatusWindow);
    }

    void TearDown() override
    {
        CloseStatusWin(1);
        gCalcRunState.Optimise = 0;
        gCalcOptions.AnimateOpti = 1;
        BaseFixture::TearDown();
        xvt_app_destroy();
    }

    // A report of iteration `iter` of sub-network teil (of two, 10 and 30
    // nodes), `after` ms after the one before.
    CalcStatusParams Iteration(int32_t teil, int32_t iter, long long after = 300)
    {
        kit::AdvanceClock(after);
        CalcStatusParams p;
        p.Iter = iter;
        p.IterMax = 5;
        p.Teil = teil;
        p.TeilCount = 2;
        p.TeilSize = mSizes;
        p.Cancel = 7;
        return p;
    }

    static std::string Line() { return gStatusWindow->Text(); }

    int32_t mSizes[3] = {0, 10, 30};
};

TEST_F(CalcStatus, AReportWithin250MsWithoutANewBestChangesNothing)
{
    CalcStatusParams first = Iteration(1, 1);
    CalcStatusCallback(&first);
    EXPECT_EQ(0, first.Cancel);
    const std::string shown = Line();

    CalcStatusParams soon = Iteration(1, 2, 100);
    CalcStatusCallback(&soon);
    EXPECT_EQ(7, soon.Cancel) << "not even the cancel answer is written";
    EXPECT_EQ(shown, Line());

    CalcStatusParams later = Iteration(1, 2, 200);
    CalcStatusCallback(&later);
    EXPECT_EQ(0, later.Cancel);
    EXPECT_NE(shown, Line());
}

// The position counts the nodes of the sub-networks that have started
// before the current one; a sub-network starting again restarts the marks.
TEST_F(CalcStatus, SubNetworkMarksGiveThePositionAndRestart)
{
    CalcStatusParams a = Iteration(1, 1);
    CalcStatusCallback(&a);
    EXPECT_EQ(10 * 1, gStatusWindow->Position());
    CalcStatusParams b = Iteration(2, 3);
    CalcStatusCallback(&b);
    EXPECT_EQ(5 * 10 + 30 * 3, gStatusWindow->Position());
    EXPECT_NE(std::string::npos, Line().find("Teilnetz 2/2 (30 ")) << Line();
    EXPECT_EQ(0, gCalcRunState.ChartStep);

    CalcStatusParams again = Iteration(1, 1);
    CalcStatusCallback(&again);
    EXPECT_EQ(1, gCalcRunState.ChartStep);
    EXPECT_EQ(std::string(GetStr1(2113)), Line().substr(0, std::strlen(GetStr1(2113))));
    EXPECT_EQ(10 * 1, gStatusWindow->Position()) << "only the restarted sub-network is marked";

    CalcStatusParams next = Iteration(2, 1);
    CalcStatusCallback(&next);
    EXPECT_NE(std::string::npos, Line().find("1. Neustart")) << Line();
}

TEST_F(CalcStatus, EightThousandSubNetworksOrMoreUseNoMarks)
{
    int32_t sizes[8193] = {};
    sizes[1] = 4;
    sizes[5] = 1000;
    CalcStatusParams p = Iteration(1, 1);
    p.TeilCount = 8192;
    p.TeilSize = sizes;
    gCalcRunState.SubNetMarks[5] = 1; // a mark that would count otherwise
    CalcStatusCallback(&p);
    EXPECT_EQ(4, gStatusWindow->Position());
    EXPECT_EQ(0, gCalcRunState.SubNetMarks[1]);
}

TEST_F(CalcStatus, RecordsThatDoNotFitAreReportedAndIgnored)
{
    struct Case {
        const char* name;
        int16_t structSize;
        int32_t teil;
        const char* assertion;
    };
    const Case cases[] = {
        {"another size", 72, 1, "Params->StructSize == sizeof(CalcStatusParams)"},
        {"negative sub-network", int16_t(sizeof(CalcStatusParams)), -1, "Params->Teil >= 0"},
        {"sub-network above the limit", int16_t(sizeof(CalcStatusParams)), 200,
         "Params->Teil < max(gNetzMngr->GenData()->netm, 200)"},
    };
    for (const Case& c : cases) {
        CalcStatusParams p = Iteration(c.teil, 2);
        p.StructSize = c.structSize;
        p.TeilSize = nullptr;
        CalcStatusCallback(&p);
        EXPECT_EQ(7, p.Cancel) << c.name;
        EXPECT_NE(std::string::npos, TraceText().find(c.assertion)) << c.name;
    }
    CalcStatusCallback(nullptr);
    EXPECT_NE(std::string::npos, TraceText().find("\"Params\"")) << TraceText();
}

TEST_F(CalcStatus, StateEstimationShowsPositionOfMaximum)
{
    CalcStatusParams p = Iteration(0, 0);
    p.SeActive = 1;
    p.SePos = 3;
    p.SeMax = 8;
    gStatusWindow->PressCancel();
    CalcStatusCallback(&p);
    EXPECT_EQ(1, p.Cancel) << "the user's cancel reaches the solver";
    EXPECT_NE(std::string::npos, Line().find("3 von 8")) << Line();
}

class CalcStatusOpti : public CalcStatus {
protected:
    void SetUp() override
    {
        CalcStatus::SetUp();
        RegisterChartWins();
        gCalcRunState.Optimise = 1;
        gCalcOptions.AnimateOpti = 0;
    }
    void TearDown() override
    {
        while (CKyxChildWin* w = gSubWinMgr.GetSub(OPTICHARTWIN, 1, 1))
            gSubWinMgr.CloseSubByWin(w, 1);
        CalcStatus::TearDown();
    }

    CalcStatusParams Step(int32_t count, int16_t newBest, float best, float avg)
    {
        kit::AdvanceClock(newBest ? 10 : 300);
        CalcStatusParams p;
        p.GaInfo = 4;
        p.GaCount = count;
        p.GaCountMax = 50;
        p.NewBest = newBest;
        p.GaBest = best;
        p.GaAvg = avg;
        return p;
    }

    static CChartLine* LineOf(int chart)
    {
        CChartWin* win = CalcStatusChartWin();
        return win && win->Chart(chart) ? win->Chart(chart)->Line(0) : nullptr;
    }
};

// The line shows the negated values without decimals and ".00", the
// counter past its range as base + counter; new bests come through at once
// and add their points to both charts.
TEST_F(CalcStatusOpti, ProgressLineAndChartPoints)
{
    OpenCalcStatusChart();
    ASSERT_NE(nullptr, LineOf(0));
    ASSERT_NE(nullptr, LineOf(1));

    CalcStatusParams p = Step(7, 1, -1234.6f, -2000.2f);
    CalcStatusCallback(&p);
    EXPECT_NE(std::string::npos, Line().find("7/50 (4)")) << Line();
    EXPECT_NE(std::string::npos, Line().find("1235.00")) << Line();
    EXPECT_NE(std::string::npos, Line().find("2000.00")) << Line();
    ASSERT_EQ(1, LineOf(0)->Count());
    EXPECT_FLOAT_EQ(1234.6f, LineOf(0)->GetY(0, 1));
    EXPECT_FLOAT_EQ(2000.2f, LineOf(1)->GetY(0, 1));
    EXPECT_DOUBLE_EQ(double(1234.6f), CalcStatusBestSoFar().Value);

    CalcStatusParams best = Step(120, 1, -1000.0f, -1500.0f);
    CalcStatusCallback(&best); // 10 ms later: a new best is never held back
    EXPECT_NE(std::string::npos, Line().find("120/150")) << Line();
    EXPECT_EQ(2, LineOf(0)->Count());
    EXPECT_EQ(120, CalcStatusBestSoFar().Count);

    CalcStatusParams plain = Step(121, 0, -999.0f, -1400.0f);
    CalcStatusCallback(&plain);
    EXPECT_EQ(2, LineOf(0)->Count()) << "only new bests are drawn";
    gStatusWindow->PressCancel();
    CalcStatusParams cancelled = Step(122, 0, -999.0f, -1400.0f);
    CalcStatusCallback(&cancelled);
    EXPECT_EQ(1, cancelled.Cancel);
}

TEST_F(CalcStatusOpti, ReopeningTheChartClearsItsPoints)
{
    OpenCalcStatusChart();
    CalcStatusParams p = Step(1, 1, -5.0f, -6.0f);
    CalcStatusCallback(&p);
    ASSERT_EQ(1, LineOf(1)->Count());
    OpenCalcStatusChart();
    EXPECT_EQ(0, LineOf(0)->Count());
    EXPECT_EQ(0, LineOf(1)->Count());
    EXPECT_EQ(0, RefreshCalcStatusChart());
}

// The status dialog 501 of an outside run, as the GUI kit calls it.
TEST_F(CalcStatus, StatusDialogEvents)
{
    int dialog = 0;
    void* const win = &dialog;
    struct Case {
        const char* name;
        EVENT_TYPE type;
        short ctl;
        void* registered;
        long result;
        int abort;
        void* after;
    };
    const Case cases[] = {
        {"cancel button", E_CONTROL, 2, win, 1, 1, win},
        {"another button", E_CONTROL, 3, win, 1, 0, win},
        {"close box", E_CLOSE, 0, win, 1, 1, win},
        {"destroy", E_DESTROY, 0, win, 1, 0, nullptr},
        {"no dialog registered", E_CLOSE, 0, nullptr, 0, 0, nullptr},
        {"creation registers it", E_CREATE, 0, nullptr, 1, 0, win},
        {"the totals without a dialog", EVENT_TYPE(CALCSTATUS_TOTALS), 0, nullptr, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        gCalcRunState.StatusDlg = c.registered;
        gCalcRunState.Abort = 0;
        EVENT ev{};
        ev.type = c.type;
        ev.v.ctl.id = c.ctl;
        EXPECT_EQ(c.result, CalcStatusDlgHandler(static_cast<WINDOW>(win), &ev)) << c.name;
        EXPECT_EQ(c.abort, gCalcRunState.Abort) << c.name;
        EXPECT_EQ(c.after, gCalcRunState.StatusDlg) << c.name;
    }
    gCalcRunState.StatusDlg = nullptr;
    gCalcRunState.Abort = 0;
}

// The dialog's network line shows the run's total consumption once the
// balancing has recorded one, and then only once: the next refresh of the
// totals shows the line without it, and so does a run without a total.
TEST_F(CalcStatus, StatusDialogShowsTheRunsTotalOnce)
{
    const auto line = []() {
        const WINDOW ctl = xvt_win_get_ctl(static_cast<WINDOW>(gCalcRunState.StatusDlg), 107);
        char text[300] = {};
        return std::string(ctl ? xvt_vobj_get_title(ctl, text, sizeof text) : "");
    };
    gCalcRunState.RunConsumption = 0;
    ASSERT_EQ(0, OpenCalcStatusDlg());
    const auto plain = [&]() { return !line().empty() && line().back() == 'h'; };
    EXPECT_TRUE(plain()) << line();
    gCalcRunState.RunConsumption = 90.0;
    (void)CalcStatusDlgHandler(gCalcRunState.StatusDlg, CALCSTATUS_TOTALS);
    EXPECT_NE(std::string::npos, line().find("h 90.00")) << line();
    EXPECT_EQ(-1.0, gCalcRunState.RunConsumption);
    (void)CalcStatusDlgHandler(gCalcRunState.StatusDlg, CALCSTATUS_TOTALS);
    EXPECT_TRUE(plain()) << line();
    CloseCalcStatusDlg();
}

} // namespace
