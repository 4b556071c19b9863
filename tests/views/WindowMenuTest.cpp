// The Window menu: its fixed entries, then one entry per open window of a
// type that has one, which brings that window to the front; the menu bar
// built from it.
#include "tests/views/WinFixture.h"

#include "SOURCE/base/MenuItemDef.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/WindowMenu.h"
#include "platform/kit/Menu.h"

#include <string>
#include <vector>

namespace {

class WindowMenuTest : public zlxtest::WinFixture {
protected:
    void TearDown() override
    {
        gMenuPopups[11].Items = mSavedItems;
        WinFixture::TearDown();
    }

    static std::vector<MenuItemDef*> Entries()
    {
        std::vector<MenuItemDef*> out;
        for (MenuItemDef* e = gMenuPopups[11].Items; MenuItemNotEnd(e); ++e)
            out.push_back(e);
        return out;
    }

    MenuItemDef* mSavedItems = gMenuPopups[11].Items;
};

TEST_F(WindowMenuTest, FixedEntriesThenOneEntryPerOpenWindow)
{
    BuildWindowMenu();
    const auto fixed = Entries();
    ASSERT_EQ(16u, fixed.size());
    EXPECT_EQ(20335, fixed.front()->Id);
    EXPECT_EQ(20297, fixed.back()->Id);

    CKyxChildWin* chart = gSubWinMgr.CreateSub(OPTICHARTWIN);
    chart->SetTitle("Chart A");
    ASSERT_NE(nullptr, gSubWinMgr.CreateSub(MAPWIN)); // no entry of its own
    CKyxChildWin* closed = gSubWinMgr.CreateSub(QELAWIN, 1);
    ASSERT_NE(nullptr, closed);
    CKyxChildWin* sim = gSubWinMgr.CreateSub(QELAWIN);
    sim->SetTitle("Simulation");
    BuildWindowMenu();
    const auto all = Entries();
    ASSERT_EQ(19u, all.size());
    EXPECT_STREQ("", all[16]->Title ? all[16]->Title : "");
    EXPECT_STREQ("Chart A", all[17]->Title);
    EXPECT_STREQ("Simulation", all[18]->Title);

    // Choosing an entry activates its window.
    ASSERT_NE(chart, gSubWinMgr.At(2));
    all[18]->ItemHandler(all[18]);
    EXPECT_EQ(sim, gSubWinMgr.At(0));

    // The switch entries check the windows that exist.
    EXPECT_EQ(1, all[5]->CheckPred(all[5]->Arg)); // the overview map
    EXPECT_EQ(0, all[3]->CheckPred(all[3]->Arg)); // the tool bar
}

TEST_F(WindowMenuTest, TheMenuBarShowsTheWindows)
{
    CKyxChildWin* chart = gSubWinMgr.CreateSub(OPTICHARTWIN);
    chart->SetTitle("Chart A");
    ConstructMenuTree();
    MENU_ITEM* tree = xvt_menu_get_tree(Task());
    ASSERT_NE(nullptr, tree);
    std::vector<std::string> texts;
    for (MENU_ITEM* popup = tree; popup->tag; ++popup)
        if (popup->tag == 1200)
            for (MENU_ITEM* item = popup->child; item && item->tag; ++item)
                texts.emplace_back(item->text ? item->text : "");
    xvt_res_free_menu_tree(tree);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ("Chart A", texts.back());
}

} // namespace
