// The test status over the sample network: the element-count check with
// its OK and error lines, the result check against a relative tolerance
// on a node's ground height as its table formats it, titles with their
// empty line that drop leftover events, the status window's counters and
// long texts cut with a mark.
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "tests/autotest/AutoTestFixture.h"

#include <cmath>
#include <filesystem>

namespace zlxtest {
namespace {

namespace fs = std::filesystem;

class TestStatusTest : public AutoTestFixture {
protected:
    void OpenSample()
    {
        const fs::path sample = mScratch.path() / "SAMPLE";
        std::string out;
        ASSERT_EQ(0, RunCapture({kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out)) << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", sample, 0));
    }
};

TEST_F(TestStatusTest, ElementCountChecksCountTheTablesRecords)
{
    OpenSample();
    const int records = mNetz->TotalRecCount(0);
    ASSERT_GT(records, 0);
    CTestStatus& status = StartStatus();
    EXPECT_EQ(gAutoTestRunning, 1);
    status.EventList->Add(CDlgEvent(TYPE_TAB, 0));
    status.CheckElementCount(records);
    EXPECT_TRUE(status.EventList->IsEmpty());
    EXPECT_EQ(status.TestsDone, 1);
    EXPECT_EQ(status.Errors, 0);
    status.CheckElementCount(records + 1);
    EXPECT_EQ(status.TestsDone, 2);
    EXPECT_EQ(status.Errors, 1);
    status.DoneNoCheck();
    EXPECT_EQ(status.TestsDone, 3);
    const std::string log = LogText(status);
    EXPECT_NE(log.find("OK: " + std::to_string(records) + " Elements in Network\n"), std::string::npos) << log;
    EXPECT_NE(log.find("#### ERROR: " + std::to_string(records) + " Elements in Network / " +
                       std::to_string(records + 1) + " Expected\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Done - No Check\n"), std::string::npos);
    EXPECT_EQ(status.Log->ErrorCount(), 1) << "the error line is marked as one";
    mStatus.reset();
    EXPECT_EQ(gAutoTestRunning, 0) << "the status clears the flag when it goes";
}

TEST_F(TestStatusTest, ResultChecksUseTheRelativeTolerance)
{
    OpenSample();
    CTestStatus& status = StartStatus();
    auto* node = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(1)->GetObj(1));
    ASSERT_NE(node, nullptr);
    CFldRef height("GEOH");
    struct Case {
        double Actual;
        double Expected;
        bool Passes;
    } cases[] = {
        {-40.3, -40.0, true},  // deviation 0.0075
        {-40.5, -40.0, false}, // 0.0125
        {40.0, -40.0, false},  {-40.4, -40.0, true}, // 0.01 exactly: the comparison is strict
        {0.0, 0.0, true},      {0.01, 0.0, false},
        // A value that is not a number is no result.
        {std::nan(""), -40.0, false}, {std::nan(""), 0.0, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(node->SetDouble(height, c.Actual), 0);
        const int before = status.Errors;
        status.CheckResult(1, 1, height, c.Expected, 0.01);
        EXPECT_EQ(status.Errors == before, c.Passes) << c.Actual << " against " << c.Expected;
    }
    EXPECT_EQ(status.TestsDone, 0) << "a result check ends no test";
    const std::string log = LogText(status);
    EXPECT_NE(log.find("### ERROR Unexpected result "), std::string::npos) << log;
    // Both values as the column shows them (its width 8, 2 decimals).
    EXPECT_NE(log.find(" 1: GEOH is   -40.50 instead of   -40.00\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" 1: GEOH is     0.01 instead of     0.00\n"), std::string::npos) << log;
}

TEST_F(TestStatusTest, TitlesCommentsAndTheStatusWindow)
{
    CTestStatus& status = StartStatus();
    status.EventList->Add(CDlgEvent(TYPE_TAB, 0));
    status.Printf("comment %d", 1);
    EXPECT_EQ(status.EventList->Count(), 1u) << "a comment keeps the queue";
    status.StartTest("Test %s", "A");
    EXPECT_TRUE(status.EventList->IsEmpty()) << "a new test drops the leftovers";
    status.DoneNoCheck();
    status.DoneNoCheck();
    status.StartTest("Test B");
    ASSERT_NE(status.StatusWin, nullptr);
    EXPECT_NE(status.StatusWin->mStatusLine.find("Test B (Test 2/0; 0 Errors)"), std::string::npos)
        << status.StatusWin->mStatusLine;
    const std::string log = LogText(status);
    EXPECT_NE(log.find("comment 1\n\nTest A\n"), std::string::npos) << log;
    // A title beyond 511 characters is cut and marked.
    const std::string longTitle(2000, 'x');
    status.StartTest("%s", longTitle.c_str());
    const std::string cut = LogText(status);
    EXPECT_NE(cut.find("\n" + std::string(508, 'x') + "...\n"), std::string::npos);
    EXPECT_EQ(cut.find(std::string(509, 'x')), std::string::npos);
}

} // namespace
} // namespace zlxtest
