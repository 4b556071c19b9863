// The application's records and flags, their start values, the
// interface-thread test and the user data directory.
#include "SOURCE/base/ApplData.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/SystemReports.h"

#include "platform/os/Dirs.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

ApplSetup gApplSetup;
ApplState gApplState;
const char* const gVersionText = "8.4.41";
const char* const gBuildDateText = "Feb 28 2012";
std::atomic<int> gBatchMode{0};
std::atomic<int> gUnattendedRun{0};
std::atomic<int> gApplBusyCount{0};
int gStackDumpOff = 0;
std::string gAppDataDir;
std::atomic<int> gSingleThreadMode{0};
int gThreadCount = -1;

namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id kApplThread = std::this_thread::get_id();

} // namespace

int GetProcessorCount()
{
    // The variable is anyone's to set: only a whole decimal number of at
    // least 1 counts.
    if (const char* env = std::getenv("NUMBER_OF_PROCESSORS")) {
        int n = 0;
        const char* end = env + std::strlen(env);
        const auto [ptr, ec] = std::from_chars(env, end, n);
        if (ec == std::errc() && ptr == end && n > 0)
            return n;
    }
    int logical = 0;
    if (LogProcessorInfo(nullptr, &logical) == 0 && logical > 0)
        return logical;
    return 2;
}

int IsApplThread()
{
    return std::this_thread::get_id() == kApplThread ? 1 : 0;
}

std::filesystem::path GetUserDataDir()
{
    if (gNoUserConf && !gApplSetup.ZOLVEXDir.empty())
        return gApplSetup.ZOLVEXDir;
    if (!gAppDataDir.empty())
        return gAppDataDir;
    return os::AppDataDir() / "ZOLVEX";
}
