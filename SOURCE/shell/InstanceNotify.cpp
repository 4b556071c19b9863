// The instance messages over the user's private instance channel: the
// channel's listener hands each message to the interface thread, which
// answers it with the kit's next round of events, or at once while it waits
// in a send of its own (so that two instances asking each other never wait
// on each other).
#include "SOURCE/shell/InstanceNotify.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/KonfigFile.h"
#include "platform/kit/App.h"
#include "platform/os/InstanceChannel.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <system_error>

int gOpenElsewhere = 0;
int gInstanceAnswers = 0;

namespace {

constexpr int kAnswerTimeoutMs = 3000;
constexpr int kTxtQuitAll = 2414;

struct PendingMessage {
    int number = 0;
    std::string text;
    os::InstanceReply reply;
};

struct ChannelState {
    os::InstanceChannel channel;
    std::filesystem::path dir; // the open channel's directory
    std::mutex mutex;
    std::deque<PendingMessage> pending;
};

ChannelState& State()
{
    static ChannelState sState;
    return sState;
}

// Without $XDG_RUNTIME_DIR the channel lives in "Temp" of the user data
// directory, which every instance of the user shares (each instance's own
// temporary directory may be "Temp_<n>"). Once open, the channel keeps the
// directory it was opened in.
std::filesystem::path ChannelDir()
{
    if (State().channel.IsOpen())
        return State().dir;
    return os::InstanceChannelDir(GetUserDataDir() / "Temp");
}

// The start-up state read by the listener's thread.
bool StartUpFinished()
{
    return std::atomic_ref<int>(gApplState.InitFinished).load() != 0;
}

// The listener's thread: the two queries that change nothing are answered
// here, so that an instance busy in its start-up still declines a second
// start; every other message waits for the interface thread.
void OnMessage(int number, const std::string& text, os::InstanceReply reply)
{
    if (number == INSTANCE_BOOT_QUERY) {
        reply.Answer(StartUpFinished() ? 0 : 1);
        return;
    }
    if (number == INSTANCE_CLOSE_QUERY) {
        reply.Answer(1);
        return;
    }
    {
        std::lock_guard lock(State().mutex);
        State().pending.push_back({number, text, std::move(reply)});
    }
    kit::PostToGuiThread(ServeInstanceMessages);
}

void LogChannelLine(const std::string& line)
{
    TraceMsg(0, "%s\n", line.c_str());
}

} // namespace

int StartInstanceChannel()
{
    const std::filesystem::path dir = ChannelDir();
    std::error_code ec;
    std::filesystem::create_directories(dir.parent_path(), ec);
    std::string error;
    const int r = State().channel.Open(dir, OnMessage, LogChannelLine, &error);
    if (r != 0) {
        TraceMsg(0, "Instance channel not opened: %s\n", error.c_str());
        return r;
    }
    State().dir = dir;
    return 0;
}

void StopInstanceChannel()
{
    State().channel.Close();
    std::lock_guard lock(State().mutex);
    State().pending.clear();
}

void ServeInstanceMessages()
{
    if (!kit::IsGuiThread())
        return;
    for (;;) {
        PendingMessage message;
        {
            std::lock_guard lock(State().mutex);
            if (State().pending.empty())
                return;
            message = std::move(State().pending.front());
            State().pending.pop_front();
        }
        int answer = 0;
        HandleCopyData(message.number, message.text.c_str(), answer);
        message.reply.Answer(answer);
    }
}

int SendDDEMessage(int toAll, int number, const char* text)
{
    const std::string body = text ? text : "";
    if (body.size() > os::kMaxInstanceText) {
        TraceMsg(0, "SendDDEMessage: %d not sent, its text is longer than %zu bytes\n", number, os::kMaxInstanceText);
        return 0;
    }
    TraceMsg(1, "SendDDEMessage: %d, \"%s\"\n", number, body.c_str());
    gInstanceAnswers = 0;
    os::InstanceWait serve;
    if (kit::IsGuiThread())
        serve = ServeInstanceMessages;
    const auto answers = os::SendToInstances(ChannelDir(), number, body, toAll != 0, kAnswerTimeoutMs, serve);
    for (const os::InstanceAnswer& a : answers) {
        if (!toAll) {
            gInstanceAnswers = a.answer;
            if (a.answer == 0)
                TraceMsg(0, "SendMessage to %08x Failed\n", unsigned(a.pid));
        } else if (a.answer != 0) {
            ++gInstanceAnswers;
        } else {
            TraceMsg(0, "CallToAllInstances SendMessage to %08x Failed\n", unsigned(a.pid));
        }
    }
    return gInstanceAnswers;
}

int CheckRunningInstance()
{
    gInstanceAnswers = 0;
    return SendDDEMessage(1, INSTANCE_BOOT_QUERY, nullptr);
}

int IsOpenInOtherInstance(const char* name, const std::filesystem::path& dir)
{
    if (gApplState.BatchJobRunning || gBatchMode)
        return 0;
    const std::string path = (dir / (name ? name : "")).string();
    gOpenElsewhere = 0;
    SendDDEMessage(1, INSTANCE_SHOW_IF_OPEN, path.c_str());
    xvt_app_process_pending_events();
    TraceMsg(1, "IsOpenInOtherInstance %s\n   result:%d\n", path.c_str(), gOpenElsewhere);
    return gOpenElsewhere;
}

int IsLastInstance()
{
    return SendDDEMessage(1, INSTANCE_CLOSE_QUERY, nullptr) == 0 ? 1 : 0;
}

void NotifyInstances(int number)
{
    const std::string text =
        number == INSTANCE_INI_CHANGED ? IniPathFor(0).string() : gApplSetup.CONFIGDir.string();
    SendDDEMessage(1, number, text.c_str());
}

void NotifyFileOpen(const char* name, const std::filesystem::path& dir)
{
    if (gNoUserConf)
        return;
    const std::string path = (dir / (name ? name : "")).string();
    SendDDEMessage(1, INSTANCE_NOTIFY_FILEOPEN, path.c_str());
}

void QuitAllInstances()
{
    if (AskDlog(GetStr1(kTxtQuitAll), 0) != 1)
        return;
    SendDDEMessage(1, DDE_COMMAND_QUIT, nullptr);
    ExitApplication();
}
