// Bitmaps in their states against grey levels computed independently with
// PIL, the edges of the drawings, the bundle's bitmaps and icons, menu
// pictures made once per number and given by command number, window
// transparency, gradient fills and text.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/shell/BitmapDraw.h"
#include "SOURCE/shell/GdipDraw.h"
#include "SOURCE/shell/MenuIcons.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/App.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBitmap.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Menu.h"
#include "platform/kit/PictureCtl.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr COLOR kRed = 0xFF0000;
constexpr COLOR kWhite = 0xFFFFFF; // as pixels read back (COLOR_WHITE carries a flag byte)

class BitmapDrawTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mTask = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        const RCT rct{0, 0, 80, 120};
        mWin = xvt_win_create(W_PLAIN, &rct, "Bild", 0, mTask, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        xvt_dwin_clear(mWin, kRed);
        mDc = NativeDcOf(mWin);
        OpenTraceFile();
        ReleaseMenuIcons();
    }
    void TearDown() override
    {
        ReleaseMenuIcons();
        gColors.WinTransp = 0;
        gEdiSelValue = 0;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // The 8 x 4 source picture of the grey oracle.
    std::shared_ptr<const kit::Picture> Source()
    {
        const auto png = mScratch / "source.png";
        if (!std::filesystem::exists(png)) {
            kit::Picture pic;
            pic.Width = 8;
            pic.Height = 4;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x)
                    for (int v : {(x * 37 + y * 91) % 256, (x * 53 + y * 17) % 256, (x * 11 + y * 71) % 256, 255})
                        pic.Rgba.push_back(uint8_t(v));
            const uint8_t fixed[4][3] = {{255, 255, 255}, {0, 0, 0}, {255, 254, 255}, {128, 128, 128}};
            for (int i = 0; i < 4; ++i)
                for (int c = 0; c < 3; ++c)
                    pic.Rgba[size_t(i) * 4 + size_t(c)] = fixed[i][c];
            return std::make_shared<kit::Picture>(pic);
        }
        return kit::LoadPictureFile(png);
    }

    COLOR At(int x, int y) const { return kit::GetPixel(mWin, x, y); }
    static COLOR Grey(int v) { return XVT_MAKE_COLOR(unsigned(v), unsigned(v), unsigned(v)); }

    WINDOW mTask = NULL_WIN;
    WINDOW mWin = NULL_WIN;
    HDC mDc = nullptr;
};

// The states and free weights drawn side by side, compared pixel for pixel
// with PIL's reading of the source and the window.
TEST_F(BitmapDrawTest, GreyLevelsMatchAnIndependentComputation)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto source = mScratch / "source.png";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, GREY_ORACLE, "make", source.string()}, out)) << out;
    const std::shared_ptr<const kit::Picture> pic = kit::LoadPictureFile(source);
    ASSERT_TRUE(pic);
    struct Case {
        int state;  // 99: DrawImageGrey with weight and brightness
        int weight;
        int brightness;
    } cases[] = {{1, 70, 70}, {-1, 100, 50}, {2, 50, 100}, {99, 0, 30}, {99, 120, 10}, {99, -20, 90}};
    std::vector<std::string> args = {zlxtest::kPython, GREY_ORACLE, "check", source.string()};
    int y = 2;
    for (const Case& c : cases) {
        const RECT r{4, y, 4 + 8, y + 4};
        if (c.state == 99)
            DrawImageGrey(mDc, pic.get(), nullptr, 0, 0, &r, kBitmapTransparent, c.weight, c.brightness);
        else
            DrawBitmapInState(mDc, pic.get(), &r, c.state);
        args.push_back("4," + std::to_string(y) + "," + std::to_string(c.weight) + "," + std::to_string(c.brightness));
        y += 6;
    }
    const auto window = mScratch / "window.png";
    ASSERT_TRUE(kit::SaveWindowPng(mWin, window));
    args.insert(args.begin() + 4, window.string());
    EXPECT_EQ(0, zlxtest::RunCapture(args, out)) << out;
}

// The known values: black turns 89 in state 1 (and stays inside the
// target), white stays transparent, state -1 gives the plain average, a
// weight of 0 the uniform level 127 + shift, limited to 255.
TEST_F(BitmapDrawTest, StatesGiveTheirGreyLevels)
{
    const std::shared_ptr<const kit::Picture> pic = Source();
    const RECT r{10, 10, 18, 14};
    DrawBitmapInState(mDc, pic.get(), &r, 1);
    EXPECT_EQ(At(11, 10), Grey(89)) << "black in state 1";
    EXPECT_EQ(At(10, 10), kRed) << "white is left out";
    EXPECT_EQ(At(18, 10), kRed) << "the right edge itself is not drawn";

    const RECT plain{10, 20, 18, 24};
    DrawBitmapInState(mDc, pic.get(), &plain, -1);
    const uint8_t* px = &pic->Rgba[(size_t(2) * 8 + 5) * 4];
    EXPECT_EQ(At(15, 22), Grey((px[0] + px[1] + px[2]) / 3)) << "state -1 is the average";

    const RECT flat{10, 30, 18, 34};
    DrawImageGrey(mDc, pic.get(), nullptr, 0, 0, &flat, 0, 0, 40);
    EXPECT_EQ(At(10, 30), Grey(127 - 25)) << "weight 0: 127 + shift, whatever the colour";
    EXPECT_EQ(At(13, 32), Grey(127 - 25));
    DrawImageGrey(mDc, pic.get(), nullptr, 0, 0, &flat, 0, 0, 150);
    EXPECT_EQ(At(11, 31), Grey(255)) << "limited to 255; without a transparent colour white is drawn";
}

// State 0 draws the bitmap at its own size from the top left corner,
// whatever the right and bottom edges say; a grey state wider than the
// bitmap leaves the rest of the rectangle alone.
TEST_F(BitmapDrawTest, RectangleEdgesOfTheStates)
{
    const std::shared_ptr<const kit::Picture> pic = Source();
    const RECT tiny{30, 40, 31, 41};
    DrawBitmapInState(mDc, pic.get(), &tiny, 0);
    const uint8_t* last = &pic->Rgba[(size_t(3) * 8 + 7) * 4];
    EXPECT_EQ(At(37, 43), XVT_MAKE_COLOR(last[0], last[1], last[2])) << "the whole bitmap in its colours";
    EXPECT_EQ(At(31, 40), COLOR(0)) << "black stays black";
    EXPECT_EQ(At(30, 40), kRed) << "white is left out";

    const RECT wide{50, 40, 70, 60};
    DrawBitmapInState(mDc, pic.get(), &wide, 2);
    EXPECT_EQ(At(51, 40), Grey(190)) << "black in the light state";
    EXPECT_EQ(At(62, 41), kRed) << "beyond the bitmap's right edge";
    EXPECT_EQ(At(52, 45), kRed) << "below the bitmap's height";

    DrawImageGrey(mDc, pic.get(), nullptr, 0, 0, nullptr, 0, 70, 70);
    EXPECT_NE(TraceText().find("outRect"), std::string::npos) << "a missing rectangle is an assertion";
}

TEST_F(BitmapDrawTest, StretchedAndShiftedSources)
{
    const std::shared_ptr<const kit::Picture> pic = Source();
    const POINT origin{1, 0};
    const RECT one{60, 2, 61, 3};
    DrawImageGreyAt(mDc, pic.get(), &origin, &one, 100, 50);
    EXPECT_EQ(At(60, 2), Grey(0)) << "the pixel at the source origin";
    const RECT doubled{60, 10, 76, 18};
    DrawImageGrey(mDc, pic.get(), nullptr, 8, 4, &doubled, 0, 100, 50);
    EXPECT_EQ(At(62, 10), Grey(0)) << "stretched twice: source pixel 1 covers 2 and 3";
    EXPECT_EQ(At(63, 11), Grey(0));
    EXPECT_EQ(At(60, 10), Grey(255));
}

TEST_F(BitmapDrawTest, BundleBitmapsIconsAndPictureFiles)
{
    const std::shared_ptr<const kit::Picture> menu = LoadResBitmap(20206);
    ASSERT_TRUE(menu) << "bitmap20206.png of the bundle";
    EXPECT_EQ(menu->Width, 16);
    ASSERT_TRUE(LoadResBitmap(750)) << "bitmap750.bmp of the bundle";
    EXPECT_FALSE(LoadResBitmap(4711));
    const RECT r{0, 50, 20, 70};
    DrawBitmapResInState(mDc, 4711, &r, 1);
    EXPECT_NE(TraceText().find("Bitmap 4711"), std::string::npos);
    DrawBitmapResInState(mDc, 20206, &r, 0);
    EXPECT_EQ(At(0, 50), kRed) << "the white corner of the picture";
    EXPECT_NE(At(8, 58), kRed) << "its middle";

    const RCT dlgRct{0, 0, 100, 100};
    const WINDOW dlg = xvt_win_create(WD_MODELESS, &dlgRct, "Status", 0, mTask, 0, EM_ALL,
                                      [](WINDOW, EVENT*) -> long { return 0; }, 0);
    const RCT iconRct{10, 10, 26, 26};
    ASSERT_NE(xvt_ctl_create(WC_ICON, &iconRct, "", dlg, 0, 9001), NULL_WIN);
    EXPECT_EQ(SetDlgItemIcon(dlg, 9001, 1801), 0);
    EXPECT_EQ(kit::ControlIconNo(xvt_win_get_ctl(dlg, 9001)), 1801);
    EXPECT_EQ(SetDlgItemIcon(dlg, 9001, 4711), -1);
    EXPECT_NE(TraceText().find("hiconOne"), std::string::npos);
    EXPECT_EQ(kit::ControlIconNo(xvt_win_get_ctl(dlg, 9001)), 1801) << "a missing icon changes nothing";

    EXPECT_FALSE(LoadPictureAsBitmap((mScratch / "none.jpg").c_str()));
    EXPECT_FALSE(LoadPictureAsBitmap(mScratch.write("bad.gif", "GIF89a?").c_str()));
    ASSERT_TRUE(kit::SaveWindowPng(mWin, mScratch / "w.png"));
    const std::unique_ptr<kit::Picture> back = LoadPictureAsBitmap((mScratch / "w.png").c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width, 120);
}

// A menu bar whose first popup holds entries of every kind and whose ninth
// popup holds two display styles.
class MenuIconTest : public BitmapDrawTest {
protected:
    void SetUp() override
    {
        BitmapDrawTest::SetUp();
        static MENU_ITEM first[] = {{20001, const_cast<char*>("Neu"), 0, MENU_FLAG_ENABLED, nullptr},
                                    {20007, const_cast<char*>("Drucken"), 0, MENU_FLAG_ENABLED, nullptr},
                                    {1501, const_cast<char*>(""), 0, MENU_FLAG_SEPARATOR, nullptr},
                                    {20237, const_cast<char*>("Raster"), 0, MENU_FLAG_CHECKABLE, nullptr},
                                    {20104, const_cast<char*>("Tabellen"), 0, MENU_FLAG_ENABLED, nullptr},
                                    {20300, const_cast<char*>("Andere"), 0, MENU_FLAG_ENABLED, nullptr},
                                    {}};
        static MENU_ITEM styles[] = {{28501, const_cast<char*>("Farben"), 0, MENU_FLAG_ENABLED, nullptr},
                                     {28502, const_cast<char*>("Druck"), 0, MENU_FLAG_ENABLED, nullptr},
                                     {}};
        MENU_ITEM bar[10] = {};
        for (int i = 0; i < 9; ++i)
            bar[i] = {short(100 * (i + 1)), const_cast<char*>("P"), 0, MENU_FLAG_ENABLED, i == 0 ? first : styles};
        xvt_menu_set_tree(mTask, bar);
    }

    std::shared_ptr<const kit::Picture> Icon(int popup, int pos, bool checked = false) const
    {
        return kit::GetMenuItemBitmap(kit::GetMenuPopup(mTask, popup), pos, checked);
    }
};

TEST_F(MenuIconTest, PopupOpenedTwiceMakesEachPictureOnce)
{
    const HMENU first = kit::GetMenuPopup(mTask, 0);
    const auto other = std::make_shared<kit::Picture>();
    ASSERT_TRUE(kit::SetMenuItemBitmaps(first, 5, other, nullptr));
    SetMenuItemIcons(first);
    // 20001, 32017 (for 20007), 11000 and 11001, 20104.
    EXPECT_EQ(MenuIconsMade(), 5u);
    const auto printIcon = Icon(0, 1);
    SetMenuItemIcons(first);
    EXPECT_EQ(MenuIconsMade(), 5u) << "the second opening takes them from the cache";
    EXPECT_EQ(Icon(0, 1), printIcon);
    EXPECT_TRUE(Icon(0, 0));
    EXPECT_FALSE(Icon(0, 0, true)) << "no checked picture for a plain command";
    EXPECT_TRUE(Icon(0, 3, true)) << "the grid has a checked picture";
    EXPECT_NE(Icon(0, 3, false), Icon(0, 3, true));
    EXPECT_EQ(Icon(0, 5), other) << "entries of other numbers keep their pictures";

    gEdiSelValue = 3;
    SetMenuItemIcons(first);
    EXPECT_FALSE(Icon(0, 4)) << "the table entry has none while the editor keeps a selection";
}

// The picture: the menu colour around the bundle bitmap centred in the
// check-mark cell, white left out.
TEST_F(MenuIconTest, PictureIsCentredInTheCheckCell)
{
    const std::shared_ptr<const kit::Picture> cell = MakeMenuCheckBitmap(20001);
    const std::shared_ptr<const kit::Picture> bitmap = LoadResBitmap(20001);
    ASSERT_TRUE(cell && bitmap);
    ASSERT_EQ(cell->Width, kit::MenuCheckSize());
    const COLOR back = kit::MenuBackColor();
    const auto colour = [](const kit::Picture& p, int x, int y) {
        const uint8_t* px = &p.Rgba[(size_t(y) * size_t(p.Width) + size_t(x)) * 4];
        return XVT_MAKE_COLOR(px[0], px[1], px[2]);
    };
    const int off = (cell->Width - bitmap->Width) / 2;
    for (int y = 0; y < bitmap->Height; ++y)
        for (int x = 0; x < bitmap->Width; ++x) {
            const COLOR src = colour(*bitmap, x, y);
            EXPECT_EQ(colour(*cell, x + off, y + off), src == kWhite ? back : src) << x << "," << y;
        }
    const std::shared_ptr<const kit::Picture> missing = MakeMenuCheckBitmap(4711);
    EXPECT_EQ(colour(*missing, 8, 8), back) << "a missing bitmap leaves the cell empty";
}

// The null handle stands for the ninth popup, the display styles: each
// takes the pictures of its style's type through the popup's table.
TEST_F(MenuIconTest, StylesTakeThePicturesOfTheirType)
{
    MenuItemDef table[3] = {};
    table[0].Id = 28501;
    table[0].Arg = 0;
    table[1].Id = 28502;
    table[1].Arg = 5; // no such style
    MarkMenuItemsEnd(&table[2]);
    MenuItemDef* saved = gMenuPopups[8].Items;
    gMenuPopups[8].Items = table;
    const int before = gStyleMngr.Count();
    ASSERT_EQ(gStyleMngr.NewEntry("Test", 1), 0);
    const int typ = gStyleMngr.Style(before)->Typ();
    table[0].Arg = before;
    SetMenuItemIcons(nullptr);
    const std::shared_ptr<const kit::Picture> shown = Icon(8, 0);
    const std::shared_ptr<const kit::Picture> beyond = Icon(8, 1);
    const std::shared_ptr<const kit::Picture> beyondChecked = Icon(8, 1, true);
    gMenuPopups[8].Items = saved;
    gStyleMngr.DeleteEntry(before);
    ASSERT_TRUE(shown && beyond && beyondChecked);
    EXPECT_EQ(shown->Rgba, MakeMenuCheckBitmap(10000 + 10 * typ)->Rgba);
    EXPECT_EQ(beyond->Rgba, MakeMenuCheckBitmap(10000)->Rgba) << "an index beyond the list keeps 10000";
    EXPECT_EQ(beyondChecked->Rgba, MakeMenuCheckBitmap(10001)->Rgba);
}

// The native message hook gives a context popup its pictures as it opens.
TEST_F(MenuIconTest, OpeningPopupGetsItsPicturesThroughTheHook)
{
    InstallNativeMsgHook();
    MENU_ITEM items[2] = {{20206, const_cast<char*>("Zoom"), 0, MENU_FLAG_ENABLED, nullptr}, {}};
    xvt_menu_popup(items, mWin, PNT{5, 5});
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    EXPECT_TRUE(kit::AnswerPopupMenu(0));
    EXPECT_EQ(MenuIconsMade(), 1u);
}

TEST_F(BitmapDrawTest, TransparencyOfTheOption)
{
    const RCT rct{0, 0, 50, 50};
    const WINDOW top = xvt_win_create(W_DOC, &rct, "Text", 0, NULL_WIN, 0, EM_ALL,
                                      [](WINDOW, EVENT*) -> long { return 0; }, 0);
    kit::SetWindowOpacity(top, 0.5);
    gColors.WinTransp = 0;
    SetWinTransparency(top);
    EXPECT_DOUBLE_EQ(kit::GetWindowOpacity(top), 0.5) << "0 leaves the window alone";
    gColors.WinTransp = 50;
    SetWinTransparency(top);
    EXPECT_DOUBLE_EQ(kit::GetWindowOpacity(top), 155 / 255.0);
    gColors.WinTransp = 200;
    SetWinTransparency(top);
    EXPECT_DOUBLE_EQ(kit::GetWindowOpacity(top), 0.0) << "limited to fully transparent";
    gColors.WinTransp = -10;
    SetWinTransparency(top);
    EXPECT_DOUBLE_EQ(kit::GetWindowOpacity(top), 1.0);
}

// The gradient: caption colour in the middle of the rectangle, its lighter
// variant towards the corners; only the rectangle is filled.
TEST_F(BitmapDrawTest, GradientAndTextOnWindows)
{
    const int32_t savedMax = gApplWin.GSSyMax;
    gApplWin.GSSyMax = 80;
    const int rect[4] = {20, 10, 100, 50}; // left, bottom, right, top (y up)
    FillGradientOnWin(mWin, rect);
    gApplWin.GSSyMax = savedMax;
    uint32_t argb = 0;
    MakeArgb(&argb, COLOR(0x12345678));
    EXPECT_EQ(argb, 0xFF345678u);
    const COLOR centre = At(60, 50);
    const COLOR corner = At(20, 30);
    const COLOR caption = COLOR(GetUIColor(5));
    EXPECT_NEAR(int(XVT_COLOR_BLUE(centre)), int(XVT_COLOR_BLUE(caption)), 3);
    EXPECT_GT(XVT_COLOR_RED(corner) + XVT_COLOR_GREEN(corner), XVT_COLOR_RED(centre) + XVT_COLOR_GREEN(centre));
    EXPECT_EQ(At(60, 29), kRed) << "above the rectangle";
    EXPECT_EQ(At(60, 70), kRed) << "below it";

    EXPECT_EQ(GetSysBtnFaceColor(), XVT_MAKE_COLOR(0xF0, 0xF0, 0xF0));
    xvt_dwin_clear(mWin, COLOR_WHITE);
    DrawStndTextOnWin(mWin, 5, 40, COLOR_BLACK, "Legende");
    int dark = 0;
    int below = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if (At(x, y) != kWhite)
                (y < 43 ? dark : below) += 1;
    EXPECT_GT(dark, 0) << "the text stands above y + 3";
    EXPECT_EQ(below, 0);
}

} // namespace
