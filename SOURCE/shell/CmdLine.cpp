// Applying the command line at start-up: the switches that other
// subsystems read are set here, before the directories are decided.
#include "SOURCE/shell/CmdLine.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/SystemInfo.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

namespace {

constexpr int kTxtInvalidDir = 3119;

void MakeOptionPathsAbsolute(CCmdLineInfo& cmd)
{
    for (int x = 0; x < CCmdLineInfo::OptionCount; ++x) {
        CmdOption& opt = cmd.Option(x);
        std::error_code ec;
        if (opt.Given && opt.Kind != 0 && !opt.Dir.empty() && !opt.Dir.is_absolute())
            opt.Dir = std::filesystem::absolute(opt.Dir, ec);
    }
}

// The working directory of option D; a drive letter has no meaning here.
void ChangeToOptionDir(CCmdLineInfo& cmd)
{
    if (!cmd.IsValid(CMDOPT_D))
        return;
    std::error_code ec;
    std::filesystem::current_path(cmd.Option(CMDOPT_D).Dir, ec);
    if (ec)
        BaseMessage(GetStr1(kTxtInvalidDir), cmd.Text(CMDOPT_D));
}

bool AnyBatchOption(CCmdLineInfo& cmd)
{
    for (int x : {CMDOPT_MAX, CMDOPT_MED, CMDOPT_MIN, CMDOPT_COMMAND1, CMDOPT_COMMAND2, CMDOPT_COMMAND3}) {
        if (cmd.IsGiven(x))
            return true;
    }
    return !cmd.PIDs().empty();
}

void ApplyThreadOptions(CCmdLineInfo& cmd)
{
    if (cmd.IsGiven(CMDOPT_THREADCOUNT)) {
        gThreadCount = cmd.IntValue(CMDOPT_THREADCOUNT);
        gSingleThreadMode = gThreadCount < 2 ? 1 : 0;
        // A count below one still leaves one worker; every job then runs
        // on the calling thread anyway.
        gMultiThreader.Restart(gThreadCount < 1 ? 1 : gThreadCount);
    } else {
        gThreadCount = -1;
    }
    gThreadsPerFile = cmd.IsGiven(CMDOPT_THREADSPERFILE) ? cmd.IntValue(CMDOPT_THREADSPERFILE) : 0;
    if (cmd.IsGiven(CMDOPT_PROCESSAFFINITY)) {
        const int mask = cmd.IntValue(CMDOPT_PROCESSAFFINITY);
        const int err = os::SetProcessAffinity(static_cast<unsigned long>(static_cast<unsigned>(mask)));
        if (err != 0)
            BaseMessage("SetProcessAffinityMask failed with parameter %d\n%s", mask, os::LastErrorText(err).c_str());
    }
    if (cmd.IsGiven(CMDOPT_THREADEXOPTIONS)) {
        std::string letters = cmd.Text(CMDOPT_THREADEXOPTIONS);
        for (char& c : letters)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        gThreadExFlags = 0;
        if (letters.find('O') != std::string::npos)
            gThreadExFlags |= 1;
        if (letters.find('#') != std::string::npos)
            gThreadExFlags |= 2;
    }
}

} // namespace

int ReadCommandLine(int argc, const char* const* argv)
{
    gCmndLine.reset(new (std::nothrow) CCmdLineInfo);
    if (!gCmndLine)
        FatalError("gCmndLine = new CCmdLineInfo", 0, "KYXCMDLN", __LINE__);
    CCmdLineInfo& cmd = *gCmndLine;
    cmd.ParseArgs(argc, argv);
    MakeOptionPathsAbsolute(cmd);
    if (cmd.IsValid(CMDOPT_APPDATA))
        gAppDataDir = cmd.Option(CMDOPT_APPDATA).Dir.string().substr(0, 512);
    gTraceLevel = cmd.IntValue(CMDOPT_T);
    ChangeToOptionDir(cmd);
    if (cmd.IsGiven(CMDOPT_I))
        gStackDumpOff = 1;
    if (cmd.IsGiven(CMDOPT_LOWMEM))
        gApplSetup.LowMem = 1;
    if (AnyBatchOption(cmd))
        cmd.Option(CMDOPT_B).Given = 1;
    if (cmd.IsGiven(CMDOPT_B) || cmd.IsGiven(CMDOPT_Y))
        gApplState.BatchJobRunning = 1;
    if (cmd.IsGiven(CMDOPT_O))
        gMenuFlagO = 1;
    ApplyThreadOptions(cmd);
    return cmd.ReadControlFile();
}
