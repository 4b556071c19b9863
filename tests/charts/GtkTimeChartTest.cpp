// A time chart window of a real network on GTK under a virtual X server,
// used with the pointer as a user would (xdotool): its panel's controls
// are widgets on the screen, a rubber-band drag over chart 0 zooms it and
// leaves no pointer grab behind, and a click on the close button closes
// the window.
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/charts/TimeChartNet.h"
#include "tests/support/Oracle.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";

// What the steps of the GTK run saw.
struct Run {
    std::function<void()> open;
    int step = 0;
    std::vector<int> missing;   // panel controls shown by the kit without a widget on the screen
    int shown = 0;              // panel controls with a widget on the screen
    bool dragged = false;
    float before[2] = {};
    float after[2] = {};
    int userZoom = 0;
    bool grabbed = true;
    bool closeClicked = false;
    bool closed = false;
};
Run gRun;

void Xdo(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {kXdotool};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    (void)zlxtest::RunCapture(argv, out);
}

std::string Num(int v) { return std::to_string(v); }

CChartWin* NodeChart() { return FindTimeChartWin(timechartnet::kNodeResults); }

// The panel controls the kit shows must each be a widget on the screen.
void CheckPanel(CChartWin* win)
{
    for (const int id : {chartctl::CloseBtn, chartctl::PrintBtn, chartctl::ZoomOut, chartctl::Whole,
                         chartctl::Archive, chartctl::Preview, chartctl::Value, chartctl::Options,
                         chartctl::LineType, chartctl::LineFld, chartctl::LineColor, chartctl::Prev, chartctl::Add,
                         chartctl::Delete, chartctl::Next}) {
        const WINDOW ctl = xvt_win_get_ctl(win->mWin, id);
        if (ctl == NULL_WIN || !xvt_vobj_is_visible(ctl))
            continue;
        RCT r{};
        if (kit::ShownScreenRect(ctl, r) && r.right > r.left && r.bottom > r.top)
            ++gRun.shown;
        else
            gRun.missing.push_back(id);
    }
}

// A point of chart 0's area on the screen, `dx`, `dy` pixels in.
bool AreaPoint(CChartWin* win, int dx, int dy, int& x, int& y)
{
    RCT shown{};
    if (!kit::ShownScreenRect(win->mWin, shown))
        return false;
    const RCT a = win->Chart(0)->AreaRect();
    x = shown.left + a.left + dx;
    y = shown.top + a.top + dy;
    return true;
}

bool PointerGrabbed()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    return gdk_display_device_is_grabbed(display, pointer);
}

// One step a timer tick: the press, the moves, the release, the check and
// the click on the close button, then the end.
void Step(CChartWin* win)
{
    int x = 0, y = 0;
    switch (gRun.step++) {
    case 0:
        CheckPanel(win);
        gRun.before[0] = win->Chart(0)->mZoomXMin;
        gRun.before[1] = win->Chart(0)->mZoomXMax;
        if (AreaPoint(win, 20, 20, x, y))
            Xdo({"mousemove", "--sync", Num(x), Num(y), "mousedown", "1"});
        break;
    case 1:
        if (AreaPoint(win, 60, 50, x, y))
            Xdo({"mousemove", Num(x), Num(y)});
        break;
    case 2:
        if (AreaPoint(win, 120, 90, x, y)) {
            Xdo({"mousemove", Num(x), Num(y), "mouseup", "1"});
            gRun.dragged = true;
        }
        break;
    case 3: {
        gRun.userZoom = win->mUserZoom;
        gRun.after[0] = win->Chart(0)->mZoomXMin;
        gRun.after[1] = win->Chart(0)->mZoomXMax;
        gRun.grabbed = PointerGrabbed();
        RCT close{};
        if (kit::ShownScreenRect(xvt_win_get_ctl(win->mWin, chartctl::CloseBtn), close)) {
            Xdo({"mousemove", "--sync", Num((close.left + close.right) / 2), Num((close.top + close.bottom) / 2),
                 "click", "1"});
            gRun.closeClicked = true;
        }
        break;
    }
    default:
        gRun.step = 100;
        break;
    }
}

long TaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        gRun.open();
        xvt_timer_create(win, 700);
    } else if (ep->type == E_TIMER) {
        CChartWin* chart = NodeChart();
        if (chart && gRun.step < 100) {
            Step(chart);
            return 0;
        }
        gRun.closed = chart == nullptr;
        gSubWinMgr.DeleteAll();
        xvt_app_destroy();
    }
    return 0;
}

class GtkTimeChart : public timechartnet::TimeChartNet<CalcNetFixture> {
protected:
    void TearDown() override
    {
        for (const int type : {OPTICHARTWIN, SPATIALCHARTWIN, TIMECHARTWIN, EDIWIN})
            SetSubWinFactory(type, nullptr);
        gTimeChartsCurSetup = nullptr;
        mSetups.reset();
        TimeChartNet::TearDown();
    }

    std::unique_ptr<CChartDefList> mSetups;
};

} // namespace

TEST_F(GtkTimeChart, ThePanelIsShownADragZoomsAndTheCloseButtonCloses)
{
    ZLX_REQUIRE_ORACLE(kXdotool);
    mSetups = std::make_unique<CChartDefList>(3891, TIMECHARTWIN, 0);
    gTimeChartsCurSetup = mSetups.get();
    RegisterChartWins();
    RegisterEdiWin();
    gRun.open = [this] {
        OpenNet({"+"}, Hourly(1, 24));
        EnsureTimeChartSetups();
        OpenAllTimeChartWins(1, 0);
    };
    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config)); // runs until destroyed

    EXPECT_GE(gRun.shown, 5) << "panel controls on the screen";
    EXPECT_TRUE(gRun.missing.empty()) << "control " << (gRun.missing.empty() ? 0 : gRun.missing[0])
                                      << " has no widget on the screen";
    ASSERT_TRUE(gRun.dragged);
    EXPECT_EQ(gRun.userZoom, 1) << "the drag did not zoom chart 0";
    EXPECT_NE(gRun.after[1], gRun.before[1]);
    EXPECT_FALSE(gRun.grabbed) << "the pointer grab outlived the drag";
    EXPECT_TRUE(gRun.closeClicked);
    EXPECT_TRUE(gRun.closed) << "the close button did not close the chart window";
}
