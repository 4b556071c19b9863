// Owner-drawn lists and combos: the item data, the colour pickers' order
// and selections, check and layer rows with their keys and mouse tests,
// the rows painted one image each (pixels against the colour map and the
// bundle's bitmaps and icons, a few golden images), and the status
// window's message rows with their heights, clicks and text file.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/LayerEditList.h"
#include "SOURCE/shell/BitmapDraw.h"
#include "SOURCE/shell/MessageRows.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/shell/OwnerLists.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/App.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DrawBitmap.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/OwnerRows.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kListWidth = 260;

uint32_t Pixel(const kit::Picture& pic, int x, int y)
{
    const size_t at = (size_t(y) * size_t(pic.Width) + size_t(x)) * 4;
    return (uint32_t(pic.Rgba[at]) << 16) | (uint32_t(pic.Rgba[at + 1]) << 8) | pic.Rgba[at + 2];
}

class OwnerListsTest : public zlxtest::TablesFixture, public zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        InstallNativeMsgHook();
        const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        const RCT rct{0, 0, 300, 300};
        mWin = xvt_win_create(WD_MODELESS, &rct, "Listen", 0, task, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        const RCT listRct{10, 10, 160, 10 + kListWidth};
        mList = xvt_ctl_create(WC_LBOX, &listRct, "", mWin, kit::CTL_FLAG_OWNER_DRAWN, 50);
        ASSERT_NE(mList, NULL_WIN);
    }

    void TearDown() override
    {
        SetLayerEditList(0, {});
        SetLayerEditList(1, {});
        SetLayerViewState(0);
        gStatusWindow = nullptr;
        gApplState.Calculating = 0;
        ReleaseArrays();
        xvt_app_destroy();
        TablesFixture::TearDown();
    }

    WINDOW Combo()
    {
        const RCT rct{10, 10, 26, 150};
        return CreateOwnerCombo(mWin, &rct, 60, 1);
    }

    void ClickAt(PNT where) { kit::SetListClickPoint(mList, where); }

    WINDOW mWin = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

// The item data's bit fields, and the picker order against the colour
// names the pickers are known to list.
TEST(OwnerItemData, BitFieldsAndColourOrder)
{
    struct Case {
        int kind, value;
        uint32_t data;
    };
    const Case cases[] = {{1, 0, 0x1}, {28, 65535, 0x1FFFFC}, {31, 98, 0xC5F}, {26, 70000, 26 | (4464u << 5)}};
    for (const Case& c : cases) {
        EXPECT_EQ(OwnerItemData(c.kind, c.value), c.data) << c.kind << "/" << c.value;
        EXPECT_EQ(OwnerItemKind(c.data), c.kind);
        EXPECT_EQ(OwnerItemValue(c.data), c.value & 0xFFFF);
    }
    // White, light grey, grey, black, dark red, red, magenta, purple, dark
    // blue, blue, cyan, teal, dark green, green, yellow, olive.
    const int listed[16] = {1, 9, 8, 0, 2, 10, 15, 7, 4, 12, 14, 6, 3, 11, 5, 13};
    for (int pos = 0; pos < 16; ++pos) {
        EXPECT_EQ(ColorNumberToColorIndex(DisplayPosToColorNumber(pos)), listed[pos]) << pos;
        EXPECT_EQ(ColorNumberToDisplayPos(DisplayPosToColorNumber(pos)), pos);
    }
    EXPECT_EQ(ColorNumberToDisplayPos(-1), 0);
    EXPECT_EQ(ColorNumberToDisplayPos(16), 0);
}

TEST_F(OwnerListsTest, ColourPickersSelectByColourNumberAndMapBack)
{
    const WINDOW combo = Combo();
    ASSERT_NE(combo, NULL_WIN);
    EXPECT_TRUE(kit::IsOwnerDrawnList(combo));
    OwnerComboFillMapped(combo, 16, 8, 1); // grey
    EXPECT_EQ(xvt_list_get_sel_index(combo), 2);
    EXPECT_EQ(OwnerComboGetSel(combo), 12);
    EXPECT_EQ(OwnerComboGetSelMapped(combo, 1), 8);
    for (int index = 0; index < 16; ++index) {
        OwnerComboReset(combo);
        OwnerComboFillMapped(combo, 16, index, 1);
        EXPECT_EQ(OwnerComboGetSelMapped(combo, 1), index) << index;
    }
    // A none entry first counts colour numbers from 1; the entry itself is 0.
    OwnerComboReset(combo);
    OwnerComboAddNone(combo, OWNER_COLOR);
    OwnerComboFillMapped(combo, 16, 8, 1);
    EXPECT_EQ(xvt_list_get_sel_index(combo), 3);
    EXPECT_EQ(OwnerComboGetSel(combo), 13);
    xvt_list_set_sel(combo, 0, true);
    EXPECT_EQ(OwnerComboGetSel(combo), 0);
    // Other kinds give the item index; nothing selected gives 1.
    OwnerComboReset(combo);
    OwnerComboAddAuto(combo, OWNER_LINE_WIDTH);
    OwnerComboFillKind(combo, OWNER_LINE_WIDTH, 10, 4);
    EXPECT_EQ(OwnerComboGetSel(combo), 4);
    EXPECT_EQ(OwnerItemValue(uint32_t(kit::ListItemData(combo, 4))), 3);
    OwnerComboReset(combo);
    EXPECT_EQ(OwnerComboGetSel(combo), 1);
    // Moving keeps the control and gives it the drop-down height.
    const RCT moved{40, 20, 56, 180};
    EXPECT_EQ(CreateOwnerCombo(mWin, &moved, 60, 0), combo);
    RCT now{};
    xvt_vobj_get_outer_rect(combo, &now);
    EXPECT_EQ(now.top, 40);
    EXPECT_EQ(now.bottom - now.top, 200);
}

TEST_F(OwnerListsTest, CheckRowsKeepTheirStateAsKind)
{
    struct Case {
        int state, kind, check;
    };
    const Case cases[] = {{0, 20, 0}, {1, 21, 1}, {7, 21, 1}, {-1, 22, -1}, {-2, 23, -2}};
    for (const Case& c : cases)
        InsertOwnerListItem(mList, "Zeile", -1, c.state);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(OwnerItemKind(uint32_t(kit::ListItemData(mList, row))), cases[row].kind) << row;
        EXPECT_EQ(GetOwnerListCheck(mList, row), cases[row].check) << row;
        EXPECT_EQ(GetOwnerListValue(mList, row), row);
    }
    SetOwnerListCheck(mList, 0, -2);
    EXPECT_EQ(OwnerItemKind(uint32_t(kit::ListItemData(mList, 0))), OWNER_CHECK_DISABLED);
    EXPECT_EQ(GetOwnerListCheck(mList, 0), -2);
    EXPECT_EQ(GetOwnerListCheck(mList, 5), -1);
    EXPECT_EQ(GetOwnerListValue(mList, -1), -1);
    // Rows keep their data when a row is removed before them.
    ASSERT_TRUE(xvt_list_rem(mList, 0));
    EXPECT_EQ(GetOwnerListCheck(mList, 0), 1);
    EXPECT_EQ(GetOwnerListValue(mList, 3), 4);
}

TEST_F(OwnerListsTest, LayerKeysBeyondTheRowsAreRefused)
{
    EXPECT_EQ(InsertLayerRow(mList, "Schicht", -1, 65535, 0), 0);
    EXPECT_EQ(kit::ListItemData(mList, 0), long(OwnerItemData(OWNER_LAYER, 65535)));
    EXPECT_EQ(InsertLayerRow(mList, "Kompakt", -1, 12, 1), 1);
    EXPECT_EQ(OwnerItemKind(uint32_t(kit::ListItemData(mList, 1))), OWNER_LAYER_COMPACT);

    const size_t before = Trace().size();
    EXPECT_EQ(InsertLayerRow(mList, "Zu gross", -1, 70000, 0), 2);
    EXPECT_NE(Trace().substr(before).find("l == LayerKey"), std::string::npos);
    EXPECT_EQ(kit::ListItemData(mList, 2), 0) << "no layer data";

    const size_t later = Trace().size();
    EXPECT_EQ(InsertLayerRow(mList, "Viel zu gross", -1, 134217728, 0), -1);
    EXPECT_NE(Trace().substr(later).find("LAYER Key too high. Max Key value: 134217727"), std::string::npos);
    EXPECT_EQ(xvt_list_count_all(mList), 3);

    SetLayerRow(mList, 1, 40, 0);
    EXPECT_EQ(kit::ListItemData(mList, 1), long(OwnerItemData(OWNER_LAYER, 40)));
}

TEST_F(OwnerListsTest, HitTestsOfLayerAndCheckRows)
{
    for (int i = 0; i < 4; ++i)
        InsertOwnerListItem(mList, "Zeile", -1, 0);
    xvt_list_set_sel(mList, 1, true);
    struct Case {
        int layout;
        PNT where; // v, h
        int result, row, column;
    };
    const Case cases[] = {
        {1, {20, 100}, 1, 1, 2},  {1, {20, 225}, 0, 1, 5},  {1, {20, 0}, 0, 1, 0},    {1, {70, 30}, 0, 4, 0},
        {-1, {50, 20}, 1, 3, 1},  {-1, {50, 38}, 0, 3, 2},  {0, {20, 7}, 1, 1, 0},    {0, {5, 7}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ClickAt(c.where);
        int row = -9, column = -9;
        EXPECT_EQ(LayerRowHitTest(mList, c.layout, &row, &column), c.result) << c.layout << " " << c.where.v << "/" << c.where.h;
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
    }
    ClickAt(PNT{20, 7});
    EXPECT_EQ(IsOnSelectedCheck(mList), 1);
    EXPECT_EQ(IsOnSelectedCheck(mList), 0) << "the click is used up";
    ClickAt(PNT{35, 7});
    EXPECT_EQ(IsOnSelectedCheck(mList), 0) << "not the selected row";
    ClickAt(PNT{59, 7});
    EXPECT_EQ(IsBelowLastItem(mList), 0);
    ClickAt(PNT{60, 7});
    EXPECT_EQ(IsBelowLastItem(mList), 1);
    // Scrolled down one row, the first visible row is row 1.
    kit::SetListTopIndex(mList, 1);
    ClickAt(PNT{5, 7});
    EXPECT_EQ(IsOnSelectedCheck(mList), 1);
}

// The picker rows: a colour's swatch in its colour map value, framed black
// unless disabled; the hatches lean as named.
TEST_F(OwnerListsTest, PickerRowsPaintTheirColoursAndPatterns)
{
    const WINDOW combo = Combo();
    OwnerComboFill(combo, 16, 0);
    for (int pos = 0; pos < 16; ++pos) {
        const auto pic = kit::RenderOwnerRow(combo, pos);
        ASSERT_NE(pic, nullptr);
        ASSERT_EQ(pic->Height, kit::COMBO_ITEM_HEIGHT);
        const int index = ColorNumberToColorIndex(DisplayPosToColorNumber(pos));
        const uint32_t want = uint32_t(xColorMap[size_t(index)]) & 0xFFFFFF;
        EXPECT_EQ(Pixel(*pic, pic->Width - 20, 8), want) << pos;
        EXPECT_EQ(Pixel(*pic, pic->Width - 20, 2), 0u) << "frame " << pos;
    }
    xvt_vobj_set_enabled(combo, false);
    const auto disabled = kit::RenderOwnerRow(combo, 5);
    EXPECT_EQ(Pixel(*disabled, disabled->Width - 20, 2), Pixel(*disabled, disabled->Width - 20, 8)) << "no frame";
    xvt_vobj_set_enabled(combo, true);

    // Pattern rows fill in the colour of the last colour entry drawn (red).
    OwnerComboReset(combo);
    OwnerComboFillKind(combo, OWNER_COLOR, 16, 10);
    OwnerComboFillKind(combo, OWNER_PATTERN, 8, 0);
    (void)kit::RenderOwnerRow(combo, 5); // red
    const uint32_t red = uint32_t(xColorMap[10]) & 0xFFFFFF;
    const auto slope = [&](int pattern) {
        const auto pic = kit::RenderOwnerRow(combo, 16 + pattern);
        // A hatch pixel inside, and where its line goes on.
        for (int y = 4; y < 10; ++y)
            for (int x = 10; x < 30; ++x)
                if (Pixel(*pic, x, y) == red)
                    return Pixel(*pic, x + 1, y - 1) == red ? '/' : Pixel(*pic, x + 1, y + 1) == red ? '\\' : '?';
        return ' ';
    };
    EXPECT_EQ(slope(4), '/') << "backward diagonal";
    EXPECT_EQ(slope(5), '\\') << "forward diagonal";
    EXPECT_EQ(slope(0), ' ') << "no fill";
}

// Without a theme the check box is our own: white, framed black, grey
// inside for the mixed and disabled kinds, a check mark for the checked
// and mixed kinds.
TEST_F(OwnerListsTest, CheckRowsDrawTheirOwnBoxWithoutATheme)
{
    ASSERT_FALSE(kit::HasVisualStyles());
    for (int state : {0, 1, -1, -2})
        InsertOwnerListItem(mList, "Rohr", -1, state);
    struct Look {
        uint32_t inside;   // a pixel of the box away from the mark
        bool marked;       // black or grey mark pixels in the box
    };
    const Look looks[] = {{0xFFFFFF, false}, {0xFFFFFF, true}, {0xC0C0C0, true}, {0xC0C0C0, false}};
    for (int row = 0; row < 4; ++row) {
        const auto pic = kit::RenderOwnerRow(mList, row);
        ASSERT_EQ(pic->Height, kit::LIST_ROW_HEIGHT);
        EXPECT_EQ(Pixel(*pic, 3, 7), 0u) << "frame " << row;
        EXPECT_EQ(Pixel(*pic, 8, 2), 0u) << "frame " << row;
        EXPECT_EQ(Pixel(*pic, 12, 3), looks[row].inside) << row;
        int marks = 0;
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 13; ++x)
                marks += Pixel(*pic, x, y) != looks[row].inside;
        EXPECT_EQ(marks > 4, looks[row].marked) << row << ": " << marks;
    }
}

// Layer rows show the bundle's bitmaps 2000 + i, 100 more when the
// attribute is not set, and the hidden-layer bitmap for the first one; the
// cells start 16 + 45 i pixels into the row (1 pixel inside the item).
TEST_F(OwnerListsTest, LayerRowsShowTheAttributeBitmaps)
{
    SetLayerEditList(0, {CLayerEditItem{7, 0x1 | 0x4, 0, 0, 0, "Info"}, CLayerEditItem{8, LAYER_HIDDEN | 0x1, 0, 0, 0, ""}});
    InsertLayerRow(mList, "Wasser", -1, 7, 0);
    InsertLayerRow(mList, "Versteckt", -1, 8, 0);
    const auto compare = [&](const kit::Picture& row, int x, int bitmapNo) {
        const auto bmp = LoadResBitmap(bitmapNo);
        ASSERT_NE(bmp, nullptr) << bitmapNo;
        int differ = 0;
        for (int y = 0; y < 12; ++y)
            for (int i = 0; i < 12; ++i) {
                const size_t at = (size_t(y) * size_t(bmp->Width) + size_t(i)) * 4;
                const uint32_t want = (uint32_t(bmp->Rgba[at]) << 16) | (uint32_t(bmp->Rgba[at + 1]) << 8) | bmp->Rgba[at + 2];
                // White is left out: the row's background shows there.
                if (want != 0xFFFFFF)
                    differ += Pixel(row, x + i, 1 + y) != want;
            }
        EXPECT_EQ(differ, 0) << "bitmap " << bitmapNo << " at " << x;
    };
    const auto first = kit::RenderOwnerRow(mList, 0);
    const int expected[5] = {2000, 2101, 2002, 2103, 2104};
    for (int i = 0; i < 5; ++i)
        compare(*first, 17 + 45 * i, expected[i]);
    compare(*kit::RenderOwnerRow(mList, 1), 17, 2010);
    SetLayerViewState(1);
    SetLayerEditList(0, {CLayerEditItem{7, 0x1 | LAYER_OFF_IN_STATE, 0, 0, 0, ""}});
    compare(*kit::RenderOwnerRow(mList, 0), 17, 2110);
}

// A few rows as golden images (ZLX_UPDATE_GOLDEN=1 writes them anew);
// anti-aliased text may differ a little between machines. Line widths
// follow the output scale of the last view, which is pinned to 3 device
// units per millimetre on the screen: width 3 is a line 3 pixels wide.
TEST_F(OwnerListsTest, RowsMatchTheirGoldenImages)
{
    struct Pinned {
        float scale = gOutputScale;
        float sigLine = gUserSizes.SigLine;
        int outDev = gModes.OutDev;
        int preview = gModes.OptnPreview;
        Pinned()
        {
            gOutputScale = 3.0f;
            gUserSizes.SigLine = 1.0f;
            gModes.OutDev = 1;
            gModes.OptnPreview = 0;
        }
        ~Pinned()
        {
            gOutputScale = scale;
            gUserSizes.SigLine = sigLine;
            gModes.OutDev = outDev;
            gModes.OptnPreview = preview;
        }
    } pinned;
    const std::filesystem::path dir = std::filesystem::path(ZLX_SHELL_TEST_DATA) / "owner";
    const WINDOW combo = Combo();
    OwnerComboFillKind(combo, OWNER_LINE_WIDTH, 3, 0);
    OwnerComboFillKind(combo, OWNER_TEXT_SIZE, 2, -1);
    InsertOwnerListItem(mList, "Knoten", -1, 1);
    SetLayerEditList(1, {CLayerEditItem{3, 0x3 | LAYER_OWN_COLOR | LAYER_CURRENT, 10, 0x2, 0, ""}});
    InsertLayerRow(mList, "Strom", -1, 3, 1);
    struct Golden {
        WINDOW ctl;
        int row;
        const char* name;
    };
    const Golden goldens[] = {{combo, 2, "width3.png"}, {combo, 4, "textsize.png"}, {mList, 0, "check.png"},
                              {mList, 1, "layer27.png"}};
    for (const Golden& g : goldens) {
        const auto pic = kit::RenderOwnerRow(g.ctl, g.row);
        ASSERT_NE(pic, nullptr);
        const std::filesystem::path file = dir / g.name;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pic->Width, pic->Height);
        for (int y = 0; y < pic->Height; ++y)
            for (int x = 0; x < pic->Width; ++x)
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img))[x] =
                    Pixel(*pic, x, y);
        cairo_surface_mark_dirty(img);
        if (const char* update = std::getenv("ZLX_UPDATE_GOLDEN"); update && *update == '1') {
            std::filesystem::create_directories(dir);
            EXPECT_EQ(cairo_surface_write_to_png(img, file.c_str()), CAIRO_STATUS_SUCCESS);
        }
        cairo_surface_destroy(img);
        const auto golden = kit::LoadPictureFile(file);
        ASSERT_NE(golden, nullptr) << file;
        ASSERT_EQ(golden->Width, pic->Width) << g.name;
        ASSERT_EQ(golden->Height, pic->Height) << g.name;
        int far = 0;
        for (int y = 0; y < pic->Height; ++y)
            for (int x = 0; x < pic->Width; ++x) {
                const uint32_t a = Pixel(*pic, x, y), b = Pixel(*golden, x, y);
                int d = 0;
                for (int s = 0; s < 24; s += 8)
                    d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
                far += d > 64;
            }
        EXPECT_LE(far, pic->Width * pic->Height / 50) << g.name;
    }
}

class MessageRowsTest : public OwnerListsTest {
protected:
    void SetUp() override
    {
        OwnerListsTest::SetUp();
        gTraceLevel = 1;
        // No windows of the network's views: a shown object is only traced.
        gApplState.InitFinished = 1;
        mKeptOptn = gOptn;
        gOptn.MessBar = gOptn.ToolWin = gOptn.MapSig = gOptn.LegendSig = gOptn.LayerWin = 0;
        OpenNet();
        // "Rohr" names type 2: 16 pipes in memory.
        Make(2, "LEI", 1002);
        for (int i = 0; i < 16; ++i)
            ASSERT_NE(Arr(2).AddObj(MakeElement(1002, &Arr(2))), nullptr);
        mStatus.mExtStatusEntrys = {{STATUS_ERROR, 99, 0, "Rohr 3 ist zu lang"},
                                    {STATUS_WARNING, 0, 0, "Eine Warnung ohne Objekt"},
                                    {STATUS_INFO, 5, 0, "Rohr 4 gerechnet$REOR"}};
        gStatusWindow = &mStatus;
    }

    void TearDown() override
    {
        gApplState.InitFinished = 0;
        gOptn = mKeptOptn;
        OwnerListsTest::TearDown();
    }

    CStatusWindow mStatus;
    Optn mKeptOptn;
};

TEST_F(MessageRowsTest, RowsNamingAnObjectAreTallerAndOfferIt)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(AddMessageRow(mList, mStatus.mExtStatusEntrys[size_t(i)].Text.c_str(), i), i);
    EXPECT_GE(kit::ListRowHeight(mList, 0), 35);
    EXPECT_LT(kit::ListRowHeight(mList, 1), 35);
    EXPECT_LT(kit::ListRowHeight(mList, 2), 35) << "a list-only text names nothing";

    // The severity icons 1803, 1802 and 1801 from x = 4.
    for (int row = 0; row < 3; ++row) {
        const auto pic = kit::RenderOwnerRow(mList, row);
        const auto icon = LoadResIcon(1803 - row);
        ASSERT_NE(icon, nullptr);
        int coloured = 0;
        for (int y = 3; y < 3 + icon->Height; ++y)
            for (int x = 4; x < 4 + icon->Width; ++x)
                coloured += Pixel(*pic, x, y) != 0xFFFFFF;
        EXPECT_GT(coloured, 10) << row;
    }

    // Line 1 of the right-hand 90 pixels shows the pipe; line 0 opens
    // the log, type 99 in the table editor of type 68.
    xvt_list_set_sel(mList, 0, true);
    const auto click = [&](PNT where, int test) {
        const size_t before = Trace().size();
        ClickAt(where);
        EXPECT_EQ(MessageListClick(mList, test), 0);
        return Trace().substr(before);
    };
    EXPECT_NE(click(PNT{20, kListWidth - 40}, 0).find("FindObjRefInText: LEI 3"), std::string::npos);
    EXPECT_NE(click(PNT{5, kListWidth - 40}, 0).find("OpenEdiWin(68"), std::string::npos);
    EXPECT_EQ(click(PNT{20, kListWidth - 100}, 0).find("FindObjRefInText:"), std::string::npos) << "left of the buttons";
    EXPECT_EQ(click(PNT{20, kListWidth - 40}, 1).find("FindObjRefInText:"), std::string::npos) << "test only";
    gApplState.Calculating = 1;
    ClickAt(PNT{20, kListWidth - 40});
    EXPECT_EQ(MessageListClick(mList, 0), 1);
}

TEST_F(MessageRowsTest, SavedListNamesEachSeverity)
{
    for (int i = 0; i < 3; ++i)
        AddMessageRow(mList, mStatus.mExtStatusEntrys[size_t(i)].Text.c_str(), i);
    const std::filesystem::path file = mScratch.path() / "Status.log";
    ASSERT_EQ(SaveMessageList(mList, file.c_str()), 1);
    EXPECT_EQ(zlxtest::ScratchDir::read(file), "ERROR\nRohr 3 ist zu lang\n\nWARNING\nEine Warnung ohne Objekt\n\n"
                                                "OK\nRohr 4 gerechnet$REOR\n\n");
    // A target that cannot be replaced keeps what was there.
    const std::filesystem::path dir = mScratch.path() / "busy";
    std::filesystem::create_directories(dir / "inside");
    EXPECT_EQ(SaveMessageList(mList, dir.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "inside"));
    EXPECT_NE(Trace().find("file"), std::string::npos);
    // Without the status window nothing is drawn.
    gStatusWindow = nullptr;
    const size_t before = Trace().size();
    (void)kit::RenderOwnerRow(mList, 0);
    EXPECT_NE(Trace().substr(before).find("gStatusWindow != NULL"), std::string::npos);
}

} // namespace
