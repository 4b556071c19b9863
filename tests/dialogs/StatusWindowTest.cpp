// The status window as the headless kit makes it from dialog 601: the
// progress steps and the percentage, the remaining time, the event pump
// on the kit's clock, Cancel, the busy animation's order and pace, the
// minimised task title and the pixels of the bar.
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/PictureCtl.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

int gTaskEvents = 0;
std::vector<std::string> gTitles;

class StatusWindowTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        gTaskEvents = 0;
        gTitles.clear();
        gStatusAnimation = StatusAnimation{};
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT* ev) -> long {
            if (ev->type == E_CHAR || ev->type == E_USER)
                ++gTaskEvents;
            return 0;
        }, &config));
        mTask = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        xvt_app_process_pending_events();
        StatusWindowHooks hooks;
        hooks.TaskTitle = [](const char* title) { gTitles.push_back(title ? title : "<restored>"); };
        SetStatusWindowHooks(hooks);
    }
    void TearDown() override
    {
        SetStatusWindowHooks({});
        gStatusWindow = nullptr;
        if (kit::IsAppRunning())
            xvt_app_destroy();
        BaseFixture::TearDown();
    }

    static std::string CtlText(const CStatusWindow& w, int id)
    {
        char buf[512];
        return xvt_vobj_get_title(xvt_win_get_ctl(w.mDlgWin, id), buf, sizeof buf);
    }
    static COLOR BarPixel(const CStatusWindow& w, int x)
    {
        return kit::GetPixel(xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_BAR), x, 5) & COLOR_RGB_MASK;
    }
    static int BarWidth(const CStatusWindow& w)
    {
        RCT r;
        xvt_vobj_get_client_rect(xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_BAR), &r);
        return r.right - r.left;
    }

    WINDOW mTask = NULL_WIN;
};

TEST_F(StatusWindowTest, OpensDialog601WithItsTitleAndCancelOnlyWhenAsked)
{
    for (int mode : {0, 1}) {
        CStatusWindow w;
        ASSERT_EQ(w.Open(mode, 10, 0, "Lesen %d", 7), 0);
        ASSERT_NE(w.mDlgWin, NULL_WIN);
        char buf[100];
        EXPECT_STREQ(xvt_vobj_get_title(w.mDlgWin, buf, sizeof buf), "Lesen 7");
        EXPECT_EQ(xvt_vobj_is_visible(xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_CANCEL)), mode != 0);
        const WINDOW dlg = w.mDlgWin;
        EXPECT_EQ(w.Close(), 0);
        EXPECT_EQ(w.mDlgWin, NULL_WIN);
        EXPECT_FALSE(xvt_vobj_is_valid(dlg));
    }
}

TEST_F(StatusWindowTest, PlacementOffsetMovesTheWindowDown)
{
    RCT plain;
    {
        CStatusWindow w;
        ASSERT_EQ(w.Open(0, 10, 0, "T"), 0);
        xvt_vobj_get_outer_rect(w.mDlgWin, &plain);
    }
    const int height = plain.bottom - plain.top;
    for (auto [offset, down] : {std::pair{200, 200}, std::pair{50, 0}}) {
        CStatusWindow w;
        ASSERT_EQ(w.Open(0, 10, offset, "T"), 0);
        RCT moved;
        xvt_vobj_get_outer_rect(w.mDlgWin, &moved);
        // An offset up to 100 only asks for the move: below the window.
        EXPECT_EQ(moved.top - plain.top, down ? down : height + 150) << offset;
        EXPECT_EQ(moved.left, plain.left);
        EXPECT_EQ(moved.bottom - moved.top, height);
    }
}

TEST_F(StatusWindowTest, EveryNthStepAndThePercentage)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 0, 0, "T"), 0);
    std::vector<long> shown;
    for (long i = 0; i <= 250; ++i) {
        const std::string text = "Schritt " + std::to_string(i);
        w.ShowProgress(100, 1, i, 250, text.c_str());
        if (w.Text().rfind(text, 0) == 0 && (shown.empty() || shown.back() != i))
            shown.push_back(i);
    }
    EXPECT_EQ(shown, (std::vector<long>{0, 1, 100, 200}));
    EXPECT_EQ(w.Text(), "Schritt 200 (200/250)");

    struct Case {
        int max;
        long current, total;
        int percent;
    } cases[] = {
        {100, 50, 100, 50}, // the window's maximum
        {100, 50, 400, 12}, // a larger total raises the 100 % mark ...
        {100, 50, 0, 50},   // ... for that step only
        {0, 5, 0, -1},      // no maximum at all: unknown
    };
    for (const Case& c : cases) {
        w.mMaximum = c.max;
        w.ShowProgress(0, 0, c.current, c.total, "x");
        EXPECT_EQ(w.mPercent, c.percent) << c.max << " " << c.current << "/" << c.total;
        EXPECT_EQ(CtlText(w, STATUS_CTL_PERCENT), c.percent < 0 ? "" : std::to_string(c.percent) + " %");
    }
}

TEST_F(StatusWindowTest, StatusLineIsCutAt511Bytes)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 10, 0, "T"), 0);
    const std::string longText(700, 'a');
    w.ShowProgress(0, 1, 5, 10, longText.c_str());
    EXPECT_EQ(w.Text().size(), 511u);
}

TEST_F(StatusWindowTest, RemainingTimeOnlyAfterTwentySecondsAndNotTruncated)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 100, 0, "T"), 0);
    kit::AdvanceClock(10000);
    w.ShowProgress(0, 0, 60, 100, "x");
    EXPECT_EQ(w.mRemaining, 0);
    EXPECT_EQ(CtlText(w, STATUS_CTL_REMAINING), "");
    kit::AdvanceClock(20000);
    w.ShowProgress(0, 0, 60, 100, "x");
    // 100 / 60 in integers would give no time left at all.
    EXPECT_NEAR(w.mRemaining, 20000, 1);
    EXPECT_NE(CtlText(w, STATUS_CTL_REMAINING).find("Restzeit"), std::string::npos);
}

TEST_F(StatusWindowTest, PumpWaitsFiveSecondsUnlessInputWaits)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 10, 0, "T"), 0);
    w.DoEvents(1);
    EVENT user = MakeEvent(E_USER);
    kit::InjectEvent(mTask, user);
    w.DoEvents(0);
    EXPECT_EQ(gTaskEvents, 0) << "no input waits: not yet pumped";
    kit::InjectChar(mTask, 'a');
    w.DoEvents(0);
    EXPECT_EQ(gTaskEvents, 2) << "a waiting key pumps at once";
    kit::InjectEvent(mTask, user);
    kit::AdvanceClock(4999);
    w.DoEvents(0);
    EXPECT_EQ(gTaskEvents, 2);
    kit::AdvanceClock(1);
    w.DoEvents(0);
    EXPECT_EQ(gTaskEvents, 3);
}

TEST_F(StatusWindowTest, CancelSetsTheFlagShowProgressReturns)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(1, 10, 0, "T"), 0);
    EXPECT_EQ(w.ShowProgress(0, 0, 1, 10, "x"), 0);
    EVENT click = MakeEvent(E_CONTROL);
    click.v.ctl.id = STATUS_CTL_CANCEL;
    click.v.ctl.ci.type = WC_PUSHBUTTON;
    click.v.ctl.ci.win = xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_CANCEL);
    kit::InjectEvent(w.mDlgWin, click);
    EXPECT_EQ(w.ShowProgress(0, 0, 2, 10, "x"), 1) << "the waiting click is pumped at once";
}

// Esc cancels a window that can be cancelled, as its Cancel button does,
// when its owner asked for it; other windows ignore it.
TEST_F(StatusWindowTest, EscapeIsTheCancelButtonWhereTheOwnerAskedForIt)
{
    for (const auto& [mode, esc, cancelled] : {std::tuple{0, 1, 0}, {1, 0, 0}, {1, 1, 1}}) {
        CStatusWindow w;
        w.mEscCancels = esc;
        ASSERT_EQ(w.Open(mode, 10, 0, "T"), 0);
        kit::InjectChar(w.mDlgWin, K_ESC);
        EXPECT_EQ(w.ShowProgress(0, 0, 1, 10, "x"), cancelled) << "cancel mode " << mode << ", Esc " << esc;
        EXPECT_NE(w.mDlgWin, NULL_WIN) << "the window stays until its owner closes it";
    }
}

TEST_F(StatusWindowTest, CancelModeMinusOneRunsOnlyItsOwnInput)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(-1, 10, 0, "T"), 0);
    kit::InjectChar(mTask, 'a');
    EVENT click = MakeEvent(E_CONTROL);
    click.v.ctl.id = STATUS_CTL_CANCEL;
    kit::InjectEvent(w.mDlgWin, click);
    w.DoEvents(0);
    EXPECT_EQ(w.mCancel, 1);
    xvt_app_process_pending_events();
    EXPECT_EQ(gTaskEvents, 0) << "the other window's key was dropped";
}

TEST_F(StatusWindowTest, OpenOffTheGuiThreadAssertsAndFails)
{
    CStatusWindow w;
    int result = 0;
    std::thread([&] { result = w.Open(0, 10, 0, "T"); }).join();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(w.mDlgWin, NULL_WIN);
    EXPECT_NE(TraceText().find("isMainThread()"), std::string::npos);
}

TEST_F(StatusWindowTest, UpdateOfAnotherWindowAsserts)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 10, 0, "T"), 0);
    const WINDOW dlg = w.mDlgWin;
    w.mDlgWin = mTask;
    EVENT update = MakeEvent(E_UPDATE);
    EXPECT_EQ(CStatusWindow::EventHandler(dlg, &update), 0);
    EXPECT_NE(TraceText().find("mDlgWin == win"), std::string::npos);
    w.mDlgWin = dlg;
}

TEST_F(StatusWindowTest, AnimationOrderAndPace)
{
    StatusAnimation anim;
    std::vector<int> frames;
    for (int i = 0; i < 26 * 2 + 9 * 6 + 5; ++i)
        frames.push_back(NextStatusFrame(anim));
    std::vector<int> expected;
    for (int pass = 0; pass < 2; ++pass)
        for (int f = 1; f <= 25; ++f)
            expected.push_back(f);
    // The second pass ends at 26 itself; 27 to 29 follow it.
    expected.insert(expected.end(), {26, 27, 28, 29});
    for (int pass = 0; pass < 6; ++pass)
        for (int f = 30; f <= 37; ++f)
            expected.push_back(f);
    expected.insert(expected.end(), {38, 39, 40, 41, 42, 43, 1});
    frames.resize(expected.size());
    EXPECT_EQ(frames, expected);

    // A status window moves it at most every 250 ms.
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 10, 0, "T"), 0);
    gStatusAnimation = StatusAnimation{};
    w.ShowProgress(0, 0, 1, 10, "x");
    const int first = gStatusAnimation.Frame;
    w.ShowProgress(0, 0, 2, 10, "x");
    EXPECT_EQ(gStatusAnimation.Frame, first);
    kit::AdvanceClock(249);
    w.ShowProgress(0, 0, 3, 10, "x");
    EXPECT_EQ(gStatusAnimation.Frame, first);
    kit::AdvanceClock(1);
    w.ShowProgress(0, 0, 4, 10, "x");
    EXPECT_EQ(gStatusAnimation.Frame, first + 1);
}

TEST_F(StatusWindowTest, AnimationFramesAreTheBundlesIcons)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 10, 0, "T"), 0);
    const WINDOW icon = xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_ANIMATION);
    ASSERT_NE(icon, NULL_WIN);
    for (int step = 1; step <= 3; ++step) {
        w.ShowProgress(0, 0, step, 10, "x");
        EXPECT_EQ(kit::ControlIconNo(icon), 1000 + gStatusAnimation.Frame);
        kit::AdvanceClock(STATUS_FRAME_MS);
    }
    const auto pic = kit::ControlIcon(icon);
    ASSERT_TRUE(pic) << "icons/1003.png of the bundle";
    EXPECT_EQ(pic->Width, 16);
    EXPECT_EQ(pic->Rgba[3], 0) << "the corner is transparent";

    // The PNG reader gives straight colours: the watch icons' green
    // square with its darker frame.
    const auto on = StatusIcon(1801);
    ASSERT_TRUE(on);
    ASSERT_EQ(on->Width, 10);
    const uint8_t* mid = &on->Rgba[(5 * 10 + 5) * 4];
    EXPECT_EQ(std::vector<int>(mid, mid + 4), (std::vector<int>{40, 160, 60, 255}));
    EXPECT_EQ(on->Rgba[0], 24);
    EXPECT_EQ(StatusIcon(999), nullptr);
}

TEST_F(StatusWindowTest, NativeBarOfATemplateReplacesThePaintedArea)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 0, 0, "T"), 0);
    const RCT r{48, 10, 66, 350};
    const WINDOW native = xvt_ctl_create(WC_PROGRESS, &r, "", w.mDlgWin, 0, STATUS_CTL_NATIVE_BAR);
    ASSERT_NE(native, NULL_WIN);
    w.ShowProgress(0, 0, 1, 0, "x");
    EXPECT_EQ(kit::ProgressPos(native), -1) << "running while the percentage is unknown";
    const int pulses = kit::ProgressPulses(native);
    w.ShowProgress(0, 0, 2, 0, "x");
    EXPECT_GT(kit::ProgressPulses(native), pulses);
    EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_BAR)));
    w.ShowProgress(0, 0, 40, 80, "x");
    EXPECT_EQ(kit::ProgressPos(native), 50);
}

TEST_F(StatusWindowTest, MinimisedTaskTitleShowsElapsedTimeAndPercentage)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 100, 0, "T"), 0);
    w.ShowProgress(0, 0, 5, 100, "x");
    EXPECT_TRUE(gTitles.empty()) << "not minimised";
    kit::SetWindowShowState(mTask, kit::ShowState::Minimised);
    kit::AdvanceClock(1000);
    w.ShowProgress(0, 0, 7, 100, "x");
    ASSERT_EQ(gTitles.size(), 1u);
    EXPECT_EQ(gTitles[0].rfind("ZOLVEX-", 0), 0u);
    EXPECT_EQ(gTitles[0].substr(gTitles[0].size() - 4), "-07%");
    w.ShowProgress(0, 0, 8, 100, "x");
    EXPECT_EQ(gTitles.size(), 1u) << "at most every 500 ms";
    w.Close();
    EXPECT_EQ(gTitles.back(), "<restored>");
}

TEST_F(StatusWindowTest, BarPixels)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(0, 100, 0, "T"), 0);
    const int width = BarWidth(w);
    ASSERT_GT(width, 40);
    w.ShowProgress(0, 0, 0, 100, "x");
    for (int k : {0, 5, 19}) {
        const int x = width * k / 20 + 1;
        const int c = 170 - 9 * k;
        EXPECT_EQ(BarPixel(w, x), XVT_MAKE_COLOR(188, std::max(c, 25), std::max(c, 28))) << k;
    }
    w.ShowProgress(0, 0, 50, 100, "x");
    EXPECT_EQ(BarPixel(w, 1), XVT_MAKE_COLOR(15, 42, 115));
    EXPECT_EQ(BarPixel(w, width / 2 - 1), XVT_MAKE_COLOR(15, 42, 115));
    EXPECT_NE(BarPixel(w, width / 2 + 1), XVT_MAKE_COLOR(15, 42, 115));

    // Unknown: the whole width in the colour of the time.
    w.mMaximum = 0;
    for (long long at : {7000LL, 3 * 3600 * 1000LL + 65000}) {
        kit::AdvanceClock(at - (kit::ClockNow() - w.mWinStart));
        w.ShowProgress(0, 0, 3, 0, "x");
        ASSERT_EQ(w.mPercent, -1);
        const COLOR expected = StatusTimeColor(at);
        EXPECT_EQ(BarPixel(w, 1), expected) << at;
        EXPECT_EQ(BarPixel(w, width - 1), expected) << at;
    }
    // 3 h 65 s: s = 65, h = 3, pulse = 8: R = 2 + 18, G = 3, B = 114.
    EXPECT_EQ(StatusTimeColor(3 * 3600 * 1000LL + 65000), XVT_MAKE_COLOR(20, 8, 114));
    // 7 s: R = 0, G = 1, B = 115, pulse 0.
    EXPECT_EQ(StatusTimeColor(7000), XVT_MAKE_COLOR(0, 1, 115));
}

TEST_F(StatusWindowTest, GlobalWindowExpandsAndTakesTheTransparency)
{
    gColors.WinTransp = 20;
    CStatusWindow w;
    gStatusWindow = &w;
    ASSERT_EQ(w.Open(0, 10, 0, "T"), 0);
    gColors.WinTransp = 0;
    EXPECT_NEAR(kit::GetWindowOpacity(w.mDlgWin), 215 / 255.0, 1e-6);
    const WINDOW expand = xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_EXPAND);
    ASSERT_TRUE(xvt_vobj_is_visible(expand)) << "only the global window offers it";
    w.mMessages = {"eins", "zwei"};
    RCT before;
    xvt_vobj_get_client_rect(w.mDlgWin, &before);
    EVENT press = MakeEvent(E_CONTROL);
    press.v.ctl.id = STATUS_CTL_EXPAND;
    xvt_win_dispatch_event(w.mDlgWin, &press);
    EXPECT_EQ(w.mLayout, 1);
    EXPECT_EQ(CtlText(w, STATUS_CTL_EXPAND), "-");
    w.DoEvents(1);
    EXPECT_EQ(CtlText(w, STATUS_CTL_LAST_MSG), "zwei");
    EXPECT_EQ(CtlText(w, STATUS_CTL_MSG_COUNT), "2 Fehler");
    RCT open;
    xvt_vobj_get_client_rect(w.mDlgWin, &open);
    RCT count;
    xvt_vobj_get_outer_rect(xvt_win_get_ctl(w.mDlgWin, STATUS_CTL_MSG_COUNT), &count);
    EXPECT_EQ(open.bottom - open.top, count.bottom + 5);
    xvt_win_dispatch_event(w.mDlgWin, &press);
    EXPECT_EQ(w.mLayout, 0);
    EXPECT_EQ(CtlText(w, STATUS_CTL_EXPAND), "+");
    RCT shut;
    xvt_vobj_get_client_rect(w.mDlgWin, &shut);
    RCT button;
    xvt_vobj_get_outer_rect(expand, &button);
    EXPECT_EQ(shut.bottom - shut.top, button.bottom + 5);
    w.Close();
    gStatusWindow = nullptr;
}

TEST_F(StatusWindowTest, PersistentLayoutKeepsItsSizeAndPlace)
{
    RCT closedAt;
    {
        CStatusWindow w;
        ASSERT_EQ(w.OpenEx(0, 0, 0, 2, 0, "W"), 0);
        const WINDOW dlg = w.mDlgWin;
        EXPECT_NE(xvt_win_get_ctl(dlg, STATUS_CTL_MESSAGES), NULL_WIN) << "dialog 602";
        const int w0 = w.mInitRect.right;
        const int h0 = w.mInitRect.bottom;
        RCT list0, box0;
        xvt_vobj_get_outer_rect(xvt_win_get_ctl(dlg, STATUS_CTL_MESSAGES), &list0);
        xvt_vobj_get_outer_rect(xvt_win_get_ctl(dlg, 20), &box0);
        kit::InjectSize(dlg, w0 / 3, h0 - 40);
        xvt_app_process_pending_events();
        RCT r;
        xvt_vobj_get_client_rect(dlg, &r);
        EXPECT_EQ(r.right, w0 / 2);
        EXPECT_EQ(r.bottom, h0);
        kit::InjectSize(dlg, w0, h0 + 50);
        xvt_app_process_pending_events();
        RCT list1, box1;
        xvt_vobj_get_outer_rect(xvt_win_get_ctl(dlg, STATUS_CTL_MESSAGES), &list1);
        xvt_vobj_get_outer_rect(xvt_win_get_ctl(dlg, 20), &box1);
        EXPECT_EQ(list1.bottom - list0.bottom, 50);
        EXPECT_EQ(list1.top, list0.top);
        EXPECT_EQ(box1.top - box0.top, 50);

        // Escape closes it only when it shows no animation.
        kit::InjectChar(dlg, K_ESC);
        xvt_app_process_pending_events();
        ASSERT_EQ(w.mDlgWin, dlg);
        w.mNoAnimation = 1;
        xvt_vobj_get_outer_rect(dlg, &closedAt);
        kit::InjectChar(dlg, K_ESC);
        xvt_app_process_pending_events();
        EXPECT_EQ(w.mDlgWin, NULL_WIN);
        EXPECT_FALSE(xvt_vobj_is_valid(dlg));
    }
    CStatusWindow again;
    ASSERT_EQ(again.OpenEx(0, 0, 0, 2, 0, "W"), 0);
    RCT r;
    xvt_vobj_get_outer_rect(again.mDlgWin, &r);
    EXPECT_EQ(r.top, closedAt.top);
    EXPECT_EQ(r.bottom, closedAt.bottom) << "the remembered place and size";
}

int gListClicks = 0;

TEST_F(StatusWindowTest, PersistentLayoutIconsAndMessageListClicks)
{
    StatusWindowHooks hooks;
    hooks.MessageListClick = [](WINDOW, EVENT* ev) { gListClicks += ev->v.ctl.id == STATUS_CTL_MESSAGES; };
    SetStatusWindowHooks(hooks);
    gListClicks = 0;
    CStatusWindow w;
    ASSERT_EQ(w.OpenEx(0, 0, 0, 2, 0, "W"), 0);
    const WINDOW dlg = w.mDlgWin;
    const auto iconOf = [dlg](int box) { return xvt_win_get_ctl(dlg, box + 10); };
    // Left of each box: 1800 when its text begins with "0", else its own.
    xvt_vobj_set_title(xvt_win_get_ctl(dlg, 21), "0 Export");
    w.DoEvents(1);
    EXPECT_EQ(kit::ControlIconNo(iconOf(20)), 1801);
    EXPECT_EQ(kit::ControlIconNo(iconOf(21)), 1800);
    EXPECT_EQ(kit::ControlIconNo(iconOf(22)), 1803);
    RCT box, icon;
    xvt_vobj_get_outer_rect(xvt_win_get_ctl(dlg, 22), &box);
    xvt_vobj_get_outer_rect(iconOf(22), &icon);
    EXPECT_EQ(icon, (RCT{box.top + 3, box.left - 12, box.top + 13, box.left - 2}));
    RCT client;
    xvt_vobj_get_client_rect(dlg, &client);
    kit::InjectSize(dlg, client.right, client.bottom + 30);
    xvt_app_process_pending_events();
    xvt_vobj_get_outer_rect(iconOf(22), &icon);
    EXPECT_EQ(icon.top, box.top + 33) << "the icons follow their boxes";

    // A click in the message list reaches the shell's handler; the router
    // hands it on only for the global window.
    EVENT click = MakeEvent(E_CONTROL);
    click.v.ctl.id = STATUS_CTL_MESSAGES;
    EXPECT_EQ(RouteStatusListClick(dlg, &click), 0);
    gStatusWindow = &w;
    EXPECT_EQ(RouteStatusListClick(dlg, &click), 1);
    EXPECT_EQ(gListClicks, 1);
    kit::InjectEvent(dlg, click);
    xvt_app_process_pending_events();
    EXPECT_EQ(gListClicks, 2);
    gStatusWindow = nullptr;
}

TEST_F(StatusWindowTest, ShellProgressReachesTheGlobalWindow)
{
    CStatusWindow w;
    ASSERT_EQ(w.Open(1, 0, 0, "T"), 0);
    gStatusWindow = &w;
    StatusSetMax(200);
    StatusAddPos(100);
    EXPECT_EQ(StatusProgress(0, 1, 50, 200, "Lesen %s", "Rohr"), 0);
    EXPECT_EQ(w.Text(), "Lesen Rohr (50/200)");
    EXPECT_EQ(w.mPercent, 75);
    w.PressCancel();
    EXPECT_EQ(StatusProgress(0, 0, 51, 200, "x"), 1);
    int onWorker = -1;
    std::thread([&] { onWorker = StatusProgress(0, 0, 52, 200, "x"); }).join();
    EXPECT_EQ(onWorker, 0);
    gStatusWindow = nullptr;
}

} // namespace
