// The drawing surface of the electrical program's forms: a current pen,
// brush and font, and lines, polygons, rectangles, ellipses and text in
// device units. The headless backend records every call with the pen,
// brush and font it was drawn with, so tests compare them with positions
// computed by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

using Color = uint32_t; // 0x00BBGGRR, as the Windows colour values
inline constexpr Color kBlack = 0x000000, kWhite = 0xFFFFFF;

enum class PenStyle : uint8_t { Solid, Dot, Dash, DashDot, DashDotDot };
struct Pen {
    Color color = kBlack;
    PenStyle style = PenStyle::Solid;
    int width = 0;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    Color color = kWhite;
    bool hollow = false;
    bool operator==(const Brush&) const = default;
};

struct Font {
    std::string name = "Arial";
    int height = -12; // negative: the character height in pixels
    Color color = kBlack; // the text colour
    bool operator==(const Font&) const = default;
};

struct Point {
    int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

enum class Figure : uint8_t { Polyline, Polygon, Rectangle, Ellipse, Text, Bild };

struct DrawCall {
    Figure figure;
    // Rectangles and ellipses: the two corners; a text clipped to a cell:
    // its place, then the cell's two corners; a picture: its two corners.
    std::vector<Point> points;
    std::string text;          // Windows-1252; a picture: its PNG file
    Pen pen;
    Brush brush;
    Font font;
};

class TCanvas {
public:
    Pen pen;
    Brush brush;
    Font font;

    void Polyline(std::span<const Point> points);
    void Polygon(std::span<const Point> points);
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void TextOut(int32_t x, int32_t y, std::string_view text);
    // A text at (x, y) of which only what lies inside the cell from
    // (x1, y1) to (x2, y2) shows.
    void TextRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y,
                  std::string_view text);
    // The PNG picture of `datei` stretched into the rectangle from (x1, y1)
    // to (x2, y2); a file that cannot be read draws nothing.
    void StretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::filesystem::path& datei);
    // Headless: every character half as wide as the font is high.
    int32_t TextWidth(std::string_view text) const;

    const std::vector<DrawCall>& Calls() const { return mCalls; }
    void ClearCalls() { mCalls.clear(); }

private:
    void Record(Figure figure, std::vector<Point> points, std::string_view text = {});
    std::vector<DrawCall> mCalls;
};

} // namespace forms
