// Internal-error reports, the four-way question, the caught abort and the
// validators.
#include "BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/Validators.h"
#include "tests/base/ScopedHooks.h"
#include "platform/kit/App.h"
#include "platform/kit/Question.h"
#include "res/Bundle.h"

#include <optional>

namespace {

using namespace std::string_literals;
using zlxtest::ScratchDir;

class Assertions : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        BaseFixture::TearDown();
    }
};

TEST_F(Assertions, InternalErrorWritesMarkerAndBlock)
{
    OpenTraceFile();
    EXPECT_EQ(ReportInternalError("i < n", 0, nullptr, "C:\\ZOLVEX\\SOURCE\\KYXDBVIR", 812), 0);
    EXPECT_EQ(ScratchDir::read(Temp("INSTERR.BIN")), " ");
    std::string trace = TraceText();
    std::string stars(52, '*');
    char version[80];
    std::snprintf(version, sizeof version, "*** Zolvex Vers.: %-12s %-12s      ***\n", "8.4.41", "Feb 28 2012");
    EXPECT_NE(trace.find("\n" + stars + "\n*** Internal Error: \"i < n\" (0)\n*** File \"KYXDBVIR\" Line 812\n" +
                         version),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("*** ConfigDir: "), std::string::npos);
    EXPECT_NE(trace.find("*** Last Windows Error: "), std::string::npos);
    EXPECT_NE(trace.find("==>> Ask4 Dlog: \"Internal Error: \"i < n\" (0); \nFile KYXDBVIR, \nline 812\"\n"),
              std::string::npos);
    EXPECT_NE(trace.find("==> Auto Response Button 1: \"~Weiter\""), std::string::npos);

    InternalErrorNo(7, __FILE__, __LINE__);
    ReportInternalError("bad name", 17, "mName", __FILE__, __LINE__);
    trace = TraceText();
    EXPECT_NE(trace.find("*** Internal Error: \"Case Invalid\" (7)"), std::string::npos);
    EXPECT_NE(trace.find("*** Internal Error: \"bad name\" (17 mName)"), std::string::npos);
}

// While an answer is set (a test run with nobody to answer), the report
// reaches it, nothing is asked and the program goes on.
TEST_F(Assertions, ASetAnswerTakesTheReportInsteadOfTheQuestions)
{
    OpenTraceFile();
    static std::string sReport;
    sReport.clear();
    gBatchMode = 0;
    kit::PushScriptedAnswer(1); // would end the program if it were asked
    const InternalErrorAnswer before = SetInternalErrorAnswer([](const char* report) { sReport = report; });
    EXPECT_EQ(ReportInternalError("slot empty", 1, nullptr, "RecentFiles.cpp", 83), 0);
    (void)SetInternalErrorAnswer(before);
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(sReport, "Internal Error: \"slot empty\" (1); \nFile RecentFiles.cpp, \nline 83");
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Internal Error: \"slot empty\" (1)"), std::string::npos) << "still traced";
    EXPECT_EQ(trace.find("==>> Ask4 Dlog"), std::string::npos) << trace;
}

TEST_F(Assertions, WithoutTraceFileNoMarkerIsWritten)
{
    EXPECT_EQ(AssertFailed("x", "F", 1), 0);
    EXPECT_FALSE(std::filesystem::exists(Temp("INSTERR.BIN")));
}

TEST_F(Assertions, AbortAnswerUnwindsToTheCommandHandler)
{
    OpenTraceFile();
    gBatchMode = 0;
    kit::PushScriptedAnswer(0); // the error message
    kit::PushScriptedAnswer(3); // abort the current command
    kit::PushScriptedAnswer(0); // the caught-exception message
    bool restOfCommandRan = false;
    try {
        ZLX_ASSERT(1 + 1 == 3);
        restOfCommandRan = true;
    } catch (const char* exception) {
        ReportCaughtException(exception);
    }
    EXPECT_FALSE(restOfCommandRan);
    std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Exception \"Internal Error\" caught"), std::string::npos) << trace;
    EXPECT_NE(trace.find("==>> Ask4 Dlog: \"Internal Error: Exception \"Internal Error\" caught\""), std::string::npos);
    EXPECT_NE(trace.find("==> User Response Button 4: \"Abbre~chen\""), std::string::npos);
}

// The save answer asks the program for the recovery copy (after the name
// file of the open network) and traces when it could not be written.
TEST_F(Assertions, SaveAnswerAsksForTheRecoveryCopy)
{
    OpenTraceFile();
    static int sNameFiles, sCopies;
    sNameFiles = sCopies = 0;
    NetworkHooks network;
    network.IsOpen = [] { return 1; };
    zlxtest::ScopedNetworkHooks openNetwork(network);
    InternalErrorHooks errors;
    errors.WriteNetName = [] { return ++sNameFiles, 0; };
    errors.SaveRecoveryCopy = [] { return ++sCopies, -1; };
    zlxtest::ScopedErrorHooks recovery(errors);
    gBatchMode = 0;
    kit::PushScriptedAnswer(0); // the error message
    kit::PushScriptedAnswer(2); // save the network
    kit::PushScriptedAnswer(0); // do not end the program
    EXPECT_EQ(InternalError("state", 1, __FILE__, __LINE__), 0);
    EXPECT_EQ(sNameFiles, 1);
    EXPECT_EQ(sCopies, 1);
    EXPECT_NE(TraceText().find("*** Saving the network after the error failed (-1)"), std::string::npos)
        << TraceText();
}

// The orderly end of the program under test: the task window's E_DESTROY.
long OrderlyEndOnDestroy(WINDOW, EVENT* ev)
{
    if (ev->type == E_DESTROY) {
        CloseTraceFile();
        RemoveInstanceAliveFile();
    }
    return 0;
}

// "End the program" ends through the kit's application end: the task
// window's orderly end runs (trace closed, alive marker removed) and the
// process is not ended under the caller.
TEST_F(Assertions, EndAnswerEndsTheApplicationInOrder)
{
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &OrderlyEndOnDestroy, &config));
    OpenTraceFile();
    MarkInstanceAlive();
    gBatchMode = 0;
    kit::PushScriptedAnswer(0); // the error message
    kit::PushScriptedAnswer(1); // end the program ...
    kit::PushScriptedAnswer(3); // ... confirmed with the fourth button
    EXPECT_EQ(InternalError("state", 1, __FILE__, __LINE__), 0);
    EXPECT_FALSE(kit::IsAppRunning());
    EXPECT_EQ(gTraceFile, nullptr);
    EXPECT_FALSE(std::filesystem::exists(Temp("INSTLIVE.BIN")));
    EXPECT_TRUE(std::filesystem::exists(Temp("INSTERR.BIN")));
    const std::string trace = TraceText();
    const size_t terminate = trace.find("User Decided to Terminate. ..\n");
    EXPECT_NE(terminate, std::string::npos) << trace;
    EXPECT_NE(trace.find("*** Tracefile wird geschlossen", terminate), std::string::npos) << trace;
}

TEST_F(Assertions, FatalErrorEndsWithMinusOne)
{
    EXPECT_EXIT(
        {
            OpenTraceFile();
            FatalError("gApplWin.GrafWin", 0, "C:\\SRC\\KYXSTART", 77);
        },
        ::testing::ExitedWithCode(255), "");
    std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Fatal Error: \"gApplWin.GrafWin\"(0)\n*** File \"KYXSTART\" Line 77\n"), std::string::npos);
    EXPECT_NE(trace.find("Fatal Internal Error: \"gApplWin.GrafWin\" is not True (0); \nFile KYXSTART, \nLine 77"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Temp("INSTERR.BIN")));
}

struct FakeTable {
    int32_t count;
    int32_t RecCount() const { return count; }
};

// A network of three element types: 5 nodes (type 1), pipes and consumers
// without objects; no type has a table, which its manager reports.
NetworkHooks ThreeTypeNetwork()
{
    NetworkHooks hooks;
    hooks.MaxMngr = [] { return 3; };
    hooks.MngrCount = [](int mngr) { return mngr == 1 ? int32_t{5} : int32_t{0}; };
    hooks.TypeTable = [](int) -> CKyxDbObj* {
        InternalError("mDB", 0, __FILE__, __LINE__);
        return nullptr;
    };
    return hooks;
}

TEST_F(Assertions, Validators)
{
    OpenTraceFile();
    std::optional<zlxtest::ScopedNetworkHooks> network(std::in_place, ThreeTypeNetwork());

    EXPECT_EQ(CheckObjType(1003, __FILE__, __LINE__), 0);
    EXPECT_EQ(CheckObjType(3, __FILE__, __LINE__), 0);
    EXPECT_EQ(CheckObjType(4, __FILE__, __LINE__), -1);
    EXPECT_EQ(CheckObjType(0, __FILE__, __LINE__), -1);
    EXPECT_NE(TraceText().find("*** Internal Error: \"Invalid Object\" (0)"), std::string::npos);

    FakeTable table{10};
    EXPECT_EQ(CheckRecNo(&table, 0, __FILE__, __LINE__), 0);
    EXPECT_EQ(CheckRecNo(&table, 10, __FILE__, __LINE__), 0); // the append position
    EXPECT_EQ(CheckRecNo(&table, 11, __FILE__, __LINE__), -1);
    EXPECT_EQ(CheckRecNo(&table, -1, __FILE__, __LINE__), -1);
    EXPECT_EQ(CheckReadRecNo(&table, 9, __FILE__, __LINE__), 0);
    EXPECT_EQ(CheckReadRecNo(&table, 10, __FILE__, __LINE__), -1);
    EXPECT_NE(TraceText().find("*** Internal Error: \"Invalid RecNo\" (11)"), std::string::npos);

    EXPECT_EQ(CheckArrNo(1, 5, __FILE__, __LINE__), 0);
    EXPECT_EQ(CheckArrNo(1001, 6, __FILE__, __LINE__), -1);
    EXPECT_NE(TraceText().find("*** Internal Error: \"Invalid ArrNo\" (6)"), std::string::npos);

    // A type without a table reports its manager's missing table.
    EXPECT_EQ(TypeTable(2, __FILE__, __LINE__), nullptr);
    EXPECT_NE(TraceText().find("*** Internal Error: \"mDB\" (0)"), std::string::npos);
    // Without a network there are no element types.
    network.emplace(NetworkHooks{});
    EXPECT_EQ(CheckObjType(1, __FILE__, __LINE__), -1);
}

} // namespace

namespace {

class NestedAssertions : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        gResourceLib = mSaved;
        BaseFixture::TearDown();
    }
    const res::Bundle* mSaved = gResourceLib;
};

// The question after an internal error fetches its texts by number; when
// they are missing, that failure is traced and the first report goes on,
// instead of reporting itself again without end.
TEST_F(NestedAssertions, MissingTextsWhileReportingDoNotRecurse)
{
    OpenTraceFile();
    const res::Bundle empty;
    gResourceLib = &empty;
    EXPECT_EQ(ReportInternalError("i < n", 0, nullptr, "KYXDBVIR", 812), 0);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Internal Error: \"i < n\" (0)"), std::string::npos);
    EXPECT_NE(trace.find("*** Internal Error: \"Stringresource not found; Id = \" (2214)"), std::string::npos) << trace;
}

} // namespace
