// The drawing context on cairo: window drawing state, shapes (polyline,
// polygon, rectangle, oval, arc, pie), clear, clip, XOR drawing, the
// update cycle, and the window image (PNG, pixels).
//
// Shapes are drawn without anti-aliasing on an RGB image. A pen of odd width
// runs through pixel centres, so a one-pixel line covers exactly the pixels
// it names. XOR is exact: the shape is drawn onto a mask and the covered
// pixels are XORed with the colour, so drawing twice restores them.
#include "platform/kit/Draw.h"

#include "platform/kit/Core.h"
#include "platform/kit/RunPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

using namespace kit::detail;

namespace {

void SetRgb(cairo_t* cr, COLOR c)
{
    cairo_set_source_rgb(cr, XVT_COLOR_RED(c) / 255.0, XVT_COLOR_GREEN(c) / 255.0, XVT_COLOR_BLUE(c) / 255.0);
}

uint32_t Argb(COLOR c) { return 0xFF000000u | (c & COLOR_RGB_MASK); }

// Whether a hatch tile pixel (x, y of 0..7) lies on a hatch line.
bool OnHatch(PAT_STYLE pat, int x, int y)
{
    const bool horz = y == 3;
    const bool vert = x == 3;
    const bool fdiag = x == y;         // "\"
    const bool bdiag = x + y == 7;     // "/"
    switch (pat) {
    case PAT_HORZ: return horz;
    case PAT_VERT: return vert;
    case PAT_FDIAG: return fdiag;
    case PAT_BDIAG: return bdiag;
    case PAT_CROSS: return horz || vert;
    case PAT_DIAGCROSS: return fdiag || bdiag;
    default: return true;
    }
}

// A repeating 8x8 hatch in the brush colour on the back colour, anchored at
// the client origin. The caller owns the pattern.
cairo_pattern_t* HatchPattern(PAT_STYLE pat, COLOR fore, COLOR back)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x)
            row[x] = OnHatch(pat, x, y) ? Argb(fore) : Argb(back);
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

void ApplyClip(cairo_t* cr, const WinObj& w)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (w.draw.clip) {
        const RCT& c = *w.draw.clip;
        cairo_rectangle(cr, c.left, c.top, c.right - c.left, c.bottom - c.top);
        cairo_clip(cr);
    }
}

// XORs every pixel the mask covers (alpha >= half) with `color`.
void XorMask(cairo_surface_t* image, cairo_surface_t* mask, COLOR color)
{
    cairo_surface_flush(image);
    cairo_surface_flush(mask);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    unsigned char* img = cairo_image_surface_get_data(image);
    const unsigned char* msk = cairo_image_surface_get_data(mask);
    const int imgStride = cairo_image_surface_get_stride(image);
    const int mskStride = cairo_image_surface_get_stride(mask);
    const uint32_t bits = color & COLOR_RGB_MASK;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img + y * imgStride);
        const unsigned char* mrow = msk + y * mskStride;
        for (int x = 0; x < width; ++x)
            if (mrow[x] >= 128)
                row[x] ^= bits;
    }
    cairo_surface_mark_dirty(image);
}

bool HasStroke(const WinObj& w) { return w.draw.pen.pat != PAT_HOLLOW; }
bool HasFill(const WinObj& w) { return w.draw.brush.pat != PAT_HOLLOW; }

double PenWidth(const WinObj& w) { return std::max<short>(w.draw.pen.width, 1); }

// Offset that puts a pen of odd width on pixel centres.
double PenOffset(const WinObj& w) { return static_cast<int>(PenWidth(w)) % 2 ? 0.5 : 0.0; }

void SetPen(cairo_t* cr, const WinObj& w)
{
    const double width = PenWidth(w);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (w.draw.pen.style == P_DOT) {
        const double dashes[] = {width, 2 * width};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, dashes, 2, 0);
    } else if (w.draw.pen.style == P_DASH) {
        const double dashes[] = {4 * width, 2 * width};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, dashes, 2, 0);
    }
}

void StrokeLayer(WinObj& w, const std::function<void(cairo_t*)>& path)
{
    if (!HasStroke(w))
        return;
    DrawLayer(w, w.draw.pen.color, nullptr, [&](cairo_t* cr) {
        SetPen(cr, w);
        path(cr);
        cairo_stroke(cr);
    });
}

void FillLayer(WinObj& w, const std::function<void(cairo_t*)>& path)
{
    if (!HasFill(w))
        return;
    const CBRUSH& b = w.draw.brush;
    cairo_pattern_t* pattern = nullptr;
    if (b.pat != PAT_SOLID && w.draw.mode != M_XOR)
        pattern = HatchPattern(b.pat, b.color, w.draw.back);
    DrawLayer(w, b.color, pattern, [&](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        path(cr);
        cairo_fill(cr);
    });
    if (pattern)
        cairo_pattern_destroy(pattern);
}

void PolyPath(cairo_t* cr, const PNT* pnts, int count, double offset, bool close)
{
    cairo_move_to(cr, pnts[0].h + offset, pnts[0].v + offset);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, pnts[i].h + offset, pnts[i].v + offset);
    if (close)
        cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

struct Ellipse {
    double cx, cy, rx, ry;
};

Ellipse EllipseOf(const RCT& r)
{
    return {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, (r.right - r.left) / 2.0, (r.bottom - r.top) / 2.0};
}

// The cairo angle (unit circle of the scaled ellipse, y down) of the ray
// from the centre through (x, y).
double RayAngle(const Ellipse& e, int x, int y) { return std::atan2((y - e.cy) / e.ry, (x - e.cx) / e.rx); }

// Counter-clockwise on screen is decreasing cairo angle.
void ArcPath(cairo_t* cr, const Ellipse& e, double from, double to, bool pie)
{
    cairo_save(cr);
    cairo_translate(cr, e.cx, e.cy);
    cairo_scale(cr, e.rx, e.ry);
    if (pie)
        cairo_move_to(cr, 0, 0);
    else
        cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 1, from, to);
    if (pie)
        cairo_close_path(cr);
    cairo_restore(cr);
}

void DrawArcOrPie(WINDOW win, const RCT* rct, int sx, int sy, int ex, int ey, bool pie)
{
    WinObj* w = DrawTarget(win);
    if (!w || !rct)
        return;
    const Ellipse e = EllipseOf(*rct);
    if (e.rx <= 0 || e.ry <= 0)
        return;
    const double from = RayAngle(e, sx, sy);
    double to = RayAngle(e, ex, ey);
    if (to >= from)
        to -= 2 * std::numbers::pi;  // equal rays give the full ellipse
    const double inset = PenOffset(*w);
    const Ellipse outline{e.cx, e.cy, std::max(e.rx - inset, 0.5), std::max(e.ry - inset, 0.5)};
    if (pie)
        FillLayer(*w, [&](cairo_t* cr) { ArcPath(cr, e, from, to, true); });
    StrokeLayer(*w, [&](cairo_t* cr) { ArcPath(cr, outline, from, to, pie); });
}

RCT ClientRect(const WinObj& w) { return {0, 0, w.Height(), w.Width()}; }

RCT Union(const RCT& a, const RCT& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

} // namespace

namespace kit::detail {

WinObj* DrawTarget(WINDOW win)
{
    WinObj* w = Find(win);
    return w && !w->destroying ? w : nullptr;
}

cairo_surface_t* Surface(WinObj& w)
{
    if (!w.surface) {
        w.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(w.Width(), 1), std::max(w.Height(), 1)));
        cairo_t* cr = cairo_create(w.surface.get());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return w.surface.get();
}

void DrawLayer(WinObj& w, COLOR color, cairo_pattern_t* pattern, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* image = Surface(w);
    if (w.draw.mode == M_XOR) {
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, cairo_image_surface_get_width(image),
                                                           cairo_image_surface_get_height(image));
        cairo_t* cr = cairo_create(mask);
        ApplyClip(cr, w);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        draw(cr);
        cairo_destroy(cr);
        XorMask(image, mask, color);
        cairo_surface_destroy(mask);
    } else {
        // While a picture records, copy-mode drawing goes into it alone.
        cairo_t* cr = cairo_create(w.recording ? w.recording.get() : image);
        ApplyClip(cr, w);
        if (pattern)
            cairo_set_source(cr, pattern);
        else
            SetRgb(cr, color);
        draw(cr);
        cairo_destroy(cr);
        if (w.recording)
            return;
    }
    TheBackend().ImageChanged(w, ClientRect(w));
}

void PaintNow(WinObj& w)
{
    if (!w.dirty)
        return;
    EVENT update = MakeEvent(E_UPDATE);
    update.v.update.rct = *w.dirty;
    w.dirty.reset();
    const WINDOW win = w.handle;
    Dispatch(win, update);
    if (const WinObj* painted = Find(win))
        SaveRunPicture(*painted);
}

} // namespace kit::detail

void xvt_dwin_set_cpen(WINDOW win, const CPEN* pen)
{
    if (WinObj* w = DrawTarget(win); w && pen)
        w->draw.pen = *pen;
}

void xvt_dwin_set_cbrush(WINDOW win, const CBRUSH* brush)
{
    if (WinObj* w = DrawTarget(win); w && brush)
        w->draw.brush = *brush;
}

void xvt_dwin_set_fore_color(WINDOW win, COLOR color)
{
    if (WinObj* w = DrawTarget(win))
        w->draw.fore = color;
}

void xvt_dwin_set_back_color(WINDOW win, COLOR color)
{
    if (WinObj* w = DrawTarget(win))
        w->draw.back = color;
}

void xvt_dwin_set_draw_mode(WINDOW win, DRAW_MODE mode)
{
    if (WinObj* w = DrawTarget(win))
        w->draw.mode = mode;
}

void xvt_dwin_set_clip(WINDOW win, const RCT* rct)
{
    WinObj* w = DrawTarget(win);
    if (!w)
        return;
    if (rct)
        w->draw.clip = RCT{std::min(rct->top, rct->bottom), std::min(rct->left, rct->right),
                           std::max(rct->top, rct->bottom), std::max(rct->left, rct->right)};
    else
        w->draw.clip.reset();
}

void xvt_dwin_get_clip(WINDOW win, RCT* rct)
{
    if (!rct)
        return;
    const WinObj* w = DrawTarget(win);
    *rct = !w ? RCT{} : w->draw.clip ? *w->draw.clip : ClientRect(*w);
}

void xvt_dwin_draw_polyline(WINDOW win, const PNT* pnts, int count)
{
    WinObj* w = DrawTarget(win);
    if (!w || !pnts || count < 2)
        return;
    const double offset = PenOffset(*w);
    StrokeLayer(*w, [&](cairo_t* cr) { PolyPath(cr, pnts, count, offset, false); });
}

void xvt_dwin_draw_polygon(WINDOW win, const PNT* pnts, int count)
{
    WinObj* w = DrawTarget(win);
    if (!w || !pnts || count < 2)
        return;
    const double offset = PenOffset(*w);
    FillLayer(*w, [&](cairo_t* cr) { PolyPath(cr, pnts, count, 0.5, true); });
    StrokeLayer(*w, [&](cairo_t* cr) { PolyPath(cr, pnts, count, offset, true); });
}

void xvt_dwin_draw_rect(WINDOW win, const RCT* rct)
{
    WinObj* w = DrawTarget(win);
    if (!w || !rct)
        return;
    const RCT r{std::min(rct->top, rct->bottom), std::min(rct->left, rct->right), std::max(rct->top, rct->bottom),
                std::max(rct->left, rct->right)};
    if (r.right == r.left || r.bottom == r.top)
        return;
    FillLayer(*w, [&](cairo_t* cr) { cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top); });
    // The outline runs on the outermost pixels of the rectangle.
    const double in = PenOffset(*w) > 0 ? 0.5 : 0.0;
    StrokeLayer(*w, [&](cairo_t* cr) {
        cairo_rectangle(cr, r.left + in, r.top + in, r.right - r.left - 2 * in, r.bottom - r.top - 2 * in);
    });
}

void xvt_dwin_draw_oval(WINDOW win, const RCT* rct)
{
    WinObj* w = DrawTarget(win);
    if (!w || !rct)
        return;
    const Ellipse e = EllipseOf(*rct);
    if (e.rx == 0 || e.ry == 0)
        return;
    const double inset = PenOffset(*w);
    FillLayer(*w, [&](cairo_t* cr) { EllipsePath(cr, e.cx, e.cy, std::abs(e.rx), std::abs(e.ry)); });
    StrokeLayer(*w, [&](cairo_t* cr) {
        EllipsePath(cr, e.cx, e.cy, std::max(std::abs(e.rx) - inset, 0.5), std::max(std::abs(e.ry) - inset, 0.5));
    });
}

void xvt_dwin_draw_arc(WINDOW win, const RCT* rct, int start_x, int start_y, int end_x, int end_y)
{
    DrawArcOrPie(win, rct, start_x, start_y, end_x, end_y, false);
}

void xvt_dwin_draw_pie(WINDOW win, const RCT* rct, int start_x, int start_y, int end_x, int end_y)
{
    DrawArcOrPie(win, rct, start_x, start_y, end_x, end_y, true);
}

void xvt_dwin_clear(WINDOW win, COLOR color)
{
    WinObj* w = DrawTarget(win);
    if (!w)
        return;
    const DRAW_MODE mode = w->draw.mode;
    w->draw.mode = M_COPY;
    DrawLayer(*w, color, nullptr, [](cairo_t* cr) { cairo_paint(cr); });
    w->draw.mode = mode;
}

namespace {

// The live window and the part of `rct` (null: all) in its client area;
// null when the window is gone or the part is empty.
WinObj* ClientPart(WINDOW win, const RCT* rct, RCT& area)
{
    WinObj* w = DrawTarget(win);
    if (!w)
        return nullptr;
    area = ClientRect(*w);
    return rct && !xvt_rect_intersect(&area, rct, &area) ? nullptr : w;
}

} // namespace

void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rct)
{
    RCT area{};
    WinObj* w = ClientPart(win, rct, area);
    if (!w)
        return;
    const bool pending = w->dirty.has_value();
    w->dirty = pending ? Union(*w->dirty, area) : area;
    if (!TheBackend().Invalidate(*w) && !pending)
        PostPaint(win);
}

void xvt_dwin_update(WINDOW win)
{
    if (WinObj* w = DrawTarget(win))
        PaintNow(*w);
}

void xvt_dwin_scroll_rect(WINDOW win, const RCT* rct, int dx, int dy)
{
    RCT area{};
    WinObj* w = ClientPart(win, rct, area);
    if (!w)
        return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (std::abs(dx) >= width || std::abs(dy) >= height) {
        xvt_dwin_invalidate_rect(win, &area);
        return;
    }
    // A copy of the image is the source, so that the move may overlap.
    cairo_surface_t* image = Surface(*w);
    cairo_surface_flush(image);
    SurfacePtr copy(cairo_surface_create_similar_image(image, CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* c = cairo_create(copy.get());
    cairo_set_source_surface(c, image, -area.left, -area.top);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    c = cairo_create(image);
    cairo_rectangle(c, area.left, area.top, width, height);
    cairo_clip(c);
    cairo_set_source_surface(c, copy.get(), area.left + dx, area.top + dy);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_mark_dirty(image);
    TheBackend().ImageChanged(*w, area);
    if (dx != 0) {
        const RCT strip = dx > 0 ? RCT{area.top, area.left, area.bottom, area.left + dx}
                                 : RCT{area.top, area.right + dx, area.bottom, area.right};
        xvt_dwin_invalidate_rect(win, &strip);
    }
    if (dy != 0) {
        const RCT strip = dy > 0 ? RCT{area.top, area.left, area.top + dy, area.right}
                                 : RCT{area.bottom + dy, area.left, area.bottom, area.right};
        xvt_dwin_invalidate_rect(win, &strip);
    }
}

bool xvt_rect_intersect(RCT* result, const RCT* a, const RCT* b)
{
    if (!a || !b)
        return false;
    RCT r{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
          std::min(a->right, b->right)};
    const bool overlap = r.top < r.bottom && r.left < r.right;
    if (!overlap)
        r = RCT{};
    if (result)
        *result = r;
    return overlap;
}

namespace kit {

bool SaveWindowPng(WINDOW win, const std::filesystem::path& file)
{
    WinObj* w = DrawTarget(win);
    if (!w)
        return false;
    if (cairo_surface_write_to_png(Surface(*w), file.c_str()) == CAIRO_STATUS_SUCCESS)
        return true;
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return false;
}

COLOR GetPixel(WINDOW win, int x, int y)
{
    WinObj* w = DrawTarget(win);
    if (!w || x < 0 || y < 0 || x >= w->Width() || y >= w->Height())
        return 0;
    cairo_surface_t* image = Surface(*w);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image));
    return row[x] & COLOR_RGB_MASK;
}

} // namespace kit
