// The shell's global records, their start values and the interface-thread
// test.
#include "SOURCE/shell/ApplGlobals.h"

#include "SOURCE/base/ResStrings.h"
#include "platform/os/Dirs.h"
#include "platform/os/SystemInfo.h"

#include <cstdlib>
#include <cstring>
#include <thread>

ApplSetup gApplSetup;
ApplState gApplState;
int gApplInitialised = 0;
const char* const gVersionText = "8.4.41";
const char* const gBuildDateText = "Feb 28 2012";
const res::Bundle* gResourceLib = nullptr;
int gLanguage = 0;
std::atomic<int> gBatchMode{0};
std::atomic<int> gUnattendedRun{0};
int gStackDumpOff = 0;
char gCurMedium = 0;
int gUseMESZ = 0;
std::string gAppDataDir;
ButtonTexts gButtonTexts;

namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id kApplThread = std::this_thread::get_id();

void LoadLabel(int textNo, char (&label)[32])
{
    LoadResString(textNo, label, sizeof label);
    for (char* c = label; *c; ++c) {
        if (*c == '&')
            *c = '~';
    }
}

} // namespace

void LoadButtonTexts()
{
    LoadLabel(215, gButtonTexts.Continue);
    LoadLabel(214, gButtonTexts.Cancel);
    LoadLabel(227, gButtonTexts.Ok);
    LoadLabel(220, gButtonTexts.Yes);
    LoadLabel(221, gButtonTexts.No);
}

std::atomic<int> gSingleThreadMode{0};
int gThreadCount = -1;

int GetProcessorCount()
{
    if (const char* env = std::getenv("NUMBER_OF_PROCESSORS")) {
        const int n = std::atoi(env);
        if (n > 0)
            return n;
    }
    return os::ProcessorCount();
}

int IsApplThread()
{
    return std::this_thread::get_id() == kApplThread ? 1 : 0;
}

std::filesystem::path GetUserDataDir()
{
    if (!gAppDataDir.empty())
        return gAppDataDir;
    return os::AppDataDir() / "ZOLVEX";
}
