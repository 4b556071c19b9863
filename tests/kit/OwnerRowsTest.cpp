// Owner-drawn rows in the kit: item data and heights that follow their
// rows, rows found by their heights from the top index, the measure and
// draw records the hook gets, one image per row, the plain row when the
// hook leaves it to the kit, and word-wrapped text on a native context.
#include "platform/kit/App.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/OwnerRows.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Seen {
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<MEASUREITEMSTRUCT> measures;
    bool paint = true;
};
Seen* gSeen = nullptr;

// Measures rows of item data 7 as 30 pixels and paints every row red.
int Hook(kit::RawMsg& msg, long*)
{
    if (msg.kind == kit::RawKind::MeasureItem) {
        gSeen->measures.push_back(*msg.measureItem);
        if (msg.measureItem->itemData != 7)
            return 1;
        msg.measureItem->itemHeight = 30;
        return 0;
    }
    if (msg.kind != kit::RawKind::DrawItem || !gSeen->paint)
        return 1;
    gSeen->draws.push_back(*msg.drawItem);
    HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
    SelectObject(msg.drawItem->hDC, pen);
    const RECT& r = msg.drawItem->rcItem;
    for (int y = r.top; y < r.bottom; ++y) {
        MoveToEx(msg.drawItem->hDC, r.left, y, nullptr);
        LineTo(msg.drawItem->hDC, r.right, y);
    }
    SelectObject(msg.drawItem->hDC, static_cast<HPEN>(nullptr));
    DeleteObject(pen);
    return 0;
}

class OwnerRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gSeen = &mSeen;
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&Hook));
        const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        const RCT rct{0, 0, 200, 200};
        mDlg = xvt_win_create(WD_MODELESS, &rct, "", 0, task, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        const RCT list{0, 0, 100, 120};
        mList = xvt_ctl_create(WC_LBOX, &list, "", mDlg, kit::CTL_FLAG_OWNER_DRAWN, 7);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        gSeen = nullptr;
    }

    Seen mSeen;
    WINDOW mDlg = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

TEST_F(OwnerRowsTest, RowsKeepDataAndHeightsAndAreFoundByThem)
{
    ASSERT_TRUE(kit::IsOwnerDrawnList(mList));
    EXPECT_EQ(kit::AddOwnerRow(mList, -1, "a", 1), 0);
    EXPECT_EQ(kit::AddOwnerRow(mList, -1, "b", 7), 1);
    EXPECT_EQ(kit::AddOwnerRow(mList, 0, "c", 3), 0);
    ASSERT_EQ(mSeen.measures.size(), 3u);
    EXPECT_EQ(mSeen.measures[1].itemData, 7u);
    EXPECT_EQ(mSeen.measures[1].CtlType, ODT_LISTBOX);
    EXPECT_EQ(mSeen.measures[1].CtlID, 7u);
    // c 15, a 15, b 30 pixels high.
    const int heights[] = {15, 15, 30};
    const long data[] = {3, 1, 7};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(kit::ListRowHeight(mList, row), heights[row]) << row;
        EXPECT_EQ(kit::ListItemData(mList, row), data[row]) << row;
    }
    EXPECT_EQ(kit::ListItemData(mList, 3), -1);
    const int at[][2] = {{0, 0}, {14, 0}, {15, 1}, {30, 2}, {59, 2}, {60, -1}};
    for (const auto& a : at)
        EXPECT_EQ(kit::ListRowAt(mList, PNT{a[0], 5}), a[1]) << a[0];
    kit::SetListTopIndex(mList, 1);
    EXPECT_EQ(kit::ListRowAt(mList, PNT{16, 5}), 2);
    EXPECT_EQ(kit::ListRowTop(mList, 0), -15);
    EXPECT_EQ(kit::ListRowTop(mList, 2), 15);
    // Removing a row keeps the others' data and heights; a plain refill
    // starts them afresh.
    ASSERT_TRUE(xvt_list_rem(mList, 0));
    EXPECT_EQ(kit::ListItemData(mList, 1), 7);
    EXPECT_EQ(kit::ListRowHeight(mList, 1), 30);
    xvt_list_clear(mList);
    xvt_list_add(mList, -1, "x");
    EXPECT_EQ(kit::ListItemData(mList, 0), 0);
    EXPECT_EQ(kit::ListRowHeight(mList, 0), kit::LIST_ROW_HEIGHT);
}

TEST_F(OwnerRowsTest, EachRowIsPaintedIntoAnImageOfItsOwn)
{
    kit::AddOwnerRow(mList, -1, "a", 1);
    kit::AddOwnerRow(mList, -1, "b", 7);
    xvt_list_set_sel(mList, 1, true);
    xvt_scr_set_focus_vobj(mList);
    const auto pic = kit::RenderOwnerRow(mList, 1);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width, 120);
    EXPECT_EQ(pic->Height, 30);
    EXPECT_EQ(pic->Rgba[0], 255);
    EXPECT_EQ(pic->Rgba[1], 0);
    ASSERT_EQ(mSeen.draws.size(), 1u);
    const DRAWITEMSTRUCT& d = mSeen.draws[0];
    EXPECT_EQ(d.itemID, 1);
    EXPECT_EQ(d.itemData, 7u);
    EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(d.itemState, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(d.hwndItem, mList);
    EXPECT_EQ(d.rcItem.bottom, 30);
    xvt_vobj_set_enabled(mList, false);
    (void)kit::RenderOwnerRow(mList, 0);
    EXPECT_EQ(mSeen.draws.back().itemState, ODS_DISABLED);
    EXPECT_EQ(kit::RenderOwnerRow(mList, 2), nullptr);

    // A drop-down list's edit part shows the selected item.
    const RCT rct{0, 0, 16, 80};
    const WINDOW combo = xvt_ctl_create(WC_LISTBUTTON, &rct, "", mDlg, kit::CTL_FLAG_OWNER_DRAWN, 8);
    kit::AddOwnerRow(combo, -1, "", 5);
    kit::AddOwnerRow(combo, -1, "", 6);
    EXPECT_EQ(kit::ListRowHeight(combo, 0), kit::COMBO_ITEM_HEIGHT);
    xvt_list_set_sel(combo, 1, true);
    const auto edit = kit::RenderOwnerRow(combo, -1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(mSeen.draws.back().itemData, 6u);
    EXPECT_TRUE(mSeen.draws.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(mSeen.draws.back().CtlType, ODT_COMBOBOX);

    // A row the hook leaves to the kit shows its text on white.
    mSeen.paint = false;
    xvt_vobj_set_enabled(mList, true);
    xvt_list_set_sel(mList, 1, false);
    const auto plain = kit::RenderOwnerRow(mList, 0);
    int dark = 0;
    for (size_t i = 0; i < plain->Rgba.size(); i += 4)
        dark += plain->Rgba[i] < 128;
    EXPECT_EQ(plain->Rgba[0], 255);
    EXPECT_GT(dark, 3) << "the text";
}

TEST_F(OwnerRowsTest, WrappedTextGrowsDownwardsInsideItsRectangle)
{
    LOGFONTA lf;
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = NativeDcOf(mList);
    SelectObject(dc, font);
    const char* text = "Ein langer Text, der in einer schmalen Spalte umbrechen muss";
    RECT wide{0, 0, 2000, 0};
    const int one = DrawTextA(dc, text, -1, &wide, DT_WORDBREAK | DT_CALCRECT);
    RECT narrow{0, 0, 60, 0};
    const int many = DrawTextA(dc, text, -1, &narrow, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(one, 0);
    EXPECT_GE(many, 4 * one);
    EXPECT_EQ(narrow.bottom, many);
    // A word longer than the width breaks inside.
    RECT tiny{0, 0, 20, 0};
    EXPECT_GT(DrawTextA(dc, "Donaudampfschifffahrt", -1, &tiny, DT_WORDBREAK | DT_CALCRECT), one);
    // Drawn text stays inside its rectangle.
    xvt_dwin_clear(mList, COLOR_WHITE);
    SetTextColor(dc, 0);
    RECT box{10, 10, 70, 40};
    DrawTextA(dc, text, -1, &box, DT_WORDBREAK);
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool dark = (kit::GetPixel(mList, x, y) & 0xFF) < 128;
            const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            (in ? inside : outside) += dark;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    SelectObject(dc, static_cast<HFONT>(nullptr));
    DeleteObject(font);
}

} // namespace
