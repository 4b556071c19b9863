// The legend window over a network of three types with active styles: it
// paints the legend only while a network is open, the right button gives
// the edit item only over a style's block, the legend metrics come from
// the standard font, and the node symbols follow the millimetre sizes
// when they are not fitted to their texts.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/KnoSymbolSizes.h"
#include "SOURCE/elemdlg/LegendWin.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/CtlLayout.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace zlxtest {
namespace {

// The edit item of the style under the mouse.
constexpr int kEditItemTag = 20526;

// A colour style that switches on without a table.
class FreeColorStyle : public CColorStyle {
public:
    int Activate() override { return CStyle::Activate(); }
    int IsUsable(int) override { return mUsable; }
};

class LegendWinTest : public BaseFixture, protected HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gApplState.InitFinished = 1;
        mSavedOptn = gOptn;
        mSavedGraf = gOptnGraf;
        mSavedSize = gSize;
        mSavedUser = gUserSizes;
        gOptn.MessBar = gOptn.ToolWin = gOptn.MapSig = gOptn.LegendSig = gOptn.LayerWin = 0;
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (const char* tag : {"NODE", "PIPE"})
            mTypes.Add(-1, std::make_unique<CElementDesc>(tag, 0, 1024, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1024);
        Make(2, "PIPE", 1024);
        for (uint16_t m = 1; m <= 2; ++m) {
            mDescs[m]->SetDefNames(m == 1 ? "Knoten" : "Rohre", nullptr, nullptr);
            mDescs[m]->UpdateNames();
            *mDescs[m]->ViewFlagsRef() = 1;
            Arr(m).AddObjects(2);
        }
        auto style = std::make_unique<FreeColorStyle>();
        style->mMngrIndex = 2;
        std::snprintf(style->mMngrTag, sizeof style->mMngrTag, "PIPE");
        std::snprintf(style->mName, sizeof style->mName, "Rohrfarbe");
        ASSERT_EQ(gStyleMngr.AppendStyle(std::move(style)), 0);
        ASSERT_EQ(gStyleMngr.ActivateStyle(0, 0), 0);
        RegisterLegendWin();
        mWin = gSubWinMgr.CreateSub(LEGENDWIN);
        ASSERT_NE(mWin, nullptr);
        ASSERT_NE(mWin->mWin, NULL_WIN);
        kit::InjectSize(Win(), 300, 500);
        xvt_app_process_pending_events();
    }
    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        SetSubWinFactory(LEGENDWIN, nullptr);
        gStyleMngr.DeleteAll();
        gStyleMngr.ResetCurStyle();
        ReleaseArrays();
        gElementMngr = nullptr;
        gOptn = mSavedOptn;
        gOptnGraf = mSavedGraf;
        gSize = mSavedSize;
        gUserSizes = mSavedUser;
        gApplState.InitFinished = 0;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    WINDOW Win() const { return mWin->mWin; }
    RCT Client() const
    {
        RCT client{};
        xvt_vobj_get_client_rect(Win(), &client);
        return client;
    }
    void Repaint()
    {
        xvt_dwin_invalidate_rect(Win(), nullptr);
        xvt_app_process_pending_events();
    }
    // The pixels of a grid over the window that differ from the window's
    // grey.
    int ForeignPixels() const
    {
        const COLOR grey = COLOR(GetUIColor(3)) & 0xFFFFFF;
        const RCT c = Client();
        int foreign = 0;
        for (int y = c.top; y < c.bottom; y += 2)
            for (int x = c.left; x < c.right; x += 2)
                if ((kit::GetPixel(Win(), x, y) & 0xFFFFFF) != grey)
                    ++foreign;
        return foreign;
    }
    // A right click at y (from the window's top): whether the popup offers
    // the edit item. The popup is dismissed.
    bool EditItemAt(int y)
    {
        kit::InjectMouse(Win(), E_MOUSE_DOWN, PNT{int16_t(y), 20}, MOUSE_BUTTON_SECONDARY);
        kit::InjectMouse(Win(), E_MOUSE_UP, PNT{int16_t(y), 20}, MOUSE_BUTTON_SECONDARY);
        xvt_app_process_pending_events();
        MENU_ITEM* popup = kit::PendingPopupMenu();
        EXPECT_NE(popup, nullptr) << "the right button always opens the menu";
        const bool edit = popup && kit::FindMenuItemIn(popup, kEditItemTag);
        if (popup)
            xvt_res_free_menu_tree(popup);
        (void)kit::AnswerPopupMenu(0);
        return edit;
    }

    CElementMngr mTypes;
    CKyxChildWin* mWin = nullptr;
    Optn mSavedOptn;
    OptnGraf mSavedGraf;
    SizeRec mSavedSize;
    UserSizes mSavedUser;
};

TEST_F(LegendWinTest, WithoutAnOpenNetworkOnlyTheBackgroundIsPainted)
{
    Repaint();
    EXPECT_GT(ForeignPixels(), 0) << "the open network's legend is drawn";
    // The character unit is the width of "KW1000" in the standard font
    // divided by six.
    SetStndXvtFont(Win());
    EXPECT_EQ(gSize.CharWidth, xvt_dwin_get_text_width(Win(), "KW1000", -1) / 6);

    mNetz->mIsOpen = 0;
    Repaint();
    EXPECT_EQ(ForeignPixels(), 0);
}

TEST_F(LegendWinTest, TheEditItemOnlyOverAStylesBlock)
{
    const RCT c = Client();
    const int height = c.bottom - c.top;
    const int below = gStyleMngr.DrawStyleLegend(Win(), 0, 1, 1, nullptr);
    ASSERT_GT(below, 4) << "the legend leaves room below it";
    EXPECT_TRUE(EditItemAt(5));
    EXPECT_FALSE(EditItemAt(height - below + 2));
}

TEST_F(LegendWinTest, UnfittedNodeSymbolsFollowTheStandardMillimetres)
{
    gModes.OutDev = 1;
    gSize.PixPerMm = 4;
    gUserSizes.StndKno = 15;
    int width = 0, height = 0, offset = 0;
    gOptnGraf.FitKnoSize = 0;
    for (int charWidth : {6, 40}) {
        gSize.PlotCharW = charWidth;
        CalcKnoSymbolSizes(nullptr, 2.0f, &width, &height, &offset);
        EXPECT_EQ(gSize.KnoSymW, 120) << "15 mm at 4 units per mm and scale 2, whatever the text";
    }
    gOptnGraf.FitKnoSize = 1;
    CalcKnoSymbolSizes(nullptr, 2.0f, &width, &height, &offset);
    const int wide = gSize.KnoSymW;
    gSize.PlotCharW = 6;
    CalcKnoSymbolSizes(nullptr, 2.0f, &width, &height, &offset);
    EXPECT_GT(wide, gSize.KnoSymW) << "fitted symbols grow with the text";
}

} // namespace
} // namespace zlxtest
