// The keyboard of headless dialogs: Tab and Shift+Tab walk the controls in
// their order, cursor keys step lists and radio groups, typed characters
// land in the focused field or choose a list line by its first letters,
// Space and Return press buttons; the dialog hears each as E_CONTROL.
#include "KitFixture.h"

#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"

#include <string>
#include <vector>

namespace {

std::vector<int> sNavReports;

bool IsTextFieldKind(WIN_TYPE type) { return type == WC_EDIT || type == WC_LISTEDIT; }

long RecordNavControls(WINDOW, EVENT* ev)
{
    if (ev->type == E_CONTROL && !(IsTextFieldKind(ev->v.ctl.ci.type) && ev->v.ctl.ci.v.edit.focus_change))
        sNavReports.push_back(ev->v.ctl.id);
    return 0;
}

std::string TitleOf(WINDOW ctl)
{
    char buf[256] = {};
    return xvt_vobj_get_title(ctl, buf, sizeof buf);
}

class DlgNavigate : public kittest::KitApp {
protected:
    void SetUp() override
    {
        kittest::KitApp::SetUp();
        sNavReports.clear();
        const RCT rct{0, 0, 300, 300};
        mDlg = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, &RecordNavControls, 0);
        Make(WC_TEXT, "Wert", 100);
        mEdit = Make(WC_EDIT, "12", 101);
        Make(WC_RADIOBUTTON, "Gas", 201);
        Make(WC_RADIOBUTTON, "Wasser", 202);
        Make(WC_RADIOBUTTON, "Strom", 203);
        mHidden = Make(WC_CHECKBOX, "hidden", 300);
        xvt_vobj_set_visible(mHidden, false);
        Make(WC_CHECKBOX, "Zähler", 301);
        mList = Make(WC_LBOX, "", 401);
        for (const char* line : {"Gas", "Wasser", "Wärme", "Waage", "Strom"})
            xvt_list_add(mList, -1, line);
        Make(WC_VSCROLL, "", 402);
        Make(WC_PUSHBUTTON, "OK", 1);
        Make(WC_PUSHBUTTON, "Abbrechen", 2);
        kit::FocusDlgControl(mEdit);
    }
    void TearDown() override
    {
        xvt_vobj_destroy(mDlg);
        kittest::KitApp::TearDown();
    }
    WINDOW Make(WIN_TYPE type, const char* title, int id)
    {
        const RCT small{10, 10, 30, 80};
        return xvt_ctl_create(type, &small, title, mDlg, 0, id);
    }
    // Types into whatever has the focus, as the keyboard would.
    static void Type(short key, bool shift = false)
    {
        kit::InjectChar(xvt_scr_get_focus_vobj(), key, shift);
        xvt_app_process_pending_events();
    }
    static void Type(const std::string& text)
    {
        for (const char c : text)
            Type(static_cast<short>(static_cast<unsigned char>(c)));
    }
    static int FocusId() { return kit::ControlIdOf(xvt_scr_get_focus_vobj()); }

    WINDOW mDlg = NULL_WIN;
    WINDOW mEdit = NULL_WIN;
    WINDOW mHidden = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

// Tab walks the controls that take the focus (no texts, hidden controls or
// spin buttons), a radio group as one stop at its chosen button, and
// wraps; Shift+Tab walks back.
TEST_F(DlgNavigate, TabWalksTheControlsInTheirOrder)
{
    std::vector<int> forward;
    for (int i = 0; i < 6; ++i) {
        forward.push_back(FocusId());
        Type(K_TAB);
    }
    EXPECT_EQ(forward, (std::vector<int>{101, 201, 301, 401, 1, 2}));
    EXPECT_EQ(FocusId(), 101) << "Tab wraps to the first control";
    Type(K_BTAB);
    EXPECT_EQ(FocusId(), 2);
    Type(K_TAB, true);
    EXPECT_EQ(FocusId(), 1) << "Tab with Shift held walks back as well";
    xvt_ctl_set_checked(xvt_win_get_ctl(mDlg, 202), true);
    for (int i = 0; i < 3; ++i)
        Type(K_TAB);
    EXPECT_EQ(FocusId(), 202) << "the group is entered at its chosen button";
    Type(K_TAB);
    EXPECT_EQ(FocusId(), 301);
    EXPECT_EQ(kit::ControlIdOf(kit::FirstDlgFocus(mDlg)), 101);
    xvt_vobj_destroy(xvt_win_get_ctl(mDlg, 101));
    EXPECT_EQ(kit::ControlIdOf(kit::FirstDlgFocus(mDlg)), 202) << "a dialog opens on a group's chosen button";
}

// Radio buttons made with CTL_FLAG_TABSTOP are each a Tab stop of their
// own, whichever is chosen, while the cursor keys still step through them
// as one group; the unmarked group next to them stays one stop.
TEST_F(DlgNavigate, RadioButtonsMarkedAsTabStopsAreStopsOfTheirOwn)
{
    const RCT small{40, 10, 60, 80};
    xvt_ctl_create(WC_RADIOBUTTON, &small, "Anderer Typ", mDlg, CTL_FLAG_TABSTOP, 501);
    xvt_ctl_create(WC_RADIOBUTTON, &small, "Selber Typ", mDlg, CTL_FLAG_TABSTOP, 502);
    xvt_ctl_set_checked(xvt_win_get_ctl(mDlg, 502), true);
    kit::FocusDlgControl(xvt_win_get_ctl(mDlg, 2));
    std::vector<int> forward;
    for (int i = 0; i < 4; ++i) {
        Type(K_TAB);
        forward.push_back(FocusId());
    }
    EXPECT_EQ(forward, (std::vector<int>{501, 502, 101, 201}));
    Type(K_BTAB);
    Type(K_BTAB);
    EXPECT_EQ(FocusId(), 502);
    sNavReports.clear();
    Type(K_UP);
    EXPECT_EQ(FocusId(), 501) << "Up steps to the button before";
    EXPECT_EQ(sNavReports, (std::vector<int>{501})) << "the dialog hears the button chosen";
    Type(K_TAB);
    EXPECT_EQ(FocusId(), 502) << "the other marked button is still a stop";
}

// The focused field's text is selected when Tab or the dialog's start gives
// it the focus: typing replaces it, then goes on at the end; Backspace takes
// the last character.
TEST_F(DlgNavigate, TypedCharactersReplaceTheSelectedTextOfTheField)
{
    Type("50");
    EXPECT_EQ(TitleOf(mEdit), "50");
    Type(K_BS);
    Type(".5");
    EXPECT_EQ(TitleOf(mEdit), "5.5");
    EXPECT_EQ(sNavReports, (std::vector<int>(5, 101))) << "each change is reported";
    Type(K_BTAB);
    Type(K_TAB);
    Type("7");
    EXPECT_EQ(TitleOf(mEdit), "7");
}

// Left, Right, Home and End move the caret: Right ends the selection of
// the whole text at its end, so that typing extends the text, Home puts
// the next character in front.
TEST_F(DlgNavigate, CaretKeysMoveInTheField)
{
    Type(K_RIGHT);
    Type("3");
    EXPECT_EQ(TitleOf(mEdit), "123");
    Type(K_LEFT);
    Type(K_LEFT);
    Type("x");
    EXPECT_EQ(TitleOf(mEdit), "1x23");
    Type(K_LHOME);
    Type("<");
    Type(K_LEND);
    Type(">");
    EXPECT_EQ(TitleOf(mEdit), "<1x23>");
    EXPECT_EQ(FocusId(), 101) << "the caret keys stay in the field";
}

// Letters typed into a list after the focus came back to it begin a new
// prefix, however soon they follow the last ones.
TEST_F(DlgNavigate, AListSearchBeginsAnewWhenTheFocusComesBack)
{
    kit::FocusDlgControl(mList);
    Type("w");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 1);
    kit::FocusDlgControl(mEdit);
    kit::FocusDlgControl(mList);
    Type("w");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 1) << "\"w\" again, not \"ww\"";
    Type("aa");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 3) << "within the same visit the letters make one prefix";
}

// Cursor keys choose within a radio group (wrapping inside it) and step a
// list's selection; Space presses check boxes; typed letters choose the
// first list line that begins with them.
TEST_F(DlgNavigate, CursorKeysSpaceAndLettersReachTheirControls)
{
    Type(K_TAB);
    Type(K_DOWN);
    Type(K_DOWN);
    EXPECT_EQ(FocusId(), 203);
    Type(K_DOWN);
    EXPECT_EQ(FocusId(), 201) << "the group wraps";
    Type(K_UP);
    Type(K_TAB);
    EXPECT_EQ(FocusId(), 301);
    Type(' ');
    Type(K_TAB);
    Type("wa");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 1);
    Type("a");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 3) << "letters typed together make one prefix";
    Type(K_UP);
    EXPECT_EQ(xvt_list_get_sel_index(mList), 2);
    kit::AdvanceClock(2000);
    Type("S");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 4) << "after a pause a new prefix starts";
    Type("x");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 4) << "no line begins with the prefix: the selection stays";
    Type(K_LHOME);
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0);
    EXPECT_EQ(sNavReports, (std::vector<int>{202, 203, 201, 203, 301, 401, 401, 401, 401, 401}));
}

// '+' and '-' set and clear the focused check box's mark: the dialog,
// which sets the mark itself, hears a press only where the mark changes.
TEST_F(DlgNavigate, PlusAndMinusSetAndClearACheckMark)
{
    const WINDOW box = xvt_win_get_ctl(mDlg, 301);
    kit::FocusDlgControl(box);
    sNavReports.clear();
    Type("-");
    EXPECT_TRUE(sNavReports.empty()) << "an unchecked box stays so";
    Type("+");
    EXPECT_EQ(sNavReports, (std::vector<int>{301}));
    xvt_ctl_set_checked(box, true);
    sNavReports.clear();
    Type("+");
    EXPECT_TRUE(sNavReports.empty()) << "a checked box stays so";
    Type("-");
    EXPECT_EQ(sNavReports, (std::vector<int>{301}));
    EXPECT_EQ(FocusId(), 301);
}

// Return presses the focused push button, elsewhere the OK button.
TEST_F(DlgNavigate, ReturnPressesTheFocusedButtonOrOk)
{
    Type(K_ENTER);
    for (int i = 0; i < 5; ++i)
        Type(K_TAB);
    EXPECT_EQ(FocusId(), 2);
    Type(K_ENTER);
    EXPECT_EQ(sNavReports, (std::vector<int>{1, 2}));
}

// Esc presses Cancel (control 2), as a native dialog manager does; a
// dialog whose Cancel is disabled does not hear it. Ctrl+A selects every
// line of a multi-selection list and nothing in a single-selection one.
TEST_F(DlgNavigate, EscPressesCancelAndCtrlASelectsAllLines)
{
    Type(K_ESC);
    EXPECT_EQ(sNavReports, (std::vector<int>{2}));
    xvt_vobj_set_enabled(xvt_win_get_ctl(mDlg, 2), false);
    Type(K_ESC);
    EXPECT_EQ(sNavReports, (std::vector<int>{2}));

    kit::FocusDlgControl(mList);
    sNavReports.clear();
    kit::InjectChar(mList, 'a', false, true);
    xvt_app_process_pending_events();
    EXPECT_EQ(kit::ListSelCount(mList), 0) << "a single-selection list keeps its selection";
    kit::SetListMultiSel(mList, true);
    kit::InjectChar(mList, 'a', false, true);
    xvt_app_process_pending_events();
    EXPECT_EQ(kit::ListSelCount(mList), 5);
    EXPECT_EQ(sNavReports, (std::vector<int>{401}));
}

// A window that is no dialog, and a control with a handler of its own,
// keep their keys.
TEST_F(DlgNavigate, ControlsOutsideDialogsKeepTheirKeys)
{
    const RCT rct{0, 0, 100, 100};
    const WINDOW doc = xvt_win_create(W_DOC, &rct, "doc", 0, NULL_WIN, 0, EM_ALL, &RecordNavControls, 0);
    const RCT small{10, 10, 30, 80};
    const WINDOW edit = xvt_ctl_create(WC_EDIT, &small, "x", doc, 0, 5);
    EVENT ev = MakeEvent(E_CHAR);
    ev.v.chr.ch = 'a';
    EXPECT_FALSE(kit::HandleDlgKey(edit, ev));
    EXPECT_TRUE(kit::HandleDlgKey(mEdit, ev));
    ev.v.chr.control = 1;
    EXPECT_FALSE(kit::HandleDlgKey(mEdit, ev)) << "Ctrl keys are the program's";
    xvt_vobj_destroy(doc);
}

std::vector<short> sOwnKeys;
long sOwnResult = 0;

// A field's own handler, as a dialog gives the fields it follows: it
// notes the keys it sees and takes them when told to.
long OwnFieldHandler(WINDOW, EVENT* ev)
{
    if (ev->type == E_CHAR)
        sOwnKeys.push_back(ev->v.chr.ch);
    return ev->type == E_CHAR ? sOwnResult : 0;
}

// A dialog field with a handler of its own sees each key first; the keys
// it leaves are typed into it and Tab leaves it as from any field, the
// keys it takes stay its own.
TEST_F(DlgNavigate, AFieldWithItsOwnHandlerTakesTheKeysItsHandlerLeaves)
{
    sOwnKeys.clear();
    sOwnResult = 0;
    kit::SetEventHandler(mEdit, OwnFieldHandler);
    Type("3,5");
    EXPECT_EQ(TitleOf(mEdit), "3,5");
    EXPECT_EQ(sOwnKeys, (std::vector<short>{'3', ',', '5'}));
    Type(K_TAB);
    EXPECT_EQ(FocusId(), 201) << "Tab leaves the field for the next stop";
    kit::FocusDlgControl(mEdit);
    sOwnResult = 1;
    Type("7");
    EXPECT_EQ(TitleOf(mEdit), "3,5") << "a key the handler takes is not typed";
    kit::SetEventHandler(mEdit, nullptr);
}

} // namespace
