// The small input questions: the go-on warning with its do-not-ask-again
// flag and the run protocol, the overwrite question with its buttons and
// its unattended answer, the string dialog with its length limit and check
// box, the string by text number and the date dialog, answered by events
// posted to the headless dialogs.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/RunProtocol.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kRunLog = 9;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class InputDlogsTest : public zlxtest::BaseFixture {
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
        gRunProtocol = nullptr;
        gStrDlogCancelled = 0;
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        BaseFixture::TearDown();
    }
    void StartApp()
    {
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        kit::InjectSize(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), 1280, 900);
        xvt_app_process_pending_events();
        gBatchMode = 0;
    }
    // Runs `act` on the next open dialog found by `win`, then presses button.
    static void Answer(WINDOW (*win)(), std::function<void(WINDOW)> act, int button)
    {
        kit::PostToGuiThread([win, act, button] {
            const WINDOW dlg = win();
            if (dlg == NULL_WIN)
                return;
            if (act)
                act(dlg);
            EVENT ev{};
            ev.type = E_CONTROL;
            ev.v.ctl.id = short(button);
            xvt_win_dispatch_event(dlg, &ev);
        });
    }
    static std::string Title(WINDOW dlg, int id)
    {
        char buf[512] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(dlg, id), buf, sizeof buf);
        return buf;
    }
};

TEST_F(InputDlogsTest, AskContinueUnattendedWritesTheRunProtocolOnceThenLogs)
{
    InitLogTypes();
    {
        CLogFile current(kRunLog + 2, 0, 0);
        CLogFile run(kRunLog, 0, LOGF_NOTCURRENT);
        gRunProtocol = &run;
        int flag = 0;
        EXPECT_EQ(AskContinue(&flag, "Rohr %d ohne Material", 4), 1);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(AskContinue(&flag, "Rohr %d ohne Material", 5), 1);
        // Without a flag nothing reaches the run protocol.
        EXPECT_EQ(AskContinue(nullptr, "ohne Merker"), 1);
        EXPECT_TRUE(kit::TakeQuestionLog().empty());
        const std::string currentPath = current.MainPath();
        const std::string runPath = run.MainPath();
        current.Close();
        run.Close();
        gRunProtocol = nullptr;
        const std::string protocol = zlxtest::ScratchDir::read(runPath);
        EXPECT_TRUE(Has(protocol, "Rohr 4 ohne Material")) << protocol;
        EXPECT_FALSE(Has(protocol, "Rohr 5")) << protocol;
        EXPECT_FALSE(Has(protocol, "ohne Merker")) << protocol;
        const std::string log = zlxtest::ScratchDir::read(currentPath);
        std::string silenced = "->\"Rohr 5 ohne Material\"->";
        silenced += GetStr1(760);
        silenced += "\n";
        EXPECT_TRUE(Has(log, silenced)) << log;
        EXPECT_FALSE(Has(log, "->\"Rohr 4")) << log;
    }
    FreeLogTypes();
}

TEST_F(InputDlogsTest, AskContinueAsksWithItsThreeButtons)
{
    gBatchMode = 0;
    struct Case {
        bool withFlag;
        int button; // 0 go on, 1 Cancel, 2 do not ask again
        int result;
        int flagAfter;
    };
    const Case cases[] = {{true, 0, 1, 0}, {true, 1, 0, 0}, {true, 2, 1, 1}, {false, 0, 1, 0}, {false, 1, 0, 0}};
    for (const Case& c : cases) {
        int flag = 0;
        kit::PushScriptedAnswer(c.button);
        EXPECT_EQ(AskContinue(c.withFlag ? &flag : nullptr, "Warnung"), c.result) << c.button;
        EXPECT_EQ(flag, c.flagAfter);
        EXPECT_STREQ(gDlgData.Btn1, GetStr1(760));
        EXPECT_STREQ(gDlgData.Btn2, gButtonTexts.Cancel);
        if (c.withFlag)
            EXPECT_STREQ(gDlgData.Btn3, GetStr1(2107));
        else
            EXPECT_EQ(gDlgData.Btn3, nullptr);
    }
    // With the flag set nothing is asked any more.
    int flag = 1;
    kit::TakeQuestionLog();
    EXPECT_EQ(AskContinue(&flag, "Warnung"), 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(InputDlogsTest, AskContinueAsksNothingWhileFireFlowJobsRun)
{
    gBatchMode = 0;
    gFireFlowJobState = 1;
    int flag = 0;
    kit::PushScriptedAnswer(1); // a question would take Cancel
    const int result = AskContinue(&flag, "Hydrant %d ohne Knoten", 7);
    gFireFlowJobState = 0;
    kit::ClearScriptedAnswers();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(InputDlogsTest, OverwriteAnswersByButtonAndOffersSkipAndAll)
{
    gBatchMode = 0;
    int all = 0;
    EXPECT_EQ(AskOverwriteFile(Temp("FEHLT.DBF").c_str(), &all, 1), 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_EQ(all, 0);

    const std::string existing = mScratch.write("DA.DBF", "x").string();
    struct Case {
        int button; // 0 OK, 1 Cancel, 2 skip, 3 all
        int result;
        int allAfter;
    };
    const Case cases[] = {{0, 1, 0}, {1, -1, 0}, {2, 0, 0}, {3, 1, 1}};
    for (const Case& c : cases) {
        all = 0;
        kit::PushScriptedAnswer(c.button);
        EXPECT_EQ(AskOverwriteFile(existing.c_str(), &all, 1), c.result) << c.button;
        EXPECT_EQ(all, c.allAfter) << c.button;
        EXPECT_STREQ(gDlgData.Btn1, gButtonTexts.Ok);
        EXPECT_STREQ(gDlgData.Btn2, gButtonTexts.Cancel);
        EXPECT_STREQ(gDlgData.Btn3, GetStr1(2254));
        EXPECT_STREQ(gDlgData.Btn4, GetStr1(2255));
    }
    char question[1024];
    std::snprintf(question, sizeof question, GetStr1(2256), existing.c_str());
    EXPECT_TRUE(Has(TraceText(), question)) << question;

    // Once "all" was chosen nothing is asked; without the skip offer and
    // the flag only OK and Cancel are shown.
    kit::TakeQuestionLog();
    all = 1;
    EXPECT_EQ(AskOverwriteFile(existing.c_str(), &all, 1), 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(AskOverwriteFile(existing.c_str(), nullptr, 0), -1);
    EXPECT_EQ(gDlgData.Btn3, nullptr);
    EXPECT_EQ(gDlgData.Btn4, nullptr);
}

TEST_F(InputDlogsTest, OverwriteInABatchRunIsAnsweredAndLogged)
{
    InitLogTypes();
    {
        CLogFile current(kRunLog + 2, 0, 0);
        const std::string existing = mScratch.write("ALT.DBF", "x").string();
        gBatchMode = 1;
        int all = 0;
        EXPECT_EQ(AskOverwriteFile(existing.c_str(), &all, 1), 1);
        EXPECT_EQ(all, 0);
        const std::string path = current.MainPath();
        current.Close();
        std::string line = "-> \"";
        line += existing;
        line += "\": ";
        line += gButtonTexts.Ok;
        EXPECT_TRUE(Has(zlxtest::ScratchDir::read(path), line)) << zlxtest::ScratchDir::read(path);
        EXPECT_TRUE(Has(TraceText(), "unattended run overwrites \"" + existing)) << TraceText();
    }
    FreeLogTypes();
}

TEST_F(InputDlogsTest, StringDialogTakesAtMostItsMaximumAndTheCheckBox)
{
    StartApp();
    char buf[9] = "alt";
    int16_t opt = 0;
    std::string prompt;
    bool checkShown = false;
    std::string checkLabel;
    Answer(StrDlogWin,
           [&](WINDOW dlg) {
               prompt = Title(dlg, STRDLG_PROMPT);
               const WINDOW check = xvt_win_get_ctl(dlg, STRDLG_CHECK);
               checkShown = xvt_vobj_is_visible(check);
               checkLabel = Title(dlg, STRDLG_CHECK);
               xvt_vobj_set_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), "ABCDEFGHIJKL");
               EVENT click{};
               click.type = E_CONTROL;
               click.v.ctl.id = STRDLG_CHECK;
               xvt_win_dispatch_event(dlg, &click);
           },
           1);
    EXPECT_EQ(GetStrAndOpt(buf, 8, &opt, "&Alle", "Name f\xfcr %s", "KNO"), 0);
    EXPECT_STREQ(buf, "ABCDEFGH");
    EXPECT_EQ(opt, 1);
    EXPECT_EQ(prompt, "Name f\xfcr KNO");
    EXPECT_TRUE(checkShown);
    EXPECT_EQ(checkLabel.find('&'), std::string::npos);
    const std::string trace = TraceText();
    EXPECT_TRUE(Has(trace, "==>> GetStrAndOpt: \"Name f\xfcr KNO\"")) << trace;
    EXPECT_TRUE(Has(trace, "==> User Response: \"OK\"")) << trace;

    // Cancel keeps the buffer; without a check box pointer the box is hidden
    // and disabled.
    bool enabled = true;
    Answer(StrDlogWin,
           [&](WINDOW dlg) {
               const WINDOW check = xvt_win_get_ctl(dlg, STRDLG_CHECK);
               checkShown = xvt_vobj_is_visible(check);
               enabled = xvt_vobj_is_enabled(check);
               xvt_vobj_set_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), "neu");
           },
           2);
    EXPECT_EQ(GetStrAndOpt(buf, 8, nullptr, nullptr, "Name"), 1);
    EXPECT_STREQ(buf, "ABCDEFGH");
    EXPECT_FALSE(checkShown);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(Has(TraceText(), "==> User Response: \"CANCEL\""));
}

TEST_F(InputDlogsTest, StringByTextNumberStartsEmptyUnlessKept)
{
    StartApp();
    char buf[32] = "alt";
    std::string shown = "?";
    Answer(StrDlogWin, [&](WINDOW dlg) { shown = Title(dlg, STRDLG_EDIT); }, 2);
    EXPECT_EQ(GetStringDlog(-1, buf, 31, 0, "Wert %d", 3), buf);
    EXPECT_EQ(shown, "");
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(gStrDlogCancelled, 1);

    std::snprintf(buf, sizeof buf, "alt");
    std::string prompt;
    Answer(StrDlogWin,
           [&](WINDOW dlg) {
               shown = Title(dlg, STRDLG_EDIT);
               prompt = Title(dlg, STRDLG_PROMPT);
               xvt_vobj_set_title(xvt_win_get_ctl(dlg, STRDLG_EDIT), "neu");
           },
           1);
    GetStringDlog(2256, buf, 31, 1, "unbenutzt");
    EXPECT_EQ(shown, "alt");
    EXPECT_EQ(prompt, GetStr1(2256));
    EXPECT_STREQ(buf, "neu");
    EXPECT_EQ(gStrDlogCancelled, 0);
}

TEST_F(InputDlogsTest, NoDialogMeansCancelNotAnEmptyAnswer)
{
    // Without an application no dialog can be made.
    char buf[16] = "alt";
    EXPECT_EQ(GetStrAndOpt(buf, 15, nullptr, nullptr, "Name"), 1);
    EXPECT_STREQ(buf, "alt");
    EXPECT_EQ(gStrDlogCancelled, 1);
    CTTime date;
    date.SetDate(124, 2, 15);
    const CTTime before = date;
    EXPECT_EQ(AskDate(&date, "Datum"), 1);
    EXPECT_EQ(date.Seconds(0), before.Seconds(0));
}

TEST_F(InputDlogsTest, DateDialogOkTakesThePickedDateCancelKeepsIt)
{
    StartApp();
    CTTime date;
    date.SetDate(124, 2, 15); // 15.03.2024
    const CTTime before = date;
    int shownDay = 0;
    std::string prompt;
    Answer(DateDlogWin,
           [&](WINDOW dlg) {
               int y = 0, m = 0;
               kit::DatePickerGet(xvt_win_get_ctl(dlg, DATEDLG_PICKER), &y, &m, &shownDay);
               prompt = Title(dlg, DATEDLG_PROMPT);
               kit::DatePickerPick(xvt_win_get_ctl(dlg, DATEDLG_PICKER), 2025, 1, 2, true);
           },
           2);
    EXPECT_EQ(AskDate(&date, "Stichtag %d", 1), 1);
    EXPECT_EQ(shownDay, 15);
    EXPECT_EQ(prompt, "Stichtag 1");
    EXPECT_EQ(date.Seconds(0), before.Seconds(0));

    Answer(DateDlogWin,
           [](WINDOW dlg) { kit::DatePickerPick(xvt_win_get_ctl(dlg, DATEDLG_PICKER), 2025, 1, 2, true); }, 1);
    EXPECT_EQ(AskDate(&date, "Stichtag"), 0);
    EXPECT_EQ(date.mYear + 1900, 2025);
    EXPECT_EQ(date.mMonth + 1, 1);
    EXPECT_EQ(date.mDay, 2);
}

} // namespace
