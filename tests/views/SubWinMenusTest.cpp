// The menu bars of sub windows that have one: a copy of the task window's
// at creation and after every build, and the updates of the task window's
// menu reaching them; the window list of the Window menu.
#include "tests/views/WinFixture.h"

#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/WindowMenu.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Question.h"
#include "platform/kit/WinState.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using zlxtest::CTypedWin;

class CMenuWin : public CTypedWin {
public:
    CMenuWin() : CTypedWin(QELAWIN, W_DOC, 0, 0) {}
    int HasMenu() const override { return 1; }
};

int gChecked = 0;
int CheckPred(int) { return gChecked; }

class SubWinMenusTest : public zlxtest::WinFixture {
protected:
    void SetUp() override
    {
        WinFixture::SetUp();
        for (MenuPopup& p : gMenuPopups) {
            mSaved.push_back(p.Items);
            p.Items = nullptr;
        }
        gMenuPopups[0].Items = mTable;
        kit::TakeQuestionLog();
    }

    void TearDown() override
    {
        for (size_t i = 0; i < mSaved.size(); ++i)
            gMenuPopups[i].Items = mSaved[i];
        WinFixture::TearDown();
    }

    // A task-window menu bar of one popup with the given commands.
    static void SetTaskMenu(std::vector<short> tags)
    {
        std::vector<MENU_ITEM> children(tags.size() + 1);
        std::vector<std::string> texts;
        for (size_t i = 0; i < tags.size(); ++i)
            children[i] = {tags[i], const_cast<char*>("Zoom"), 0, MENU_FLAG_ENABLED | MENU_FLAG_CHECKABLE, nullptr};
        MENU_ITEM bar[2] = {{100, const_cast<char*>("Ansicht"), 0, MENU_FLAG_ENABLED, children.data()}, {}};
        xvt_menu_set_tree(Task(), bar);
    }

    static const MENU_ITEM* Item(WINDOW win, int tag, MENU_ITEM*& tree)
    {
        tree = xvt_menu_get_tree(win);
        return tree ? kit::FindMenuItemIn(tree, tag) : nullptr;
    }

    static bool Has(WINDOW win, int tag)
    {
        MENU_ITEM* tree = nullptr;
        const bool found = Item(win, tag, tree) != nullptr;
        xvt_res_free_menu_tree(tree);
        return found;
    }

    static bool Checked(WINDOW win, int tag)
    {
        MENU_ITEM* tree = nullptr;
        const MENU_ITEM* item = Item(win, tag, tree);
        const bool checked = item && (item->flags & MENU_FLAG_CHECKED);
        xvt_res_free_menu_tree(tree);
        return checked;
    }

    MenuItemDef mTable[2] = {{.CheckPred = CheckPred, .Id = 20206}, {.Id = MENU_ITEM_END_ID}};
    std::vector<MenuItemDef*> mSaved;
};

TEST_F(SubWinMenusTest, AWindowWithAMenuCarriesTheTaskWindowsMenu)
{
    SetTaskMenu({20206});
    auto* win = gSubWinMgr.AddSub(std::make_unique<CMenuWin>());
    win->Open();
    CKyxChildWin* plain = gSubWinMgr.CreateSub(OPTICHARTWIN);
    EXPECT_TRUE(Has(win->mWin, 20206));
    EXPECT_FALSE(Has(plain->mWin, 20206));
    EXPECT_NE(std::string::npos, TraceText().find(" Showing Menu \n"));
    // Its creation counts as gaining the focus: it is in front.
    EXPECT_EQ(win, gSubWinMgr.At(0));

    // A new task-window menu is copied again.
    SetTaskMenu({20206, 20207});
    gSubWinMgr.CopyMenuToSubs();
    EXPECT_TRUE(Has(win->mWin, 20207));
    EXPECT_FALSE(Has(plain->mWin, 20207));

    // The check-mark updates of the task window reach it.
    gChecked = 1;
    UpdateCheckMarksAllWins(CheckPred, nullptr);
    EXPECT_TRUE(Checked(win->mWin, 20206));
    gChecked = 0;
    UpdateMenu();
    EXPECT_FALSE(Checked(win->mWin, 20206));
    EXPECT_FALSE(Checked(Task(), 20206));
}

TEST_F(SubWinMenusTest, WithoutATaskMenuTheWindowStillOpens)
{
    xvt_menu_set_tree(Task(), nullptr);
    auto* win = gSubWinMgr.AddSub(std::make_unique<CMenuWin>());
    win->Open();
    EXPECT_TRUE(win->IsOpen());
    bool reported = false;
    for (const std::string& line : kit::TakeQuestionLog())
        reported |= line.find("konnte nicht aufgebaut werden") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(SubWinMenusTest, TheWindowListNamesTypesStylesAndTitles)
{
    CKyxChildWin* edi = gSubWinMgr.CreateSub(EDIWIN);
    edi->SetTitle("Knoten");
    CKyxChildWin* closed = gSubWinMgr.CreateSub(MAPWIN, 1);
    ASSERT_NE(nullptr, closed);
    closed->SetHad(1);
    const std::vector<std::string> lines = WindowListLines();
    ASSERT_EQ(2u, lines.size());
    char first[200];
    std::snprintf(first, sizeof first, " 0: Typ:EDIWIN\tHad:0, Win:0x%08lX\tWS_EX_TOOLWINDOW    \tKnoten",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(edi->mWin)));
    EXPECT_EQ(first, lines[0]);
    EXPECT_EQ(" 1: Typ:MAPWIN\tHad:1, Win:0x00000000\t\t", lines[1]);

    // The diagnostic command shows them in the selection dialog.
    std::string shown;
    kit::PostToGuiThread([&shown] {
        char text[256];
        const WINDOW list = xvt_win_get_ctl(SelectDlogWin(), NLDLG_LIST);
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            shown += std::string(xvt_list_get_elt(list, i, text, sizeof text)) + "\n";
    });
    SwitchWindows(99);
    EXPECT_NE(shown.find("Typ:MAPWIN"), std::string::npos) << shown;
}

} // namespace
