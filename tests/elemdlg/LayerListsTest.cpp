// The layer edit lists on the layer dialog's working map: the title
// filter, the check columns with AUTOSHOW and the active column taking
// the visible bit along, the radio-button rule of group variants, the
// locks inherited from at most ten ancestors and the write-back.
#include "SOURCE/elemdlg/LayerEditList.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "tests/base/BaseFixture.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LayerListsTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        const RCT rct{0, 0, 300, 300};
        mWin = xvt_win_create(WD_MODELESS, &rct, "Schichten", 0, task, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        const RCT listRct{10, 10, 260, 200};
        mList = xvt_ctl_create(WC_LBOX, &listRct, "", mWin, kit::CTL_FLAG_OWNER_DRAWN, 100);
        ASSERT_NE(mList, NULL_WIN);
        kit::SetListMultiSel(mList, true);
        LayerWorkMap().Clear();
    }
    void TearDown() override
    {
        LayerWorkMap().Clear();
        LayerEditList(0).clear();
        SetLayerEditList(1, {});
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    CProjectRec* Add(uint16_t id, const char* title, uint32_t flags = PRJ_VISIBLE | PRJ_ACTIVE,
                     const char* group = "", uint16_t parent = 0)
    {
        CProjectRec* rec = LayerWorkMap().Add(id, title);
        rec->mFlags = flags;
        std::snprintf(rec->mGroup, sizeof rec->mGroup, "%s", group);
        rec->mParentID = parent;
        return rec;
    }
    void Show()
    {
        RebuildEditList(nullptr, 0);
        FillLayerList(mList, nullptr, 0);
    }
    int RowOf(const char* title)
    {
        const auto& list = LayerEditList(0);
        for (size_t i = 0; i < list.size(); ++i)
            if (std::string(list[i].mTitle) == title)
                return int(i);
        return -1;
    }
    uint32_t Flags(const char* title) { return LayerEditList(0)[size_t(RowOf(title))].mFlags; }
    void Click(const char* title, int column)
    {
        for (int i = 0; i < xvt_list_count_all(mList); ++i)
            xvt_list_set_sel(mList, i, false);
        ASSERT_EQ(ToggleLayerColumn(mList, RowOf(title), column, 0), 0);
    }
    std::string Visible()
    {
        std::string out;
        for (const CProjectRec& rec : LayerEditList(0))
            if (rec.mFlags & PRJ_VISIBLE)
                out += std::string(out.empty() ? "" : " ") + rec.mTitle;
        return out;
    }

    WINDOW mWin = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

TEST_F(LayerListsTest, FilterKeepsTitlesContainingItInAnyCase)
{
    Add(1, "Abwasser");
    Add(2, "Grab");
    Add(3, "Wasser");
    RebuildEditList("ab", 0);
    ASSERT_EQ(LayerEditList(0).size(), 2u);
    EXPECT_EQ(RowOf("Wasser"), -1);
    RebuildEditList("", 0);
    EXPECT_EQ(LayerEditList(0).size(), 3u);
    // Filling the list shows one row per record, the nesting as "+ ".
    Add(4, "Kind", PRJ_VISIBLE | PRJ_ACTIVE, "", 3)->mDepth = 1;
    Show();
    ASSERT_EQ(xvt_list_count_all(mList), 4);
    char text[64];
    xvt_list_get_elt(mList, RowOf("Kind"), text, sizeof text);
    EXPECT_STREQ(text, "+ Kind");
}

TEST_F(LayerListsTest, CheckColumnsSwitchTheirBitAndRespectAutoShow)
{
    Add(1, "Auto", PRJ_ACTIVE | PRJ_AUTOSHOW);
    Add(2, "Aus", 0);
    Add(3, "Gesperrt");
    Show();
    // The visible column of an automatically shown layer does nothing.
    Click("Auto", 0);
    EXPECT_EQ(Flags("Auto") & PRJ_VISIBLE, 0u);
    // The active column of a hidden, inactive layer shows and activates
    // it; again, it hides and deactivates it.
    Click("Aus", 1);
    EXPECT_EQ(Flags("Aus") & (PRJ_VISIBLE | PRJ_ACTIVE), PRJ_VISIBLE | PRJ_ACTIVE);
    Click("Aus", 1);
    EXPECT_EQ(Flags("Aus") & (PRJ_VISIBLE | PRJ_ACTIVE), 0u);
    // Column c is bit 1 << c.
    Click("Gesperrt", 2);
    EXPECT_EQ(Flags("Gesperrt") & PRJ_LOCKED, PRJ_LOCKED);
    // The write-back puts the edited records into the working map.
    ASSERT_EQ(WriteBackEditList(0, 0), 0);
    EXPECT_EQ(LayerWorkMap().FindID(3)->mFlags & PRJ_LOCKED, PRJ_LOCKED);
}

TEST_F(LayerListsTest, GroupVariantsBehaveLikeRadioButtons)
{
    Add(1, "Eins", PRJ_VISIBLE | PRJ_ACTIVE, "A-1");
    Add(2, "Zwei", PRJ_ACTIVE, "A-2");
    Add(3, "Alle", PRJ_VISIBLE | PRJ_ACTIVE, "A");
    Add(4, "Fremd", PRJ_VISIBLE | PRJ_ACTIVE, "B");
    Show();
    Click("Zwei", 0);
    EXPECT_EQ(Visible(), "Fremd Zwei");
    Click("Alle", 0);
    EXPECT_EQ(Visible(), "Alle Fremd");
    // The working map follows the rule too.
    EXPECT_EQ(LayerWorkMap().FindID(2)->mFlags & PRJ_VISIBLE, 0u);
}

TEST_F(LayerListsTest, LocksAreInheritedFromAtMostTenAncestors)
{
    Add(1, "Wurzel", PRJ_LOCKED);          // invisible, inactive, locked
    Add(2, "Mitte", PRJ_VISIBLE | PRJ_ACTIVE | PRJ_SELLOCKED, "", 1);
    const CProjectRec* leaf = Add(3, "Blatt", PRJ_VISIBLE | PRJ_ACTIVE, "", 2);
    EXPECT_EQ(InheritedLocks(LayerWorkMap(), *leaf), 1 | 2 | 4 | 16);
    // Twelve levels: the root is the 11th ancestor and does not count.
    for (uint16_t id = 10; id <= 21; ++id)
        Add(id, "Kette", PRJ_VISIBLE | PRJ_ACTIVE, "", uint16_t(id == 10 ? 1 : id - 1));
    EXPECT_EQ(InheritedLocks(LayerWorkMap(), *LayerWorkMap().FindID(20)), 0);
    EXPECT_EQ(InheritedLocks(LayerWorkMap(), *LayerWorkMap().FindID(19)), 1 | 2 | 4);
}

TEST_F(LayerListsTest, FlagBitsMustBeSingleBits)
{
    EXPECT_EQ(SetFlagBit(0x10, 0x4, 1), 0x14u);
    EXPECT_EQ(SetFlagBit(0x14, 0x4, 0), 0x10u);
    // Two bits at once are refused (an internal error) and change nothing.
    EXPECT_EQ(SetFlagBit(0x14, 0x6, 1), 0x14u);
}

} // namespace
