// The stroke-font drawing state, measuring texts in it and drawing one
// glyph: stroke items are collected into point lists, turned along the base
// line, scaled and drawn as polylines through the output device.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/styles/ColorTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

VectorFontState gVectorFont;

namespace {

// Points of one stroke list; the first is the move that began it.
constexpr size_t kMaxPoints = 128;

int Clamp16(long v)
{
    return int(std::clamp(v, -32768L, 32767L));
}

int Limited(long v)
{
    return gVectorFont.Clamp ? Clamp16(v) : int(v);
}

int Sign(int v)
{
    return v > 0 ? 1 : -1;
}

struct StrokeList {
    std::vector<std::pair<int, int>> Moves;
    bool HasLine = false;
};

// The GSS point of the pen position, turned and scaled, at the origin.
std::pair<int, int> Rotated(const VectorFontState& s)
{
    const long x = std::lround(s.PenX * s.CosS) - std::lround(s.PenY * s.SinS) + s.OriginX;
    const long y = std::lround(s.PenY * s.CosS) + std::lround(s.PenX * s.SinS) + s.OriginY;
    return {Limited(x), Limited(y)};
}

// One device unit further along a purely horizontal or vertical last move,
// so that the line's end pixel is drawn too.
void ExtendEnd(std::pair<int, int>& end, std::pair<int, int> move, const VectorFontState& s)
{
    const auto [dx, dy] = move;
    if (dy == 0 && dx != 0) {
        end.first += int(std::lround(Sign(dx) * s.Cos));
        end.second += int(std::lround(Sign(dx) * s.Sin));
    } else if (dx == 0 && dy != 0) {
        end.first -= int(std::lround(Sign(dy) * s.Sin));
        end.second += int(std::lround(Sign(dy) * s.Cos));
    }
}

void DrawPoints(const std::vector<std::pair<int, int>>& points)
{
    std::string line = "VectorPolyline " + std::to_string(points.size());
    std::vector<PNT> kit;
    kit.reserve(points.size());
    for (const auto& [x, y] : points) {
        line += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        kit.push_back(PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)});
    }
    RecordDrawCall(std::move(line));
    if (gVectorFont.Win != NULL_WIN)
        gDevManager.DrawPolyline(gVectorFont.Win, kit.data(), int(kit.size()));
}

// Sums the list's moves into the pen position and draws the list when it
// holds a line item.
void DrawStrokeList(const StrokeList& list)
{
    VectorFontState& s = gVectorFont;
    std::vector<std::pair<int, int>> points;
    points.reserve(list.Moves.size());
    for (const auto& [dx, dy] : list.Moves) {
        s.PenX += float(dx);
        s.PenY += float(dy);
        points.push_back(Rotated(s));
    }
    s.RotX = points.back().first;
    s.RotY = points.back().second;
    if (!list.HasLine)
        return;
    if (!s.Bold)
        ExtendEnd(points.back(), list.Moves.back(), s);
    DrawPoints(points);
}

// The glyph's origin: centred in its cell in fixed pitch.
void SetOrigin(const VectorGlyph& g, int x, int y)
{
    VectorFontState& s = gVectorFont;
    const float offset = s.FixedPitch ? (s.Pitch - float(g.Advance)) / 2.0f : 0.0f;
    s.OriginX = Limited(std::lround(float(x) + offset * s.CosS));
    s.OriginY = Limited(std::lround(float(y) + offset * s.SinS));
    s.PenX = s.PenY = 0.0f;
}

void DrawStrokes(const VectorFont& font, const VectorGlyph& g)
{
    StrokeList list{{{0, 0}}, false};
    const uint8_t* item = font.Strokes.data() + g.Offset;
    for (unsigned i = 0; i < g.Count; ++i, item += 3) {
        const char command = char(item[0]);
        const std::pair<int, int> move{int8_t(item[1]), int8_t(item[2])};
        if (command == 'W')
            continue;
        if (command == 'B' || command == 'U') {
            DrawStrokeList(list);
            list = StrokeList{{move}, false};
            continue;
        }
        if (list.Moves.size() >= kMaxPoints) {
            InternalError("Too many Points", g.Code, __FILE__, __LINE__);
            break;
        }
        list.Moves.push_back(move);
        list.HasLine = true;
    }
    if (list.HasLine)
        DrawStrokeList(list);
}

} // namespace

void SetVectorFont(WINDOW win, const VectorFontPtr& font, int colour, float scale, float cos, float sin,
                   int fixedPitch, int spacingPercent, int bold, int underline)
{
    if (!font) {
        AssertFailed("vect", __FILE__, __LINE__);
        return;
    }
    VectorFontState& s = gVectorFont;
    s.Win = win;
    s.Font = font;
    s.ColorIdx = colour;
    s.Scale = scale;
    s.Cos = cos;
    s.Sin = sin;
    s.CosS = cos * scale * 60.0f;
    s.SinS = sin * scale * 60.0f;
    s.FixedPitch = fixedPitch;
    s.Pitch = float(font->Header.CellWidth) * float(spacingPercent) / 100.0f;
    s.StepX = DevInt(double(s.Pitch * s.CosS));
    s.StepY = DevInt(double(s.Pitch * s.SinS));
    s.Bold = bold;
    s.Underline = underline;
    gKyxDrwTx.ColorIdx = colour;
    if (colour >= 0 && colour < int(xColorMap.size()))
        gKyxDrwTx.Color = xColorMap[size_t(colour)];
    HcDevSetPenColor(win, colour);
}

int MeasureVectorText(const char* text, float* width, float* height)
{
    const VectorFontState& s = gVectorFont;
    float sum = 0.0f;
    int tallest = 0;
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    for (size_t i = 0; i < length && s.Font; ++i) {
        char c = text[i];
        int advance = 0;
        int glyphHeight = 0;
        if (MapGlyphChar(s.Font.get(), &c) == 0 &&
            GetGlyphMetrics(s.Font.get(), c, &advance, &glyphHeight, nullptr) >= 0) {
            sum += float(advance);
            tallest = std::max(tallest, glyphHeight);
        }
    }
    if (s.FixedPitch && s.Font)
        sum = float(length) * s.Pitch;
    if (width != nullptr)
        *width = sum * s.Scale * 60.0f;
    if (height != nullptr)
        *height = s.Scale * float(tallest) * 60.0f;
    return 0;
}

int DrawVectorGlyph(char c, int x, int y)
{
    const VectorFont* font = gVectorFont.Font.get();
    const int i = FindGlyph(font, c);
    if (i < 0)
        return -1;
    const VectorGlyph& g = font->Glyphs[size_t(i)];
    SetOrigin(g, x, y);
    DrawStrokes(*font, g);
    return g.Advance;
}
