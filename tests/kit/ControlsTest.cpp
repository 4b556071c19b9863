// Controls by id: found among the children of a live window, never in a
// destroyed one.
#include "platform/kit/Controls.h"

#include "platform/kit/Core.h"
#include "platform/kit/CtlColors.h"
#include "platform/kit/CtlFont.h"
#include "platform/kit/DlgKeys.h"
#include "platform/kit/Inject.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Question.h"
#include "tests/kit/KitFixture.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Controls = kittest::KitApp;

TEST_F(Controls, LookUpByIdInLiveWindowsOnly)
{
    RCT rct{0, 0, 100, 200};
    WINDOW win = xvt_win_create(W_DOC, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    ASSERT_NE(win, NULL_WIN);
    RCT small{10, 10, 20, 80};
    WINDOW list = xvt_win_create(W_PLAIN, &small, "", 0, win, 0, EM_ALL, nullptr, 0);
    ASSERT_NE(list, NULL_WIN);
    EXPECT_EQ(xvt_win_get_ctl(win, 777), NULL_WIN);
    kit::detail::Find(list)->ctlId = 777;
    EXPECT_EQ(xvt_win_get_ctl(win, 777), list);
    EXPECT_EQ(xvt_win_get_ctl(win, 778), NULL_WIN);
    EXPECT_EQ(xvt_win_get_ctl(NULL_WIN, 777), NULL_WIN);
    xvt_vobj_destroy(win);
    EXPECT_EQ(xvt_win_get_ctl(win, 777), NULL_WIN);
}

// Dialogs are windows of their own kinds, framed like document windows;
// without a GUI a modal run returns at once and leaves the dialog open for
// the caller (a test script, the unattended rule) to answer.
TEST_F(Controls, DialogKindsHoldControlsAndHeadlessModalRunReturnsOpen)
{
    const RCT rct{0, 0, 120, 240};
    RCT docOuter{};
    const WINDOW doc = xvt_win_create(W_DOC, &rct, "doc", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    xvt_vobj_get_outer_rect(doc, &docOuter);
    for (WIN_TYPE kind : {WD_MODAL, WD_MODELESS}) {
        const WINDOW dlg = xvt_win_create(kind, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(dlg, NULL_WIN) << kind;
        EXPECT_EQ(xvt_vobj_get_type(dlg), kind);
        RCT outer{};
        EXPECT_EQ(*xvt_vobj_get_outer_rect(dlg, &outer), docOuter) << kind;
        const RCT button{90, 10, 110, 80};
        const WINDOW ok = xvt_ctl_create(WC_PUSHBUTTON, &button, "OK", dlg, 0, 1);
        EXPECT_EQ(xvt_win_get_ctl(dlg, 1), ok);
        kit::RunModalDialog(dlg);
        EXPECT_TRUE(xvt_vobj_is_valid(dlg)) << kind;
        xvt_vobj_destroy(dlg);
        EXPECT_FALSE(xvt_vobj_is_valid(ok));
    }
}

// The depth counts the modal runs under way: the waiting dialog's hook
// (where an automatic test types into it) runs inside its run, a question
// put inside it nests a second run, and both end with their runs.
TEST_F(Controls, ModalDepthCountsTheRunsUnderWay)
{
    static std::vector<int> seen;
    seen.clear();
    kit::NATIVE_HOOK hook = [](kit::RawMsg& msg, long*) {
        if (msg.kind == kit::RawKind::EnterIdle) {
            seen.push_back(kit::ModalDepth());
            kit::SetQuestionPresenter([](std::string_view, std::span<const std::string_view>) {
                seen.push_back(kit::ModalDepth());
                return 0;
            });
            kit::SetUnattended(false);
            const std::string_view buttons[] = {"Ja", "Nein"};
            (void)kit::Ask("inside", buttons);
            kit::SetUnattended(true);
            kit::SetQuestionPresenter(nullptr);
        }
        return 1;
    };
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(hook));
    const RCT rct{0, 0, 120, 240};
    EXPECT_EQ(kit::ModalDepth(), 0);
    const WINDOW dlg = xvt_win_create(WD_MODAL, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    kit::RunModalDialog(dlg);
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(kit::ModalDepth(), 0);
    xvt_vobj_destroy(dlg);
}

// A multi-selection list keeps every selected line through inserts and
// removals before them; a plain list box keeps one; other kinds refuse it.
TEST_F(Controls, MultiSelectionListKeepsItsLines)
{
    const RCT rct{0, 0, 120, 240};
    const WINDOW dlg = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    const WINDOW list = xvt_ctl_create(WC_LBOX, &rct, "", dlg, 0, 10);
    const WINDOW combo = xvt_ctl_create(WC_LISTEDIT, &rct, "", dlg, 0, 11);
    for (const char* line : {"a", "b", "c", "d"}) {
        xvt_list_add(list, -1, line);
        xvt_list_add(combo, -1, line);
    }
    const auto Selected = [list] {
        std::string s;
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            s += kit::IsListLineSelected(list, i) ? '1' : '0';
        return s;
    };
    xvt_list_set_sel(list, 1, true);
    xvt_list_set_sel(list, 2, true);
    EXPECT_EQ(Selected(), "0010") << "a plain list box holds one selected line";
    kit::SetListMultiSel(list, true);
    kit::SetListMultiSel(combo, true);
    EXPECT_TRUE(kit::IsListMultiSel(list));
    EXPECT_FALSE(kit::IsListMultiSel(combo));
    xvt_list_set_sel(list, 0, true);
    xvt_list_set_sel(list, 3, true);
    EXPECT_EQ(Selected(), "1011");
    EXPECT_EQ(kit::ListSelCount(list), 3);
    EXPECT_EQ(xvt_list_get_sel_index(list), 0) << "the first selected line";
    xvt_list_add(list, 1, "new");
    EXPECT_EQ(Selected(), "10011");
    ASSERT_TRUE(xvt_list_rem(list, 0));
    EXPECT_EQ(Selected(), "0011");
    EXPECT_EQ(xvt_list_get_sel_index(list), 2);
    xvt_list_set_sel(list, 2, false);
    EXPECT_EQ(Selected(), "0001");
    EXPECT_EQ(kit::ListSelCount(list), 1);
    kit::SetListMultiSel(list, false);
    xvt_list_set_sel(list, 0, true);
    EXPECT_EQ(Selected(), "1000");
    xvt_list_clear(list);
    EXPECT_EQ(kit::ListSelCount(list), 0);
    xvt_vobj_destroy(dlg);
}

} // namespace

// A control keeps the colours set by component; a window that is no
// control, or a component the kit does not know, takes none.
TEST_F(Controls, ColoursByComponentOnControlsOnly)
{
    const RCT rct{0, 0, 100, 200};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "panel", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    const RCT small{10, 10, 30, 80};
    const WINDOW edit = xvt_ctl_create(WC_EDIT, &small, "", win, 0, 101);
    ASSERT_NE(edit, NULL_WIN);
    COLOR color = 0;
    EXPECT_FALSE(kit::GetCtlColor(edit, kit::CTL_COLOR_BACK, &color)) << "the theme's until set";
    struct Case {
        WINDOW target;
        int component;
        bool taken;
    };
    const Case cases[] = {
        {edit, kit::CTL_COLOR_TEXT, true},  {edit, kit::CTL_COLOR_BACK, true}, {edit, kit::CTL_COLOR_FIELD, true},
        {edit, 1, false},                   {edit, 16, false},                 {win, kit::CTL_COLOR_BACK, false},
        {NULL_WIN, kit::CTL_COLOR_BACK, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::SetCtlColor(c.target, c.component, 0x12C0C0C0), c.taken) << c.component;
        color = 0;
        EXPECT_EQ(kit::GetCtlColor(c.target, c.component, &color), c.taken) << c.component;
        if (c.taken) {
            EXPECT_EQ(color, COLOR(0xC0C0C0)) << "only the colour's RGB part is kept";
        }
    }
    xvt_vobj_destroy(win);
    EXPECT_FALSE(kit::GetCtlColor(edit, kit::CTL_COLOR_BACK, &color)) << "gone with the control";
}

namespace {

std::vector<std::pair<int, int>> sKeyControls;

long RecordControls(WINDOW, EVENT* ev)
{
    if (ev->type == E_CONTROL)
        sKeyControls.emplace_back(ev->v.ctl.id, ev->v.ctl.ci.v.scroll.what);
    return 0;
}

} // namespace

// Up and Down typed in an edit field of a dialog reach the dialog as the
// field's number + 2000 with 1 (Up) or 2 (Down); other keys, other controls
// and fields of windows that are no dialog send no such key.
TEST_F(Controls, UpAndDownInADialogsEditFieldReachTheDialog)
{
    sKeyControls.clear();
    const RCT rct{0, 0, 120, 240};
    const WINDOW dlg = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, &RecordControls, 0);
    const WINDOW doc = xvt_win_create(W_DOC, &rct, "doc", 0, NULL_WIN, 0, EM_ALL, &RecordControls, 0);
    const RCT small{10, 10, 30, 80};
    const WINDOW edit = xvt_ctl_create(WC_EDIT, &small, "", dlg, 0, 93);
    const WINDOW list = xvt_ctl_create(WC_LBOX, &small, "", dlg, 0, 90);
    const WINDOW docEdit = xvt_ctl_create(WC_EDIT, &small, "", doc, 0, 95);
    for (short key : {K_DOWN, K_UP, K_LEFT, short('a')})
        kit::InjectChar(edit, key);
    kit::InjectChar(list, K_DOWN);
    kit::InjectChar(docEdit, K_DOWN);
    xvt_app_process_pending_events();
    // Left does nothing; the letter goes into the field, which reports
    // its change under its own number.
    const std::vector<std::pair<int, int>> expected = {{2093, SC_LINE_DOWN}, {2093, SC_LINE_UP}, {93, 0}};
    EXPECT_EQ(sKeyControls, expected);
    EXPECT_FALSE(kit::SendDlgUpDownKey(NULL_WIN, K_UP));
    xvt_vobj_destroy(doc);
    xvt_vobj_destroy(dlg);
}

// A control keeps the font set on it; a window that is no control or a
// size below 1 takes none.
TEST_F(Controls, FontOnControlsOnly)
{
    const RCT rct{0, 0, 100, 200};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "panel", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    const RCT small{10, 10, 30, 80};
    const WINDOW list = xvt_ctl_create(WC_LBOX, &small, "", win, 0, 90);
    kit::KitFont font;
    EXPECT_FALSE(kit::GetCtlFont(list, &font)) << "the theme's until set";
    font.family = "fixed";
    font.size = 8;
    EXPECT_FALSE(kit::SetCtlFont(win, font));
    EXPECT_TRUE(kit::SetCtlFont(list, font));
    kit::KitFont small8;
    small8.size = 0;
    EXPECT_FALSE(kit::SetCtlFont(list, small8));
    kit::KitFont got;
    ASSERT_TRUE(kit::GetCtlFont(list, &got));
    EXPECT_EQ("fixed", got.family);
    EXPECT_EQ(8, got.size);
    xvt_vobj_destroy(win);
    EXPECT_FALSE(kit::GetCtlFont(list, &got)) << "gone with the control";
}
