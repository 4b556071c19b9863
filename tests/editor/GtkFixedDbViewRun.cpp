// The fixed-layout view of the sample's pipe table on a real GTK window
// under a virtual X server: the window's drawing area, drawn by GTK into an
// image, must match the headless PNG of the same view (header gradient,
// shaded lines, cells) within a small tolerance; ImageMagick's compare
// counts the differing pixels as a second, outside judge.
#include "platform/kit/Timer.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "SOURCE/styles/ColorTable.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ScratchDir.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 260;
// Pixels may differ a little where text is smoothed; ImageMagick counts
// those differing by more than its fuzz.
constexpr int kMaxDiffering = kWidth * kHeight / 200;

// The state of the GTK run, filled by the handlers.
struct Run {
    std::unique_ptr<CFixedDbView> view;
    WINDOW win = NULL_WIN;
    std::filesystem::path png;
    int updates = 0;
    bool saved = false;
    int width = 0;
    int height = 0;
    bool timedOut = false;
};
Run gRun;

void DrawView(CFixedDbView& view)
{
    view.DrawFrame(0, -1, -1, nullptr);
    view.DrawLines(0, -1, nullptr);
}

std::unique_ptr<CFixedDbView> PipeView(WINDOW win)
{
    auto view = std::make_unique<CFixedDbView>();
    view->AttachWindow(win);
    view->mOutMode = EDIOUT_SCREEN;
    if (view->SetObjType(LEIMNGR) != 0 || view->CalcColumns() != 0)
        return nullptr;
    return view;
}

void FindAreas(GtkWidget* widget, gpointer found)
{
    if (GTK_IS_DRAWING_AREA(widget) && gtk_widget_get_allocated_width(widget) == kWidth
        && gtk_widget_get_allocated_height(widget) == kHeight)
        *static_cast<GtkWidget**>(found) = widget;
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &FindAreas, found);
}

GtkWidget* ViewArea()
{
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* it = tops; it && !found; it = it->next)
        FindAreas(GTK_WIDGET(it->data), &found);
    g_list_free(tops);
    return found;
}

// GTK draws the area (its draw handler paints the view) into an image.
bool SaveAreaImage(GtkWidget* area, const std::filesystem::path& file)
{
    gRun.width = gtk_widget_get_allocated_width(area);
    gRun.height = gtk_widget_get_allocated_height(area);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, gRun.width, gRun.height);
    cairo_t* cr = cairo_create(image);
    gtk_widget_draw(area, cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(image, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

long ViewHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_UPDATE && gRun.view) {
        DrawView(*gRun.view);
        if (++gRun.updates == 1)
            xvt_timer_create(win, 200);
    } else if (ep->type == E_TIMER) {
        if (GtkWidget* area = ViewArea())
            gRun.saved = SaveAreaImage(area, gRun.png);
        gRun.view.reset();
        xvt_app_destroy();
    }
    return 0;
}

long TaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
        const RCT rct{100, 100, 100 + kHeight, 100 + kWidth};
        gRun.win = xvt_win_create(W_DOC, &rct, "Tabelle", 0, screen, WSF_CLOSE, EM_ALL, &ViewHandler, 0);
        gRun.view = PipeView(gRun.win);
        xvt_timer_create(win, 20000); // guard: end the run if nothing is painted
    } else if (ep->type == E_TIMER) {
        gRun.timedOut = true;
        gRun.view.reset();
        xvt_app_destroy();
    }
    return 0;
}

// Pixels of two PNGs that differ by more than a tenth of the colour range,
// as ImageMagick counts them; -1 when it cannot compare.
long DifferingPixels(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::string out;
    // compare writes its count on standard error.
    zlxtest::RunCapture({"/bin/sh", "-c", "/usr/bin/compare -metric AE -fuzz 10% \"$0\" \"$1\" null: 2>&1",
                         a.string(), b.string()},
                        out);
    long n = -1;
    return std::sscanf(out.c_str(), "%ld", &n) == 1 ? n : -1;
}

// The colour of one pixel of a PNG, 0xRRGGBB; -1 when it cannot be read.
long PngPixel(const std::filesystem::path& file, int x, int y)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
    if (!pixbuf)
        return -1;
    const guchar* p = gdk_pixbuf_read_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf)
                      + x * gdk_pixbuf_get_n_channels(pixbuf);
    const long rgb = (long(p[0]) << 16) | (long(p[1]) << 8) | long(p[2]);
    g_object_unref(pixbuf);
    return rgb;
}

class GtkFixedDbView : public EditorFixture {};

} // namespace

TEST_F(GtkFixedDbView, WindowShowsTheHeadlessDrawingOfThePipeTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ZLX_REQUIRE_ORACLE("/usr/bin/compare");
    OpenSample();
    gOptnEdi.Lines = 0; // shaded alternate lines
    gOptnEdi.BgColor = 1;
    zlxtest::ScratchDir dir;
    const auto headless = dir / "headless.png";
    int cellX = 0;
    int cellY[2] = {};
    gRun.png = dir / "shown.png";
    {
        auto view = PipeView(Window(kWidth, kHeight));
        ASSERT_TRUE(view);
        DrawView(*view);
        ASSERT_TRUE(kit::SaveWindowPng(mWin, headless));
        // A point in the empty left part of a numeric column, on the first
        // and the second record line: plain, then shaded.
        cellX = view->ClmnX(2) + 3;
        for (int line : {0, 1})
            cellY[line] = view->mDevHeight - (view->LineY(line) + view->mLineHeight / 2);
    }
    xvt_vobj_destroy(mWin);
    mWin = NULL_WIN;
    xvt_app_destroy();

    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config)); // runs until destroyed
    EXPECT_FALSE(gRun.timedOut) << "the window never painted";
    EXPECT_GE(gRun.updates, 1);
    ASSERT_TRUE(gRun.saved) << "the view's drawing area was not found or not drawn";
    EXPECT_EQ(kWidth, gRun.width);
    EXPECT_EQ(kHeight, gRun.height);
    const long differing = DifferingPixels(headless, gRun.png);
    std::printf("shown view: %ld of %d pixels differ from the headless PNG\n", differing, kWidth * kHeight);
    EXPECT_GE(differing, 0) << "ImageMagick could not compare the pictures";
    EXPECT_LE(differing, kMaxDiffering) << "the view on screen differs from the headless drawing";
    // The screen shows the view itself, not an empty window like the other.
    const long bg = long(ColorOfIndex(1) & 0xFFFFFF);
    const long shaded = long(DarkenColor(int32_t(ColorOfIndex(1))) & 0xFFFFFF);
    EXPECT_EQ(bg, PngPixel(gRun.png, cellX, cellY[0]));
    EXPECT_EQ(shaded, PngPixel(gRun.png, cellX, cellY[1]));
}
