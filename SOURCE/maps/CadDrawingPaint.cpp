// Painting a CAD drawing into a rectangle of a kit window, the colours of
// its colour numbers, and the point of its nearest shape for snapping.
#include "SOURCE/maps/CadDrawing.h"

#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Texts smaller than this (pixels) are not drawn.
constexpr double kMinTextPixels = 4.0;

// Drawing units to device pixels: the extents fitted into the rectangle.
struct DevMap {
    double x1 = 0, y2 = 0, sx = 1, sy = 1;
    double left = 0, top = 0;

    DevMap(const double* ext, const RCT& r)
        : x1(ext[0]), y2(ext[4]), left(r.left), top(r.top)
    {
        const double w = ext[3] - ext[0];
        const double h = ext[4] - ext[1];
        sx = w > 0 ? (double(r.right) - r.left) / w : 1.0;
        sy = h > 0 ? (double(r.bottom) - r.top) / h : 1.0;
    }
    double X(double x) const { return left + (x - x1) * sx; }
    double Y(double y) const { return top + (y2 - y) * sy; }
};

int32_t Pixel(double v)
{
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return std::isfinite(v) ? int32_t(std::clamp(v, lo, hi)) : 0;
}

// The distance of p to the segment a-b and the foot point on it.
double SegmentDistance(const CadPoint& p, const CadPoint& a, const CadPoint& b, CadPoint& foot)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    foot = {a.x + t * dx, a.y + t * dy};
    return std::hypot(p.x - foot.x, p.y - foot.y);
}

void DrawShape(WINDOW win, const CadShape& s, const DevMap& m, COLOR color)
{
    std::vector<PNT> pts;
    pts.reserve(s.Points.size() + 1);
    for (const CadPoint& p : s.Points)
        pts.push_back({Pixel(m.Y(p.y)), Pixel(m.X(p.x))});
    if (!s.Text.empty()) {
        const double px = s.Height * m.sy;
        if (px < kMinTextPixels)
            return;
        xvt_dwin_set_fore_color(win, color);
        xvt_dwin_set_font_size(win, long(std::min(px, 1000.0)));
        xvt_dwin_draw_text(win, pts[0].h, pts[0].v, s.Text.c_str(), -1);
        return;
    }
    if (pts.size() == 1 || (pts.size() == 2 && pts[0] == pts[1])) {
        // A dot: one pixel long.
        pts.resize(1);
        pts.push_back({pts[0].v, pts[0].h + 1});
    } else if (s.Closed) {
        pts.push_back(pts.front());
    }
    xvt_dwin_draw_polyline(win, pts.data(), int(pts.size()));
}

} // namespace

COLOR CadColorValue(int32_t aci)
{
    static constexpr uint8_t kBasic[10][3] = {{0, 0, 0},     {255, 0, 0}, {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                                              {0, 0, 255},   {255, 0, 255}, {0, 0, 0},   {128, 128, 128}, {192, 192, 192}};
    if (aci >= 1 && aci <= 9)
        return XVT_MAKE_COLOR(kBasic[aci][0], kBasic[aci][1], kBasic[aci][2]);
    if (aci >= 250 && aci <= 255) {
        const unsigned g = unsigned(51 + (aci - 250) * 204 / 5);
        return XVT_MAKE_COLOR(g, g, g);
    }
    if (aci < 10 || aci > 249)
        return XVT_MAKE_COLOR(0, 0, 0);
    // The colour wheel: 24 hues of 15 degrees, each in five brightnesses,
    // full (even numbers) or half saturated (odd numbers).
    const double hue = (aci / 10 - 1) * 15.0;
    const int shade = aci % 10;
    static constexpr double kValue[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    const double v = kValue[shade / 2];
    const double sat = shade % 2 ? 0.5 : 1.0;
    const double h = hue / 60.0;
    const double x = 1.0 - std::abs(std::fmod(h, 2.0) - 1.0);
    double rgb[3] = {0, 0, 0};
    const int sector = int(h) % 6;
    static constexpr int kOrder[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
    const double parts[3] = {1.0, x, 0.0}; // largest, middle, smallest
    for (int i = 0; i < 3; ++i)
        rgb[i] = parts[kOrder[sector][i]];
    const auto channel = [&](double c) { return unsigned(std::lround(v * (1.0 - sat * (1.0 - c)) * 255.0)); };
    return XVT_MAKE_COLOR(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

void CCadDrawing::Draw(WINDOW win, const RCT& rect, COLOR defaultColor, int32_t lineWidth, bool monochrome) const
{
    if (win == NULL_WIN)
        return;
    double ext[6];
    Extents(ext);
    const DevMap map(ext, rect);
    CPEN pen;
    pen.width = short(std::clamp(lineWidth, 1, 255));
    for (const CadShape& s : mShapes) {
        const CadLayer& layer = mLayers[size_t(s.Layer)];
        if (layer.Off || s.Points.empty())
            continue;
        const int32_t aci = s.Color == 256 ? layer.Color : s.Color;
        pen.color = monochrome || aci == kCadDefaultColor || aci == 0 ? defaultColor : CadColorValue(aci);
        xvt_dwin_set_cpen(win, &pen);
        DrawShape(win, s, map, pen.color);
    }
}

bool CCadDrawing::Nearest(const RCT& rect, int64_t px, int64_t py, double& wx, double& wy) const
{
    double ext[6];
    Extents(ext);
    const DevMap map(ext, rect);
    // The device point in drawing units, and the pick radius there.
    const CadPoint p{ext[0] + double(px) / map.sx, ext[4] - double(py) / map.sy};
    double best = kPickRadius / std::min(std::abs(map.sx), std::abs(map.sy));
    bool found = false;
    for (const CadShape& s : mShapes) {
        if (mLayers[size_t(s.Layer)].Off || s.Points.empty())
            continue;
        const size_t n = s.Points.size();
        const size_t segments = n == 1 || !s.Text.empty() ? 1 : (s.Closed ? n : n - 1);
        for (size_t i = 0; i < segments; ++i) {
            const CadPoint& a = s.Points[i];
            const CadPoint& b = n == 1 || !s.Text.empty() ? a : s.Points[(i + 1) % n];
            CadPoint foot;
            const double d = SegmentDistance(p, a, b, foot);
            if (d <= best) {
                best = d;
                wx = foot.x;
                wy = foot.y;
                found = true;
            }
        }
    }
    return found;
}
