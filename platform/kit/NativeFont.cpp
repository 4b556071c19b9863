// Windows-style fonts on a window's native context, drawn through Pango.
#include "platform/kit/NativeFont.h"

#include "platform/kit/Core.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/FontMap.h"
#include "platform/kit/NativeDraw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

using namespace kit::detail;

struct NativeFontObj {
    LOGFONTA lf;
    double emPx = 16.0; // character height in pixels
};

struct NativeDcObj {
    WINDOW win = NULL_WIN;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    unsigned align = 0;
};

namespace {

constexpr double kDefaultEm = 16.0;

struct Registry {
    std::mutex mutex;
    std::map<WINDOW, std::unique_ptr<NativeDcObj>> dcs;
    std::map<HFONT, std::unique_ptr<NativeFontObj>> fonts;
};

Registry& Reg()
{
    static Registry r;
    return r;
}

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

std::string FaceOf(const LOGFONTA& lf)
{
    const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    return face.empty() ? std::string("Sans") : Cp1252ToUtf8(face);
}

PangoFontDescription* DescOf(const LOGFONTA& lf, double emPx)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, FaceOf(lf).c_str());
    pango_font_description_set_absolute_size(d, std::max(emPx, 1.0) * PANGO_SCALE);
    const int weight = lf.lfWeight > 0 ? std::clamp(int(lf.lfWeight), 100, 1000) : 400;
    pango_font_description_set_weight(d, PangoWeight(weight));
    pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// A layout of the text on cr with fixed resolution and unhinted metrics,
// so that text measures the same everywhere.
LayoutPtr MakeLayout(cairo_t* cr, const NativeFontObj& f, std::string_view cp1252)
{
    LayoutPtr layout(kit::NewPinnedLayout(cr));
    PangoFontDescription* desc = DescOf(f.lf, f.emPx);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    PangoAttrList* attrs = pango_attr_list_new();
    if (f.lf.lfUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (f.lf.lfStrikeOut)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout.get(), attrs);
    pango_attr_list_unref(attrs);
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    pango_layout_set_text(layout.get(), utf8.data(), int(utf8.size()));
    return layout;
}

// Runs use with a layout on a small scratch image (measuring only).
template <class Fn>
void Measure(const NativeFontObj& f, std::string_view text, Fn&& use)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    {
        LayoutPtr layout = MakeLayout(cr, f, text);
        use(layout.get());
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

struct Metrics {
    double ascent = 0, descent = 0;
};

Metrics FontMetrics(const NativeFontObj& f)
{
    Metrics m;
    Measure(f, "0", [&](PangoLayout* layout) {
        PangoContext* ctx = pango_layout_get_context(layout);
        PangoFontDescription* desc = DescOf(f.lf, f.emPx);
        PangoFontMetrics* pm = pango_context_get_metrics(ctx, desc, nullptr);
        m.ascent = pango_font_metrics_get_ascent(pm) / double(PANGO_SCALE);
        m.descent = pango_font_metrics_get_descent(pm) / double(PANGO_SCALE);
        pango_font_metrics_unref(pm);
        pango_font_description_free(desc);
    });
    return m;
}

std::string_view TextOf(const char* text, int len)
{
    if (!text)
        return {};
    return len < 0 ? std::string_view(text) : std::string_view(text, strnlen(text, size_t(len)));
}

bool Known(Registry& r, HFONT f)
{
    return f && r.fonts.count(f) != 0;
}

COLOR KitColorOf(COLORREF c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace

HDC NativeDcOf(WINDOW win)
{
    if (win == NULL_WIN)
        return nullptr;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::unique_ptr<NativeDcObj>& dc = r.dcs[win];
    if (!dc) {
        dc = std::make_unique<NativeDcObj>();
        dc->win = win;
    }
    return dc.get();
}

WINDOW WindowOfDc(HDC dc)
{
    return dc ? dc->win : NULL_WIN;
}

HFONT CreateFontIndirectA(const LOGFONTA* lf)
{
    if (!lf)
        return nullptr;
    auto f = std::make_unique<NativeFontObj>();
    f->lf = *lf;
    if (lf->lfHeight < 0) {
        f->emPx = -double(lf->lfHeight);
    } else if (lf->lfHeight > 0) {
        // A cell height: the em height whose ascent + descent is that.
        f->emPx = lf->lfHeight;
        const Metrics m = FontMetrics(*f);
        if (m.ascent + m.descent > 0)
            f->emPx = lf->lfHeight * lf->lfHeight / (m.ascent + m.descent);
    } else {
        f->emPx = kDefaultEm;
    }
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    HFONT h = f.get();
    r.fonts[h] = std::move(f);
    return h;
}

bool DeleteObject(HFONT font)
{
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (!Known(r, font))
        return false;
    for (auto& [win, dc] : r.dcs)
        if (dc->font == font)
            dc->font = nullptr;
    r.fonts.erase(font);
    return true;
}

HFONT SelectObject(HDC dc, HFONT font)
{
    if (!dc)
        return nullptr;
    HFONT previous = dc->font;
    dc->font = font;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!dc)
        return 0;
    return std::exchange(dc->textColor, color & 0xFFFFFF);
}

int SetBkMode(HDC dc, int mode)
{
    return dc ? std::exchange(dc->bkMode, mode) : 0;
}

unsigned SetTextAlign(HDC dc, unsigned align)
{
    return dc ? std::exchange(dc->align, align) : 0;
}

bool GetTextExtentPoint32A(HDC dc, const char* text, int len, SIZE* size)
{
    if (!dc || !size || !Known(Reg(), dc->font))
        return false;
    const Metrics m = FontMetrics(*dc->font);
    size->cy = int32_t(std::lround(m.ascent + m.descent));
    size->cx = 0;
    const std::string_view s = TextOf(text, len);
    if (!s.empty())
        Measure(*dc->font, s, [&](PangoLayout* layout) {
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            size->cx = int32_t(std::lround(logical.width / double(PANGO_SCALE)));
        });
    return true;
}

bool GetTextMetricsA(HDC dc, TEXTMETRICA* tm)
{
    if (!dc || !tm || !Known(Reg(), dc->font))
        return false;
    const NativeFontObj& f = *dc->font;
    const Metrics m = FontMetrics(f);
    *tm = {};
    tm->tmAscent = int32_t(std::lround(m.ascent));
    tm->tmDescent = int32_t(std::lround(m.descent));
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max(0, tm->tmHeight - int32_t(std::lround(f.emPx)));
    tm->tmWeight = f.lf.lfWeight > 0 ? f.lf.lfWeight : 400;
    SIZE x;
    GetTextExtentPoint32A(dc, "x", 1, &x);
    tm->tmAveCharWidth = x.cx;
    SIZE w;
    GetTextExtentPoint32A(dc, "W", 1, &w);
    tm->tmMaxCharWidth = w.cx;
    return true;
}

bool TextOutA(HDC dc, int x, int y, const char* text, int len)
{
    if (!dc || !Known(Reg(), dc->font))
        return false;
    WinObj* w = DrawTarget(dc->win);
    if (!w)
        return false;
    const std::string_view s = TextOf(text, len);
    if (s.empty())
        return true;
    const NativeFontObj& f = *dc->font;
    DrawLayer(*w, KitColorOf(dc->textColor), nullptr, [&](cairo_t* cr) {
        LayoutPtr layout = MakeLayout(cr, f, s);
        PangoRectangle logical;
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        const double width = logical.width / double(PANGO_SCALE);
        const double baseline = pango_layout_get_baseline(layout.get()) / double(PANGO_SCALE);
        cairo_translate(cr, x, y);
        // Escapement runs counter-clockwise; kit y grows downwards.
        cairo_rotate(cr, -f.lf.lfEscapement / 10.0 * M_PI / 180.0);
        double dx = 0;
        if ((dc->align & TA_CENTER) == TA_CENTER)
            dx = -width / 2;
        else if (dc->align & TA_RIGHT)
            dx = -width;
        double dy = 0;
        if ((dc->align & TA_BASELINE) == TA_BASELINE)
            dy = -baseline;
        else if (dc->align & TA_BOTTOM)
            dy = -logical.height / double(PANGO_SCALE);
        cairo_move_to(cr, dx, dy);
        pango_cairo_show_layout(cr, layout.get());
    });
    return true;
}

int DrawTextA(HDC dc, const char* text, int len, RECT* rect, unsigned format)
{
    if (!dc || !rect || !Known(Reg(), dc->font))
        return 0;
    const NativeFontObj& f = *dc->font;
    const std::string_view s = TextOf(text, len);
    const int width = std::max(rect->right - rect->left, 1);
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    const auto setUp = [&](PangoLayout* layout) {
        if (wrap) {
            pango_layout_set_width(layout, width * PANGO_SCALE);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        if (format & DT_CENTER)
            pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        else if (format & DT_RIGHT)
            pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
    };
    PangoRectangle logical{};
    Measure(f, s.empty() ? std::string_view(" ") : s, [&](PangoLayout* layout) {
        setUp(layout);
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
    });
    const int height = logical.height;
    if (format & DT_CALCRECT) {
        rect->bottom = rect->top + height;
        if (!wrap)
            rect->right = rect->left + logical.width;
        return height;
    }
    WinObj* w = DrawTarget(dc->win);
    if (!w || s.empty())
        return height;
    const int boxHeight = rect->bottom - rect->top;
    const double dy = (format & DT_SINGLELINE) && (format & DT_VCENTER) ? (boxHeight - height) / 2.0 : 0.0;
    DrawLayer(*w, KitColorOf(dc->textColor), nullptr, [&](cairo_t* cr) {
        cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left, boxHeight);
        cairo_clip(cr);
        LayoutPtr layout = MakeLayout(cr, f, s);
        setUp(layout.get());
        if (!wrap && (format & (DT_CENTER | DT_RIGHT))) {
            // One line: aligned inside the rectangle's width.
            pango_layout_set_width(layout.get(), width * PANGO_SCALE);
        }
        cairo_move_to(cr, rect->left, rect->top + dy);
        pango_cairo_show_layout(cr, layout.get());
    });
    return height;
}

const char* ResolvedFontFamily(HFONT font, char* buf, int size)
{
    if (!buf || size <= 0)
        return buf;
    buf[0] = 0;
    if (!Known(Reg(), font))
        return buf;
    Measure(*font, "0", [&](PangoLayout* layout) {
        PangoContext* ctx = pango_layout_get_context(layout);
        PangoFontDescription* desc = DescOf(font->lf, font->emPx);
        PangoFont* loaded = pango_context_load_font(ctx, desc);
        pango_font_description_free(desc);
        if (!loaded)
            return;
        PangoFontDescription* real = pango_font_describe(loaded);
        std::snprintf(buf, size_t(size), "%s", pango_font_description_get_family(real));
        pango_font_description_free(real);
        g_object_unref(loaded);
    });
    return buf;
}
