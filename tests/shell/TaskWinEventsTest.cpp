// The task window's dispatch: the trace of its events, DoMenuCommand with
// its lookup, timing and nesting, the busy rule that drops commands and
// keys, the report of exceptions thrown by a command, and the close and
// quit decisions.
#include "tests/base/BaseFixture.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcctl/CalcJobTimers.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

// What a command handler saw while it ran.
struct Seen {
    int command;
    int running;
    int cur;
    int help;
    std::string undo;
    int arg;
};
std::vector<Seen> gSeen;
std::function<void()> gThrow;

void Record(int command, int arg)
{
    gSeen.push_back({command, gRunningMenuCommand, gApplState.CurMenuCommand, gApplState.HelpContext,
                     UndoStepTitle(), arg});
}

void ProbeItem(MenuItemDef* item)
{
    Record(item->Id, -1);
}

void ProbeInt(int arg)
{
    Record(0, arg);
}

void Outer(MenuItemDef* item)
{
    Record(item->Id, -1);
    DoMenuCommand(20500);
    Record(item->Id, -2);
}

void Thrower(MenuItemDef*)
{
    gThrow();
}

MenuItemDef gDeep[] = {
    {.Title = "Deep", .IntHandler = ProbeInt, .Arg = 7, .Id = 20601},
    {.Id = MENU_ITEM_END_ID},
};
MenuItemDef gHiddenSub[] = {
    {.Title = "Hidden", .ItemHandler = ProbeItem, .Id = 20701},
    {.Id = MENU_ITEM_END_ID},
};
MenuItemDef gTable[] = {
    {.Title = "Probe", .ItemHandler = ProbeItem, .Id = 20500, .HelpContext = 777},
    {.Title = "IntProbe", .IntHandler = ProbeInt, .Arg = 42, .Id = 20501},
    {.Title = "Outer", .ItemHandler = Outer, .Id = 20502},
    {.Title = "Thrower", .ItemHandler = Thrower, .Id = 20503},
    {.Title = "NoHandler", .Id = 20504},
    {.Title = "Silent", .ItemHandler = ProbeItem, .Id = -9999},
    {.Title = "Sub", .Id = 20600, .SubMenu = gDeep},
    {.Title = "HiddenSub", .Id = 20700, .SubMenu = gHiddenSub, .Hidden = 1},
    {.Id = MENU_ITEM_END_ID},
};

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

class DispatchTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mTask = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        mSavedItems = gMenuPopups[0].Items;
        gMenuPopups[0].Items = gTable;
        gSeen.clear();
        gTraceLevel = 1;
        OpenTraceFile();
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        // The program's own table comes back for the tests that follow.
        gMenuPopups[0].Items = mSavedItems;
        gStatusWindow = nullptr;
        gRunningMenuCommand = 0;
        gMenuCommandLock = 0;
        gQuitRequested = 0;
        gApplState.InitFinished = 0;
        kit::ClearScriptedAnswers();
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    std::string Trace()
    {
        CloseTraceFile();
        return TraceText();
    }
    void Send(EVENT ev) { TaskWinEventHandler(mTask, &ev); }
    void Command(short tag)
    {
        EVENT ev = MakeEvent(E_COMMAND);
        ev.v.cmd.tag = tag;
        Send(ev);
    }
    void Key(short key)
    {
        EVENT ev = MakeEvent(E_CHAR);
        ev.v.chr.ch = key;
        Send(ev);
    }

    WINDOW mTask = NULL_WIN;
    MenuItemDef* mSavedItems = nullptr;
};

TEST(TaskWinEventNames, PaddedSlotsAndOutOfRange)
{
    struct Case {
        int type;
        const char* name;
    };
    const Case cases[] = {{0, "E_CREATE     "},  {5, "E_CLOSE      "},  {10, "E_MOUSE_SCROLL"},
                          {21, "E_USER+1/E_CXO"}, {22, "E_USER + 2   "}, {24, "E_???        "},
                          {25, "E_!??        "},  {26, "E_!??        "}, {99, "E_!??        "}};
    for (const Case& c : cases)
        EXPECT_STREQ(TaskWinEventName(c.type), c.name) << c.type;
    for (int type = 0; type <= 26; ++type) {
        const std::string name = TaskWinEventName(type);
        EXPECT_EQ(name.size(), type == 10 || type == 21 ? 14u : 13u) << type;
    }
}

TEST_F(DispatchTest, EventTraceLines)
{
    Send(MakeEvent(E_DESTROY));
    Send(MakeEvent(E_MOUSE_MOVE)); // level 2 only
    Send(MakeEvent(E_SIZE));
    gTraceLevel = 2;
    Send(MakeEvent(E_MOUSE_MOVE));
    char win[32];
    std::snprintf(win, sizeof win, "%lx", reinterpret_cast<unsigned long>(mTask));
    const std::string t = Trace();
    EXPECT_NE(t.find(std::string("\n ## ==> TASK_WIN EVENT: E_DESTROY    , win = ") + win + "\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(std::string("\n ## <== TASK_WIN EVENT: E_DESTROY    , win = ") + win + "\n"),
              std::string::npos);
    EXPECT_NE(t.find(std::string("\n ## ==> TASK_WIN EVENT: E_SIZE, Minimized = 0, win = ") + win),
              std::string::npos);
    EXPECT_EQ(Count(t, "^\n"), 1) << t;
    EXPECT_EQ(Count(t, "\n.\n"), 1) << t;
    EXPECT_EQ(Count(t, "E_MOUSE_MOVE"), 0);
}

TEST_F(DispatchTest, UnknownCommandRunsNothing)
{
    DoMenuCommand(29999);
    DoMenuCommand(20701); // only in a hidden sub-menu
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(gRunningMenuCommand, 0);
    const std::string t = Trace();
    EXPECT_NE(t.find("SubMenu NOT found for cmnd 29999\n"), std::string::npos) << t;
    EXPECT_NE(t.find("SubMenu NOT found for cmnd 20701\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("==>> DoMenuCommand"), std::string::npos);
}

TEST_F(DispatchTest, KnownCommandIsTimedTracedAndReset)
{
    gApplState.HelpContext = 5;
    DoMenuCommand(20500);
    DoMenuCommand(20501); // integer handler with the entry's argument
    DoMenuCommand(20601); // found in a sub-menu
    DoMenuCommand(20504); // an entry without handler runs nothing
    ASSERT_EQ(gSeen.size(), 3u);
    EXPECT_EQ(gSeen[0].command, 20500);
    EXPECT_EQ(gSeen[0].running, 20500);
    EXPECT_EQ(gSeen[0].cur, 20500);
    EXPECT_EQ(gSeen[0].help, 777);
    EXPECT_EQ(gSeen[0].undo, "Probe");
    EXPECT_EQ(gSeen[1].arg, 42);
    EXPECT_EQ(gSeen[1].undo, "IntProbe");
    EXPECT_EQ(gSeen[2].arg, 7);
    EXPECT_EQ(gRunningMenuCommand, 0);
    EXPECT_EQ(gApplState.CurMenuCommand, 0);
    EXPECT_EQ(gApplState.HelpContext, 0) << "the standard mode's help context";
    EXPECT_STREQ(UndoStepTitle(), "") << "the undo step is closed";

    const std::string t = Trace();
    const std::string line(76, '=');
    EXPECT_NE(t.find("\n" + line + "\n"), std::string::npos);
    EXPECT_NE(t.find("==>> DoMenuCommand 20500(5014) = \"Probe\"...\n"), std::string::npos) << t;
    EXPECT_NE(t.find("<<==   MenuCommand 20500(5014) = \"Probe\" done after 0.0"), std::string::npos) << t;
    EXPECT_NE(t.find(" Seconds\n"), std::string::npos);
    EXPECT_NE(t.find(line + "\n\n"), std::string::npos);
    EXPECT_EQ(Count(t, "==>> DoMenuCommand"), 4);
}

TEST_F(DispatchTest, MinusNineThousandLeavesTheRunningCommand)
{
    DoMenuCommand(-9999);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].running, 0);
    EXPECT_EQ(gSeen[0].cur, -9999);
    gRunningMenuCommand = 20123;
    gStatusWindow = nullptr;
    DoMenuCommand(-9999);
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[1].running, 20123);
    EXPECT_EQ(gRunningMenuCommand, 20123);
}

TEST_F(DispatchTest, NestedCommandsRestoreTheOuterOne)
{
    DoMenuCommand(20502);
    ASSERT_EQ(gSeen.size(), 3u);
    EXPECT_EQ(gSeen[0].running, 20502);
    EXPECT_EQ(gSeen[1].command, 20500);
    EXPECT_EQ(gSeen[1].running, 20500);
    EXPECT_EQ(gSeen[2].running, 20502) << "back to the outer command after the inner one";
    EXPECT_EQ(gRunningMenuCommand, 0);

    // With the status window open the inner command is skipped.
    CStatusWindow status;
    gStatusWindow = &status;
    gSeen.clear();
    DoMenuCommand(20502);
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[0].command, 20502);
    EXPECT_EQ(gSeen[1].arg, -2);

    // While the automatic tests run the inner command is not skipped, and
    // each command is written to the test log.
    gAutoTestRunning = 1;
    gSeen.clear();
    DoMenuCommand(20502);
    gAutoTestRunning = 0;
    gStatusWindow = nullptr;
    EXPECT_EQ(gSeen.size(), 3u);

    // The command lock drops every command silently.
    gMenuCommandLock = 1;
    gSeen.clear();
    DoMenuCommand(20500);
    DoMenuCommand(29998);
    gMenuCommandLock = 0;
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(gRunningMenuCommand, 0);

    const std::string t = Trace();
    EXPECT_NE(t.find("Skipping menu command 20500: Alread busiy with\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    Do MenuCommand \"Outer\""), std::string::npos) << t;
    EXPECT_NE(t.find("    Do MenuCommand \"Probe\""), std::string::npos) << t;
    EXPECT_EQ(t.find("29998"), std::string::npos) << "the lock drops without a trace line";
}

// Every busy flag drops command and key events before they are traced;
// cleared, the same events run.
TEST_F(DispatchTest, BusyFlagsDropCommandsAndKeys)
{
    struct Flag {
        const char* name;
        std::function<void(int)> set;
    };
    ApplState& s = gApplState;
    const std::vector<Flag> flags = {
        {"Calculating", [&](int on) { s.Calculating = on; }},
        {"NetBusy", [&](int on) { s.NetBusy = on; }},
        {"IMEXAutoRun", [&](int on) { s.IMEXAutoRun = on; }},
        {"QelaRunning", [&](int on) { s.QelaRunning = on; }},
        {"ReadingNetz", [&](int on) { s.ReadingNetz = on; }},
        {"ReadingPictures", [&](int on) { s.ReadingPictures = on; }},
        {"WatchFolderRunning", [&](int on) { s.WatchFolderRunning = on; }},
        {"BatchJobRunning", [&](int on) { s.BatchJobRunning = on; }},
        {"calculation job", [&](int on) { gCalcJobState = on; }},
        {"fire-flow jobs", [&](int on) { gFireFlowJobState = on; }},
        {"running command", [&](int on) { gRunningMenuCommand = on ? 20999 : 0; }},
        {"import or export", [&](int on) { gImexBusy = on; }},
    };
    EXPECT_FALSE(IsApplBusy());
    for (const Flag& f : flags) {
        f.set(1);
        EXPECT_TRUE(IsApplBusy()) << f.name;
        Command(20500);
        Key('a');
        EXPECT_TRUE(gSeen.empty()) << f.name;
        f.set(0);
        Command(20500);
        Key('a');
        EXPECT_EQ(gSeen.size(), 1u) << f.name;
        gSeen.clear();
    }
    const std::string t = Trace();
    const int n = int(flags.size());
    EXPECT_EQ(Count(t, "Command 20500(5014) Entered"), n) << t;
    EXPECT_EQ(Count(t, "-> AllWinEvents = E_COMMAND"), n);
    EXPECT_EQ(Count(t, "-> AllWinEvents = E_CHAR"), n);
    EXPECT_EQ(Count(t, "KeyDispatch: key 97"), n);
}

// An exception of a command is reported with its text, bounded to 259
// characters, and the next event is handled normally.
TEST_F(DispatchTest, ExceptionsAreReportedAndTheProgramGoesOn)
{
    const std::string longText(1000, 'x');
    struct Case {
        std::function<void()> thrower;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[] { throw std::runtime_error("boom"); }, "Exception, boom"},
        {[] { throw std::bad_cast(); }, std::string("BadCast, ") + std::bad_cast().what()},
        {[] { throw std::bad_alloc(); }, std::string("bad_alloc, ") + std::bad_alloc().what()},
        {[] { throw "plain text"; }, "plain text"},
        {[&] { throw std::logic_error(longText); }, ("Exception, " + longText).substr(0, 259)},
        {[&] { throw longText.c_str(); }, longText.substr(0, 259)},
    };
    for (const Case& c : cases) {
        gThrow = c.thrower;
        EXPECT_EQ(CaughtExceptionText([&] {
                      try {
                          c.thrower();
                      } catch (...) {
                          return std::current_exception();
                      }
                      return std::exception_ptr();
                  }()),
                  c.text);
        Command(20503);
        EXPECT_EQ(gRunningMenuCommand, 0);
        EXPECT_EQ(gApplState.CurMenuCommand, 0);
        EXPECT_EQ(gMenuShift, 0);
        Command(20500);
        ASSERT_EQ(gSeen.size(), 1u) << c.text;
        gSeen.clear();
    }
    gThrow = nullptr;
    const std::string t = Trace();
    EXPECT_NE(t.find("*** Exception \"Exception, boom\" caught"), std::string::npos) << t;
    EXPECT_NE(t.find("*** Exception \"plain text\" caught"), std::string::npos);
    EXPECT_NE(t.find("*** Exception \"" + longText.substr(0, 259) + "\" caught"), std::string::npos);
    EXPECT_EQ(t.find(longText.substr(0, 260)), std::string::npos) << "nothing longer than 259 characters";
}

// Close: nothing while busy; the last instance asks text 2414 and stays on
// No. Quit without query asks nothing and marks the quit as requested; a
// quit query is answered by letting the kit quit.
TEST_F(DispatchTest, CloseAndQuit)
{
    gBatchMode = 0;
    gApplState.InitFinished = 1;
    gApplState.NetBusy = 1;
    Send(MakeEvent(E_CLOSE));
    EXPECT_TRUE(kit::TakeQuestionLog().empty()) << "busy: nothing is asked";
    gApplState.NetBusy = 0;

    kit::PushScriptedAnswer(1); // No
    Send(MakeEvent(E_CLOSE));
    const auto log = kit::TakeQuestionLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(GetStr1(2414)), std::string::npos) << log[0];
    EXPECT_TRUE(kit::IsAppRunning());
    EXPECT_EQ(gApplState.ShuttingDown, 0);

    std::vector<EVENT> quits;
    const int watcher = kit::AddEventWatcher([&](WINDOW, const EVENT& ev) {
        if (ev.type == E_QUIT)
            quits.push_back(ev);
    });
    EVENT query = MakeEvent(E_QUIT);
    query.v.query.query = 1;
    Send(query);
    xvt_app_process_pending_events();
    kit::RemoveEventWatcher(watcher);
    ASSERT_EQ(quits.size(), 1u) << "the query is allowed";
    EXPECT_EQ(quits[0].v.query.query, 0);
    EXPECT_EQ(gQuitRequested, 0);

    // Before the start has finished the end itself is refused, so the
    // quit stays visible here: requested, and without a question.
    gApplState.InitFinished = 0;
    Send(MakeEvent(E_QUIT));
    EXPECT_EQ(gQuitRequested, 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_TRUE(kit::IsAppRunning());
}

// Size and focus wait for the end of the start: size lays the windows out
// and sets the title unless a network is being read; focus refreshes the
// paste entries only when the window becomes active.
TEST_F(DispatchTest, SizeAndFocusAfterTheStart)
{
    gTraceLevel = 2;
    EVENT focus = MakeEvent(E_FOCUS);
    focus.v.active.active = 1;
    Send(MakeEvent(E_SIZE));
    Send(focus);
    std::string t = Trace();
    EXPECT_EQ(t.find("ArrangeAll"), std::string::npos) << t;
    EXPECT_EQ(t.find("Update CheckMarks...\n"), std::string::npos);

    OpenTraceFile();
    gApplState.InitFinished = 1;
    gApplState.ReadingNetz = 1;
    Send(MakeEvent(E_SIZE));
    gApplState.ReadingNetz = 0;
    focus.v.active.active = 0;
    Send(focus);
    t = Trace();
    EXPECT_EQ(t.find("ArrangeAll"), std::string::npos) << "not while a network is read";
    EXPECT_EQ(t.find("Update CheckMarks...\n"), std::string::npos) << "not when the window is left";

    OpenTraceFile();
    Send(MakeEvent(E_SIZE));
    focus.v.active.active = 1;
    Send(focus);
    t = Trace();
    EXPECT_NE(t.find("ArrangeAll"), std::string::npos) << t;
    EXPECT_NE(t.find("Update CheckMarks...\n"), std::string::npos) << t;
    char title[600];
    EXPECT_STREQ(xvt_vobj_get_title(mTask, title, sizeof title), (std::string(GetStr1(202)) + " 8.4.41").c_str());
}

// The close query reaches the other instances: a process is the last one
// only while no other instance listens. No application runs here, so this
// process answers on the channel's own thread while it waits for the child.
// The child is this test program started again for the probe below: a fork
// of a process with running threads may hang in the allocator.
class LastInstanceTest : public zlxtest::BaseFixture {};

constexpr const char* kProbeVar = "ZLX_LAST_INSTANCE_PROBE";

TEST(LastInstanceProbe, AnswersAsTheOtherProcess)
{
    if (!std::getenv(kProbeVar))
        GTEST_SKIP() << "runs only as the second process of LastInstanceTest";
    std::_Exit(IsLastInstance());
}

// Starts this program for the probe alone, without the sharding of the
// parent's run, and gives its exit status.
int LastInstanceInChild()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("GTEST_", 0) != 0)
            env.emplace_back(*e);
    env.push_back(std::string(kProbeVar) + "=1");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=LastInstanceProbe.*";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(LastInstanceTest, OnlyWithoutAnotherOne)
{
    const std::string runtime = (mScratch.path() / "run").string();
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(LastInstanceInChild(), 1) << "nobody else listens";
    ASSERT_EQ(StartInstanceChannel(), 0);
    EXPECT_EQ(LastInstanceInChild(), 0) << "this process answers the close query of the other";
    StopInstanceChannel();
    if (old)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
