// The wheel through the native message hook: over the main graphic window
// it zooms around the point under the pointer, away from the user in and
// towards the user out.
#include "tests/views/ZoomFixture.h"

#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/App.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

namespace {

class WheelZoom : public zlxtest::ZoomFixture {
protected:
    void SetUp() override
    {
        ZoomFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        const RCT rct{0, 0, 1024, 1280};
        mGraf = xvt_win_create(W_NO_BORDER, &rct, "", 0, task, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        InstallNativeMsgHook();
        ResetNativeMsgHookState();
    }
    void TearDown() override
    {
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
        gApplWin.GrafWin = NULL_WIN;
        xvt_app_destroy();
        ZoomFixture::TearDown();
    }
    // Turns the wheel over a point of the graphic window (kit pixels).
    void Wheel(PNT where, int delta)
    {
        xvt_vobj_translate_points(mGraf, reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)),
                                  &where, 1);
        kit::RawMsg msg;
        msg.kind = kit::RawKind::Wheel;
        msg.win = mGraf;
        msg.screen = where;
        msg.delta = delta;
        EXPECT_EQ(1, kit::InjectRawMsg(msg));
    }
    WINDOW mGraf = NULL_WIN;
};

TEST_F(WheelZoom, WheelZoomsAroundThePointUnderThePointer)
{
    gApplWin.GrafWin = mGraf;
    // Kit y 724 is GSS y 300 (GSSyMax 1024).
    const double wx = WorldX(200);
    const double wy = WorldY(300);
    const double scale = gWorldView.Scalx;
    Wheel({724, 200}, kit::WHEEL_NOTCH);
    EXPECT_NEAR(gWorldView.Scalx, scale * kZoomStep, 1e-9);
    EXPECT_NEAR(ViewX(wx), 200, 1.0);
    EXPECT_NEAR(ViewY(wy), 300, 1.0);
    Wheel({724, 200}, -kit::WHEEL_NOTCH);
    Wheel({724, 200}, -kit::WHEEL_NOTCH);
    EXPECT_NEAR(gWorldView.Scalx, scale / kZoomStep, 1e-9) << "towards the user zooms out";
    EXPECT_NEAR(ViewX(wx), 200, 1.0);
    EXPECT_NEAR(ViewY(wy), 300, 1.0);
}

TEST_F(WheelZoom, WheelOutsideTheGraphicWindowLeavesTheView)
{
    gApplWin.GrafWin = NULL_WIN;
    const double scale = gWorldView.Scalx;
    Wheel({724, 200}, kit::WHEEL_NOTCH);
    EXPECT_EQ(gWorldView.Scalx, scale);
}

} // namespace
