// Pens, stock brushes and figures on a window's native context, set pixel
// for pixel on the window's cairo image.
#include "platform/kit/NativeDraw.h"

#include "platform/kit/Core.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

using namespace kit::detail;

struct NativePenObj {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct NativeBrushObj {
    int which = WHITE_BRUSH;
};

namespace {

// What a context draws with, beside its font.
struct DcDrawState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    POINT pos;
};

struct Registry {
    std::mutex mutex;
    std::map<HDC, DcDrawState> dcs;
    std::map<HPEN, std::unique_ptr<NativePenObj>> pens;
};

Registry& Reg()
{
    static Registry r;
    return r;
}

NativeBrushObj gStockBrushes[] = {{WHITE_BRUSH}, {BLACK_BRUSH}, {NULL_BRUSH}};

const NativePenObj kDefaultPen{PS_SOLID, 1, 0};

COLOR KitColor(COLORREF c)
{
    return XVT_MAKE_COLOR(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The context's pen and brush as they are now (copies, so that the lock
// is not held while drawing).
struct Tools {
    NativePenObj pen;
    int brush = WHITE_BRUSH;
};

Tools ToolsOf(HDC dc)
{
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    const DcDrawState& s = r.dcs[dc];
    Tools t;
    t.pen = s.pen ? *s.pen : kDefaultPen;
    t.brush = s.brush ? s.brush->which : WHITE_BRUSH;
    return t;
}

// Draws on the window in copy mode, whatever mode the kit draws in.
void Paint(HDC dc, COLOR color, const std::function<void(cairo_t*)>& draw)
{
    WinObj* w = DrawTarget(WindowOfDc(dc));
    if (!w)
        return;
    const DRAW_MODE mode = w->draw.mode;
    w->draw.mode = M_COPY;
    DrawLayer(*w, color, nullptr, draw);
    w->draw.mode = mode;
}

// The pixels of a line from a to b without b itself (Bresenham), each a
// square of the pen width around its point.
void LinePixels(cairo_t* cr, POINT a, POINT b, int width)
{
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    const int half = (width - 1) / 2;
    int err = dx + dy;
    POINT p = a;
    while (p.x != b.x || p.y != b.y) {
        cairo_rectangle(cr, p.x - half, p.y - half, width, width);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

bool Visible(const NativePenObj& pen)
{
    return pen.style != PS_NULL;
}

void StrokeLines(HDC dc, const std::vector<POINT>& points)
{
    const NativePenObj pen = ToolsOf(dc).pen;
    if (!Visible(pen) || points.size() < 2)
        return;
    Paint(dc, KitColor(pen.color), [&](cairo_t* cr) {
        for (size_t i = 1; i < points.size(); ++i)
            LinePixels(cr, points[i - 1], points[i], std::max(pen.width, 1));
        cairo_fill(cr);
    });
}

// Fills a path with the context's brush; nothing with the null brush.
void FillWithBrush(HDC dc, const std::function<void(cairo_t*)>& path)
{
    const int brush = ToolsOf(dc).brush;
    if (brush == NULL_BRUSH)
        return;
    Paint(dc, brush == BLACK_BRUSH ? COLOR_BLACK : COLOR_WHITE, [&](cairo_t* cr) {
        path(cr);
        cairo_fill(cr);
    });
}

bool Live(HDC dc)
{
    return dc && DrawTarget(WindowOfDc(dc));
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_NULL)
        return nullptr;
    auto pen = std::make_unique<NativePenObj>(NativePenObj{style, std::max(width, 1), color});
    HPEN handle = pen.get();
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    r.pens.emplace(handle, std::move(pen));
    return handle;
}

bool DeleteObject(HPEN pen)
{
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    const auto it = r.pens.find(pen);
    if (!pen || it == r.pens.end())
        return false;
    for (auto& [dc, state] : r.dcs)
        if (state.pen == pen)
            state.pen = nullptr;
    r.pens.erase(it);
    return true;
}

HBRUSH GetStockBrush(int which)
{
    for (NativeBrushObj& b : gStockBrushes)
        if (b.which == which)
            return &b;
    return nullptr;
}

HPEN SelectObject(HDC dc, HPEN pen)
{
    if (!dc)
        return nullptr;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (pen && !r.pens.count(pen))
        return nullptr;
    return std::exchange(r.dcs[dc].pen, pen);
}

HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    if (!dc)
        return nullptr;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    return std::exchange(r.dcs[dc].brush, brush);
}

bool MoveToEx(HDC dc, int x, int y, POINT* old)
{
    if (!dc)
        return false;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    POINT& pos = r.dcs[dc].pos;
    if (old)
        *old = pos;
    pos = POINT{x, y};
    return true;
}

bool LineTo(HDC dc, int x, int y)
{
    if (!Live(dc))
        return false;
    POINT from;
    (void)MoveToEx(dc, x, y, &from);
    StrokeLines(dc, {from, POINT{x, y}});
    return true;
}

bool Polyline(HDC dc, const POINT* points, int count)
{
    if (!Live(dc) || !points || count < 2)
        return false;
    StrokeLines(dc, std::vector<POINT>(points, points + count));
    return true;
}

bool Polygon(HDC dc, const POINT* points, int count)
{
    if (!Live(dc) || !points || count < 2)
        return false;
    FillWithBrush(dc, [&](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
        for (int i = 1; i < count; ++i)
            cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
        cairo_close_path(cr);
    });
    std::vector<POINT> outline(points, points + count);
    outline.push_back(points[0]);
    StrokeLines(dc, outline);
    return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (!Live(dc))
        return false;
    if (right <= left || bottom <= top)
        return true;
    FillWithBrush(dc, [&](cairo_t* cr) { cairo_rectangle(cr, left, top, right - left, bottom - top); });
    const POINT a{left, top}, b{right - 1, top}, c{right - 1, bottom - 1}, d{left, bottom - 1};
    StrokeLines(dc, {a, b, c, d, a});
    return true;
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    if (!Live(dc))
        return false;
    if (right <= left || bottom <= top)
        return true;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    const auto path = [&](cairo_t* cr, double inset) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, std::max(rx - inset, 0.5), std::max(ry - inset, 0.5));
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
    };
    FillWithBrush(dc, [&](cairo_t* cr) { path(cr, 0); });
    const NativePenObj pen = ToolsOf(dc).pen;
    if (Visible(pen))
        Paint(dc, KitColor(pen.color), [&](cairo_t* cr) {
            path(cr, pen.width / 2.0);
            cairo_set_line_width(cr, pen.width);
            cairo_stroke(cr);
        });
    return true;
}
