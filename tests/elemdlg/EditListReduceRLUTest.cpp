// The edit list's list control: from the stored list window or the task
// window, null once that window is gone or holds no such control.
#include "SOURCE/elemdlg/EditListReduceRLU.h"

#include "platform/kit/Core.h"
#include "tests/kit/KitFixture.h"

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

} // namespace
