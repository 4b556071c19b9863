// The fire-water pipe sizing over a real water network: the catalogue's
// chosen types by diameter, the evaluation pass pipe by pipe, and whole
// runs read back with python3-dbfread: one type, two types of one
// diameter, both limits off, a limit broken at the largest type, and a
// frozen pipe at the largest type that keeps breaking its limit.
#include "tests/calcrun/PipeToolsFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcrun/PipeSizingFW.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

int sRuns = 0;
void CountRuns(CCalcData*, int Phase)
{
    if (Phase == 0)
        ++sRuns;
}

// A catalogue type: diameter, name, chosen for sizing, value of field 11.
struct CatType {
    double dia;
    std::string name;
    bool chosen = true;
    double value = 1;
};

class PipeSizingTest : public PipeToolsFixture {
protected:
    void SetUp() override
    {
        PipeToolsFixture::SetUp();
        gTraceLevel = 1;
        sRuns = 0;
    }
    void TearDown() override
    {
        gTraceLevel = 0;
        PipeToolsFixture::TearDown();
    }

    static zlxtest::DbfSpec Catalogue(const std::vector<CatType>& types)
    {
        std::vector<std::string> rows;
        for (const CatType& t : types)
            rows.push_back("('', '', '', '', '', " + Num(t.dia) + ", '', '" + t.name + "', '', " +
                           (t.chosen ? "True" : "False") + ", " + Num(t.value) + ")");
        return {"RTEST.TBL",
                "F1 C(2); F2 C(2); F3 C(2); F4 C(2); F5 C(2); DI N(8,1); F7 C(2); NAME C(20); F9 C(2); OPT L; "
                "VAL N(6,1)",
                rows};
    }

    // S feeds C over pipe 1 (100 m) and over pipes 2 and 3 through M
    // (900 m together), all three marked; C draws 95 m3/h and passes 5 to D
    // over pipe 4, which is not marked.
    void Network(const std::vector<CatType>& types)
    {
        const std::vector<ToolNode> nodes = {
            {"S", 0, 0, 100, 0, 4}, {"C", 100, 0, 100, -95}, {"M", 0, 300, 100, 0}, {"D", 200, 0, 100, -5}};
        const std::vector<ToolPipe> pipes = {
            {1, 2, 100, 200, "?"}, {1, 3, 450, 200, "?A"}, {3, 2, 450, 200, "?"}, {2, 4, 50, 80, "", "OLD"}};
        WriteAndOpen(nodes, pipes, {Catalogue(types)});
    }

    CLeiObj* Pipe(int n) { return dynamic_cast<CLeiObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }
};

// Chosen types with a diameter enter by diameter, the first of equal
// diameters staying; types not chosen or without diameter stay out; the
// check of field 11 refuses a chosen type without a value.
TEST_F(PipeSizingTest, TheTypeListTakesTheFirstTypeOfEachDiameter)
{
    Network({{150, "PE150"}, {100, "PE100a"}, {0, "NODIA"}, {100, "PE100b"}, {80, "UNCHOSEN", false},
             {200, "NOVALUE", true, 0}});
    ASSERT_FALSE(HasFatalFailure());
    PipeTypeSizingList list;
    EXPECT_EQ(5, FillPipeTypeSizingList(&list, 0));
    EXPECT_EQ((PipeTypeSizingList{{100.0f, "PE100a"}, {150.0f, "PE150"}, {200.0f, "NOVALUE"}}), list);
    EXPECT_EQ(5, CountPipeTypes(0));
    EXPECT_EQ(-1, FillPipeTypeSizingList(&list, 1));
    EXPECT_NE(std::string::npos, TraceText().find("NOVALUE"));
}

// One pass over set speeds: a following pipe within the limit ("proc"), a
// frozen one within it ("done"), a following one above it frozen one type
// above the current type ("fix!"), frozen ones above it raised ("incr"),
// at the largest type kept and counted as stuck; a pipe not marked is
// never touched.
TEST_F(PipeSizingTest, OnePassFreezesAndRaisesThePipesAboveTheLimit)
{
    const std::vector<ToolNode> nodes = {{"K1", 0, 0, 100, 0, 4}, {"K2", 100, 0}, {"K3", 200, 0},
                                         {"K4", 300, 0},        {"K5", 400, 0},  {"K6", 500, 0},
                                         {"K7", 600, 0}};
    WriteAndOpen(nodes, {{1, 2, 100, 100, "?"}, {2, 3, 100, 100, "?"}, {3, 4, 100, 150, "?"},
                         {4, 5, 100, 200, "?"}, {5, 6, 100, 100, "?"}, {6, 7, 100, 100, "", "OLD"}},
                 {Catalogue({})});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.DMOptiFWMaxSpeed = 1;
    gOptnTool.DMOptiFWMaxPressLoss = 0;
    const PipeTypeSizingList list = {{100.0f, "T100"}, {150.0f, "T150"}, {200.0f, "T200"}};
    struct Case {
        int pipe;
        double vm;
        bool frozen;
        int assigned;
        const char* state;
        int assignedAfter;
        double dmAfter;
    };
    const Case cases[] = {
        {1, 0.5, false, 0, "proc", 0, 100}, {2, 1.5, false, 0, "fix!", 1, 150}, {3, -1.5, true, 1, "incr", 2, 200},
        {4, 1.5, true, 2, "incr", 2, 200},  {5, 0.5, true, 0, "done", 0, 100},
    };
    std::map<int32_t, int> assignments;
    CFldRef vm("VM");
    for (const Case& c : cases) {
        (void)Pipe(c.pipe)->SetDouble(vm, c.vm);
        ASSERT_EQ(0, Pipe(c.pipe)->FlushRec());
        Pipe(c.pipe)->mState = c.frozen ? (Pipe(c.pipe)->mState | SIZINGMARK_FROZEN) : 0;
        assignments[c.pipe] = c.assigned;
    }
    (void)Pipe(6)->SetDouble(vm, 3.0);
    ASSERT_EQ(0, Pipe(6)->FlushRec());
    const size_t traced = TraceText().size();
    int stuck = -1;
    EXPECT_EQ(3, RunDMOptiFW(list, 0, assignments, &stuck));
    EXPECT_EQ(1, stuck);
    const std::string trace = TraceText().substr(traced);
    CFldRef dm("DM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipe);
        EXPECT_EQ(c.assignedAfter, assignments[c.pipe]);
        EXPECT_EQ(c.dmAfter, Pipe(c.pipe)->dGetFld(dm));
        EXPECT_TRUE(Pipe(c.pipe)->mState & SIZINGMARK_FROZEN || std::string(c.state) == "proc");
        char line[64];
        std::snprintf(line, sizeof line, "Pipe %5d (%s)", c.pipe, c.state);
        EXPECT_NE(std::string::npos, trace.find(line)) << trace;
    }
    EXPECT_NE(std::string::npos, trace.find("           Old Type T150")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("Pipe     6")) << "pipe 6 is not marked";
    EXPECT_EQ(100, Pipe(6)->dGetFld(dm));
    EXPECT_EQ(0u, assignments.count(6));
}

// Whole runs: the result, the diameters and types of the four pipes as
// python3-dbfread reads them, and the number of calculations.
TEST_F(PipeSizingTest, RunsEndWithTheirTypesOrStopAtTheLargestType)
{
    struct Case {
        const char* what;
        std::vector<CatType> types;
        float maxSpeed;
        int result;
        std::vector<std::string> dm, rohrtyp;
        int runs;
        const char* message; // a text the run logs, or null
    };
    const Case cases[] = {
        {"both limits off", {{150, "PE150"}, {100, "PE100a"}, {100, "PE100b"}}, 0, 0,
         {"100.0", "100.0", "100.0", "80.0"}, {"PE100a", "PE100a", "PE100a", "OLD"}, 4, nullptr},
        {"one type within the limit", {{150, "PE150"}}, 1.3f, 0, {"150.0", "150.0", "150.0", "80.0"},
         {"PE150", "PE150", "PE150", "OLD"}, 3, nullptr},
        {"one type above the limit", {{150, "PE150"}}, 1.0f, -1, {"150.0", "150.0", "150.0", "80.0"},
         {"", "", "", "OLD"}, 1, "Rohrtyp (150.0 mm) halten 1 Leitungen"},
        // Pipe 1 keeps the limit at 150 mm while the other route is as
        // wide, is frozen at 150 when the descent reaches 100 mm, and
        // breaks it again once the other route is at 100 mm: it cannot be
        // raised, and the run stops instead of passing on for ever.
        {"frozen at the largest type", {{100, "PE100"}, {150, "PE150"}}, 1.3f, -1,
         {"150.0", "100.0", "100.0", "80.0"}, {"", "", "", "OLD"}, 3,
         "Rohrtyp (150.0 mm) halten 1 Leitungen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network(c.types);
        ASSERT_FALSE(HasFatalFailure());
        gOptnTool.DMOptiFWMaxPressLoss = 0;
        gOptnTool.DMOptiFWMaxSpeed = c.maxSpeed;
        sRuns = 0;
        SetCalcCallback(CountRuns);
        const size_t traced = TraceText().size();
        EXPECT_EQ(c.result, SizeFireWaterPipes());
        SetCalcCallback(nullptr);
        EXPECT_EQ(c.runs, sRuns);
        const std::string trace = TraceText().substr(traced);
        if (c.message) {
            EXPECT_NE(std::string::npos, trace.find(c.message)) << trace;
        }
        const auto rows = ReadRaw("STEST.DBF");
        ASSERT_EQ(4u, rows.size());
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(c.dm[i], rows[i].at("DM")) << "pipe " << i + 1;
            EXPECT_EQ(c.rohrtyp[i], rows[i].at("ROHRTYP")) << "pipe " << i + 1;
        }
        EXPECT_EQ("?A", rows[1].at("DIASTATUS")) << "the sizing never changes the mark";
    }
}

// The dialog: OK without marked pipes is refused (message 2889) and the
// dialog stays open; with marked pipes and chosen types the user is asked,
// the network's log gets the "OPT_DIAM" line and the sizing runs.
TEST_F(PipeSizingTest, TheDialogChecksAsksAndRuns)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    CDMOptiFWDlog dlg;
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        Network({{150, "PE150"}, {100, "PE100"}});
        ASSERT_FALSE(HasFatalFailure());
        CFldRef mark("DIASTATUS");
        for (int n = 1; !marked && n <= 3; ++n) {
            (void)Pipe(n)->SetStr(mark, "");
            ASSERT_EQ(0, Pipe(n)->FlushRec());
        }
        gOptnTool.DMOptiFWMaxPressLoss = 0;
        gOptnTool.DMOptiFWMaxSpeed = 0;
        const size_t traced = TraceText().size();
        const bool open = RunDialogAndClick(dlg, 1);
        EXPECT_EQ(!marked, open);
        EXPECT_EQ(!marked, TraceText().find("Keine Leitung ist im Feld DIASTATUS", traced) != std::string::npos) << "message 2889";
        const auto log = ReadRaw("LTEST.DBF");
        const auto rows = ReadRaw("STEST.DBF");
        ASSERT_EQ(4u, rows.size());
        EXPECT_EQ(marked ? "PE100" : "", rows[0].at("ROHRTYP"));
        ASSERT_EQ(marked ? 2u : 0u, log.size()) << "the sizing's own line and OPT_DIAM";
        if (marked) {
            EXPECT_EQ("OPT_DIAM", log[0].at("NAME"));
            EXPECT_NE(std::string::npos, log[1].at("TEXT").find("qmax = 0.000000, vmax = 0.000000"));
        }
    }
    xvt_app_destroy();
}

} // namespace
