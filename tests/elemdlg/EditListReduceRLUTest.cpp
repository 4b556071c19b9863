// The edit list's list control: from the stored list window or the task
// window, null once that window is gone or holds no such control. The
// proposals of a dialog's edit field: the recent strings that hold the
// typed text 300 ms after typing, a line chosen from the list, the keys
// of the field and of the list, and the strings remembered on OK.
#include "SOURCE/elemdlg/EditListReduceRLU.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "tests/kit/KitFixture.h"

#include <string>
#include <vector>

namespace {

using EditList = kittest::KitApp;

WINDOW MakeCtl(WINDOW parent, int id)
{
    RCT rct{0, 0, 20, 80};
    WINDOW ctl = xvt_win_create(W_PLAIN, &rct, "", 0, parent, 0, EM_ALL, nullptr, 0);
    kit::detail::Find(ctl)->ctlId = id;
    return ctl;
}

TEST_F(EditList, ListCtlFollowsItsWindow)
{
    CEditListReduceRLU list;
    EXPECT_EQ(list.ListCtlId(), 777);
    EXPECT_EQ(list.ListCtl(), NULL_WIN);
    WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    WINDOW dropDown = MakeCtl(task, 777);
    EXPECT_EQ(list.ListCtl(), dropDown);
    xvt_vobj_destroy(dropDown);
    EXPECT_EQ(list.ListCtl(), NULL_WIN);

    RCT rct{0, 0, 100, 200};
    WINDOW dlg = xvt_win_create(W_DOC, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    CEditListReduceRLU own(55);
    own.SetListWin(dlg);
    WINDOW ctl = MakeCtl(dlg, 55);
    EXPECT_EQ(own.ListCtl(), ctl);
    xvt_vobj_destroy(dlg);
    EXPECT_EQ(own.ListCtl(), NULL_WIN);
}

TEST(EditListNoApp, NoTaskWindowGivesNull)
{
    EXPECT_EQ(CEditListReduceRLU().ListCtl(), NULL_WIN);
}

TEST(RecentStrings, NewestLastWithoutRepeatsAndAtMostAHundred)
{
    std::vector<std::string> list;
    AddRecentString(list, "  ");
    EXPECT_TRUE(list.empty()) << "a blank text is not remembered";
    AddRecentString(list, "Hauptstrasse");
    AddRecentString(list, "Nebenweg");
    AddRecentString(list, "Hauptstrasse");
    EXPECT_EQ(list, (std::vector<std::string>{"Nebenweg", "Hauptstrasse"})) << "used again: moved to the newest";
    list.clear();
    for (int i = 0; i <= 100; ++i)
        AddRecentString(list, "s" + std::to_string(i));
    ASSERT_EQ(100u, list.size());
    EXPECT_EQ("s1", list.front()) << "the 101st string pushes out the oldest";
    EXPECT_EQ("s100", list.back());
}

// A dialog with the edit field 1674 and a second edit 1675 whose events
// all pass through the edit list under test.
class ProposalList : public kittest::KitApp {
protected:
    void SetUp() override
    {
        KitApp::SetUp();
        sList = &mList;
        const RCT rct{0, 0, 400, 600};
        mDlg = xvt_win_create(W_DOC, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, &Handler, 0);
        ASSERT_NE(NULL_WIN, mDlg);
        const RCT editAt{60, 120, 80, 400};
        mEdit = xvt_ctl_create(WC_EDIT, &editAt, "", mDlg, 0, 1674);
        const RCT otherAt{100, 120, 120, 400};
        mOther = xvt_ctl_create(WC_EDIT, &otherAt, "", mDlg, 0, 1675);
        mList.SetListWin(mDlg);
        Send(MakeEvent(E_CREATE));
        xvt_scr_set_focus_vobj(mEdit);
    }
    void TearDown() override
    {
        xvt_vobj_destroy(mDlg);
        sList = nullptr;
        KitApp::TearDown();
    }
    static long Handler(WINDOW win, EVENT* ev) { return sList ? sList->EventHandler(ev, win) : 0; }
    long Send(EVENT ev) { return xvt_win_dispatch_event(mDlg, &ev); }

    void Type(const char* text)
    {
        xvt_vobj_set_title(mEdit, text);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1674;
        ev.v.ctl.ci.type = WC_EDIT;
        ev.v.ctl.ci.v.edit.active = 1;
        Send(ev);
    }
    long Key(short key)
    {
        EVENT ev = MakeEvent(E_CHAR);
        ev.v.chr.ch = key;
        return Send(ev);
    }
    void Pick(int line, bool twice)
    {
        xvt_list_set_sel(mList.ListCtl(), line, true);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 777;
        ev.v.ctl.ci.type = WC_LBOX;
        ev.v.ctl.ci.v.lbox.dbl_click = twice ? 1 : 0;
        Send(ev);
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        const WINDOW list = mList.ListCtl();
        char buf[256];
        for (int i = 0; list != NULL_WIN && i < xvt_list_count_all(list); ++i)
            lines.emplace_back(xvt_list_get_elt(list, i, buf, sizeof buf));
        return lines;
    }
    std::string EditTitle()
    {
        char buf[256] = {};
        xvt_vobj_get_title(mEdit, buf, sizeof buf);
        return buf;
    }

    static inline CEditListReduceRLU* sList = nullptr;
    std::vector<std::string> mRecent{"Hauptstrasse", "Nebenweg", "HAUPTPLATZ"};
    CEditListReduceRLU mList{1674, 0, &mRecent};
    WINDOW mDlg = NULL_WIN;
    WINDOW mEdit = NULL_WIN;
    WINDOW mOther = NULL_WIN;
};

TEST_F(ProposalList, TypingProposesTheRecentStringsThatHoldTheText)
{
    Type("haupt");
    kit::AdvanceClock(299);
    EXPECT_FALSE(mList.IsListShown()) << "not before 300 ms";
    kit::AdvanceClock(1);
    ASSERT_TRUE(mList.IsListShown());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"HAUPTPLATZ", "Hauptstrasse"})) << "newest first, any case";
    RCT list{};
    RCT edit{};
    xvt_vobj_get_outer_rect(mList.ListCtl(), &list);
    xvt_vobj_get_outer_rect(mEdit, &edit);
    EXPECT_EQ(edit.bottom, list.top) << "below the field";
    EXPECT_EQ(edit.left, list.left);
    EXPECT_EQ(edit.right + 200, list.right);
    EXPECT_EQ(list.top + 200, list.bottom);
    EXPECT_EQ(150, kit::ListTabStop(mList.ListCtl()));

    Pick(1, false);
    EXPECT_EQ("Hauptstrasse", EditTitle());
    EXPECT_TRUE(mList.IsListShown()) << "a single click only fills the field";
    Pick(0, true);
    EXPECT_EQ("HAUPTPLATZ", EditTitle());
    EXPECT_EQ(NULL_WIN, mList.ListCtl()) << "a double click accepts and closes the list";
    EXPECT_EQ(mEdit, xvt_scr_get_focus_vobj());
}

TEST_F(ProposalList, KeysOfTheFieldAndOfTheList)
{
    EXPECT_EQ(0, Key(K_ENTER)) << "without a list Enter is the dialog's";
    EXPECT_EQ(0, Key(K_ESC));
    EXPECT_EQ(1, Key(K_DOWN));
    ASSERT_TRUE(mList.IsListShown()) << "Down opens the list with every recent string";
    EXPECT_EQ(3u, Lines().size());
    EXPECT_EQ(mList.ListCtl(), xvt_scr_get_focus_vobj());
    EXPECT_EQ(0, xvt_list_get_sel_index(mList.ListCtl()));
    EXPECT_EQ(1, Key(K_UP)) << "Up on the first line goes back to the field";
    EXPECT_EQ(mEdit, xvt_scr_get_focus_vobj());
    EXPECT_TRUE(mList.IsListShown());
    EXPECT_EQ(1, Key(K_ESC)) << "Escape in the field closes the list";
    EXPECT_FALSE(mList.IsListShown());

    Key(K_DOWN);
    Pick(2, false);
    EXPECT_EQ(1, Key(K_ENTER)) << "Enter in the list takes its line";
    EXPECT_EQ("Hauptstrasse", EditTitle());
    EXPECT_FALSE(mList.IsListShown());
    EXPECT_TRUE(kit::HasProposalKeys(mEdit)) << "the field's keys reach the dialog";
}

TEST_F(ProposalList, FocusLeavingTheFieldClosesTheListUnlessItGoesIntoIt)
{
    Key(K_DOWN);
    ASSERT_TRUE(mList.IsListShown());
    xvt_scr_set_focus_vobj(mList.ListCtl());
    EVENT lost = MakeEvent(E_CONTROL);
    lost.v.ctl.id = 1674;
    lost.v.ctl.ci.type = WC_EDIT;
    lost.v.ctl.ci.v.edit.focus_change = 1;
    Send(lost);
    kit::AdvanceClock(300);
    EXPECT_TRUE(mList.IsListShown()) << "the focus went into the list";
    xvt_scr_set_focus_vobj(mOther);
    Send(lost);
    kit::AdvanceClock(300);
    EXPECT_FALSE(mList.IsListShown());
}

TEST_F(ProposalList, OkRemembersTheTextAsTheNewestString)
{
    xvt_vobj_set_title(mEdit, "Nebenweg");
    EVENT ok = MakeEvent(E_CONTROL);
    ok.v.ctl.id = 1;
    Send(ok);
    EXPECT_EQ(mRecent, (std::vector<std::string>{"Hauptstrasse", "HAUPTPLATZ", "Nebenweg"}));
    mRecent.clear();
    Type("x");
    kit::AdvanceClock(300);
    EXPECT_FALSE(mList.IsListShown()) << "nothing to propose: no list";
}

} // namespace
