// The fire-flow run as the menu starts it, on the sample network with one
// hydrant and a house beside it: the results it leaves, its protocol and
// tool-log record, the flags it restores, and the check of the network's
// own pressures before a stepped run, asked only when consuming nodes are
// already low.
#include "tests/calcrun/FireFlowRunFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/FireFlowGateway.h"
#include "SOURCE/tools/FireFlowStation.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Question.h"
#include "tests/support/GdalTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class FireFlowStationRun : public zlxtest::FireFlowRunFixture {
protected:
    void SetUp() override
    {
        zlxtest::FireFlowRunFixture::SetUp();
        // The run opens the fire-flow protocol itself.
        mLogPath = mLog->MainPath();
        mLog.reset();
        mToolLog = mDir / "LSAMPLE.DBF";
        zlxtest::WriteDbfTables(mDir, {{"LSAMPLE.DBF",
                                        "TEXT C(120); LEER C(10); NETZ C(20); DATUM D; ZEIT C(8); BENUTZER C(20); "
                                        "NAME C(20); VERSION C(10); RECHNER C(64)",
                                        {}}});
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gBatchMode = mBatchMode;
        gUnattendedRun = mUnattended;
        zlxtest::FireFlowRunFixture::TearDown();
    }
    // Questions are answered from the script from here on.
    void Attended()
    {
        gBatchMode = 0;
        gUnattendedRun = 0;
    }
    std::string Protocol() const
    {
        std::ifstream in(mLogPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    double Field(uint16_t Mngr, int32_t No, const char* Name)
    {
        CFldRef fld(Name, 0);
        return dynamic_cast<CGraficObjwDB*>(mNetz->Obj(Mngr)->GetObj(No))->dGetFld(fld);
    }
    // The lowest calculated pressure of the consuming nodes K3, K5, K7.
    double LowestConsumerPressure()
    {
        double low = 1e30;
        CKyxObjArr* nodes = mNetz->Obj(KNOMNGR);
        for (int32_t n = 1; n <= nodes->Count(); ++n) {
            auto* node = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(n));
            if (node->dGetFld(KNOFLDZUFLUSS) < 0)
                low = std::min(low, node->dGetFld(KNOFLDPRECH));
        }
        return low;
    }

    std::string mLogPath;
    std::filesystem::path mToolLog;
    int mBatchMode = gBatchMode;
    int mUnattended = gUnattendedRun;
};

// A network without its log table: the run goes on without a message
// about the missing table, and its trace says the record is not kept.
TEST_F(FireFlowStationRun, ANetworkWithoutLogTableRunsWithoutAMessage)
{
    std::filesystem::remove(mToolLog);
    gOptnTool.BrandStationMode = 1;
    gOptnTool.BrandStationUseSelection = 0;
    gOptnTool.BrandStationPress = 1.5f;
    ASSERT_EQ(0, RunFireFlowStation());
    for (const std::string& line : kit::TakeQuestionLog())
        EXPECT_EQ(std::string::npos, line.find("LSAMPLE.DBF")) << line;
    EXPECT_FALSE(std::filesystem::exists(mToolLog));
    EXPECT_NE(std::string::npos, Protocol().find("     1: OK ")) << Protocol();
    EXPECT_NE(std::string::npos, TraceText().find("has no log table")) << TraceText();
}

// Whatever way the run ends, the flags and parameters are as before it.
void ExpectRestored(CNetzManager& Netz, float Tol)
{
    EXPECT_EQ(0, gCalcRunState.FireFlowMode);
    EXPECT_EQ(0, gCalcRunState.SeriesRun);
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    EXPECT_EQ(5.0f, gSize.MinOffsetOnStr);
    EXPECT_EQ('J', Netz.GenData()->NEUSTART);
    EXPECT_EQ(Tol, Netz.GenData()->TOL);
}

TEST_F(FireFlowStationRun, HydrantRunWritesResultsProtocolAndRestoresTheNetwork)
{
    struct Case {
        int Mode;
        int Selection;
        bool Select;
        const char* Record;
    };
    const Case cases[] = {
        {1, 0, false, "GETFLOW, 1.500 bar, SELECT_IGNORE"},
        {0, 1, true, "GETPRESS, 1.500 bar, SELECT_SINGLE"},
        {0, 2, true, "GETPRESS, 1.500 bar, SELECT_JOIN"},
        // The stepped modes calculate the network once before the steps:
        // the run's protocol stays the current one for the hydrants.
        {2, 0, false, "GETFLOWNETPRESS_DE, 1.500 bar, SELECT_IGNORE"},
        {3, 0, false, "GETFLOWNETPRESS_US, 1.500 bar, SELECT_IGNORE"},
    };
    gSize.MinOffsetOnStr = 5;
    mNetz->GenData()->NEUSTART = 'J';
    const float tol = mNetz->GenData()->TOL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Record);
        gOptnTool.BrandStationMode = c.Mode;
        gOptnTool.BrandStationUseSelection = c.Selection;
        gOptnTool.BrandStationPress = 1.5f;
        CFldRef calcF("FWCALCF", 0), calcP("FWCALCP", 0);
        (void)Hydrant()->SetFloat(calcF, 0);
        (void)Hydrant()->SetFloat(calcP, 0);
        if (c.Select)
            Hydrant()->Select();
        ASSERT_EQ(0, RunFireFlowStation());
        if (c.Select)
            Hydrant()->Deselect();
        ExpectRestored(*mNetz, tol);
        if (c.Mode == 0)
            EXPECT_GT(Field(HYDMNGR, 1, "FWCALCP"), 1.5);
        else
            EXPECT_GT(Field(HYDMNGR, 1, "FWCALCF"), 30.0);
        const std::string protocol = Protocol();
        if (c.Selection != 2) {
            EXPECT_NE(std::string::npos, protocol.find("     1: OK ")) << protocol;
        }
        EXPECT_NE(std::string::npos, zlxtest::ReadDbfWithDbfread(mToolLog).find(c.Record)) << "tool-log record";
    }
}

TEST_F(FireFlowStationRun, HouseCheckRunsTheHydrantsFirstWhenTheUserAgrees)
{
    gOptnTool.BrandCheckHouse = 1;
    gOptnTool.BrandStationMode = 1;
    gOptnTool.BrandStationUseSelection = 0;
    gOptnTool.BrandHouseMaxHydOffset = 100;
    gSize.MinOffsetOnStr = 5;
    mNetz->GenData()->NEUSTART = 'J';
    const float tol = mNetz->GenData()->TOL;
    Attended();
    kit::PushScriptedAnswer(0);
    ASSERT_EQ(0, RunFireFlowStation());
    ExpectRestored(*mNetz, tol);
    const double flow = Field(HYDMNGR, 1, "FWCALCF");
    EXPECT_GT(flow, 10.0);
    EXPECT_NEAR(flow, Field(HAUMNGR, 1, "FWMAXMENGE"), 1e-3);
    auto* house = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(HAUMNGR)->GetObj(1));
    CFldRef used("FWUSEDHYDS", 0);
    char text[256] = {};
    EXPECT_STREQ("\"H1\"", TrimBlanks(house->GetStr(used, text)));
}

// The check before a stepped run, with the minimum pressure, the node left
// out by bit 11 and the scripted answer: whether it asks, what it gives,
// and how many low nodes the question names.
TEST_F(FireFlowStationRun, StepModeCheckAsksOnlyForLowConsumers)
{
    struct Case {
        float Limit;
        bool ExcludeK3;
        int Answer;
        int Asked;
        int Result;
        const char* Count;
    };
    const Case cases[] = {
        {0.5f, false, 0, 0, -1, ""},
        {100.0f, false, 1, 1, 0, ": 3 "},
        {100.0f, false, 0, 1, -1, ": 3 "},
        {100.0f, true, 1, 1, 0, ": 2 "},
    };
    mNetz->GenData()->NEUSTART = 'J';
    gOptnTool.BrandStationMode = 2;
    Attended();
    auto* k3 = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Limit << " bar, K3 left out " << c.ExcludeK3);
        gOptnTool.BrandStationPress = c.Limit;
        k3->mState = c.ExcludeK3 ? (k3->mState | kFireFlowMark) : (k3->mState & ~kFireFlowMark);
        const size_t mark = TraceText().size();
        kit::PushScriptedAnswer(c.Answer);
        EXPECT_EQ(c.Result, CheckNetPressBeforeSteps());
        kit::ClearScriptedAnswers();
        // Questions are traced with their text (text 3695 of the German bundle).
        const std::string trace = TraceText().substr(mark);
        const size_t at = trace.find("am niedrigsten");
        const std::string asked = at == std::string::npos ? "" : trace.substr(trace.rfind('\n', at) + 1, 200);
        EXPECT_EQ(c.Asked != 0, !asked.empty()) << asked;
        if (c.Asked) {
            EXPECT_NE(std::string::npos, asked.find(c.Count)) << asked;
            char low[32];
            std::snprintf(low, sizeof low, "%.3f bar", LowestConsumerPressure());
            if (!c.ExcludeK3) {
                EXPECT_NE(std::string::npos, asked.find(low)) << asked;
            }
        }
        EXPECT_EQ(0, gCalcRunState.FireFlowMode);
        EXPECT_EQ(0, gApplState.BatchJobRunning);
        EXPECT_EQ('J', mNetz->GenData()->NEUSTART);
    }
}

TEST_F(FireFlowStationRun, CancelledStepModeCheckLeavesTheHydrantUntouched)
{
    gOptnTool.BrandStationMode = 3;
    gOptnTool.BrandStationPress = 100.0f;
    gSize.MinOffsetOnStr = 5;
    mNetz->GenData()->NEUSTART = 'J';
    const float tol = mNetz->GenData()->TOL;
    Attended();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(-1, RunFireFlowStation());
    ExpectRestored(*mNetz, tol);
    EXPECT_EQ(0.0, Field(HYDMNGR, 1, "FWCALCF"));
}

} // namespace

namespace {

// The parameters a run could leave changed: the settings the passes start
// from and the balance every calculation writes into them (the changed
// mark is set by the run's results, as it should be).
std::string ParamsText(const GenFileParams& Gen)
{
    std::ostringstream s;
    s << "TOL " << Gen.TOL << " NEUSTART " << Gen.NEUSTART << " ZETAHYD " << Gen.ZETAHYD << " VOLU " << Gen.VOLU
      << " VOLUSTART " << Gen.VOLUSTART << " SUMZUFLUSS " << Gen.SUMZUFLUSS << " GESMENGE " << Gen.GESMENGE
      << " VIOLATP " << Gen.VIOLATP;
    return s.str();
}

bool Has(const std::vector<std::string>& Lines, const std::string& Text)
{
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const std::string& l) { return l.find(Text) != std::string::npos; });
}

// No hydrants: message 2780 names them, nothing runs and nothing changes.
TEST_F(FireFlowStationRun, EmptyHydrantTableRunsNothing)
{
    mNetz->CloseNetwork();
    OpenSample({}, false);
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.BrandStationMode = 1;
    const std::string before = ParamsText(*mNetz->GenData());
    std::filesystem::remove(mLogPath);
    Attended();
    EXPECT_EQ(-1, RunFireFlowStation());
    const std::vector<std::string> shown = kit::TakeQuestionLog();
    EXPECT_TRUE(Has(shown, "Es sind keine")) << "message 2780";
    EXPECT_EQ(before, ParamsText(*mNetz->GenData()));
    EXPECT_EQ(0, gCalcRunState.FireFlowMode);
    EXPECT_FALSE(std::filesystem::exists(mLogPath)) << "no protocol";
}

// Whatever way a run ends - with results, after the check before a stepped
// run, after a job whose calculation cannot be made, after a failed joint
// run - the general parameters, the offset option and the run flags are
// those from before it. A failed check and a failed joint run, whose
// protocol is not shown, tell the user with message 2118; a failed job
// tells it in the protocol shown at the end.
TEST_F(FireFlowStationRun, EveryEndLeavesTheParametersAsBefore)
{
    struct Case {
        const char* Name;
        bool Broken;
        int Mode;
        int Selection;
        int Result;
        bool FailureShown;
    };
    const Case cases[] = {
        {"stepped run with results", false, 2, 0, 0, false},
        {"job calculation fails", true, 0, 0, 0, false},
        {"check before a stepped run fails", true, 3, 0, -1, true},
        {"joint run fails", true, 1, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        mNetz->CloseNetwork();
        OpenSample(c.Broken ? std::vector<std::string>{"--zero-length", "3"} : std::vector<std::string>{});
        ASSERT_FALSE(HasFatalFailure());
        gOptnTool.BrandStationMode = c.Mode;
        gOptnTool.BrandStationUseSelection = c.Selection;
        gOptnTool.BrandStationPress = 0.1f;
        gSize.MinOffsetOnStr = 5;
        mNetz->GenData()->NEUSTART = 'J';
        mNetz->GenData()->GESMENGE = 123.5;
        mNetz->GenData()->VOLU = 77.25;
        const int32_t tol = mNetz->GenData()->TOL;
        const std::string before = ParamsText(*mNetz->GenData());
        if (c.Selection == 2)
            Hydrant()->Select();
        Attended();
        (void)kit::TakeQuestionLog();
        kit::PushScriptedAnswer(0);
        EXPECT_EQ(c.Result, RunFireFlowStation());
        kit::ClearScriptedAnswers();
        const std::vector<std::string> shown = kit::TakeQuestionLog();
        if (c.Selection == 2)
            Hydrant()->Deselect();
        SetCalcFailed(0);
        EXPECT_EQ(before, ParamsText(*mNetz->GenData()));
        ExpectRestored(*mNetz, float(tol));
        EXPECT_EQ(0, gBatchMode) << "the user's message mode";
        EXPECT_EQ(c.FailureShown, Has(shown, "Die Berechnung ist fehlgeschlagen."));
        if (!c.Broken) {
            EXPECT_GT(Field(HYDMNGR, 1, "FWCALCF"), 0.0);
        }
    }
}

} // namespace
