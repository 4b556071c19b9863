// A text drawn glyph by glyph with the current stroke-font state.
#include "SOURCE/draw/TextDraw.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kEdge = 32767;

int16_t Coord(double v)
{
    return int16_t(DevInt(v + 0.5));
}

void Underline(const char* text, int x, int y)
{
    const VectorFontState& v = gVectorFont;
    float w = 0;
    float h = 0;
    MeasureVectorText(text, &w, &h);
    const float d = 2.0f * float(gSize.LineUnitY);
    const float x0 = float(x) + v.Sin * d;
    const float y0 = float(y) - v.Cos * d;
    const PNT line[2] = {{DevInt(double(y0)), DevInt(double(x0))},
                         {DevInt(double(y0 + v.Sin * w)), DevInt(double(x0 + v.Cos * w))}};
    HcDevDrawPolyline(v.Win, 2, line);
}

} // namespace

int DrawVectorText(const char* text, int16_t x, int16_t y)
{
    VectorFontState& v = gVectorFont;
    if (!v.Font || !text)
        return -1;
    const int n = int(std::strlen(text));
    const long endX = long(x) + long(n) * v.StepX;
    const long endY = long(y) + long(n) * v.StepY;
    v.Clamp = endX >= kEdge || endY >= kEdge || endY <= -32768 ? 1 : 0;
    if (v.Bold)
        HcDevSetPenWidth(v.Win, gModes.OutDev == 1 ? 2 * gSize.UnitX : gSize.LineUnitX);
    int16_t px = x;
    int16_t py = y;
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        int advance = 0;
        if (MapGlyphChar(v.Font.get(), &c) == 0) {
            if (c == ' ' && v.FixedPitch)
                GetGlyphMetrics(v.Font.get(), c, &advance, nullptr, nullptr);
            else
                advance = DrawVectorGlyph(c, px, py);
        }
        double nx;
        double ny;
        if (v.FixedPitch) {
            nx = double(x) + double(i + 1) * v.StepX;
            ny = double(y) + double(i + 1) * v.StepY;
        } else {
            nx = double(px) + double(std::max(advance, 0)) * v.CosS;
            ny = double(py) + double(std::max(advance, 0)) * v.SinS;
        }
        if (v.Clamp && (nx + 0.5 >= kEdge || ny + 0.5 >= kEdge))
            break;
        px = Coord(nx);
        py = Coord(ny);
    }
    if (v.Bold)
        HcDevSetPenWidth(v.Win, 1);
    if (v.Underline)
        Underline(text, x, y);
    return 0;
}
