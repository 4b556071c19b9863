// The arguments a new instance of the program is started with: the
// switches of this run it keeps, the extra ones, the trace level, the
// working directory and no start dialogs.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/InstanceNotify.h"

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

} // namespace
