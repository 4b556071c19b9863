// Messages and questions: their trace, protocol and run-protocol lines, the
// answers without a user, dialog 504 as the headless kit makes it from the
// German bundle's template (answered by the question seam's script), the
// show-object button, and a worker's question shown by the GUI thread
// while that thread waits for the worker's batch.
#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/Ask4Layout.h"
#include "SOURCE/dialogs/AskDlg504.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/views/ObjRefInText.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int kRunLog = 9; // the import protocol stands for a run's protocol

class MessageDlogTest : public zlxtest::BaseFixture, public zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        kit::TakeQuestionLog();
        kit::ClearScriptedAnswers();
    }
    void TearDown() override
    {
        if (kit::IsAppRunning())
            xvt_app_destroy();
        if (mNetz)
            ReleaseArrays();
        gRunProtocol = nullptr;
        gAutoTestRunning = 0;
        gUnattendedRun = 0;
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        BaseFixture::TearDown();
    }

    // A headless application whose task window has that client width.
    void StartApp(int width = 1280)
    {
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        kit::InjectSize(task, width, 900);
        xvt_app_process_pending_events();
        gBatchMode = 0;
    }

    // What dialog 504 showed when a button was pressed in it.
    struct Seen {
        std::string Text;
        bool Visible[5] = {};
        std::string Labels[5];
        RCT Dialog{};
        RCT TextBox{};
        RCT Button1{};
        WINDOW Focus = NULL_WIN;
        WINDOW First = NULL_WIN;
    };
    // Watches dialog 504 and records it at its first button press.
    int WatchDialog(Seen& seen)
    {
        return kit::AddEventWatcher([&seen](WINDOW win, const EVENT& ev) {
            if (ev.type != E_CONTROL || !seen.Text.empty() || xvt_win_get_ctl(win, ASK4_MEASURE) == NULL_WIN)
                return;
            char buf[4096];
            seen.Text = xvt_vobj_get_title(xvt_win_get_ctl(win, ASK4_TEXT), buf, sizeof buf);
            for (int id = 1; id <= 4; ++id) {
                const WINDOW b = xvt_win_get_ctl(win, id);
                seen.Visible[id] = xvt_vobj_is_visible(b);
                seen.Labels[id] = xvt_vobj_get_title(b, buf, sizeof buf);
            }
            xvt_vobj_get_client_rect(win, &seen.Dialog);
            xvt_vobj_get_outer_rect(xvt_win_get_ctl(win, ASK4_TEXT), &seen.TextBox);
            xvt_vobj_get_outer_rect(xvt_win_get_ctl(win, 1), &seen.Button1);
            seen.Focus = xvt_scr_get_focus_vobj();
            seen.First = xvt_win_get_ctl(win, 1);
        });
    }

    // An open network whose type 2 holds three objects ("Rohr" is the
    // further name of type 2).
    void OpenPipes()
    {
        OpenNet();
        Make(2, "LEI", 1002);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(Arr(2).AddObj(MakeElement(1002, &Arr(2))), nullptr);
    }
};

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(MessageDlogTest, UnattendedMessageIsLoggedEverywhereAndCounted)
{
    InitLogTypes();
    CLogFile current(kRunLog + 2, 0, 0);
    CLogFile run(kRunLog, 0, LOGF_NOTCURRENT);
    gRunProtocol = &run;
    const int before = DialogsShownCount();
    MessageDlog("%d", 7);
    EXPECT_EQ(DialogsShownCount(), before + 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    const std::string trace = TraceText();
    const std::string separator = std::string(76, '=') + "\n";
    const size_t at = trace.find("==>> MessageDlog: \"7\"\n");
    ASSERT_NE(at, std::string::npos) << trace;
    // Behind the date prefix, between separators.
    EXPECT_NE(trace.rfind(separator, at), std::string::npos);
    EXPECT_EQ(trace.compare(trace.find('\n', at) + 1, separator.size(), separator), 0);
    EXPECT_NE(trace.substr(trace.rfind('\n', at) + 1, at - trace.rfind('\n', at) - 1), "");
    const std::string currentPath = current.MainPath();
    const std::string runPath = run.MainPath();
    current.Close();
    run.Close();
    EXPECT_TRUE(Has(zlxtest::ScratchDir::read(currentPath), "\n7\n"));
    const std::string protocol = zlxtest::ScratchDir::read(runPath);
    EXPECT_TRUE(Has(protocol, ":\n7\n\n")) << protocol;
    FreeLogTypes();
}

TEST_F(MessageDlogTest, AnswersWithoutAUser)
{
    // Unattended: the first button, traced as automatic.
    EXPECT_EQ(AskYesNo("Netz %s speichern?", "A"), 1);
    EXPECT_TRUE(Has(TraceText(), "==> Auto Response: \"OK\""));
    // Under the automatic tests: the same, traced as the user's.
    gBatchMode = 0;
    gAutoTestRunning = 1;
    EXPECT_EQ(AskOkCancel("Weiter?"), 1);
    EXPECT_TRUE(Has(TraceText(), "==> User Response: \"OK\""));
    gAutoTestRunning = 0;
    gBatchMode = 1;
    // Ask4 without a first label takes the second, named as button 1.
    EXPECT_EQ(Ask4Dlog(nullptr, "B", nullptr, nullptr, "Frage %d", 4), 1);
    EXPECT_TRUE(Has(TraceText(), "==> Auto Response Button 1: \"B\""));
    EXPECT_EQ(gDlgData.Result, 2);
    // Without any label: the assertion, and 2.
    EXPECT_EQ(Ask4Dlog(nullptr, nullptr, nullptr, nullptr, "Frage"), 2);
    EXPECT_TRUE(Has(TraceText(), "Btn1 ? Btn1 : Btn2"));
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(MessageDlogTest, TextsByNumberAreShownAsTheyAre)
{
    // Text 1218 holds a "%d" of its own.
    MessageDlogTxt(1218);
    EXPECT_TRUE(Has(TraceText(), "(Aufruf %d).\""));
    AskYesNoTxt(1218);
    EXPECT_TRUE(Has(TraceText(), "==>> AskDlog: \"Der Speicher"));
}

TEST_F(MessageDlogTest, QuestionIsDialog504FromTheTemplate)
{
    StartApp();
    Seen seen;
    const int watch = WatchDialog(seen);
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(AskYesNo("Soll %s\ngel\xf6scht werden?", "KNO 4"), -1);
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(gDlgData.Result, 2);
    EXPECT_TRUE(Has(TraceText(), "==> User Response Button 2: \"~Nein\""));
    // The text with carriage return and line feed; the pair's labels with
    // the controls' access mark, buttons 3 and 4 hidden; the focus on
    // button 1.
    EXPECT_EQ(seen.Text, "Soll KNO 4\r\ngel\xf6scht werden?");
    EXPECT_TRUE(seen.Visible[1] && seen.Visible[2]);
    EXPECT_FALSE(seen.Visible[3] || seen.Visible[4]);
    EXPECT_EQ(seen.Labels[1], "~Ja");
    EXPECT_EQ(seen.Labels[2], "~Nein");
    EXPECT_EQ(seen.Focus, seen.First);
    // A short text keeps the template's size.
    EXPECT_EQ(seen.Dialog.right - seen.Dialog.left, 320);
}

TEST_F(MessageDlogTest, LongTextsWidenTheDialogWithinLimits)
{
    struct Case {
        int ClientWidth;
        int TextWidth; // of control 5: the wanted width + 8
    };
    for (const Case c : {Case{1280, 608}, Case{700, 508}}) {
        StartApp(c.ClientWidth);
        Seen seen;
        const int watch = WatchDialog(seen);
        const std::string words(50, 'w');
        MessageDlog("%s %s %s %s %s", words.c_str(), words.c_str(), words.c_str(), words.c_str(), words.c_str());
        kit::RemoveEventWatcher(watch);
        EXPECT_EQ(seen.TextBox.right - seen.TextBox.left, c.TextWidth) << c.ClientWidth;
        // The dialog grew by as much; the wrapped lines made it higher and
        // moved the buttons down by the same amount.
        EXPECT_EQ(seen.Dialog.right - seen.Dialog.left, 320 + c.TextWidth - 300) << c.ClientWidth;
        const int grownBy = seen.Dialog.bottom - seen.Dialog.top - 110;
        EXPECT_GT(grownBy, 0);
        EXPECT_EQ(seen.Button1.top, 74 + grownBy);
        EXPECT_TRUE(seen.Visible[1]);
        EXPECT_FALSE(seen.Visible[2]);
        xvt_app_destroy();
    }
}

TEST_F(MessageDlogTest, WantedSizeOfTexts)
{
    // The longest run between separators wins over the line cap.
    EXPECT_EQ(Ask4WantedWidth(std::string(120, 'x'), 0), 720);
    EXPECT_EQ(Ask4WantedWidth(std::string(120, 'x'), 800), 600);
    EXPECT_EQ(Ask4WantedWidth("ab;cd ef\nghij", 0), 8 * ASK4_CHAR_WIDTH);
    EXPECT_EQ(Ask4WantedWidth("ab;cdefg ef\nhij", 0), 11 * ASK4_CHAR_WIDTH);
    EXPECT_EQ(Ask4WantedHeight("eins zwei\ndrei", 100), 2 * ASK4_LINE_HEIGHT);
    EXPECT_EQ(Ask4WantedHeight("eins zwei drei", 5 * ASK4_CHAR_WIDTH), 3 * ASK4_LINE_HEIGHT);
}

TEST_F(MessageDlogTest, EscapeIsIgnoredWhileOnlyButtonThreeOffersAWayOut)
{
    StartApp();
    // The user's input queued as dialog 504 opens: Escape (control 2), then
    // the given button.
    static int sButton = 0;
    const int watch = kit::AddEventWatcher([](WINDOW win, const EVENT& ev) {
        if (ev.type != E_CREATE || xvt_win_get_ctl(win, ASK4_MEASURE) == NULL_WIN)
            return;
        for (const int id : {2, sButton}) {
            EVENT press = MakeEvent(E_CONTROL);
            press.v.ctl.id = short(id);
            press.v.ctl.ci.type = WC_PUSHBUTTON;
            press.v.ctl.ci.win = xvt_win_get_ctl(win, id);
            kit::InjectEvent(win, press);
        }
    });
    // Escape is ignored; button 3 ends the dialog.
    sButton = 3;
    EXPECT_EQ(Ask4Dlog("Ja", nullptr, "Nein danke", nullptr, "Frage"), 2);
    EXPECT_EQ(gDlgData.Result, 3);
    // With a second label, Escape ends the dialog as button 2.
    sButton = 1;
    EXPECT_EQ(Ask4Dlog("Ja", "Nein", nullptr, nullptr, "Frage"), 1);
    EXPECT_EQ(gDlgData.Result, 2);
    // With neither 2 nor 3 or 4 it ends it too.
    EXPECT_EQ(Ask4Dlog("Ja", nullptr, nullptr, nullptr, "Frage"), 1);
    kit::RemoveEventWatcher(watch);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(MessageDlogTest, ShowObjectButtonOnlyForAnOpenIdleNetwork)
{
    StartApp();
    OpenPipes();
    char ref[OBJREF_BUFSIZE] = {};
    ASSERT_EQ(FindObjRefInText("Das Rohr 3 ist undicht.", 0, 0, ref), 1);
    EXPECT_STREQ(ref, "LEI 3");
    EXPECT_EQ(FindObjRefInText("Rohr 4 fehlt", 0, 0, ref), 0);
    EXPECT_EQ(FindObjRefInText("Rohr, 3", 0, 0, ref), 0);

    // "%s %d" names an object: button 3 is text 3812 with the reference,
    // and pressing it shows the object and keeps the dialog open.
    Seen seen;
    int watch = WatchDialog(seen);
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(AskYesNo("%s %d %%d entfernen?", "Rohr", 3), 1);
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(seen.Text, "Rohr 3 %d entfernen?");
    EXPECT_TRUE(seen.Visible[3]);
    EXPECT_EQ(seen.Labels[3], "LEI 3 zeigen");
    EXPECT_TRUE(Has(TraceText(), "FindObjRefInText: LEI 3"));

    // While a network is read: no button.
    gApplState.ReadingNetz = 1;
    Seen reading;
    watch = WatchDialog(reading);
    MessageDlog("%s %d", "Rohr", 3);
    kit::RemoveEventWatcher(watch);
    gApplState.ReadingNetz = 0;
    EXPECT_FALSE(reading.Visible[3]);

    // With the option off: no button either.
    gShowObjButton = 0;
    Seen off;
    watch = WatchDialog(off);
    MessageDlog("Rohr 3");
    kit::RemoveEventWatcher(watch);
    gShowObjButton = 1;
    EXPECT_FALSE(off.Visible[3]);
}

// A job of one worker that asks a question while the GUI thread waits.
class AskingJob : public CZOLVEXThread {
public:
    explicit AskingJob(std::atomic<int>* answer) : mAnswer(answer) {}
    CZOLVEXThread* Clone() const override { return new AskingJob(mAnswer); }
    void Run() override { *mAnswer = AskYesNo("Arbeiter fragt %d", 1); }

private:
    std::atomic<int>* mAnswer;
};

// Ends the test program when the question is not over within 5 seconds: a
// deadlock would otherwise hang the run.
class Watchdog {
public:
    Watchdog()
        : mThread([this] {
              std::unique_lock lock(mMutex);
              if (!mCv.wait_for(lock, std::chrono::seconds(5), [this] { return mDone; })) {
                  std::fprintf(stderr, "the worker's question deadlocked\n");
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mMutex);
            mDone = true;
        }
        mCv.notify_all();
        mThread.join();
    }

private:
    std::mutex mMutex;
    std::condition_variable mCv;
    bool mDone = false;
    std::thread mThread;
};

TEST_F(MessageDlogTest, WorkerQuestionIsShownByTheWaitingGuiThread)
{
    StartGlobalThreaders();
    StartApp();
    Seen seen;
    const int watch = WatchDialog(seen);
    kit::PushScriptedAnswer(1);
    std::atomic<int> answer{0};
    AskingJob job(&answer);
    {
        Watchdog limit;
        gMultiThreader.Execute(&job, MT_WAIT | MT_SILENT, nullptr);
    }
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(answer.load(), -1);
    // The dialog was made and answered on the GUI thread, the only one that
    // may touch kit windows.
    EXPECT_EQ(seen.Text, "Arbeiter fragt 1");
    EXPECT_TRUE(Has(TraceText(), "==> User Response Button 2:"));
}

} // namespace
