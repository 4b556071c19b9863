// The line-type samples in a real GTK control under a virtual X server: the
// group box the line-type dialog draws its samples on is a GTK widget; drawn
// through GTK into an image, its drawing area shows the same eight dashed
// lines as the headless kit image of the same control, saved as PNG.
#include "SOURCE/charts/LineTypeDrawer.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "tests/support/ScratchDir.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kCtlId = 200;
constexpr int kWidth = 200;
constexpr int kHeight = 100;
// The drawing area inside the control's margin.
constexpr RCT kArea{7, 2, 98, 198};
constexpr unsigned kChannelTolerance = 48;
// Anti-aliased line ends may differ by a pixel or two per row.
constexpr int kMaxDiffering = 40;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLOR> rgb;
    COLOR At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

struct Run {
    Image headless;
    Image shown;
    std::string shownPng;
    int ticks = 0;
    bool timedOut = false;
};
Run gRun;

// Long dashes on the odd types, short ones on the even types, so that every
// row differs from its neighbours.
void SetLineTypes()
{
    for (int i = 0; i < LINETYPECOUNT; ++i) {
        std::memset(gOptnGraf.LineTypes[i], 0, LINETYPESIZE);
        gOptnGraf.LineTypes[i][0] = i % 2 ? 2 : 8;
        gOptnGraf.LineTypes[i][1] = i % 2 ? 8 : 2;
    }
}

// A window with the samples' group box of 200 x 100 pixels: a dialog under
// GTK, where controls are widgets.
WINDOW MakeSamples(WIN_TYPE type)
{
    const RCT rct{100, 100, 300, 400};
    const WINDOW win = xvt_win_create(type, &rct, "Linientypen", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    const RCT box{20, 20, 20 + kHeight, 20 + kWidth};
    xvt_ctl_create(WC_GROUPBOX, &box, "", win, 0, kCtlId);
    return win;
}

Image ImageOf(cairo_surface_t* surface)
{
    Image img;
    cairo_surface_flush(surface);
    img.width = cairo_image_surface_get_width(surface);
    img.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t px = 0;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            img.rgb.push_back(XVT_MAKE_COLOR((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF));
        }
    return img;
}

Image LoadPng(const std::string& file)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    Image img;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        img = ImageOf(surface);
    cairo_surface_destroy(surface);
    return img;
}

void FindFrames(GtkWidget* widget, std::vector<GtkWidget*>& found)
{
    if (GTK_IS_FRAME(widget))
        found.push_back(widget);
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* it = children; it; it = it->next)
            FindFrames(GTK_WIDGET(it->data), found);
        g_list_free(children);
    }
}

// The one mapped GTK frame: the samples' control.
GtkWidget* FindSamplesWidget()
{
    std::vector<GtkWidget*> frames;
    GList* tops = gtk_window_list_toplevels();
    for (GList* it = tops; it; it = it->next)
        FindFrames(GTK_WIDGET(it->data), frames);
    g_list_free(tops);
    GtkWidget* mapped = nullptr;
    for (GtkWidget* frame : frames)
        if (gtk_widget_get_mapped(frame))
            mapped = frame;
    return mapped;
}

// GTK draws the control into an image of its allocated size; the X window
// is not read back, as it may be unpainted while the machine is busy.
bool DrawThroughGtk()
{
    GtkWidget* widget = FindSamplesWidget();
    if (!widget)
        return false;
    const int w = gtk_widget_get_allocated_width(widget);
    const int h = gtk_widget_get_allocated_height(widget);
    if (w <= 1 || h <= 1)
        return false;
    // The dialog font may scale the control: the image is taken back to
    // the control's own size.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, kWidth / double(w), kHeight / double(h));
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    gRun.shown = ImageOf(surface);
    cairo_surface_write_to_png(surface, gRun.shownPng.c_str());
    cairo_surface_destroy(surface);
    return true;
}

int CountDiffering(const Image& a, const Image& b)
{
    const auto d = [](unsigned x, unsigned y) { return x > y ? x - y : y - x; };
    int n = 0;
    for (int y = kArea.top; y < kArea.bottom; ++y)
        for (int x = kArea.left; x < kArea.right; ++x) {
            const COLOR p = a.At(x, y);
            const COLOR q = b.At(x, y);
            n += d(XVT_COLOR_RED(p), XVT_COLOR_RED(q)) > kChannelTolerance
                 || d(XVT_COLOR_GREEN(p), XVT_COLOR_GREEN(q)) > kChannelTolerance
                 || d(XVT_COLOR_BLUE(p), XVT_COLOR_BLUE(q)) > kChannelTolerance;
        }
    return n;
}

long TaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        DrawLineTypeSamples(MakeSamples(WD_MODELESS), kCtlId);
        xvt_timer_create(win, 200);
    } else if (ep->type == E_TIMER) {
        // Up to 20 s for the dialog to be shown.
        if (DrawThroughGtk() || ++gRun.ticks >= 100) {
            gRun.timedOut = gRun.shown.rgb.empty();
            xvt_app_destroy();
        }
    }
    return 0;
}

long HeadlessTask(WINDOW, EVENT*) { return 0; }

TEST(GtkLineTypeSamples, GtkControlShowsTheHeadlessSamples)
{
    SetLineTypes();
    zlxtest::ScratchDir dir;
    const char* out = std::getenv("ZLX_SCREENSHOT_DIR");
    const std::filesystem::path shots = out ? std::filesystem::path(out) : dir.path();
    const auto png = dir / "headless-samples.png";
    gRun.shownPng = (shots / "linetype-samples.png").string();

    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &HeadlessTask, &config));
    const WINDOW win = MakeSamples(W_DOC);
    DrawLineTypeSamples(win, kCtlId);
    ASSERT_TRUE(kit::SaveWindowPng(xvt_win_get_ctl(win, kCtlId), png));
    xvt_app_destroy();
    gRun.headless = LoadPng(png.string());
    ASSERT_EQ(gRun.headless.width, kWidth);
    ASSERT_EQ(gRun.headless.height, kHeight);

    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));  // runs until destroyed
    EXPECT_FALSE(gRun.timedOut) << "the control was never shown";
    ASSERT_EQ(gRun.shown.width, kWidth) << "the control was not drawn through GTK";
    ASSERT_EQ(gRun.shown.height, kHeight);

    // Every sample row shows dashes in the GTK image, and nothing lies
    // between the rows.
    for (int i = 0; i < CLineTypeDrawer::kSampleCount; ++i) {
        const int y = CLineTypeDrawer::SampleY(kArea.top, kArea.bottom, i);
        int dark = 0;
        int between = 0;
        for (int x = kArea.left; x < kArea.right; ++x) {
            dark += XVT_COLOR_RED(gRun.shown.At(x, y)) < 64;
            between += XVT_COLOR_RED(gRun.shown.At(x, y - 3)) < 64;
        }
        EXPECT_GT(dark, 10) << "row " << i;
        EXPECT_LT(dark, kArea.right - kArea.left - 2 * CLineTypeDrawer::kSampleInset) << "row " << i << " dashed";
        EXPECT_EQ(between, 0) << "row " << i;
    }
    const int differing = CountDiffering(gRun.headless, gRun.shown);
    std::printf("GTK control: %d pixels of the drawing area differ from the headless PNG\n", differing);
    EXPECT_LE(differing, kMaxDiffering) << "see " << gRun.shownPng;
}

} // namespace
