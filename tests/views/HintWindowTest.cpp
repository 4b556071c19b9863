// Tooltips on the kit's test clock: a hint shows 400 ms after its request,
// once per text; the option switches them off, ToolTipFix makes them plain
// rectangles, and a tooltip shows only over the program's windows.
#include "tests/base/BaseFixture.h"
#include "tests/netmodel/NetzManagerFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/HintWindow.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Pointer.h"
#include "platform/kit/ToolTip.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <cstring>
#include <utility>
#include <string>

namespace {

class HintWindowTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
        mSavedShow = gOptn.ShowToolTips;
        mSavedFix = gToolTipFix;
        gOptn.ShowToolTips = 1;
        gToolTipFix = 0;
        const RCT rct{20, 30, 320, 430};
        mWin = xvt_win_create(W_PLAIN, &rct, "", 0, Task(), 0, -1, &TaskHandler, 0);
        kit::SetPointerScreenPos(Screen(PNT{50, 60}));
    }

    void TearDown() override
    {
        CloseHintWindow();
        gOptn.ShowToolTips = mSavedShow;
        gToolTipFix = mSavedFix;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // The task window hands its timer ticks to the hints, as the program's does.
    static long TaskHandler(WINDOW, EVENT* ev)
    {
        if (ev->type == E_TIMER)
            ProcessHintTimer(ev->v.timer.id);
        return 0;
    }

    static WINDOW Task() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }
    PNT Screen(PNT p) const
    {
        xvt_vobj_translate_points(mWin, reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)),
                                  &p, 1);
        return p;
    }
    static std::string Shown() { return kit::ShownToolTip() ? kit::ShownToolTip()->Text : std::string(); }

    WINDOW mWin = NULL_WIN;
    int mSavedShow = 1;
    int mSavedFix = 0;
};

TEST_F(HintWindowTest, TextNumberShowsAfterTheDelayOnce)
{
    StartHintId(mWin, PNT{50, 60}, 1831);
    EXPECT_NE(gHintInfo.TimerID, -1);
    kit::AdvanceClock(399);
    EXPECT_EQ(kit::ShownToolTip(), nullptr);
    kit::AdvanceClock(1);
    ASSERT_NE(kit::ShownToolTip(), nullptr);
    std::string expected = GetStr1(1831);
    std::erase(expected, '~');
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(kit::ShownToolTip()->Track, Screen(PNT{50, 60}));
    EXPECT_EQ(gHintInfo.TimerID, -1);

    // The same number again: no new request, the tooltip stays.
    const long first = kit::ShownToolTip()->Id;
    StartHintId(mWin, PNT{55, 70}, 1831);
    EXPECT_EQ(gHintInfo.TimerID, -1);
    kit::AdvanceClock(1000);
    EXPECT_EQ(kit::ShownToolTip()->Id, first);

    // Another number replaces it after its own delay.
    StartHintId(mWin, PNT{55, 70}, 1832);
    kit::AdvanceClock(399);
    EXPECT_EQ(kit::ShownToolTip()->Id, first);
    kit::AdvanceClock(1);
    EXPECT_NE(kit::ShownToolTip()->Id, first);
    EXPECT_NE(Shown(), expected);

    CloseHintWindow();
    EXPECT_EQ(kit::ShownToolTip(), nullptr);
    EXPECT_EQ(gHintInfo.LastTextId, 0);
}

TEST_F(HintWindowTest, OptionOffStartsNoTimer)
{
    gOptn.ShowToolTips = 0;
    StartHintId(mWin, PNT{50, 60}, 1831);
    StartHintText(Screen(PNT{50, 60}), "Text", 0);
    EXPECT_EQ(gHintInfo.TimerID, -1);
    kit::AdvanceClock(1000);
    EXPECT_EQ(kit::ShownToolTip(), nullptr);
    EXPECT_EQ(ToggleShowToolTips(), 1);
    EXPECT_EQ(ShowToolTipsOption(), 1);
    EXPECT_EQ(ToggleShowToolTips(), 0);

    // Nor while a print job draws.
    gOptn.ShowToolTips = 1;
    gModes.OutDev = HcDev;
    StartHintId(mWin, PNT{50, 60}, 1831);
    gModes.OutDev = 1;
    EXPECT_EQ(gHintInfo.TimerID, -1);
}

TEST_F(HintWindowTest, ToolTipFixGivesARectangleElseABalloon)
{
    for (int fix : {0, 1}) {
        SCOPED_TRACE(fix);
        gToolTipFix = fix;
        CloseHintWindow();
        StartHintText(Screen(PNT{50, 60}), "Knoten K1", 0);
        kit::AdvanceClock(400);
        ASSERT_NE(kit::ShownToolTip(), nullptr);
        EXPECT_EQ(kit::ShownToolTip()->Balloon, fix == 0);
        EXPECT_EQ(kit::ShownToolTip()->MaxWidth, 500);
    }
}

TEST_F(HintWindowTest, PointerHiddenWhileItsHintShowsWhenAsked)
{
    StartHintText(Screen(PNT{50, 60}), "Schicht 3", 0);
    kit::AdvanceClock(400);
    ASSERT_NE(kit::ShownToolTip(), nullptr);
    EXPECT_TRUE(kit::IsPointerShown());

    CloseHintWindow();
    StartHintText(Screen(PNT{50, 60}), "Schicht 4", 1);
    EXPECT_TRUE(kit::IsPointerShown());
    kit::AdvanceClock(400);
    ASSERT_NE(kit::ShownToolTip(), nullptr);
    EXPECT_FALSE(kit::IsPointerShown());
    CloseHintWindow();
    EXPECT_TRUE(kit::IsPointerShown());
}

TEST_F(HintWindowTest, LiteralTextIsKeptAndBounded)
{
    // The caller's buffer may change during the delay.
    char buffer[32];
    std::strcpy(buffer, "Schicht 3");
    StartHintText(Screen(PNT{50, 60}), buffer, 0);
    std::strcpy(buffer, "overwritten");
    kit::AdvanceClock(400);
    EXPECT_EQ(Shown(), "Schicht 3");
    // The same text again does not ask for a second tooltip.
    StartHintText(Screen(PNT{50, 60}), "Schicht 3", 0);
    EXPECT_EQ(gHintInfo.TimerID, -1);

    const std::string lng(2000, 'x');
    DrawHint(Screen(PNT{50, 60}), lng.c_str(), nullptr, 1);
    EXPECT_EQ(Shown().size(), size_t(HINT_TEXT_SIZE - 1));
}

TEST_F(HintWindowTest, TooltipOnlyOverTheProgramUnlessForced)
{
    kit::SetPointerScreenPos(PNT{5000, 5000});
    DrawHint(Screen(PNT{50, 60}), "draussen", nullptr, 0);
    EXPECT_EQ(kit::ShownToolTip(), nullptr);
    DrawHint(Screen(PNT{50, 60}), "erzwungen", nullptr, 1);
    EXPECT_EQ(Shown(), "erzwungen");

    // An anchor is tracked instead of the position.
    kit::SetPointerScreenPos(Screen(PNT{50, 60}));
    const PNT anchor = Screen(PNT{100, 100});
    DrawHint(Screen(PNT{50, 60}), "Anker", &anchor, 0);
    ASSERT_NE(kit::ShownToolTip(), nullptr);
    EXPECT_EQ(kit::ShownToolTip()->Track, anchor);
}

} // namespace

namespace {

// Object hints over a network of stacked test objects: pipes of types 2
// and 3, a label of type 4 and a picture of type 22, each hit at its point.
class ObjectHintTest : public zlxtest::NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
        mSavedShow = gOptn.ShowToolTips;
        gOptn.ShowToolTips = 1;
        const RCT rct{20, 30, 320, 430};
        mWin = xvt_win_create(W_PLAIN, &rct, "", 0, Task(), 0, -1, &TaskHandler, 0);
        kit::SetPointerScreenPos(Screen(PNT{50, 60}));
        mSavedAppl = gApplWin;
        gApplWin.GrafWin = mWin;
        gApplWin.GSSyMax = 300;
        Build(22, {{2, 1002, 1}, {3, 1002, 1}, {4, 1018, 1}, {22, 1060, 1}});
        Fill(2, {{50, 50}});
        Fill(3, {{80, 80}});
        Fill(4, {{20, 20}});
        Fill(22, {{30, 30}});
        mNetz->mIsOpen = 1;
    }

    void TearDown() override
    {
        CloseHintWindow();
        gApplWin = mSavedAppl;
        gOptn.ShowToolTips = mSavedShow;
        xvt_app_destroy();
        NetzManagerFixture::TearDown();
    }

    static long TaskHandler(WINDOW, EVENT* ev)
    {
        if (ev->type == E_TIMER)
            ProcessHintTimer(ev->v.timer.id);
        return 0;
    }
    static WINDOW Task() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }
    PNT Screen(PNT p) const
    {
        xvt_vobj_translate_points(mWin, reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)),
                                  &p, 1);
        return p;
    }
    // The mouse over the object at view point (x, y).
    void Hover(int x, int y) { StartObjectHint(mWin, CWorldPoint(x, y), PNT{300 - y, x}); }
    static long ShownId() { return kit::ShownToolTip() ? kit::ShownToolTip()->Id : 0; }

    WINDOW mWin = NULL_WIN;
    int mSavedShow = 1;
    ApplWin mSavedAppl;
};

TEST_F(ObjectHintTest, OncePerObjectAndAnewForAnother)
{
    Hover(50, 50);
    kit::AdvanceClock(399);
    EXPECT_EQ(ShownId(), 0);
    kit::AdvanceClock(1);
    const long first = ShownId();
    ASSERT_NE(first, 0);
    // The anchor is the object's centre, on the screen.
    EXPECT_EQ(kit::ShownToolTip()->Track, Screen(PNT{250, 50}));
    EXPECT_EQ(gHintInfo.ShownObj, CObjRef(2, 1));

    // Over the same object again: the tooltip stays, no second one.
    Hover(50, 50);
    kit::AdvanceClock(400);
    EXPECT_EQ(ShownId(), first);

    // Another pipe closes it at once and shows its own after the delay.
    Hover(80, 80);
    EXPECT_EQ(ShownId(), 0);
    kit::AdvanceClock(400);
    EXPECT_NE(ShownId(), 0);
    EXPECT_NE(ShownId(), first);
    EXPECT_EQ(gHintInfo.ShownObj, CObjRef(3, 1));

    // The finder goes on as if no hint had searched.
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(80, 80), 0, 0), mNetz->Obj(3)->GetObj(1));
}

TEST_F(ObjectHintTest, LabelsPicturesAndEmptyPlacesGetNone)
{
    for (auto [x, y] : {std::pair{20, 20}, std::pair{30, 30}, std::pair{5, 5}}) {
        SCOPED_TRACE(x);
        Hover(x, y);
        EXPECT_EQ(gHintInfo.TimerID, -1);
        kit::AdvanceClock(400);
        EXPECT_EQ(ShownId(), 0);
    }
    // Moving off an object closes its tooltip.
    Hover(50, 50);
    kit::AdvanceClock(400);
    ASSERT_NE(ShownId(), 0);
    Hover(5, 5);
    EXPECT_EQ(ShownId(), 0);
    // A busy network shows nothing when the delay ends.
    Hover(50, 50);
    gApplState.NetBusy = 1;
    kit::AdvanceClock(400);
    gApplState.NetBusy = 0;
    EXPECT_EQ(ShownId(), 0);
}

// The tooltip of an object starts with its name on a line of its own (the
// test objects have none); a missing object is reported and shows nothing.
TEST_F(ObjectHintTest, TextStartsWithTheNameLineAndNoObjectIsReported)
{
    Hover(50, 50);
    kit::AdvanceClock(400);
    ASSERT_NE(kit::ShownToolTip(), nullptr);
    const std::string text = kit::ShownToolTip()->Text;
    EXPECT_EQ(text.substr(0, 1), "\n");
    EXPECT_LT(text.size(), size_t(HINT_TEXT_SIZE));

    CloseHintWindow();
    OpenTraceFile();
    ShowObjectHint(mWin, Screen(PNT{50, 60}), nullptr);
    EXPECT_EQ(kit::ShownToolTip(), nullptr);
    EXPECT_NE(TraceText().find("theObj"), std::string::npos);
}

} // namespace
