// Slider controls: only sliders take values, the position stays in the
// range, each user action moves the thumb as its code says and reaches the
// pre-dispatch hook with the new position, a release ends the track and
// notifies the control's callback, and the tip shows and closes.
#include "platform/kit/Slider.h"

#include "platform/kit/DlgControls.h"
#include "platform/kit/NativeHook.h"
#include "tests/kit/KitFixture.h"

#include <vector>

namespace {

struct Seen {
    WINDOW win;
    int code;
    int pos;
    int id;
};

std::vector<Seen> gSeen;
int gAnswer = 1;
std::vector<int> gNotified;

int Hook(kit::RawMsg& msg, long* result)
{
    if (msg.kind != kit::RawKind::VScroll)
        return 1;
    gSeen.push_back({msg.win, msg.key, msg.delta, msg.command});
    *result = 1;
    return gAnswer;
}

void Notify(WINDOW, int code)
{
    gNotified.push_back(code);
}

class Sliders : public kittest::KitApp {
protected:
    void SetUp() override
    {
        KitApp::SetUp();
        gSeen.clear();
        gNotified.clear();
        gAnswer = 1;
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&Hook));
        const RCT rct{0, 0, 300, 200};
        mWin = xvt_win_create(W_DOC, &rct, "map", 0, NULL_WIN, 0, EM_ALL, &TaskHandler, 0);
        const RCT bar{0, 180, 300, 200};
        mSlider = xvt_ctl_create(WC_SLIDER, &bar, "", mWin, 0, 100);
        ASSERT_NE(NULL_WIN, mSlider);
    }
    void TearDown() override
    {
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
        KitApp::TearDown();
    }
    WINDOW mWin = NULL_WIN;
    WINDOW mSlider = NULL_WIN;
};

TEST_F(Sliders, OnlySlidersTakeValuesAndThePositionStaysInRange)
{
    EXPECT_FALSE(kit::SliderSetPos(mWin, 3)) << "a window is no slider";
    EXPECT_EQ(-1, kit::SliderAction(mWin, kit::SLIDER_LINE_DOWN));
    EXPECT_FALSE(kit::SliderSetRange(mSlider, 5, 4)) << "maximum below minimum";
    EXPECT_FALSE(kit::SliderSetPageSize(mSlider, 0));
    ASSERT_TRUE(kit::SliderSetRange(mSlider, 0, 70));
    ASSERT_TRUE(kit::SliderSetPos(mSlider, 99));
    EXPECT_EQ(70, kit::SliderGetPos(mSlider));
    ASSERT_TRUE(kit::SliderSetPos(mSlider, -3));
    EXPECT_EQ(0, kit::SliderGetPos(mSlider));
    int min = -1, max = -1;
    kit::SliderGetRange(mSlider, &min, &max);
    EXPECT_EQ(0, min);
    EXPECT_EQ(70, max);
    EXPECT_EQ(10, kit::SliderGetPageSize(mSlider)) << "the default page";
    xvt_vobj_destroy(mWin);
    EXPECT_FALSE(kit::SliderSetPos(mSlider, 1)) << "gone with its parent";
    EXPECT_EQ(0, kit::SliderGetPageSize(mSlider));
}

// Each code moves the thumb from 20 as the track bar does, and the hook
// hears the parent window, the code, the new position and the id.
TEST_F(Sliders, EachCodeMovesTheThumbAndReachesTheHook)
{
    ASSERT_TRUE(kit::SliderSetRange(mSlider, 0, 70));
    ASSERT_TRUE(kit::SliderSetPageSize(mSlider, 10));
    const struct {
        int code;
        int pos;
        int expected;
    } cases[] = {
        {kit::SLIDER_LINE_UP, 0, 19},        {kit::SLIDER_LINE_DOWN, 0, 21},
        {kit::SLIDER_PAGE_UP, 0, 10},        {kit::SLIDER_PAGE_DOWN, 0, 30},
        {kit::SLIDER_THUMB_POSITION, 44, 44}, {kit::SLIDER_THUMB_TRACK, 500, 70},
        {kit::SLIDER_TOP, 0, 0},             {kit::SLIDER_BOTTOM, 0, 70},
        {kit::SLIDER_END_TRACK, 3, 20},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(kit::SliderSetPos(mSlider, 20));
        gSeen.clear();
        EXPECT_EQ(1, kit::SliderAction(mSlider, c.code, c.pos)) << c.code;
        EXPECT_EQ(c.expected, kit::SliderGetPos(mSlider)) << c.code;
        ASSERT_EQ(1u, gSeen.size()) << c.code;
        EXPECT_EQ(mWin, gSeen[0].win);
        EXPECT_EQ(c.code, gSeen[0].code);
        EXPECT_EQ(c.expected, gSeen[0].pos);
        EXPECT_EQ(100, gSeen[0].id);
    }
    EXPECT_EQ(-1, kit::SliderAction(mSlider, 9)) << "an unknown code";
    gAnswer = 0;
    EXPECT_EQ(0, kit::SliderAction(mSlider, kit::SLIDER_LINE_UP)) << "the hook consumed it";
}

TEST_F(Sliders, ReleaseEndsTheTrackThenNotifies)
{
    ASSERT_TRUE(kit::SliderSetNotify(mSlider, &Notify));
    ASSERT_TRUE(kit::SliderSetPos(mSlider, 7));
    ASSERT_TRUE(kit::SliderRelease(mSlider));
    ASSERT_EQ(1u, gSeen.size());
    EXPECT_EQ(kit::SLIDER_END_TRACK, gSeen[0].code);
    EXPECT_EQ(7, gSeen[0].pos);
    EXPECT_EQ(std::vector<int>{kit::SLIDER_RELEASED_CAPTURE}, gNotified);
    EXPECT_FALSE(kit::SliderRelease(mWin));
}

TEST_F(Sliders, TipShowsItsTextAndCloses)
{
    EXPECT_FALSE(kit::SliderTipShown(mSlider));
    ASSERT_TRUE(kit::SliderShowTip(mSlider, "1:648"));
    EXPECT_TRUE(kit::SliderTipShown(mSlider));
    EXPECT_EQ("1:648", kit::SliderTipText(mSlider));
    kit::SliderCloseTip(mSlider);
    EXPECT_FALSE(kit::SliderTipShown(mSlider));
    EXPECT_FALSE(kit::SliderShowTip(mWin, "x"));
}

} // namespace
