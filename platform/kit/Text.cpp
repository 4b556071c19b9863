// Fonts and text of the drawing context through Pango. The program names
// Windows font families ("helvetica", "MS Sans Serif", "Courier New"); they
// map onto the DejaVu families, which are always installed, so that text
// looks and measures the same on every machine. Text arrives as
// Windows-1252 and is converted to UTF-8 only here, for Pango.
#include "platform/kit/Cp1252.h"
#include "platform/kit/Core.h"
#include "platform/kit/FontMap.h"
#include "platform/kit/Draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

using namespace kit::detail;

namespace {

// The DejaVu family standing in for a Windows family.
const char* MappedFamily(std::string_view family)
{
    return kit::PangoFamily(family);
}

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

struct FontDescDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using FontDescPtr = std::unique_ptr<PangoFontDescription, FontDescDeleter>;

FontDescPtr FontDesc(const DrawState& d)
{
    FontDescPtr desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), MappedFamily(d.family));
    pango_font_description_set_size(desc.get(), static_cast<int>(std::max(d.size, 1L) * PANGO_SCALE));
    pango_font_description_set_weight(desc.get(), d.style & XVT_FS_BOLD ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc.get(), d.style & XVT_FS_ITALIC ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

// A layout on `cr` with fixed resolution and font options, so that text
// renders the same wherever the image is shown.
LayoutPtr MakeLayout(cairo_t* cr, const DrawState& d, std::string_view cp1252)
{
    LayoutPtr layout(kit::NewPinnedLayout(cr));
    if (d.dpi > 0) {
        // A print window measures its points at the printer's resolution.
        pango_cairo_context_set_resolution(pango_layout_get_context(layout.get()), d.dpi);
        pango_layout_context_changed(layout.get());
    }
    const FontDescPtr desc = FontDesc(d);
    pango_layout_set_font_description(layout.get(), desc.get());
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

std::string_view TextOf(const char* text, int len)
{
    if (!text)
        return {};
    return len < 0 ? std::string_view(text) : std::string_view(text, strnlen(text, static_cast<size_t>(len)));
}

// The largest font size that is measured as it is. The drawing of an
// export is enlarged many thousand times, beyond what the font engine can
// render; a text in such a font measures as in this size, enlarged, since
// its extents grow with the size.
constexpr long kLargestMeasuredSize = 1024;

// Runs `use` with a layout for measuring on the window's image and the
// factor that turns its extents into those of the window's font size.
template <class Fn>
void Measure(WinObj& w, std::string_view text, Fn&& use)
{
    DrawState d = w.draw;
    const long size = std::max(d.size, 1L);
    d.size = std::min(size, kLargestMeasuredSize);
    cairo_t* cr = cairo_create(Surface(w));
    LayoutPtr layout = MakeLayout(cr, d, text);
    use(layout.get(), d, static_cast<double>(size) / static_cast<double>(d.size));
    cairo_destroy(cr);
}

int Enlarged(int extent, double factor)
{
    return static_cast<int>(std::lround(extent * factor));
}

} // namespace

void xvt_dwin_set_font_family(WINDOW win, const char* family)
{
    if (WinObj* w = DrawTarget(win); w && family)
        w->draw.family = family;
}

void xvt_dwin_set_font_size(WINDOW win, long size)
{
    if (WinObj* w = DrawTarget(win); w && size > 0)
        w->draw.size = size;
}

void xvt_dwin_set_font_style(WINDOW win, XVT_FONT_STYLE_MASK style)
{
    if (WinObj* w = DrawTarget(win))
        w->draw.style = style;
}

long xvt_dwin_get_font_size(WINDOW win)
{
    const WinObj* w = DrawTarget(win);
    return w ? w->draw.size : 0;
}

void xvt_dwin_draw_text(WINDOW win, int x, int y, const char* text, int len)
{
    WinObj* w = DrawTarget(win);
    const std::string_view s = TextOf(text, len);
    if (!w || s.empty())
        return;
    DrawLayer(*w, w->draw.fore, nullptr, [&](cairo_t* cr) {
        LayoutPtr layout = MakeLayout(cr, w->draw, s);
        const double baseline = pango_layout_get_baseline(layout.get()) / static_cast<double>(PANGO_SCALE);
        cairo_move_to(cr, x, y - baseline);
        pango_cairo_show_layout(cr, layout.get());
    });
}

int xvt_dwin_get_text_width(WINDOW win, const char* text, int len)
{
    WinObj* w = DrawTarget(win);
    const std::string_view s = TextOf(text, len);
    if (!w || s.empty())
        return 0;
    int width = 0;
    Measure(*w, s, [&](PangoLayout* layout, const DrawState&, double factor) {
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        width = Enlarged(logical.width, factor);
    });
    return width;
}

void xvt_dwin_get_font_metrics(WINDOW win, int* leading, int* ascent, int* descent)
{
    int lead = 0, asc = 0, desc = 0;
    if (WinObj* w = DrawTarget(win)) {
        Measure(*w, "Ag", [&](PangoLayout* layout, const DrawState& d, double factor) {
            PangoContext* ctx = pango_layout_get_context(layout);
            const FontDescPtr fd = FontDesc(d);
            PangoFontMetrics* m = pango_context_get_metrics(ctx, fd.get(), nullptr);
            asc = Enlarged(PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m)), factor);
            desc = Enlarged(PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m)), factor);
            const int height = Enlarged(PANGO_PIXELS_CEIL(pango_font_metrics_get_height(m)), factor);
            lead = std::max(height - asc - desc, 0);
            pango_font_metrics_unref(m);
        });
    }
    if (leading)
        *leading = lead;
    if (ascent)
        *ascent = asc;
    if (descent)
        *descent = desc;
}

namespace {

// Runs `measure` with the window's drawing context in the standard font;
// the font it held is given back afterwards.
template <class Fn>
void WithStdFont(WINDOW win, Fn&& measure)
{
    WinObj* w = DrawTarget(win);
    if (!w) {
        measure();
        return;
    }
    const DrawState held = w->draw;
    const DrawState standard;
    w->draw.family = standard.family;
    w->draw.size = standard.size;
    w->draw.style = standard.style;
    measure();
    w->draw = held;
}

} // namespace

void kit::GetStdFontMetrics(WINDOW win, int* leading, int* ascent, int* descent)
{
    WithStdFont(win, [&] { xvt_dwin_get_font_metrics(win, leading, ascent, descent); });
}

int kit::GetStdTextWidth(WINDOW win, const char* text)
{
    int width = 0;
    WithStdFont(win, [&] { width = xvt_dwin_get_text_width(win, text, -1); });
    return width;
}
