// Headless canvas: records the calls.
#include "platform/forms/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace forms {

void TCanvas::Record(Figure figure, std::vector<Point> points, std::string_view text)
{
    mCalls.push_back({figure, std::move(points), std::string(text), pen, brush, font});
}

void TCanvas::Polyline(std::span<const Point> points)
{
    Record(Figure::Polyline, {points.begin(), points.end()});
}

void TCanvas::Polygon(std::span<const Point> points)
{
    Record(Figure::Polygon, {points.begin(), points.end()});
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Record(Figure::Rectangle, {{x1, y1}, {x2, y2}});
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Record(Figure::Ellipse, {{x1, y1}, {x2, y2}});
}

void TCanvas::TextOut(int32_t x, int32_t y, std::string_view text)
{
    Record(Figure::Text, {{x, y}}, text);
}

void TCanvas::TextRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y,
                       std::string_view text)
{
    Record(Figure::Text, {{x, y}, {x1, y1}, {x2, y2}}, text);
}

void TCanvas::StretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::filesystem::path& datei)
{
    Record(Figure::Bild, {{x1, y1}, {x2, y2}}, datei.string());
}

int32_t TCanvas::TextWidth(std::string_view text) const
{
    return int32_t(text.size()) * std::max(1, std::abs(font.height) / 2);
}

} // namespace forms
