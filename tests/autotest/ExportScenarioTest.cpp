// The export slot without an open network: its message, -1, and neither a
// planned nor a run test.
#include "SOURCE/autotest/Scenarios.h"
#include "tests/autotest/AutoTestFixture.h"

namespace zlxtest {
namespace {

class ExportScenarioTest : public AutoTestFixture {};

TEST_F(ExportScenarioTest, WithoutAnOpenNetworkNothingIsPlannedOrRun)
{
    CTestStatus& status = StartStatus();
    status.TestCount = 7;
    const std::string before = Trace();
    EXPECT_EQ(RunExportTests(mScratch.path()), -1);
    EXPECT_EQ(status.TestCount, 7);
    EXPECT_EQ(status.TestsDone, 0);
    EXPECT_EQ(status.Errors, 0);
    EXPECT_EQ(LogText(status).find("Test Export"), std::string::npos) << LogText(status);
    EXPECT_NE(Trace().find("No Network Open", before.size()), std::string::npos) << Trace();
    EXPECT_EQ(Trace().find("Do MenuCommand", before.size()), std::string::npos);
}

} // namespace
} // namespace zlxtest
