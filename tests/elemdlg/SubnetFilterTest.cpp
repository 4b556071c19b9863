// The sub-network filter with a script standing for the user: the chooser
// on N = 0 and after N grew, the pass that hides the objects of switched
// off sub-networks and always shows numbers outside the states, and the
// filter marks counted, cleared and offered in the menu.
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/elemdlg/FilterMarks.h"
#include "SOURCE/elemdlg/SubnetFilter.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "tests/elemdlg/LayerUserFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zlxtest {
namespace {

class SubnetFilterTest : public LayerUserFixture {
protected:
    void SetUp() override
    {
        LayerUserFixture::SetUp();
        // NETZNR of the five objects: 0, 1, 1, -1 (none) and 9 (beyond
        // every state).
        MakeTableType({{"A", "1", "0", "0", "", "", ""},
                       {"B", "2", "0", "1", "", "", ""},
                       {"C", "3", "0", "1", "", "", ""},
                       {"D", "4", "0", "-1", "", "", ""},
                       {"E", "5", "0", "9", "", "", ""}});
        SubnetStateArray().clear();
    }
    void TearDown() override
    {
        SubnetStateArray().clear();
        gLastMark = 0;
        LayerUserFixture::TearDown();
    }

    static void Click(WINDOW dlg, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(dlg, &ev);
    }
    static std::vector<std::string> Rows(WINDOW dlg)
    {
        const WINDOW list = xvt_win_get_ctl(dlg, NLDLG_LIST);
        std::vector<std::string> rows;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            rows.push_back(std::string(xvt_list_get_elt(list, i, text, sizeof text)) +
                           (kit::ListRowChecked(list, i) ? " +" : " -"));
        return rows;
    }
    static void ToggleRow(WINDOW dlg, int row)
    {
        const WINDOW list = xvt_win_get_ctl(dlg, NLDLG_LIST);
        const PNT where{int16_t(row * 15 + 5), 5};
        kit::SetListClickPoint(list, where);
        xvt_list_set_sel(list, kit::ListRowAt(list, where), true);
        Click(dlg, NLDLG_LIST);
    }
    // Runs the chooser; the script sees its rows, may toggle some, and ends
    // it with button `end`.
    int Choose(std::vector<std::string>* rows, std::vector<int> toggle, int end)
    {
        kit::PostToGuiThread([rows, toggle, end] {
            const WINDOW dlg = CheckListDlogWin();
            for (int row : toggle)
                ToggleRow(dlg, row);
            if (rows)
                *rows = Rows(dlg);
            Click(dlg, end);
        });
        return SubnetChooser();
    }
};

TEST_F(SubnetFilterTest, WithoutSubNetworksTheChooserOffersNumberZeroAlone)
{
    mNetz->Data()->mSubNetCount = 0;
    std::vector<std::string> rows;
    EXPECT_EQ(Choose(&rows, {}, 1), 1);
    EXPECT_EQ(rows, std::vector<std::string>{"Teilnetz 0 (1 Objekte) +"});
    EXPECT_EQ(SubnetStateArray(), std::vector<int32_t>{1});
}

TEST_F(SubnetFilterTest, GrownNumbersAreShownOnAndKeptStatesStay)
{
    SubnetStateArray() = {1, 0, 1, 0};
    mNetz->Data()->mSubNetCount = 5;
    std::vector<std::string> rows;
    EXPECT_EQ(Choose(&rows, {}, 1), 1);
    EXPECT_EQ(rows, (std::vector<std::string>{"Teilnetz 0 (1 Objekte) +", "Teilnetz 1 (2 Objekte) -",
                                              "Teilnetz 2 (0 Objekte) +", "Teilnetz 3 (0 Objekte) -",
                                              "Teilnetz 4 (0 Objekte) +", "Teilnetz 5 (0 Objekte) +"}));
    EXPECT_EQ(SubnetStateArray(), (std::vector<int32_t>{1, 0, 1, 0, 1, 1}));

    // Cancel keeps the states although rows were switched.
    EXPECT_EQ(Choose(nullptr, {0, 4}, 2), 0);
    EXPECT_EQ(SubnetStateArray(), (std::vector<int32_t>{1, 0, 1, 0, 1, 1}));
    EXPECT_EQ(Choose(nullptr, {1}, 1), 1);
    EXPECT_EQ(SubnetStateArray(), (std::vector<int32_t>{1, 1, 1, 0, 1, 1}));
}

TEST_F(SubnetFilterTest, HiddenSubNetworksHideTheirObjectsAndUnknownNumbersStayShown)
{
    SubnetStateArray() = {1, 0};
    // A stale mark on the object without a number is taken away.
    Obj(kWithTable, 4)->mState |= OBJSTATE_STATEHIDDEN;
    ASSERT_EQ(ApplySubnetFilter(), 0);
    std::vector<int> hidden;
    for (int n = 1; n <= 5; ++n)
        hidden.push_back(Obj(kWithTable, n)->IsStateHidden());
    EXPECT_EQ(hidden, (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_EQ(CountSubnetHiddenObjects(), 2);

    SubnetStateArray() = {0, 1};
    ASSERT_EQ(ApplySubnetFilter(), 0);
    EXPECT_EQ(CountSubnetHiddenObjects(), 1);
    EXPECT_TRUE(Obj(kWithTable, 1)->IsStateHidden());
}

TEST_F(SubnetFilterTest, ClearingMarksWorksWithAndWithoutMarks)
{
    Obj(kWithTable, 2)->SetMark(1);
    Obj(kWithTable, 3)->SetMark(1);
    Mngr(kWithTable).mInMem = 0;
    EXPECT_EQ(CountMarkedObjects(), 0) << "only types whose objects are loaded count";
    Mngr(kWithTable).mInMem = 1;
    EXPECT_EQ(CountMarkedObjects(), 2);
    EXPECT_EQ(ClearAllMarksUnavailable(0), 0);

    ClearAllMarks();
    EXPECT_EQ(CountMarkedObjects(), 0);
    EXPECT_EQ(gLastMark, 0);
    EXPECT_EQ(ClearAllMarksUnavailable(0), 0) << "no marks were set since";
    // Marks that were set and are gone: the menu entry is unavailable.
    gLastMark = 1;
    EXPECT_EQ(ClearAllMarksUnavailable(0), 1);

    // With no mark set it still recomputes the visibility.
    mNetz->mSetVisiblesMs = -1;
    ClearAllMarks();
    EXPECT_GE(mNetz->mSetVisiblesMs, 0);
}

} // namespace
} // namespace zlxtest
