// The critical-pipe analysis over real water networks: the callback that
// closes the pipe under test inside the solver arrays, the reasons pipes
// are left out and the chains of pipes in series, the whole run with its
// results read back by python3-dbfread and compared with epanet-js on the
// same network with the pipe closed, a pipe whose closure leaves a node
// without supply, and the settings of the run restored on every way out.
#include "tests/calcrun/PipeToolsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CriticalPipes.h"
#include "SOURCE/elemdlg/CriticalPipesCallback.h"
#include "SOURCE/elements/OpenRepairs.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "calc/CCALC/CalcData.h"
#include "tests/support/FileSizeLimit.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int sForeignRuns = 0;
void ForeignCallback(CCalcData*, int Phase)
{
    if (Phase == 0)
        ++sForeignRuns;
}

// The callback changes bit 0 of the pipe's word in phase 0 only.
TEST(CriticalPipesCallback, ClosesThePipeUnderTestInPhaseZeroOnly)
{
    struct Case {
        int32_t pipe;
        int phase;
        std::vector<int16_t> before, after;
    };
    const Case cases[] = {
        {1, 0, {0, 0x20, 0x8}, {0x1, 0x20, 0x8}},     // pipe 1 is the first word
        {2, 0, {0, 0x20, 0x8}, {0, 0x21, 0x8}},       // other bits of the word stay
        {2, 0, {0, 0x21, 0x8}, {0, 0x21, 0x8}},       // already closed
        {3, 1, {0, 0, 0}, {0, 0, 0}},                 // phase 1
        {4, 0, {0, 0, 0}, {0, 0, 0}},                 // beyond the run's links
        {0, 0, {0, 0, 0}, {0, 0, 0}},                 // no pipe
    };
    const int32_t saved = gCriticalPipeNo;
    for (const Case& c : cases) {
        std::vector<int16_t> sni = c.before;
        CCalcData cd;
        cd.sni = sni.data();
        cd.lmax = int32_t(sni.size());
        gCriticalPipeNo = c.pipe;
        CriticalPipesCalcCallback(&cd, c.phase);
        EXPECT_EQ(c.after, sni) << "pipe " << c.pipe << " phase " << c.phase;
    }
    gCriticalPipeNo = saved;
}

class CriticalPipesTest : public PipeToolsFixture {
protected:
    void SetUp() override
    {
        PipeToolsFixture::SetUp();
        gOptnTool.CritMinPress = 1;
        gOptnTool.CritMinDiameter = 100;
        gOptnTool.UseSelection = 0;
        gOptnTool.CritNoDeadEnds = 1;
        gOptnTool.CritMaxJuncOutflow = 10;
        gOptnTool.CritMinPipeFlow = 0;
    }

    // Pipes 5, 9 and 12 run in series B - X - Y - C through X and Y, which
    // draw nothing; 8 and 10 end in dead ends, 10 and 11 are thinner than
    // 100, and a shut valve sits on 11. B draws bDraw.
    void ChainNetwork(double bDraw)
    {
        const std::vector<ToolNode> nodes = {
            {"S", 0, 0, 100, 0, 4},   {"A", 100, 0, 100, -10}, {"B", 200, 0, 100, bDraw},
            {"C", 200, 200, 100, -30}, {"D", 100, 200, 100, -10}, {"X", 300, 0, 100, 0},
            {"Y", 300, 200, 100, 0},  {"E", 0, 200, 100, -10}, {"F", 100, 300, 100, -5},
            {"G", 200, 300, 100, -5},
        };
        const std::vector<ToolPipe> pipes = {
            {1, 2, 100, 200}, {2, 3, 100, 150}, {4, 5, 100, 150}, {5, 8, 100, 150}, {3, 6, 100, 150},
            {8, 1, 200, 200}, {2, 5, 200, 100}, {5, 9, 100, 100}, {6, 7, 200, 150}, {4, 10, 100, 80},
            {1, 5, 220, 80},  {7, 4, 100, 150},
        };
        const std::string valves = gElementMngr->Get(HYSMNGR)->TableFileName("TEST");
        WriteAndOpen(nodes, pipes,
                     {{valves,
                       "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); "
                       "YHOCH N(12,3); OFFSET N(10,3)",
                       {"(2, 11, 3, 'V1', 0, 0, 50)"}}});
        ASSERT_EQ(0, PlaceInLineObjects());
        CKyxObjArr* hys = mNetz->Obj(HYSMNGR);
        for (int n = 1; hys && n <= hys->Count(); ++n)
            if (auto* obj = dynamic_cast<CGraficObjwDB*>(hys->GetObj(n)); obj && obj->GoToRec() == 0)
                obj->ReadRec();
    }

    CLeiObj* Pipe(int n) { return dynamic_cast<CLeiObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }

    std::string Stat(int n)
    {
        char text[256] = {};
        CFldRef stat("CRITISTAT");
        std::string s = Pipe(n)->GetStr(stat, text);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

// Why each pipe is left out, or which pipe stands for its chain: a draw
// of 12 at B splits the chain at B, a draw of 8 joins pipe 2 to it.
TEST_F(CriticalPipesTest, PipesLeftOutAndTheirReasons)
{
    struct Case {
        double bDraw;
        std::map<int, std::string> expected; // "" for a pipe that is calculated
    };
    const Case cases[] = {
        {-12, {{2, ""}, {5, ""}, {9, "=#5"}, {12, "=#5"}, {8, "[DEAD END]"}, {10, "[DN (80) < 100]"},
               {11, "[CLOSED]"}, {1, ""}}},
        {-8, {{2, ""}, {5, "=#2"}, {9, "=#2"}, {12, "=#2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bDraw);
        ChainNetwork(c.bDraw);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Pipe(11)->IsClosed()) << "the valve shuts pipe 11";
        PrepareCriticalMarks();
        for (const auto& [pipe, reason] : c.expected) {
            EXPECT_EQ(reason.empty() ? 0 : 1, IsPipeExcluded(Pipe(pipe))) << pipe;
            if (!reason.empty()) {
                EXPECT_EQ(reason, Stat(pipe)) << pipe;
            }
        }
        const auto rows = ReadRaw("STEST.DBF");
        ASSERT_EQ(12u, rows.size());
        const auto values = ReadValues("STEST.DBF");
        ASSERT_EQ(12u, values.size()) << "python3-dbfread reads the whole pipe table";
        for (const auto& [pipe, reason] : c.expected)
            for (const char* f : {"CRITICHNO", "CRITICHYD", "CRITICTOP", "CRITICTSM"}) {
                EXPECT_EQ(reason.empty() ? "0" : "", rows[size_t(pipe - 1)].at(f).substr(0, 1))
                    << pipe << " " << f << ": a pipe left out has no numbers";
                if (!reason.empty()) {
                    EXPECT_EQ("None", values[size_t(pipe - 1)].at(f)) << pipe << " " << f;
                }
            }
    }
}

// A result that cannot be written is no result: the pipe table stops at
// 1000 bytes, so no pipe record can be written, and both writers say so.
TEST_F(CriticalPipesTest, AResultThatCannotBeWrittenIsReported)
{
    ChainNetwork(-12);
    ASSERT_FALSE(HasFatalFailure());
    PrepareCriticalMarks();
    {
        const zlxtest::FileSizeLimit limit(1000);
        EXPECT_EQ(-1, IsPipeExcluded(Pipe(8)));
        EXPECT_EQ(-1, WriteCriticalResult(Pipe(5), 1, 2.5, 0, 0, 0));
    }
    const auto rows = ReadRaw("STEST.DBF");
    ASSERT_EQ(12u, rows.size());
    EXPECT_EQ("", rows[7].at("CRITISTAT"));
    EXPECT_EQ("", rows[4].at("CRITISTAT"));
}

// A ring of pipes whose nodes all have two connections: the walk ends when
// it comes round to the pipe it started from; small flows and thin pipes
// end a chain.
TEST_F(CriticalPipesTest, ChainWalkEndsOnARingAndAtSmallFlowsOrThinPipes)
{
    const std::vector<ToolNode> nodes = {{"R1", 0, 0}, {"R2", 100, 0}, {"R3", 100, 100}, {"R4", 0, 100}};
    WriteAndOpen(nodes, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    ASSERT_FALSE(HasFatalFailure());
    PrepareCriticalMarks();
    EXPECT_EQ(nullptr, FindChainPipe(Pipe(1)));
    for (int n : {2, 3, 4})
        EXPECT_EQ(Pipe(1), FindChainPipe(Pipe(n))) << n;

    // Pipe 3 carries less than the minimum flow: it starts no walk, and
    // the walk from pipe 4 stops at it; pipe 1 thinner than the minimum
    // diameter ends every walk that reaches it.
    CFldRef fluss("FLUSS");
    CFldRef dm("DM");
    for (int n = 1; n <= 4; ++n)
        (void)Pipe(n)->SetDouble(fluss, n == 3 ? 2 : 50);
    (void)Pipe(1)->SetDouble(dm, 80);
    gOptnTool.CritMinPipeFlow = 10;
    PrepareCriticalMarks();
    EXPECT_TRUE(Pipe(3)->mState & CRITMARK_LOWFLOW);
    EXPECT_FALSE(Pipe(4)->mState & CRITMARK_LOWFLOW);
    EXPECT_EQ(nullptr, FindChainPipe(Pipe(3)));
    EXPECT_EQ(Pipe(3), FindChainPipe(Pipe(4))) << "over R1 to pipe 1 (too thin), over R4 to pipe 3, where it stops";
    EXPECT_EQ(1, IsPipeExcluded(Pipe(3)));
    EXPECT_EQ("[q < 10.0]", Stat(3));
}

// The run over a network with two rings and a dead end: every calculated
// pipe's counts agree with epanet-js on the same network with that pipe
// closed; chain pipes take their calculated pipe's results; the tool log
// names the start counts; the callback and flags are back afterwards.
TEST_F(CriticalPipesTest, RunAgreesWithEpanetAndResolvesChains)
{
    ChainNetwork(-12);
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.CritMinPress = 3.9f;
    gCalcRunState.SeriesRun = 0;
    mNetz->GenData()->NEUSTART = 'J';
    SetCalcCallback(ForeignCallback);
    sForeignRuns = 0;
    const size_t traced = TraceText().size();
    ASSERT_EQ(0, RunCriticalPipes());

    EXPECT_EQ(ForeignCallback, SetCalcCallback(nullptr)) << "the caller's callback is back";
    EXPECT_EQ(1, sForeignRuns) << "only the calculation with all pipes open runs with it";
    EXPECT_EQ('J', mNetz->GenData()->NEUSTART);
    EXPECT_EQ(0, gCalcRunState.SeriesRun);
    EXPECT_EQ(1, gBatchMode.load());
    EXPECT_EQ(std::string::npos, TraceText().find("Bei offenen Leitungen", traced))
        << "every node is above its limit with all pipes open: no question";

    const auto log = ReadRaw("LTEST.DBF");
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("TOOL", log[0].at("NAME"));
    EXPECT_NE(std::string::npos, log[0].at("TEXT").find("pmin = 3.900; START: 0 ")) << log[0].at("TEXT");
    const auto rows = ReadRaw("STEST.DBF");
    ASSERT_EQ(12u, rows.size());
    EXPECT_EQ("[DEAD END]", rows[7].at("CRITISTAT"));
    EXPECT_EQ("[DN (80) < 100]", rows[9].at("CRITISTAT"));
    EXPECT_EQ("[CLOSED]", rows[10].at("CRITISTAT"));
    for (int chain : {9, 12}) {
        const ToolRow& r = rows[size_t(chain - 1)];
        EXPECT_EQ(rows[4].at("CRITISTAT") + " (#5)", r.at("CRITISTAT")) << chain;
        for (const char* f : {"CRITICHNO", "CRITICHYD", "CRITICTOP", "CRITICTSM"})
            EXPECT_EQ(rows[4].at(f), r.at(f)) << chain << " " << f;
    }

    // epanet-js with each calculated pipe closed (and the shut pipe 11).
    const std::string dir = ZLX_EPANET_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/epanet-js")) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js is missing; run scripts/setup";
        GTEST_SKIP() << "epanet-js (tests/data/epanet) is not installed";
    }
    // E draws no more than CritMaxJuncOutflow: pipes 4 and 6 form a chain.
    EXPECT_EQ("OK (#4)", rows[5].at("CRITISTAT"));
    int compared = 0;
    for (int pipe : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(pipe);
        const ToolRow& r = rows[size_t(pipe - 1)];
        ASSERT_EQ("OK", r.at("CRITISTAT"));
        const std::filesystem::path inp = mDir / ("closed" + std::to_string(pipe) + ".inp");
        std::ofstream(inp) << EpanetInput({pipe, 11});
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({"node", dir + "/solve.mjs", inp.string()}, out)) << out;
        std::map<std::string, double> head;
        std::istringstream in(out);
        std::string kind, id;
        for (double v = 0; in >> kind >> id >> v;)
            if (kind == "N")
                head[id] = v;
        int low = 0;
        double lowSum = 0;
        for (const ToolNode& n : mNodes) {
            const double p = (head.at(n.name) - n.geoh) * 999.7 * 9.80665 / 1e5;
            if (n.inflow < 0 && p > 0 && p < gOptnTool.CritMinPress) {
                ++low;
                lowSum -= n.inflow;
            }
        }
        EXPECT_EQ(std::to_string(low), r.at("CRITICHNO")) << out;
        EXPECT_NEAR(lowSum, std::stod(r.at("CRITICHYD")), 1e-3);
        EXPECT_EQ("0", r.at("CRITICTOP"));
        compared += low;
    }
    EXPECT_GT(compared, 0) << "the limit lets some closures matter";
}

// Without the dead-end rule the dead end D - F is calculated: closing it
// leaves F without supply, which counts as a node without pressure with
// its draw; the analysis goes on with the next pipe.
TEST_F(CriticalPipesTest, ClosingAPipeThatCutsANodeOffCountsItWithoutPressure)
{
    ChainNetwork(-12);
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.CritNoDeadEnds = 0;
    ASSERT_EQ(0, RunCriticalPipes());
    const auto rows = ReadRaw("STEST.DBF");
    ASSERT_EQ(12u, rows.size());
    const ToolRow& cut = rows[7];
    EXPECT_EQ("OK", cut.at("CRITISTAT"));
    EXPECT_EQ("1", cut.at("CRITICTOP")) << "F has no pressure";
    EXPECT_NEAR(5, std::stod(cut.at("CRITICTSM")), 1e-6);
    EXPECT_EQ("0", cut.at("CRITICHNO"));
    EXPECT_EQ("OK", rows[4].at("CRITISTAT")) << "pipes after it are still analysed";
    EXPECT_EQ("OK (#5)", rows[11].at("CRITISTAT"));
}

// After the analysis the tables hold the open network, not the run with
// the last pipe closed: every pipe's flow is that of a plain calculation.
TEST_F(CriticalPipesTest, TheTablesEndWithEveryPipeOpen)
{
    ChainNetwork(-12);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, CalcSteadyState());
    CFldRef fluss("FLUSS");
    std::vector<double> plain;
    for (int n = 1; n <= 12; ++n)
        plain.push_back(Pipe(n)->dGetFld(fluss));
    ASSERT_EQ(0, RunCriticalPipes());
    const auto rows = ReadValues("STEST.DBF");
    ASSERT_EQ(12u, rows.size());
    // The solver continues from the state before: the flows agree within
    // its tolerance.
    for (int n = 1; n <= 12; ++n)
        EXPECT_NEAR(plain[size_t(n - 1)], std::stod(rows[size_t(n - 1)].at("FLUSS")), 1e-2) << "pipe " << n;
    EXPECT_GT(std::fabs(plain[6]), 1.0) << "pipe 7, the last one closed, carries water when open";
}

// The dialog: "selected pipes only" enabled only while pipes are
// selected, and OK runs the analysis once the dialog has closed.
TEST_F(CriticalPipesTest, TheDialogRunsTheAnalysisOnOk)
{
    ChainNetwork(-12);
    ASSERT_FALSE(HasFatalFailure());
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    CCriticalPipesDialog dlg;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        if (selected)
            Pipe(2)->Select();
        bool enabled = false;
        (void)RunDialogAndClick(dlg, selected ? 1 : 2, [&](WINDOW win) {
            const WINDOW use = xvt_win_get_ctl(win, CCriticalPipesDialog::CTL_USE_SELECTION);
            enabled = !(xvt_vobj_get_flags(use) & CTL_FLAG_DISABLED);
        });
        EXPECT_EQ(selected, enabled);
        EXPECT_EQ(selected ? "OK" : "", Stat(5)) << "the analysis runs after OK only";
    }
    xvt_app_destroy();
}

// A cancel in the progress window once pipe 10 is shown: the pipes after
// it stay without a result, the chain pipe 9 met before still takes the
// result of pipe 5, and the settings come back as after a whole run.
TEST_F(CriticalPipesTest, CancelEndsTheLoopAndStillResolvesTheChains)
{
    ChainNetwork(-12);
    ASSERT_FALSE(HasFatalFailure());
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    // The progress shows each pipe's start node: C for pipes 3 and 10.
    char name[256] = {};
    ASSERT_EQ("C", std::string(Pipe(10)->GetName(name)));
    const std::string title = "Kritische Leitungen";
    std::string last;
    int shownC = 0;
    int cancels = 0;
    const int watcher = kit::AddEventWatcher([&](WINDOW win, const EVENT& ev) {
        char text[256] = {};
        const WINDOW line = ev.type == E_UPDATE ? xvt_win_get_ctl(win, STATUS_CTL_LINE) : NULL_WIN;
        if (line == NULL_WIN || title != xvt_vobj_get_title(win, text, sizeof text))
            return;
        const std::string shown = xvt_vobj_get_title(line, text, sizeof text);
        if (shown == last)
            return;
        last = shown;
        if (shown != "C" || ++shownC != 2 || cancels++)
            return;
        EVENT click = MakeEvent(E_CONTROL);
        click.v.ctl.id = STATUS_CTL_CANCEL;
        click.v.ctl.ci.type = WC_PUSHBUTTON;
        click.v.ctl.ci.win = xvt_win_get_ctl(win, STATUS_CTL_CANCEL);
        kit::InjectEvent(win, click);
    });
    SetCalcCallback(ForeignCallback);
    const int result = RunCriticalPipes();
    kit::RemoveEventWatcher(watcher);
    xvt_app_destroy();
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, cancels);
    EXPECT_EQ(ForeignCallback, SetCalcCallback(nullptr));
    EXPECT_EQ(1, gBatchMode.load());
    const auto rows = ReadRaw("STEST.DBF");
    ASSERT_EQ(12u, rows.size());
    EXPECT_EQ("OK", rows[4].at("CRITISTAT"));
    EXPECT_EQ("OK (#5)", rows[8].at("CRITISTAT"));
    EXPECT_EQ(rows[4].at("CRITICHYD"), rows[8].at("CRITICHYD"));
    for (int pipe : {11, 12})
        EXPECT_EQ("", rows[size_t(pipe - 1)].at("CRITISTAT")) << pipe;
}

} // namespace
