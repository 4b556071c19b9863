// The instance messages over the user's private instance channel.
#include "SOURCE/shell/InstanceNotify.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/RecentFiles.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/os/InstanceChannel.h"
#include "platform/os/Process.h"

#include <chrono>
#include <future>
#include <memory>
#include <strings.h>
#include <system_error>
#include <vector>

namespace {

constexpr int kAnswerTimeoutMs = 3000;

os::InstanceChannel& Channel()
{
    static os::InstanceChannel sChannel;
    return sChannel;
}

// Without $XDG_RUNTIME_DIR the channel lives in "Temp" of the user data
// directory, which every instance of the user shares (each instance's own
// temporary directory may be "Temp_<n>").
std::filesystem::path ChannelDir()
{
    return os::InstanceChannelDir(GetUserDataDir() / "Temp");
}

std::string NetPath(const char* name, const std::filesystem::path& dir)
{
    char path[512] = "";
    return BuildPath(name ? name : "", dir, path, sizeof path);
}

// 1 when the path (without extension) names the open network.
bool HoldsNetwork(const std::string& path)
{
    if (!IsNetworkOpen())
        return false;
    const std::filesystem::path p(path);
    return strcasecmp(p.filename().c_str(), gNetzMngr->NetName()) == 0 &&
           CompareDirs(p.parent_path(), gNetzMngr->NetDir()) == 0;
}

void BringToFront()
{
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (task != NULL_WIN)
        xvt_vobj_set_visible(task, true);
}

// The message answered on the interface thread while the application runs
// (waiting a bounded time), else on the channel's thread.
int AnswerOnGuiThread(int id, const std::string& text)
{
    if (!kit::IsAppRunning())
        return HandleInstanceMessage(id, text);
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> result = answer->get_future();
    kit::PostToGuiThread([answer, id, text] { answer->set_value(HandleInstanceMessage(id, text)); });
    if (result.wait_for(std::chrono::milliseconds(kAnswerTimeoutMs / 2)) != std::future_status::ready)
        return 0;
    return result.get();
}

std::vector<int> Send(int id, const char* text, bool toAll)
{
    return os::SendToInstances(ChannelDir(), id, text ? text : "", toAll, kAnswerTimeoutMs);
}

} // namespace

int StartInstanceChannel()
{
    std::string error;
    const int r = Channel().Open(
        ChannelDir(), AnswerOnGuiThread, [](const std::string& line) { TraceMsg(0, "%s\n", line.c_str()); },
        &error);
    if (r != 0)
        TraceMsg(0, "Instance channel not opened: %s\n", error.c_str());
    return r;
}

void StopInstanceChannel()
{
    Channel().Close();
}

int HandleInstanceMessage(int id, const std::string& text)
{
    switch (id) {
    case INSTANCE_SHOW_IF_OPEN:
        TraceMsg(1, "HandleCopyData: Query INSTANCE_SHOW_IF_OPEN for %s\n", text.c_str());
        if (!HoldsNetwork(text))
            return 0;
        TraceMsg(1, "   Sending INSTANCE_CONFIRM_SHOW\n");
        BringToFront();
        return 1;
    case INSTANCE_CLOSE_QUERY:
        return 1;
    case INSTANCE_NOTIFY_FILEOPEN:
        TraceMsg(1, "HandleCopyData: INSTANCE_NOTIFY_FILEOPEN %s\n", text.c_str());
        AddRecentNetwork(std::filesystem::path(text + ".ZLX"));
        ConstructMenuTree();
        return 1;
    default:
        TraceMsg(1, "HandleCopyData: message %d (\"%s\") not handled here\n", id, text.c_str());
        return 0;
    }
}

int NotifyOtherInstances(int MsgNo, const char* Text)
{
    return int(Send(MsgNo, Text, true).size());
}

int SendDDEMessage(int toAll, int id, const char* text)
{
    TraceMsg(1, "SendDDEMessage: %d, \"%s\"\n", id, text ? text : "");
    const std::vector<int> answers = Send(id, text, toAll != 0);
    return answers.empty() ? 0 : answers.back();
}

int IsOpenInOtherInstance(const char* name, const std::filesystem::path& dir)
{
    if (gApplState.BatchJobRunning || gBatchMode)
        return 0;
    const std::string path = NetPath(name, dir);
    int result = 0;
    for (const int answer : Send(INSTANCE_SHOW_IF_OPEN, path.c_str(), true))
        if (answer != 0 && result == 0)
            result = answer;
    TraceMsg(1, "IsOpenInOtherInstance %s\n   result:%d\n", path.c_str(), result);
    return result;
}

std::vector<std::string> NewInstanceArguments(const char* name, const std::filesystem::path& dir, int readOnly)
{
    std::vector<std::string> args = {"/N=" + NetPath(name, dir)};
    if (readOnly)
        args.emplace_back("/ReadOnly");
    return args;
}

int StartNetInNewInstance(const char* name, const std::filesystem::path& dir, int readOnly)
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::string> argv = {exe.string()};
    for (std::string& arg : NewInstanceArguments(name, dir, readOnly))
        argv.push_back(std::move(arg));
    std::string error;
    if (ec || os::StartProcess(argv, gApplSetup.ZOLVEXDir.empty() ? dir : gApplSetup.ZOLVEXDir, &error) < 0) {
        MessageDlog("%s: %s", argv[0].c_str(), ec ? ec.message().c_str() : error.c_str());
        return -1;
    }
    return 0;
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
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::string> argv = {exe.string()};
    for (std::string& arg : RestartArguments(extra, workDir))
        argv.push_back(std::move(arg));
    std::string error;
    if (ec || os::StartProcess(argv, workDir, &error) < 0) {
        MessageDlog("%s: %s", argv[0].c_str(), ec ? ec.message().c_str() : error.c_str());
        return -1;
    }
    return 0;
}

int IsLastInstance()
{
    return SendDDEMessage(1, INSTANCE_CLOSE_QUERY, "") == 0 ? 1 : 0;
}
