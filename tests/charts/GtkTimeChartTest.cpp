// A time chart window and the layer window of a real network on GTK under
// a virtual X server, used with the pointer and the keyboard as a user
// would (xdotool): the chart panel's controls are widgets on the screen, a
// rubber-band drag over chart 0 zooms it and leaves no pointer grab behind,
// a click on the close button closes the window; the layer window's list,
// filter and label are there, a typed filter narrows the list and a click
// into the visible column hides the layer.
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elemdlg/LayerWindow.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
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
    // The layer window: its controls on the screen, the rows after a
    // typed filter, and the visible flag of the layer clicked off.
    std::function<void()> openLayers;
    int layerStep = 0;
    int layerCtlsShown = 0;
    int filteredRows = -1;
    int layerVisible = -1;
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

CLayerWin* LayerWin() { return dynamic_cast<CLayerWin*>(gSubWinMgr.GetSub(LAYERWIN)); }

// The layer window's steps: its list, filter and label on the screen, a
// filter typed into its field, a click into the visible column of the
// row left. False when the steps are done.
bool LayerStep()
{
    CLayerWin* layers = LayerWin();
    RCT r{};
    switch (gRun.layerStep++) {
    case 0:
        gRun.openLayers();
        return true;
    case 1:
        if (!layers)
            return false;
        for (const int id : {100, 101, 102})
            gRun.layerCtlsShown += kit::ShownScreenRect(xvt_win_get_ctl(layers->mWin, id), r) ? 1 : 0;
        if (kit::ShownScreenRect(xvt_win_get_ctl(layers->mWin, 101), r))
            Xdo({"mousemove", "--sync", Num((r.left + r.right) / 2), Num((r.top + r.bottom) / 2), "click", "1",
                 "type", "Plan"});
        return true;
    case 2:
        if (!layers)
            return false;
        gRun.filteredRows = xvt_list_count_all(layers->List());
        if (kit::ShownScreenRect(layers->List(), r))
            Xdo({"mousemove", "--sync", Num(r.left + 5), Num(r.top + 7), "click", "1"});
        return true;
    case 3:
        if (const CProjectRec* rec = gNetzMngr->Data()->ProjectMap().FindID(2))
            gRun.layerVisible = (rec->mFlags & PRJ_VISIBLE) ? 1 : 0;
        return false;
    default:
        return false;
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
        if (gRun.step < 200) {
            gRun.closed = chart == nullptr;
            gRun.step = 200;
        }
        if (LayerStep())
            return 0;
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
        SetSubWinFactory(LAYERWIN, nullptr);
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
    gRun.openLayers = [this] {
        // The layer list is not saved here: the switch is applied at once.
        mNetz->mReadOnly = 1;
        mNetz->Data()->ProjectMap().Add(1, "Bestand");
        mNetz->Data()->ProjectMap().Add(2, "Planung");
        RegisterLayerWin();
        (void)gSubWinMgr.CreateSub(LAYERWIN);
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
    EXPECT_EQ(gRun.layerCtlsShown, 3) << "the layer window's list, filter and label on the screen";
    EXPECT_EQ(gRun.filteredRows, 1) << "the typed filter leaves the one layer it names";
    EXPECT_EQ(gRun.layerVisible, 0) << "a click into the visible column hides the layer";
}
