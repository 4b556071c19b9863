// The profile chart of the sample network on a real GTK window under a
// virtual X server: the chart command opens the window of type 12 with the
// default lines for a path along the ring of pipes; GTK draws the window
// into an image, kept as a screenshot (spatial_chart.png in the test's
// build's screenshots directory, its path printed), which must show the
// chart: the axes, the lines and the value table as dark pixels.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/SpatialChart.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The state of the GTK run, filled by the handlers.
struct Run {
    std::filesystem::path png;
    std::string title;
    int opened = -1;
    bool saved = false;
    bool timedOut = false;
    int width = 0;
    int height = 0;
    long drawn = 0;
    long dark = 0;
};
Run gRun;

// The window titled title (code page 1252, as the kit takes titles).
GtkWidget* ToplevelTitled(const std::string& title)
{
    gchar* utf8 = g_convert(title.c_str(), -1, "UTF-8", "CP1252", nullptr, nullptr, nullptr);
    const std::string shown = utf8 ? utf8 : title;
    g_free(utf8);
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* it = tops; it && !found; it = it->next) {
        const char* t = GTK_IS_WINDOW(it->data) ? gtk_window_get_title(GTK_WINDOW(it->data)) : nullptr;
        if (t && shown == t)
            found = GTK_WIDGET(it->data);
    }
    g_list_free(tops);
    return found;
}

// GTK draws the window into an image; the pixels that are not white and
// the dark ones are counted.
bool SaveWindowImage(GtkWidget* top, const std::filesystem::path& file)
{
    gRun.width = gtk_widget_get_allocated_width(top);
    gRun.height = gtk_widget_get_allocated_height(top);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, gRun.width, gRun.height);
    cairo_t* cr = cairo_create(image);
    gtk_widget_draw(top, cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < gRun.height; ++y)
        for (int x = 0; x < gRun.width; ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
            const int r = int(p >> 16), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            gRun.drawn += p != 0xFFFFFF;
            gRun.dark += r + g + b < 300;
        }
    const bool ok = cairo_surface_write_to_png(image, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

long TaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        RegisterChartWins();
        gRun.opened = OpenSpatialChart();
        if (auto* chart = dynamic_cast<CChartWin*>(gSubWinMgr.GetSub(SPATIALCHARTWIN)); chart && chart->mWin) {
            char title[256] = {};
            xvt_vobj_get_title(chart->mWin, title, sizeof title);
            gRun.title = title;
        }
        xvt_timer_create(win, 1500);
    } else if (ep->type == E_TIMER) {
        if (GtkWidget* top = ToplevelTitled(gRun.title))
            gRun.saved = SaveWindowImage(top, gRun.png);
        else
            gRun.timedOut = true;
        gSubWinMgr.DeleteAll();
        xvt_app_destroy();
    }
    return 0;
}

class GtkSpatialChart : public OpenNetworkFixture {
protected:
    void TearDown() override
    {
        gCurrentZlxlsObjList.Clear();
        gSpatialChartCurSettings = nullptr;
        gNoMessageDlog = 0;
        OpenNetworkFixture::TearDown();
    }
};

} // namespace

TEST_F(GtkSpatialChart, TheProfileOfTheSampleNetworkIsShown)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir dir;
    const auto sample = dir / "SAMPLE";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out)) << out;
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", sample, 0));
    // The path: from the first pipe's start node along the pipes, each
    // node once.
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    ASSERT_TRUE(pipes && pipes->Count() > 0);
    std::vector<int32_t> path;
    for (int n = 1; n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        ASSERT_NE(nullptr, pipe);
        if (path.empty())
            path.push_back(pipe->mStart.mKnoNo);
        const int32_t last = path.back();
        const int32_t other = pipe->mStart.mKnoNo == last ? pipe->mEnd.mKnoNo
                              : pipe->mEnd.mKnoNo == last ? pipe->mStart.mKnoNo
                                                          : 0;
        if (other > 0 && std::find(path.begin(), path.end(), other) == path.end())
            path.push_back(other);
    }
    ASSERT_GE(path.size(), 3u);
    for (const int32_t no : path)
        ASSERT_EQ(0, gCurrentZlxlsObjList.AddObject(
                         dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(no)), -1));
    CChartDefList defs(3899, SPATIALCHARTWIN, 0);
    gSpatialChartCurSettings = &defs;
    // The sample has no profile points; the note about them is logged.
    gNoMessageDlog = 1;
    gRun.png = dir / "spatial_chart.png";

    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config)); // runs until destroyed
    EXPECT_EQ(0, gRun.opened);
    char want[256];
    std::snprintf(want, sizeof want, GetStr1(3991), mNetz->NetName());
    EXPECT_EQ(want, gRun.title);
    EXPECT_FALSE(gRun.timedOut) << "no window titled " << gRun.title;
    ASSERT_TRUE(gRun.saved);
    std::printf("profile chart screenshot %s: %dx%d, %ld drawn pixels, %ld dark, path of %zu nodes\n",
                gRun.png.c_str(), gRun.width, gRun.height, gRun.drawn, gRun.dark, path.size());
    const std::filesystem::path kept = std::filesystem::path(SCREENSHOT_DIR) / "spatial_chart.png";
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(gRun.png, kept, std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(gRun.drawn, gRun.width * gRun.height / 50);
    EXPECT_GT(gRun.dark, 3000);
}
