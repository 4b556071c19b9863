// The messages between instances: what this instance answers and does for
// each number, a start declined only while this instance is still
// starting (socat asks), the question for an open network answered by a
// second program that confirms while the asker still waits, an instance
// without user configuration announcing nothing, and a foreign user's
// process (socat under another uid) or an over-long text refused and
// logged.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/MenuItems.h"
#include "platform/kit/Question.h"
#include "platform/os/InstanceChannel.h"
#include "platform/os/Process.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class InstanceMessages : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mRun = mScratch.path() / "run";
        fs::create_directories(mRun);
        fs::permissions(mRun, fs::perms::owner_all);
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        mRuntimeBefore = before ? std::optional<std::string>(before) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", mRun.c_str(), 1);
        mSaved = {gApplState.InitFinished, gApplState.BatchJobRunning, gNoUserConf};
        mConfigBefore = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        gOpenElsewhere = 0;
        OpenTraceFile();
    }
    void TearDown() override
    {
        StopInstanceChannel();
        // A peer is done once its socket is gone: it removes it last, and
        // its ended process may wait a while to be reaped by init.
        for (const auto& [pid, ready] : mPeers) {
            std::ofstream(ready.string() + ".stop") << "stop";
            const fs::path socket = ChannelDir() / (std::to_string(pid) + ".sock");
            for (int i = 0; i < 250 && os::ProcessAlive(pid) && fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        gApplState.InitFinished = mSaved[0];
        gApplState.BatchJobRunning = mSaved[1];
        gNoUserConf = mSaved[2];
        gApplSetup.CONFIGDir = mConfigBefore;
        gOpenElsewhere = 0;
        (void)kit::TakeQuestionLog();
        if (mRuntimeBefore)
            setenv("XDG_RUNTIME_DIR", mRuntimeBefore->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        BaseFixture::TearDown();
    }

    fs::path ChannelDir() const { return mRun / "zolvex-instances"; }

    // A second running instance (its own program): it confirms with 1105
    // when asked for `held` and answers every message with 1.
    void StartPeer(const std::string& held)
    {
        fs::create_directories(ChannelDir());
        fs::permissions(ChannelDir(), fs::perms::owner_all);
        const fs::path ready = mScratch.path() / "peer.ready";
        const int pid = os::StartProcess({INSTANCE_PEER, ChannelDir().string(), held, "1", ready.string()},
                                         mScratch.path());
        ASSERT_GT(pid, 0);
        mPeers.emplace_back(pid, ready);
        for (int i = 0; i < 500 && !fs::exists(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(ready)) << "the second instance does not listen";
    }

    // What this instance answers a foreign client (socat) for the message.
    std::string AnswerBytesFor(int number)
    {
        const fs::path file = mScratch.path() / ("ask" + std::to_string(number));
        std::ofstream(file, std::ios::binary) << Frame(number, 0);
        std::string out;
        (void)zlxtest::RunCapture({"socat", "-t", "2", "OPEN:" + file.string() + "!!STDOUT",
                                   "UNIX-CONNECT:" + (ChannelDir() / (std::to_string(::getpid()) + ".sock")).string()},
                                  out);
        return out;
    }

    static std::string Frame(int number, size_t length)
    {
        std::string bytes;
        for (const uint32_t v : {uint32_t(number), uint32_t(length)})
            for (int i = 0; i < 4; ++i)
                bytes += char((v >> (8 * i)) & 0xFF);
        return bytes + std::string(length, 'x');
    }

    // Waits (bounded) until the trace file holds the text.
    bool TraceShows(const std::string& text)
    {
        for (int i = 0; i < 400; ++i) {
            if (TraceText().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    fs::path mRun;
    std::optional<std::string> mRuntimeBefore;
    std::array<int, 3> mSaved{};
    fs::path mConfigBefore;
    std::vector<std::pair<int, fs::path>> mPeers;
};

// The receiver's rules by number: the default answer 1, the start-up
// query's answer, the confirmation, messages meant for another
// configuration directory or file, and unknown numbers.
TEST_F(InstanceMessages, TheReceiverByNumber)
{
    const std::string ownDir = gApplSetup.CONFIGDir.string();
    const std::string otherDir = (mScratch.path() / "Elsewhere").string();
    struct Case {
        int number;
        std::string text;
        int initFinished;
        int answer;
        std::string traced; // empty: no "HandleCopyData" line at all
    };
    const Case cases[] = {
        {INSTANCE_BOOT_QUERY, "", 0, 1, ""},
        {INSTANCE_BOOT_QUERY, "", 1, 0, ""},
        {INSTANCE_CLOSE_QUERY, "", 1, 1, ""},
        {INSTANCE_CONFIRM_SHOW, "", 1, 1, "Received INSTANCE_CONFIRM_SHOW"},
        {INSTANCE_BIBS_CHANGED, otherDir, 1, 1, ""},
        {INSTANCE_BIBS_CHANGED, ownDir, 1, 1, "INSTANCE_BIBS_CHANGED " + ownDir},
        {INSTANCE_INI_CHANGED, otherDir + "/ZOLVEX.INI", 1, 1, ""},
        {INSTANCE_INI_CHANGED, IniPathFor(0).string(), 0, 1, ""},
        {INSTANCE_INI_CHANGED, IniPathFor(0).string(), 1, 1, "Received INSTANCE_INI_CHANGED"},
        {INSTANCE_SHOW_IF_OPEN, "/no/network/here", 1, 1, "Query INSTANCE_SHOW_IF_OPEN for /no/network/here"},
        {4711, "x", 1, 1, ""},
    };
    for (const Case& c : cases) {
        gApplState.InitFinished = c.initFinished;
        gOpenElsewhere = 0;
        const size_t mark = TraceText().size();
        int answer = -7;
        EXPECT_EQ(0, HandleCopyData(c.number, c.text.c_str(), answer));
        EXPECT_EQ(c.answer, answer) << c.number << " " << c.text;
        const std::string t = TraceText().substr(mark);
        if (c.traced.empty())
            EXPECT_EQ(std::string::npos, t.find("HandleCopyData")) << c.number << " " << c.text << "\n" << t;
        else
            EXPECT_NE(std::string::npos, t.find(c.traced)) << c.number << "\n" << t;
        EXPECT_EQ(c.number == INSTANCE_CONFIRM_SHOW ? 1 : 0, gOpenElsewhere) << c.number;
    }
    // The changed object definitions are shown, but only for this
    // configuration directory.
    gBatchMode = 0;
    (void)kit::TakeQuestionLog();
    int answer = 0;
    HandleCopyData(INSTANCE_OBJDEFS_CHANGED, otherDir.c_str(), answer);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    HandleCopyData(INSTANCE_OBJDEFS_CHANGED, ownDir.c_str(), answer);
    EXPECT_EQ(1u, kit::TakeQuestionLog().size());
}

// A message that arrives while another one is handled (here from inside
// the note the changed object definitions show) is not handled and leaves
// its answer as it was; the next message after that is handled again.
TEST_F(InstanceMessages, AMessageArrivingDuringAnotherIsNotHandled)
{
    gBatchMode = 0;
    int inner = -7;
    int innerResult = -1;
    kit::SetQuestionLogSink([&inner, &innerResult](std::string_view) {
        if (innerResult == -1)
            innerResult = HandleCopyData(INSTANCE_CONFIRM_SHOW, "", inner);
    });
    int answer = 0;
    HandleCopyData(INSTANCE_OBJDEFS_CHANGED, gApplSetup.CONFIGDir.string().c_str(), answer);
    kit::SetQuestionLogSink(nullptr);
    EXPECT_EQ(1, answer);
    EXPECT_EQ(0, innerResult) << "the note was not shown";
    EXPECT_EQ(-7, inner);
    EXPECT_EQ(0, gOpenElsewhere);

    EXPECT_EQ(0, HandleCopyData(INSTANCE_CONFIRM_SHOW, "", inner));
    EXPECT_EQ(1, inner);
    EXPECT_EQ(1, gOpenElsewhere);
}

// The file menu's command to end all instances asks first (text 2414); on
// No nothing is sent and this instance goes on.
TEST_F(InstanceMessages, TheQuitAllCommandAsksFirst)
{
    MenuItemDef* item = FindMenuItem(32024);
    ASSERT_NE(nullptr, item);
    ASSERT_NE(nullptr, item->ItemHandler);
    gBatchMode = 0;
    gTraceLevel = 1;
    const bool unattended = kit::IsUnattended();
    kit::SetUnattended(false);
    (void)kit::TakeQuestionLog();
    kit::PushScriptedAnswer(1); // No
    item->ItemHandler(item);
    kit::SetUnattended(unattended);
    const auto log = kit::TakeQuestionLog();
    ASSERT_FALSE(log.empty()) << "nothing was asked";
    EXPECT_NE(std::string::npos, log[0].find(GetStr1(2414))) << log[0];
    EXPECT_EQ(std::string::npos, TraceText().find("SendDDEMessage: 1004")) << TraceText();
    EXPECT_EQ(0, gApplState.ShuttingDown);
}

// A second start asks with 1108 (here socat asks): this instance declines
// it while it still starts and lets it start once it has finished.
TEST_F(InstanceMessages, AStartIsDeclinedOnlyWhileThisInstanceStarts)
{
    ZLX_REQUIRE_ORACLE("socat");
    EXPECT_EQ(0, CheckRunningInstance()) << "nobody listens";
    ASSERT_EQ(0, StartInstanceChannel());
    gApplState.InitFinished = 0;
    EXPECT_EQ(std::string("\x01\0\0\0", 4), AnswerBytesFor(INSTANCE_BOOT_QUERY));
    gApplState.InitFinished = 1;
    EXPECT_EQ(std::string(4, '\0'), AnswerBytesFor(INSTANCE_BOOT_QUERY));
}

// The instance holding the network confirms with 1105 while the asker is
// still waiting for the answer to its 1104: the asker serves that message
// meanwhile, so the question ends at once with 1 and nothing deadlocks.
TEST_F(InstanceMessages, TheHolderConfirmsWhileTheAskerWaits)
{
    gBatchMode = 0;
    gApplState.BatchJobRunning = 0;
    gTraceLevel = 1;
    ASSERT_EQ(0, StartInstanceChannel());
    const fs::path dir = mScratch.path() / "Netze";
    const std::string held = (dir / "NETZ").string();
    StartPeer(held);
    EXPECT_EQ(1, IsOpenInOtherInstance("NETZ", dir));
    EXPECT_EQ(0, IsOpenInOtherInstance("ANDERES", dir));
    // In batch mode nobody is asked.
    gApplState.BatchJobRunning = 1;
    EXPECT_EQ(0, IsOpenInOtherInstance("NETZ", dir));
    const std::string t = TraceText();
    EXPECT_NE(std::string::npos, t.find("IsOpenInOtherInstance " + held + "\n   result:1")) << t;
    EXPECT_NE(std::string::npos, t.find("instance message 1105 accepted from process")) << t;
}

// Opening a network is announced to the others (1107), except by an
// instance without user configuration; and the second instance counts
// for the close query.
TEST_F(InstanceMessages, OnlyAnInstanceWithUserConfigurationAnnouncesOpenedNetworks)
{
    ASSERT_EQ(0, StartInstanceChannel());
    StartPeer("/nothing");
    const fs::path dir = mScratch.path() / "Netze";
    gNoUserConf = 1;
    gInstanceAnswers = -1;
    NotifyFileOpen("STILL", dir);
    EXPECT_EQ(-1, gInstanceAnswers) << "nothing was sent";
    gNoUserConf = 0;
    NotifyFileOpen("NEU", dir);
    EXPECT_EQ(1, gInstanceAnswers);
    EXPECT_EQ(0, IsLastInstance());
}

// A message of another user's process (socat run under uid 65534) is
// refused by the peer check even when the socket is open to everyone, and
// the refusal is logged; the same bytes from this user are accepted,
// logged and handled. A text over 1024 bytes is refused, and never sent.
TEST_F(InstanceMessages, AForeignUserAndAnOverlongTextAreRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run socat as another user";
    ZLX_REQUIRE_ORACLE("socat");
    ZLX_REQUIRE_ORACLE("setpriv");
    ASSERT_EQ(0, StartInstanceChannel());
    const fs::path socket = ChannelDir() / (std::to_string(::getpid()) + ".sock");
    for (const fs::path& p : {mScratch.path(), mRun, ChannelDir()})
        ::chmod(p.c_str(), 0711);
    ::chmod(socket.c_str(), 0777);
    auto frame = [this](int number, size_t length) {
        const fs::path file = mScratch.path() / ("frame" + std::to_string(length));
        std::ofstream(file, std::ios::binary) << Frame(number, length);
        ::chmod(file.c_str(), 0644);
        return file.string();
    };
    const std::string confirm = frame(INSTANCE_CONFIRM_SHOW, 0);
    const std::string connect = "UNIX-CONNECT:" + socket.string();
    // The refused client may find the connection closed before it wrote
    // everything: its exit status says nothing here.
    std::string out;
    (void)zlxtest::RunCapture(
        {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "socat", "-u", "OPEN:" + confirm, connect}, out);
    EXPECT_TRUE(TraceShows("is another user")) << TraceText();
    ServeInstanceMessages();
    EXPECT_EQ(0, gOpenElsewhere) << "a foreign message is not handled";

    (void)zlxtest::RunCapture({"socat", "-u", "OPEN:" + frame(INSTANCE_CONFIRM_SHOW, 1025), connect}, out);
    EXPECT_TRUE(TraceShows("text of 1025 bytes is longer than 1024")) << TraceText();

    EXPECT_EQ(0, zlxtest::RunCapture({"socat", "-u", "OPEN:" + confirm, connect}, out)) << out;
    EXPECT_TRUE(TraceShows("instance message 1105 accepted from process")) << TraceText();
    for (int i = 0; i < 400 && gOpenElsewhere == 0; ++i) {
        ServeInstanceMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(1, gOpenElsewhere) << "this user's message is handled";

    EXPECT_EQ(0, SendDDEMessage(1, INSTANCE_NOTIFY_FILEOPEN, std::string(1025, 'p').c_str()));
    EXPECT_NE(std::string::npos, TraceText().find("1107 not sent, its text is longer than 1024 bytes"));
}

} // namespace
