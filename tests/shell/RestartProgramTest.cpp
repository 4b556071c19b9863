// The arguments a new instance of the program is started with: the
// switches of this run it keeps, the extra ones, the trace level, the
// working directory and no start dialogs; and the one-string command line
// they travel in, which splits back into exactly these arguments.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "platform/os/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Switches {
    int noUserConf, toolTipFix, threadCount, threadsPerFile, traceLevel;
};

TEST(RestartProgram, ArgumentsKeepTheSwitchesOfThisRun)
{
    const Switches saved{gNoUserConf, gToolTipFix, gThreadCount, gThreadsPerFile, gTraceLevel};
    struct Case {
        Switches set;
        std::vector<std::string> extra;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{0, 0, -1, 0, 0}, {}, {"/T=0", "/D=/opt/zlx", "/NoStartDlogs"}},
        {{1, 1, 4, 2, 3},
         {"/N=/data/Netz A", "/ReadOnly"},
         {"/NoUserConf", "/ToolTipFix", "/ThreadCount=4", "/ThreadsPerFile=2", "/N=/data/Netz A", "/ReadOnly", "/T=3",
          "/D=/opt/zlx", "/NoStartDlogs"}},
        {{0, 0, 0, 0, 1}, {}, {"/ThreadCount=0", "/T=1", "/D=/opt/zlx", "/NoStartDlogs"}},
    };
    for (const Case& c : cases) {
        gNoUserConf = c.set.noUserConf;
        gToolTipFix = c.set.toolTipFix;
        gThreadCount = c.set.threadCount;
        gThreadsPerFile = c.set.threadsPerFile;
        gTraceLevel = c.set.traceLevel;
        EXPECT_EQ(c.expected, RestartArguments(c.extra, "/opt/zlx"));
    }
    gNoUserConf = saved.noUserConf;
    gToolTipFix = saved.toolTipFix;
    gThreadCount = saved.threadCount;
    gThreadsPerFile = saved.threadsPerFile;
    gTraceLevel = saved.traceLevel;
}

// Each argument comes back whole from the command line, whatever blanks,
// quotes, backslashes or shell characters it holds.
TEST(RestartProgram, TheCommandLineSplitsBackIntoTheSameArguments)
{
    const std::vector<std::vector<std::string>> cases = {
        {"/opt/zlx/zolvex32", "/T=0", "/D=/opt/zlx", "/NoStartDlogs"},
        {"/opt/Z LX/zolvex32", "/N=/data/Netz A", "/ReadOnly", "/D=/opt/Z LX"},
        {"/bin/zolvex32", "/N=/d/a\"b", "/N=/d/trailing\\", "/N=/d/\\\"x", "", "a\\b", "$(rm -rf ~); `x` | y"},
        {"/bin/zolvex32", "/N=/d/Tab\there", "\"", "\\\\\""},
    };
    for (const auto& argv : cases)
        EXPECT_EQ(argv, os::SplitCommandLine(RestartCommandLine(argv))) << RestartCommandLine(argv);
}

// A new instance for a network: the path is one argument, then the
// read-only switch.
TEST(RestartProgram, ANetworkInANewInstance)
{
    EXPECT_EQ((std::vector<std::string>{"/N=/data/Netz \"1\"/A B"}), NewInstanceArguments("A B", "/data/Netz \"1\"", 0));
    EXPECT_EQ((std::vector<std::string>{"/N=/data/A", "/ReadOnly"}), NewInstanceArguments("A", "/data", 1));
}

} // namespace
