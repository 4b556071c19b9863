// Starting further instances of the program: a plain restart and one that
// opens a network. Every value goes into one argument of its own, quoted in
// the one-string command line so that it splits back into exactly that
// argument: no blank, quote or shell character in a path can split or
// extend it.
#include "SOURCE/shell/InstanceNotify.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/SysCommand.h"

#include <system_error>

namespace {

bool NeedsQuotes(const std::string& arg)
{
    return arg.empty() || arg.find_first_of(" \t\"") != std::string::npos;
}

// One argument after the program: as it is, or in double quotes with every
// quote escaped by a backslash and the backslashes before a quote (or
// before the closing one) doubled.
void AppendQuoted(std::string& line, const std::string& arg)
{
    if (!NeedsQuotes(arg)) {
        line += arg;
        return;
    }
    line += '"';
    size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            backslashes = 2 * backslashes + 1;
        line.append(backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');
    line += '"';
}

// The program set for new instances; empty for this program.
std::filesystem::path& InstanceProgram()
{
    static std::filesystem::path program;
    return program;
}

} // namespace

void SetInstanceProgram(const std::filesystem::path& program)
{
    InstanceProgram() = program;
}

std::string RestartCommandLine(const std::vector<std::string>& argv)
{
    std::string line;
    for (size_t i = 0; i < argv.size(); ++i) {
        if (i > 0) {
            line += ' ';
            AppendQuoted(line, argv[i]);
        } else if (argv[0].find_first_of(" \t") != std::string::npos) {
            // The program's name knows no escapes: only the quotes around it.
            line += '"' + argv[0] + '"';
        } else {
            line += argv[0];
        }
    }
    return line;
}

std::vector<std::string> NewInstanceArguments(const char* name, const std::filesystem::path& dir, int readOnly)
{
    const std::string path = (dir / (name ? name : "")).string();
    std::vector<std::string> args = {"/N=" + path};
    if (readOnly)
        args.emplace_back("/ReadOnly");
    return args;
}

int StartInstanceForNet(const char* name, const std::filesystem::path& dir, int readOnly)
{
    return RestartProgram(NewInstanceArguments(name, dir, readOnly));
}

std::vector<std::string> RestartArguments(const std::vector<std::string>& extra, const std::filesystem::path& workDir)
{
    std::vector<std::string> args;
    if (gNoUserConf)
        args.emplace_back("/NoUserConf");
    if (gToolTipFix)
        args.emplace_back("/ToolTipFix");
    if (gThreadCount != -1)
        args.push_back("/ThreadCount=" + std::to_string(gThreadCount));
    if (gThreadsPerFile != 0)
        args.push_back("/ThreadsPerFile=" + std::to_string(gThreadsPerFile));
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("/T=" + std::to_string(gTraceLevel));
    args.push_back("/D=" + workDir.string());
    args.emplace_back("/NoStartDlogs");
    return args;
}

int RestartProgram(const std::vector<std::string>& extra)
{
    // The new instance reads the settings as they are now.
    if (ReadWriteZolvexIni(1) != 0)
        TraceMsg(0, "RestartProgram: the configuration file could not be written\n");
    const std::filesystem::path workDir = gApplSetup.APPLDir.parent_path();
    std::error_code ec;
    const std::filesystem::path exe =
        InstanceProgram().empty() ? std::filesystem::read_symlink("/proc/self/exe", ec) : InstanceProgram();
    std::vector<std::string> argv = {exe.string()};
    for (std::string& arg : RestartArguments(extra, workDir))
        argv.push_back(std::move(arg));
    if (ec) {
        MessageDlog("/proc/self/exe: %s", ec.message().c_str());
        return -1;
    }
    return RunSysCommandIn(RestartCommandLine(argv), workDir.c_str(), 0) == 0 ? 0 : -1;
}
