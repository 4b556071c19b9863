// The calculation front end's services refuse, with a trace line, while
// the calculation does not exist; none reports success.
#include "SOURCE/calcrun/CalcRun.h"

#include "tests/base/BaseFixture.h"

namespace {

using CalcRun = zlxtest::BaseFixture;

TEST_F(CalcRun, ServicesRefuseUntilTheCalculationExists)
{
    OpenTraceFile();
    EXPECT_EQ(DoCalc(), -1);
    EXPECT_EQ(AddBerLogEntry(1, 2, "pump %d", 7), -1);
    EXPECT_EQ(PurgeOldEvents(), -1);
    EXPECT_EQ(ClearQelaResults(), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("DoCalc: the network calculation is not available"), std::string::npos);
    EXPECT_NE(trace.find("\"pump 7\" not stored"), std::string::npos);
    EXPECT_FALSE(gQelaTime.IsAbsolute());
}

} // namespace
