// The pieces of the start that can be tried inside one process: the header
// of mgpar.txt, the rename of AUTOKONF.SET, the task timer and its failure,
// the saved place of the task window, an end that is refused and an end
// that asks an open text window with changed text.
#include "tests/base/BaseFixture.h"
#include "tests/views/WinFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/calcctl/MgparHeader.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/KonfigDynList.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the test body in the scratch directory as working directory.
class CurrentDir {
public:
    explicit CurrentDir(const fs::path& dir) : mOld(fs::current_path()) { fs::current_path(dir); }
    ~CurrentDir() { fs::current_path(mOld); }
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    fs::path mOld;
};

TEST(MgparHeader, FieldsByColumn)
{
    zlxtest::ScratchDir dir;
    CurrentDir cwd(dir.path());
    std::string name, folder;
    char flag = 0;
    int number = -1;
    EXPECT_EQ(ReadMgparHeader(name, folder, flag, number), -1) << "no file";

    std::string header(96, ' ');
    header.replace(0, 31, std::string(30, 'N') + "X"); // a name filling its 31 columns
    header.replace(39, 40, std::string(39, 'd') + "\\");
    header.replace(79, 2, "42");
    header[89] = 'F';
    dir.write("mgpar.txt", header + "\n");
    ASSERT_EQ(ReadMgparHeader(name, folder, flag, number), 0);
    EXPECT_EQ(name, std::string(30, 'N') + "X");
    EXPECT_EQ(folder, std::string(39, 'd') + "/");
    EXPECT_EQ(flag, 'F');
    EXPECT_EQ(number, 42);

    // A file too short to hold the flag byte is refused and changes nothing.
    dir.write("mgpar.txt", "SHORT   ");
    EXPECT_EQ(ReadMgparHeader(name, folder, flag, number), -1);
    EXPECT_EQ(name, std::string(30, 'N') + "X");
    EXPECT_EQ(number, 42);
}

// AUTOKONF.SET replaces AUTOKONF.INI in one step; when the rename fails
// both stay as they were.
TEST(AutoKonfSet, RenameReplacesOrLeavesBoth)
{
    zlxtest::ScratchDir dir;
    EXPECT_EQ(RenameAutoKonfSet(dir.path()), 0) << "nothing to rename";

    dir.write("AUTOKONF.SET", "new");
    EXPECT_EQ(RenameAutoKonfSet(dir.path()), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "AUTOKONF.INI"), "new");
    EXPECT_FALSE(fs::exists(dir / "AUTOKONF.SET"));

    dir.write("autokonf.set", "newer");
    EXPECT_EQ(RenameAutoKonfSet(dir.path()), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "AUTOKONF.INI"), "newer") << "the existing file is replaced";

    fs::remove(dir / "AUTOKONF.INI");
    fs::create_directories(dir / "AUTOKONF.INI" / "inside");
    dir.write("AUTOKONF.SET", "kept");
    EXPECT_EQ(RenameAutoKonfSet(dir.path()), -1);
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "AUTOKONF.SET"), "kept");
    EXPECT_TRUE(fs::is_directory(dir / "AUTOKONF.INI" / "inside"));
}

// A headless application with a task window that takes every event.
class TaskWinTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mTask = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        xvt_app_destroy();
        gApplWin.DocWinSaved = 0;
        gApplWin.DocWinRect = {};
        gApplState.BlinkTimerId = -1;
        BaseFixture::TearDown();
    }

    WINDOW mTask = NULL_WIN;
};

TEST_F(TaskWinTest, TaskTimerAndItsFailure)
{
    const long id = StartTaskTimer(mTask);
    EXPECT_NE(id, -1);
    EXPECT_EQ(gApplState.BlinkTimerId, id);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());

    // A timer the kit refuses: the note of text 1306, and no timer id.
    gBatchMode = 0;
    EXPECT_EQ(StartTaskTimer(NULL_WIN), -1);
    EXPECT_EQ(gApplState.BlinkTimerId, -1);
    const auto log = kit::TakeQuestionLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(GetStr1(1306)), std::string::npos) << log[0];
}

// The saved place is taken only when it was saved (2) and meets the screen.
TEST_F(TaskWinTest, SavedPlaceOnlyWhenSavedAndOnScreen)
{
    RCT screen;
    xvt_vobj_get_client_rect(reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), &screen);
    const KitRct inside{screen.top + 10, screen.left + 20, screen.top + 310, screen.left + 420};
    const KitRct outside{screen.bottom + 100, screen.right + 100, screen.bottom + 400, screen.right + 500};
    struct Case {
        int saved;
        KitRct rect;
        int moved;
    };
    const Case cases[] = {{0, inside, 0}, {1, inside, 0}, {2, outside, 0}, {2, inside, 1}};
    for (const Case& c : cases) {
        RCT before;
        xvt_vobj_get_outer_rect(mTask, &before);
        gApplWin.DocWinSaved = c.saved;
        gApplWin.DocWinRect = c.rect;
        EXPECT_EQ(RestoreTaskWinPlace(mTask), c.moved) << c.saved;
        RCT after;
        xvt_vobj_get_client_rect(mTask, &after);
        if (c.moved) {
            EXPECT_EQ(after.right - after.left, 400);
            EXPECT_EQ(after.bottom - after.top, 300);
        } else {
            RCT outer;
            xvt_vobj_get_outer_rect(mTask, &outer);
            EXPECT_EQ(outer.left, before.left) << c.saved;
            EXPECT_EQ(outer.bottom, before.bottom) << c.saved;
        }
    }
}

// Before the start has finished the end is refused: nothing is shut down,
// the application runs on and the running command is restored.
TEST_F(TaskWinTest, RefusedEndChangesNothing)
{
    gApplState.InitFinished = 0;
    gRunningMenuCommand = 20123;
    ExitApplication();
    EXPECT_TRUE(kit::IsAppRunning());
    EXPECT_EQ(gApplState.ShuttingDown, 0);
    EXPECT_EQ(gRunningMenuCommand, 20123);
    gRunningMenuCommand = 0;
}

// A text typed into an editable text window when the program is to end:
// the window asks whether to save it before anything is shut down.
class ExitWithChangedText : public zlxtest::WinFixture {
protected:
    void SetUp() override
    {
        WinFixture::SetUp();
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        mScratch.write("CSAMPLE.TXT", "");
        gBatchMode = 0; // the question takes the scripted answer
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gApplSetup.CONFIGDir.clear();
        gApplState.ShuttingDown = 0;
        WinFixture::TearDown();
    }

    // Opens the note file in an editable window, types "x" into it and
    // asks the program to end with the answer given.
    void TypeAndExit(int answer)
    {
        TypeIntoNote();
        kit::PushScriptedAnswer(answer);
        ExitApplication();
        mQuestions = kit::TakeQuestionLog();
    }
    void TypeIntoNote()
    {
        ASSERT_EQ(OpenTextFileWin("CSAMPLE.TXT", mScratch.path(), 0, 1, 0), 0);
        auto* text = dynamic_cast<CTextWin*>(gSubWinMgr.GetSub(TEXTWIN));
        ASSERT_NE(text, nullptr);
        kit::InjectChar(text->mWin, 'x');
        xvt_app_process_pending_events();
        ASSERT_EQ(text->IsModified(), 1);
        kit::TakeQuestionLog();
    }
    // The questions that name the note file.
    int NoteQuestions() const
    {
        return int(std::count_if(mQuestions.begin(), mQuestions.end(), [](const std::string& q) {
            return q.find("CSAMPLE.TXT") != std::string::npos;
        }));
    }
    std::string Note() const { return zlxtest::ScratchDir::read(mScratch / "CSAMPLE.TXT"); }

    std::vector<std::string> mQuestions;
};

TEST_F(ExitWithChangedText, CancelKeepsTheProgramAndTheText)
{
    TypeAndExit(2);
    ASSERT_EQ(mQuestions.size(), 1u);
    EXPECT_NE(mQuestions[0].find("CSAMPLE.TXT"), std::string::npos) << mQuestions[0];
    EXPECT_TRUE(kit::IsAppRunning());
    EXPECT_EQ(gApplState.ShuttingDown, 0);
    auto* text = dynamic_cast<CTextWin*>(gSubWinMgr.GetSub(TEXTWIN));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->IsModified(), 1);
    char line[16];
    EXPECT_STREQ(text->GetLineText(0, 0, line, sizeof line), "x");
    EXPECT_EQ(Note(), "");
}

TEST_F(ExitWithChangedText, YesSavesTheTextAndEnds)
{
    TypeAndExit(0);
    EXPECT_EQ(mQuestions.size(), 1u);
    EXPECT_FALSE(kit::IsAppRunning());
    EXPECT_EQ(gApplState.ShuttingDown, 1);
    EXPECT_EQ(Note(), "x\n");
    EXPECT_EQ(gStatusBarTextId, 1371) << "the status bar says that the program ends";
}

TEST_F(ExitWithChangedText, NoEndsAndLeavesTheFile)
{
    TypeAndExit(1);
    EXPECT_EQ(mQuestions.size(), 1u);
    EXPECT_FALSE(kit::IsAppRunning());
    EXPECT_EQ(Note(), "");
}

// Closing the program's window asks the window's question once: the close
// check asks it, and neither the end nor the window's own close asks again.
TEST_F(ExitWithChangedText, ClosingTheProgramWindowAsksOnce)
{
    TypeIntoNote();
    kit::PushScriptedAnswer(1); // the note is not saved
    kit::PushScriptedAnswer(0); // the program ends
    EVENT close{};
    close.type = E_CLOSE;
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    ASSERT_NE(task, NULL_WIN);
    // The program's own handler of its task window, as the kit calls it.
    (void)TaskWinEventHandler(task, &close);
    mQuestions = kit::TakeQuestionLog();
    EXPECT_EQ(NoteQuestions(), 1) << mQuestions.size() << " questions";
    EXPECT_FALSE(kit::IsAppRunning());
    EXPECT_EQ(Note(), "");
}

// The dynamic configurations have no names: asking for one is an internal
// error and gives an empty text.
class KonfigDynListTest : public zlxtest::BaseFixture {};

TEST_F(KonfigDynListTest, EntriesHaveNoNames)
{
    OpenTraceFile();
    CKonfigDynList list;
    EXPECT_EQ(list.Size(), 284);
    EXPECT_STREQ(list.GetListName(), GetStr1(3128));
    ASSERT_EQ(list.AppendData(nullptr, 1), 0);
    EXPECT_STREQ(list.Name(0), "");
    CloseTraceFile();
    EXPECT_NE(TraceText().find("*** Internal Error: \"No Name()\""), std::string::npos) << TraceText();
}

} // namespace
