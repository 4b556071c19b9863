// GTK smoke test, run under a virtual X server: a real top-level window
// paints the known picture through the kit's drawing context; what the
// display shows must match the headless PNG of the same picture. Also shows
// real timers, the desktop clipboard with Windows-1252 text and with a
// picture another program copied, and that GTK leaves the C locale for
// numbers in place.
#include "platform/kit/App.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "tests/kit/Picture.h"
#include "tests/support/ScratchDir.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kittest::DrawPicture;
using kittest::kPictureHeight;
using kittest::kPictureWidth;

// Pixels differing by more than kChannelTolerance in some channel; at most
// kMaxDiffering of them may differ (tiny text rendering differences).
constexpr int kChannelTolerance = 24;
constexpr int kMaxDiffering = kPictureWidth * kPictureHeight / 200;

int CountDiffering(const std::vector<COLOR>& a, const std::vector<COLOR>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto d = [&](unsigned x, unsigned y) { return x > y ? x - y : y - x; };
        if (d(XVT_COLOR_RED(a[i]), XVT_COLOR_RED(b[i])) > kChannelTolerance
            || d(XVT_COLOR_GREEN(a[i]), XVT_COLOR_GREEN(b[i])) > kChannelTolerance
            || d(XVT_COLOR_BLUE(a[i]), XVT_COLOR_BLUE(b[i])) > kChannelTolerance)
            ++n;
    }
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

std::vector<COLOR> LoadPng(const std::string& file)
{
    std::vector<COLOR> rgb;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
    if (!pixbuf)
        return rgb;
    const int w = gdk_pixbuf_get_width(pixbuf);
    const int h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* px = gdk_pixbuf_read_pixels(pixbuf);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const guchar* p = px + y * stride + x * channels;
            rgb.push_back(XVT_MAKE_COLOR(p[0], p[1], p[2]));
        }
    g_object_unref(pixbuf);
    return rgb;
}

// State of the GTK run, filled by the handlers.
struct Run {
    std::vector<COLOR> expected;
    std::vector<COLOR> shown;
    WINDOW picture = NULL_WIN;
    int updates = 0;
    int ticks = 0;
    int differing = -1;
    std::string clipboardUtf8;
    std::optional<std::string> clipboardText;
    std::optional<std::string> clipboardZolv;
    bool clipboardPlainText = false;
    bool pictureBeforeImage = true;
    bool dibAfterImage = false;
    bool bitmapAfterImage = false;
    bool zolvAfterImage = true;
    std::optional<std::string> dib;
    bool timedOut = false;
};
Run gRun;

constexpr int kPictureDibWidth = 3;
constexpr int kPictureDibHeight = 2;

// A little-endian 32-bit field of a byte block.
int32_t Le32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

const std::string kZolvBlock("ZOLVEX(R)ClipBoard Format Version 1.2\0\x7F", 39);

// A picture as another program copies it (GTK offers it under every image
// target it can write) counts as the bitmap formats and is read as a
// device-independent bitmap of its size.
void CheckClipboardPicture(GtkClipboard* cb)
{
    gRun.pictureBeforeImage = xvt_cb_has_format("DIB") || xvt_cb_has_format("BITMAP");
    GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kPictureDibWidth, kPictureDibHeight);
    gdk_pixbuf_fill(image, 0xFF000000u);
    gtk_clipboard_set_image(cb, image);
    g_object_unref(image);
    gRun.dibAfterImage = xvt_cb_has_format("DIB");
    gRun.bitmapAfterImage = xvt_cb_has_format("BITMAP");
    gRun.zolvAfterImage = xvt_cb_has_format("ZOLV");
    if (xvt_cb_open(false)) {
        gRun.dib = xvt_cb_get_data("DIB");
        xvt_cb_close();
    }
}

void CheckClipboard()
{
    if (!xvt_cb_open(true))
        return;
    xvt_cb_put_data(CB_TEXT, "Stra\xDF" "e");
    xvt_cb_put_data("ZOLV", kZolvBlock);
    xvt_cb_close();
    GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    // Text is offered under the text targets other programs ask for.
    gRun.clipboardPlainText =
        gtk_clipboard_wait_is_target_available(cb, gdk_atom_intern("text/plain;charset=utf-8", FALSE));
    gchar* text = gtk_clipboard_wait_for_text(cb);
    gRun.clipboardUtf8 = text ? text : "";
    g_free(text);
    if (xvt_cb_open(false)) {
        gRun.clipboardText = xvt_cb_get_data(CB_TEXT);
        gRun.clipboardZolv = xvt_cb_get_data("ZOLV");
        xvt_cb_close();
    }
    CheckClipboardPicture(cb);
}

long PictureHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_UPDATE) {
        DrawPicture(win);
        if (++gRun.updates == 1)
            xvt_timer_create(win, 200);
    } else if (ep->type == E_TIMER) {
        ++gRun.ticks;
        int w = 0, h = 0;
        if (kit::GrabShownPixels(win, gRun.shown, w, h) && w == kPictureWidth && h == kPictureHeight)
            gRun.differing = CountDiffering(gRun.expected, gRun.shown);
        // The display may lag a frame behind: look again a few times.
        if ((gRun.differing >= 0 && gRun.differing <= kMaxDiffering) || gRun.ticks >= 10) {
            CheckClipboard();
            xvt_app_destroy();
        }
    }
    return 0;
}

long TaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
        const RCT rct{100, 100, 100 + kPictureHeight, 100 + kPictureWidth};
        gRun.picture = xvt_win_create(W_DOC, &rct, "\xC4gypten", 0, screen, WSF_CLOSE, EM_ALL, &PictureHandler, 0);
        xvt_timer_create(win, 20000);  // guard: end the run if nothing happens
    } else if (ep->type == E_TIMER) {
        gRun.timedOut = true;
        xvt_app_destroy();
    }
    return 0;
}

long HeadlessTask(WINDOW, EVENT*) { return 0; }

TEST(GtkSmoke, WindowShowsTheHeadlessPicture)
{
    // The headless picture, saved as PNG and read back.
    zlxtest::ScratchDir dir;
    const auto png = dir / "headless.png";
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &HeadlessTask, &config));
    const RCT rct{0, 0, kPictureHeight, kPictureWidth};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, &HeadlessTask, 0);
    DrawPicture(win);
    ASSERT_TRUE(kit::SaveWindowPng(win, png));
    xvt_app_destroy();
    gRun.expected = LoadPng(png.string());
    ASSERT_EQ(gRun.expected.size(), static_cast<size_t>(kPictureWidth * kPictureHeight));

    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    // GTK must not have switched the number format to the user's locale.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    EXPECT_STREQ(number, "1.5");

    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));  // runs until destroyed
    EXPECT_FALSE(gRun.timedOut) << "the window never painted or ticked";
    EXPECT_GE(gRun.updates, 1);
    EXPECT_GE(gRun.ticks, 1) << "real timer";
    EXPECT_GE(gRun.differing, 0) << "window contents could not be grabbed";
    std::printf("shown picture: %d of %d pixels differ from the headless PNG (%d ticks)\n", gRun.differing,
                kPictureWidth * kPictureHeight, gRun.ticks);
    EXPECT_LE(gRun.differing, kMaxDiffering) << "shown picture differs from the headless PNG";
    EXPECT_EQ(gRun.clipboardUtf8, "Stra\xC3\x9F" "e") << "Windows-1252 text becomes UTF-8 on the desktop";
    EXPECT_EQ(gRun.clipboardText, "Stra\xDF" "e");
    EXPECT_EQ(gRun.clipboardZolv, kZolvBlock);
    EXPECT_TRUE(gRun.clipboardPlainText) << "text is offered as text/plain too";
    EXPECT_FALSE(gRun.pictureBeforeImage) << "text and network objects are no picture";
    EXPECT_TRUE(gRun.dibAfterImage) << "a desktop picture is a device-independent bitmap";
    EXPECT_TRUE(gRun.bitmapAfterImage) << "and a device-dependent one";
    EXPECT_FALSE(gRun.zolvAfterImage) << "the picture replaced the network objects";
    ASSERT_TRUE(gRun.dib.has_value());
    ASSERT_GE(gRun.dib->size(), 40u);
    EXPECT_EQ(Le32(*gRun.dib, 0), 40) << "BITMAPINFOHEADER first";
    EXPECT_EQ(Le32(*gRun.dib, 4), kPictureDibWidth);
    EXPECT_EQ(std::abs(Le32(*gRun.dib, 8)), kPictureDibHeight);
}

} // namespace
