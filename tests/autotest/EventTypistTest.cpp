// Recorded dialog events and the typist: the two constructor forms and
// their assertion texts, one idle notification playing a run of typed
// texts with the event after it, the OK command after its second, the
// pauses on the kit clock, the modifier keys and the navigation keys, and
// the types without a key.
#include "SOURCE/autotest/DlgEvents.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "platform/kit/DlgNavigate.h"
#include "tests/autotest/AutoTestFixture.h"

namespace zlxtest {
namespace {

class EventTypistTest : public AutoTestFixture {};

TEST_F(EventTypistTest, EventFormsReportTheWrongTypeAndAreBuiltAnyway)
{
    const CDlgEvent text(TYPE_CHARS, "500");
    EXPECT_EQ(text.Typ, TYPE_CHARS);
    EXPECT_EQ(text.Text, "500");
    EXPECT_EQ(text.Value, 0);
    EXPECT_EQ(Trace().find("Typ =="), std::string::npos) << "the right forms report nothing";

    const CDlgEvent wrongText(TYPE_TAB, "x");
    EXPECT_EQ(wrongText.Typ, TYPE_TAB);
    EXPECT_NE(Trace().find("Typ == TYPE_CHARS || Typ == TYPE_CHARS_AND_RETURN"), std::string::npos) << Trace();
    const CDlgEvent wrongValue(TYPE_CHARS, 7);
    EXPECT_EQ(wrongValue.Typ, TYPE_CHARS);
    EXPECT_EQ(wrongValue.Value, 7);
    EXPECT_NE(Trace().find("Typ != TYPE_CHARS\""), std::string::npos) << Trace();
    const CDlgEvent wrongValue2(TYPE_CHARS_AND_RETURN, 0);
    EXPECT_NE(Trace().find("Typ != TYPE_CHARS_AND_RETURN"), std::string::npos);

    CDlgEvent copy = wrongValue;
    EXPECT_EQ(copy.Typ, wrongValue.Typ);
    EXPECT_EQ(copy.Value, 7);
    copy = text;
    EXPECT_EQ(copy.Text, "500");
}

TEST_F(EventTypistTest, NoRunOrNoQueueGivesZeroAndAnEmptyQueueOne)
{
    EXPECT_EQ(PlayDialogEvents(mDlg, 0x121, 0, 0), 0) << "no test runs";
    CTestStatus& status = StartStatus();
    gAutoTestRunning = 0;
    status.EventList->Add(CDlgEvent(TYPE_TAB, 0));
    EXPECT_EQ(PlayDialogEvents(mDlg, 0x121, 0, 0), 0) << "the flag is clear";
    EXPECT_EQ(status.EventList->Count(), 1u);
    gAutoTestRunning = 1;
    status.EventList->Clear();
    const long long before = kit::ClockNow();
    EXPECT_EQ(PlayDialogEvents(mDlg, 0x121, 0, 0), 1);
    EXPECT_TRUE(sHeard.empty());
    EXPECT_EQ(kit::ClockNow(), before);
}

TEST_F(EventTypistTest, OneIdleTypesTheTextsAndTheNextEventOnly)
{
    CTestStatus& status = StartStatus();
    status.EventList->Add(CDlgEvent(TYPE_CHARS, "500"));
    status.EventList->Add(CDlgEvent(TYPE_TAB, 0));
    status.EventList->Add(CDlgEvent(TYPE_SPACE, 0));
    const long long start = kit::ClockNow();
    EventTypistIdle(mDlg);
    xvt_app_process_pending_events(); // the dialog takes the keys
    const std::vector<Heard> chars = Events("char");
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].Key, '5');
    EXPECT_EQ(chars[1].Key, '0');
    EXPECT_EQ(chars[2].Key, '0');
    EXPECT_EQ(chars[1].Clock - chars[0].Clock, 80) << "80 ms per character";
    EXPECT_EQ(chars[3].Key, K_TAB);
    EXPECT_EQ(Keys(), "down 9 up 9");
    EXPECT_EQ(kit::ClockNow() - start, 240);
    ASSERT_EQ(status.EventList->Count(), 1u) << "Space waits for the next notification";
    EXPECT_EQ(status.EventList->First().Typ, TYPE_SPACE);
    EXPECT_NE(Trace().find("###### CDlgEventTypist types \"500\""), std::string::npos) << Trace();
    EXPECT_NE(Trace().find("###### CDlgEventTypist Navigate key 9"), std::string::npos);

    EventTypistIdle(mDlg);
    xvt_app_process_pending_events();
    EXPECT_EQ(Events("char").back().Key, ' ');
    EXPECT_TRUE(status.EventList->IsEmpty());
}

TEST_F(EventTypistTest, TextAndReturnWaitsASecondThenPostsOkToTheActiveWindow)
{
    CTestStatus& status = StartStatus();
    status.EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, "W"));
    const long long start = kit::ClockNow();
    EventTypistIdle(mDlg);
    const std::vector<Heard> chars = Events("char");
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].Key, 'W');
    const std::vector<Heard> controls = Events("control");
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].Key, 1) << "the OK command";
    EXPECT_EQ(controls[0].Win, mDlg) << "the shown modal dialog is the active window";
    EXPECT_EQ(controls[0].Clock - chars[0].Clock, 80 + 1000);
    EXPECT_EQ(kit::ClockNow() - start, 1080);
    EXPECT_NE(Trace().find("###### CDlgEventTypist Hits return"), std::string::npos);
}

// A nested dialog that closed left the focus on the dialog it was opened
// from, while another nested one is still shown: the OK goes to the
// innermost shown modal dialog, not to the one below it.
TEST_F(EventTypistTest, OkGoesToTheInnermostModalDialogWhenTheFocusFellBelowIt)
{
    CTestStatus& status = StartStatus();
    const RCT rct{0, 0, 300, 200};
    const WINDOW inner = xvt_win_create(WD_MODAL, &rct, "inner", 0, NULL_WIN, 0, EM_ALL, &Record, 0);
    xvt_scr_set_focus_vobj(mDlg);
    status.EventList->Add(CDlgEvent(TYPE_OK, 0));
    EventTypistIdle(inner);
    const std::vector<Heard> controls = Events("control");
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].Win, inner);
    xvt_vobj_destroy(inner);
}

TEST_F(EventTypistTest, PausesModifiersAndNavigationKeys)
{
    struct Case {
        CDlgEvent Event;
        std::string Keys;
        long long Ms;
        const char* Trace;
    } cases[] = {
        {CDlgEvent(TYPE_PAUSE, 0), "", 500, nullptr},
        {CDlgEvent(TYPE_PAUSE, 2000), "", 2000, nullptr},
        {CDlgEvent(TYPE_SHIFT_TAB, 77), "down 16 down 9 up 9 up 16", 0, "SHIFTL+9"},
        {CDlgEvent(TYPE_CTRL_KEY, 65), "down 17 down 65 up 65 up 17", 0, "CTRL+65"},
        {CDlgEvent(TYPE_CTRL_TAB, 0), "down 17 down 9 up 9 up 17", 0, "CTRL+9"},
        {CDlgEvent(TYPE_ALT_CHAR, 75), "down 18 down 75 up 75 up 18", 0, "Alt+K"},
        {CDlgEvent(TYPE_ESCAPE, 0), "down 27 up 27", 0, "Navigate key 27"},
        {CDlgEvent(TYPE_RETURN, 0), "down 13 up 13", 0, "Navigate key 13"},
        {CDlgEvent(TYPE_PAGE_DOWN, 0), "down 34 up 34", 0, nullptr},
        {CDlgEvent(TYPE_NUM_MINUS, 0), "down 109 up 109", 0, nullptr},
        {CDlgEvent(TYPE_OK, 0), "", 1000, "Hits return"},
    };
    CTestStatus& status = StartStatus();
    std::vector<Heard> sHeardAll;
    for (const Case& c : cases) {
        sHeard.clear();
        status.EventList->Add(c.Event);
        const long long start = kit::ClockNow();
        EventTypistIdle(mDlg);
        xvt_app_process_pending_events();
        EXPECT_EQ(Keys(), c.Keys) << c.Event.Typ;
        EXPECT_EQ(kit::ClockNow() - start, c.Ms) << c.Event.Typ;
        sHeardAll.insert(sHeardAll.end(), sHeard.begin(), sHeard.end());
        if (c.Trace) {
            EXPECT_NE(Trace().find(std::string("###### CDlgEventTypist ") + c.Trace), std::string::npos) << c.Trace;
        }
    }
    EXPECT_FALSE(kit::IsVirtualKeyDown(16) || kit::IsVirtualKeyDown(17) || kit::IsVirtualKeyDown(18));
    // Shift+Tab reaches the dialog as the kit's back-tab key; Ctrl+A as an
    // A with Ctrl.
    bool backTab = false;
    bool ctrlA = false;
    for (const Heard& h : sHeardAll)
        backTab = backTab || (h.What == "char" && h.Key == K_BTAB);
    for (const Heard& h : sHeardAll)
        ctrlA = ctrlA || (h.What == "char" && h.Key == 'a' && h.Control);
    EXPECT_TRUE(backTab);
    EXPECT_TRUE(ctrlA);
}

TEST_F(EventTypistTest, TypesWithoutAKeyReportAnInternalErrorAndPressNothing)
{
    for (const int typ : {int(TYPE_OK), 23, int(TYPE_CHARS), int(TYPE_CTRL_TAB), -1}) {
        sHeard.clear();
        EXPECT_EQ(PressNavKey(typ), -1) << typ;
        EXPECT_EQ(Keys(), "") << typ;
    }
    EXPECT_NE(Trace().find("Case Invalid"), std::string::npos) << Trace();
    EXPECT_EQ(PressNavKeyEx(TYPE_TAB, 5), -1);
    EXPECT_EQ(Keys(), "") << "no Tab with a wrong modifier";
    EXPECT_EQ(PressNavKeyEx(TYPE_TAB, 23), 0);
    EXPECT_EQ(Keys(), "down 17 down 9 up 9 up 17");
    sHeard.clear();
    EXPECT_EQ(PressNavKeyEx(TYPE_DOWN, 0), 0);
    EXPECT_EQ(Keys(), "down 40 up 40");
    EXPECT_EQ(PressNavKeyEx(TYPE_OK, 23), -1);
    EXPECT_FALSE(kit::IsVirtualKeyDown(17)) << "Ctrl released after a failed key";
}

TEST_F(EventTypistTest, AltWithALetterPressesTheControlOfThatAccessLetter)
{
    const RCT r1{70, 10, 90, 100};
    const WINDOW button = xvt_ctl_create(WC_PUSHBUTTON, &r1, "~Neu", mDlg, 0, 5);
    const RCT r2{100, 10, 120, 100};
    (void)xvt_ctl_create(WC_TEXT, &r2, "~K\xFCrzel", mDlg, 0, 6);
    const RCT r3{100, 110, 120, 200};
    const WINDOW field = xvt_ctl_create(WC_EDIT, &r3, "", mDlg, 0, 7);
    CTestStatus& status = StartStatus();
    status.EventList->Add(CDlgEvent(TYPE_ALT_CHAR, 'N'));
    EventTypistIdle(mDlg);
    xvt_app_process_pending_events();
    const std::vector<Heard> controls = Events("control");
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].Key, 5);
    EXPECT_NE(xvt_scr_get_focus_vobj(), button) << "a push button is pressed, the focus stays";
    // A label's letter moves the focus to the field after it.
    status.EventList->Add(CDlgEvent(TYPE_ALT_CHAR, 'K'));
    EventTypistIdle(mDlg);
    EXPECT_EQ(xvt_scr_get_focus_vobj(), field);
    EXPECT_EQ(Events("control").size(), 1u);
    EXPECT_NE(Trace().find("###### CDlgEventTypist Alt+K"), std::string::npos);
}

// A backend whose keyboard knows nothing of the typist's keys (the display
// reports no modifier held) still sees the Alt the typist holds: the letter
// presses its button and is not typed into the field with the focus.
TEST_F(EventTypistTest, TheTypistsAltCountsWhereTheKeyboardReportsNoModifier)
{
    kit::detail::ScreenHooks hooks;
    hooks.KeyDown = [](int) { return 0; };
    kit::detail::SetScreenHooks(hooks);
    const RCT r1{70, 10, 90, 100};
    (void)xvt_ctl_create(WC_PUSHBUTTON, &r1, "~Kopieren", mDlg, 0, 5);
    const RCT r2{100, 110, 120, 200};
    const WINDOW field = xvt_ctl_create(WC_EDIT, &r2, "", mDlg, 0, 7);
    kit::FocusDlgControl(field);
    CTestStatus& status = StartStatus();
    status.EventList->Add(CDlgEvent(TYPE_ALT_CHAR, 'K'));
    EventTypistIdle(mDlg);
    xvt_app_process_pending_events();
    kit::detail::SetScreenHooks({});
    const std::vector<Heard> controls = Events("control");
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].Key, 5);
    char text[64] = {};
    EXPECT_STREQ(xvt_vobj_get_title(field, text, sizeof text), "") << "the letter is no typed character";
    EXPECT_FALSE(kit::IsVirtualKeyDown(kit::VK_ALT)) << "Alt released";
}

TEST_F(EventTypistTest, AModalDialogWaitsAgainUntilItsAnswersArePlayed)
{
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&TypistIdleHook));
    CTestStatus& status = StartStatus();
    static std::vector<int> typed;
    typed.clear();
    const RCT rct{0, 0, 200, 100};
    const WINDOW dlg = xvt_win_create(WD_MODAL, &rct, "answers", 0, NULL_WIN, 0, EM_ALL,
                                      [](WINDOW win, EVENT* ev) -> long {
                                          if (ev->type == E_CHAR)
                                              typed.push_back(ev->v.chr.ch);
                                          if (ev->type == E_CONTROL && ev->v.ctl.id == 1)
                                              xvt_vobj_destroy(win);
                                          return 0;
                                      },
                                      0);
    xvt_scr_set_focus_vobj(dlg);
    status.EventList->Add(CDlgEvent(TYPE_CHARS, "5"));
    status.EventList->Add(CDlgEvent(TYPE_TAB, 0));
    status.EventList->Add(CDlgEvent(TYPE_CHARS, "7"));
    status.EventList->Add(CDlgEvent(TYPE_OK, 0));
    status.EventList->Add(CDlgEvent(TYPE_SPACE, 0));
    kit::RunModalDialog(dlg);
    EXPECT_FALSE(xvt_vobj_is_valid(dlg)) << "the OK command closed it";
    EXPECT_EQ(typed, (std::vector<int>{'5', K_TAB, '7'}));
    ASSERT_EQ(status.EventList->Count(), 1u) << "the event after the close waits for the next dialog";

    // A dialog of the program answered by the queue: the check list's OK.
    status.EventList->Clear();
    status.EventList->Add(CDlgEvent(TYPE_OK, 0));
    std::vector<int32_t> states{0, 1};
    EXPECT_TRUE(CheckListDlog({"a", "b"}, states, "queued"));
    EXPECT_TRUE(status.EventList->IsEmpty());
    // Without answers the dialog waits once and closes as cancelled.
    EXPECT_FALSE(CheckListDlog({"a", "b"}, states, "nothing queued"));
}

// A run that queued no answer for a dialog would wait for a user who is not
// there: after ten seconds on the kit clock the dialog gets Cancel (or, when
// it ignores Cancel, is closed), the test log names the dialog by its
// number, the error is counted and the run goes on.
TEST_F(EventTypistTest, ADialogWithoutAnswersIsCancelledAfterTheBoundAndCountedAsAnError)
{
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&TypistIdleHook));
    CTestStatus& status = StartStatus();
    gAutoTestRunning = 1;
    static std::vector<std::string> heard;
    heard.clear();
    struct Case {
        const char* Title;
        int ResNo;
        EVENT_HANDLER Handler;
        const char* Heard;
        bool Closes;
    } const cases[] = {
        {"cancel", 195,
         [](WINDOW win, EVENT* ev) -> long {
             if (ev->type == E_CONTROL && ev->v.ctl.id == 2) {
                 heard.push_back("cancel");
                 xvt_vobj_destroy(win);
             }
             return 0;
         },
         "cancel", true},
        {"close only", 171,
         [](WINDOW win, EVENT* ev) -> long {
             if (ev->type == E_CLOSE) {
                 heard.push_back("close");
                 xvt_vobj_destroy(win);
             }
             return 0;
         },
         "close", true},
        {"stubborn", 0, [](WINDOW, EVENT*) -> long { return 0; }, "", false},
    };
    int errors = 0;
    for (const Case& c : cases) {
        heard.clear();
        const RCT rct{0, 0, 200, 100};
        const WINDOW dlg = xvt_win_create(WD_MODAL, &rct, c.Title, 0, NULL_WIN, 0, EM_ALL, c.Handler, 0);
        kit::SetDialogResNo(dlg, c.ResNo);
        const long long before = kit::ClockNow();
        kit::RunModalDialog(dlg);
        EXPECT_GE(kit::ClockNow() - before, 10000) << c.Title;
        EXPECT_EQ(xvt_vobj_is_valid(dlg), !c.Closes) << c.Title;
        EXPECT_EQ(heard, c.Heard[0] ? std::vector<std::string>{c.Heard} : std::vector<std::string>{}) << c.Title;
        EXPECT_EQ(status.Errors, ++errors) << c.Title << ": one error, however often it waits";
        const std::string line = "### ERROR: dialog " + std::to_string(c.ResNo) + " \"" + c.Title + "\"";
        EXPECT_NE(LogText(status).find(line), std::string::npos) << LogText(status);
        if (xvt_vobj_is_valid(dlg))
            xvt_vobj_destroy(dlg);
    }
}

} // namespace
} // namespace zlxtest
