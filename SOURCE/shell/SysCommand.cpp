// Starting other programs by argument vector in a working directory of
// their own.
#include "SOURCE/shell/SysCommand.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtCannotStart = 3098;
constexpr int kTxtDirNotEntered = 2120;
constexpr int kTxtBatchMissing = 2756;
// A directory path text longer than this cannot be handed on.
constexpr size_t kMaxDirText = 511;

// Starts `argv` in `workDir`; `shown` is the command line as the trace and
// the message name it; the process id goes to `*pid` when given.
int StartArgv(const std::vector<std::string>& argv, std::string_view shown, const char* workDir, int* pid = nullptr)
{
    const std::string line(shown);
    TraceMsg(1, "Executing sys-commandline:\n> %s\n", line.c_str());
    const fs::path dir = workDir ? fs::path(workDir) : fs::path();
    const int started = os::StartProcess(argv, dir);
    if (pid)
        *pid = started;
    if (started >= 0)
        return 0;
    MessageDlogLastError(GetStr2(kTxtCannotStart), line.c_str());
    return 1;
}

bool IsUsableDir(const fs::path& dir)
{
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir, ec) && ::access(dir.c_str(), X_OK) == 0;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

int RunSysCommandIn(std::string_view commandLine, const char* workDir, int /*hide*/)
{
    return StartArgv(os::SplitCommandLine(commandLine), commandLine, workDir);
}

int RunSysCommand(std::string_view commandLine, int hide)
{
    return RunSysCommandIn(commandLine, nullptr, hide);
}

int RunSysArgvIn(const std::vector<std::string>& argv, const char* workDir, int* pid)
{
    std::string shown;
    for (const std::string& arg : argv)
        shown += (shown.empty() ? "" : " ") + Quoted(arg);
    return StartArgv(argv, shown, workDir, pid);
}

int RunBatchFileIn(const char* batchName, const fs::path& batchDir, const fs::path& workDir, int* pid)
{
    // The working directory is checked here and entered by the new process
    // alone: this program's own current directory stays as it is.
    if (!IsUsableDir(workDir)) {
        AssertFailed(GetStr1(kTxtDirNotEntered), __FILE__, __LINE__);
        return -1;
    }
    // The script is found whatever the case of its name on disk.
    const char* given = batchName ? batchName : "";
    const auto found = os::FindFileNoCase(batchDir, given);
    char script[1024];
    BuildPath(found ? found->filename().c_str() : given, batchDir, script, sizeof script);
    std::error_code ec;
    if (!fs::is_regular_file(script, ec)) {
        MessageDlog(GetStr1(kTxtBatchMissing), script);
        return -1;
    }
    for (const fs::path* dir : {&batchDir, &workDir}) {
        if (dir->native().size() > kMaxDirText) {
            WarnIfDirInvalid(*dir);
            return -1;
        }
    }
    const std::vector<std::string> argv = {script, batchDir.string(), workDir.string()};
    const std::string shown = Quoted(argv[0]) + " " + Quoted(argv[1]) + " " + Quoted(argv[2]);
    return StartArgv(argv, shown, workDir.c_str(), pid);
}
