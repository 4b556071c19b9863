// Polylines with line types, dashed helper lines, line-type samples and
// 3-D frames.
#include "SOURCE/draw/LineTypes.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/LineSegments.h"
#include "SOURCE/draw/NamedLineTyp.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PointMarkers.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/NativeDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

void Rec(const char* format, auto... args)
{
    char line[200];
    std::snprintf(line, sizeof line, format, args...);
    RecordDrawCall(line);
}

struct Direction {
    float c = 0, s = 0;
};

Direction DirectionOf(const PNT& a, const PNT& b)
{
    const double dx = double(b.h) - a.h;
    const double dy = double(b.v) - a.v;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return {};
    return {float(dx / len), float(dy / len)};
}

// Every consecutive pair with the phase carried on; a marker line then
// sets its markers in a second run along the x axis.
int Polyline(WINDOW win, const PNT* points, int count, const uint8_t* pattern, int n, int width, float scale)
{
    int result = 0;
    for (int pass = 0; pass < (n >= 9 ? 2 : 1); ++pass) {
        LineTypeCarry carry;
        for (int i = 0; i + 1 < count; ++i) {
            const Direction d = DirectionOf(points[i], points[i + 1]);
            if (DrawSegmentLineType(win, &points[i], pattern, n, width, d.c, d.s, &carry, pass,
                                    pass ? kMarkerAxisX : kMarkerAxisNone, scale) != 0)
                result = -1;
        }
    }
    return result;
}

} // namespace

int DrawPolylineLineTypeAt(WINDOW win, const PNT* points, int count, int n, int width, float scale)
{
    return Polyline(win, points, count, nullptr, n, width, scale);
}

int DrawPolylineWithLineType(WINDOW win, const PNT* points, int count, int n, int width)
{
    Rec("DrawPolylineWithLineType %d %d %d", count, n, width);
    const DrawRecordPause quiet;
    return Polyline(win, points, count, nullptr, n, width, gSize.PixPerMm);
}

int DrawPolylinePattern(WINDOW win, const PNT* points, int count, const uint8_t* pattern, int n, int width)
{
    return Polyline(win, points, count, pattern, n, width, gSize.PixPerMm);
}

int DrawLineWithLineType(WINDOW win, const PNT* points, int n, int width, float a, float b)
{
    Rec("DrawLineWithLineType (%d,%d) (%d,%d) %d %d %g %g", points[0].h, points[0].v, points[1].h, points[1].v, n,
        width, double(a), double(b));
    const DrawRecordPause quiet;
    return DrawSegmentWithLineType(win, points, n, width, a, b);
}

int DrawNamedLineTyp(WINDOW win, const PNT* points, int count, const char* lineTyp, int use, int penWidth)
{
    std::string lengths;
    for (int i = 0; lineTyp && i < 12; ++i)
        lengths.append(1, ' ').append(std::to_string(int(static_cast<unsigned char>(lineTyp[i]))));
    Rec("DrawNamedLineTyp %d use %d width %d pattern%s", count, use, penWidth, lengths.c_str());
    const DrawRecordPause quiet;
    if (use && lineTyp)
        return DrawPolylinePattern(win, points, count, reinterpret_cast<const uint8_t*>(lineTyp), 1, penWidth);
    return DrawPolylinePattern(win, points, count, nullptr, 0, penWidth);
}

int DrawDashedLineWP(WINDOW win, const CWorldPoint& a, const CWorldPoint& b, int colorIndex, int, int width)
{
    static constexpr uint8_t kDashes[12] = {10, 10, 10, 10};
    HcDevSetPenColor(win, colorIndex);
    const PNT p[2] = {PNT{a.IntY(), a.IntX()}, PNT{b.IntY(), b.IntX()}};
    const Direction d = DirectionOf(p[0], p[1]);
    return DrawSegmentPattern(win, p, kDashes, 1, width, d.c, d.s);
}

int DrawLineTypeSample(WINDOW win, const PNT* points, int n, int width, float scale)
{
    const Direction d = DirectionOf(points[0], points[1]);
    if (n < 9)
        return DrawSegmentLineType(win, points, nullptr, n, width, d.c, d.s, nullptr, 0, kMarkerAxisNone, scale);
    const int result =
        DrawSegmentLineType(win, points, nullptr, 0, width, d.c, d.s, nullptr, 0, kMarkerAxisNone, scale);
    HcDevSetPenWidth(win, 1);
    const int raise = width > 1 ? width / 2 - 1 : 0;
    DrawPointMarker(win, (points[0].h + points[1].h) / 2, (points[0].v + points[1].v) / 2 + raise, n - 1, scale);
    return result;
}

namespace {

// Dashes of the pattern from (x1, y1) to (x2, y2) with the context's pen.
void NativeDashes(HDC dc, int x1, int y1, int x2, int y2, const int* lengths, int count)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (length <= 0)
        return;
    const auto at = [&](double t, int* x, int* y) {
        *x = int(std::lround(x1 + dx * t / length));
        *y = int(std::lround(y1 + dy * t / length));
    };
    double walked = 0;
    for (int i = 0; walked < length; i = (i + 1) % count) {
        const double piece = std::max<double>(PtToMm(float(lengths[i])), 1.0);
        const double end = std::min(walked + piece, length);
        if (i % 2 == 0) {
            int ax = 0, ay = 0, bx = 0, by = 0;
            at(walked, &ax, &ay);
            at(end, &bx, &by);
            (void)MoveToEx(dc, ax, ay, nullptr);
            (void)LineTo(dc, bx, by);
        }
        walked = end;
    }
}

} // namespace

int DrawLineTypeSampleDC(HDC dc, int x1, int y1, int x2, int y2, int index)
{
    if (!dc || index < 0)
        return -1;
    if (index >= LINETYPECOUNT) {
        (void)MoveToEx(dc, x1, y1, nullptr);
        (void)LineTo(dc, x2, y2);
        DrawPointMarker(dc, NULL_WIN, (x1 + x2) / 2, y1, index, gSize.PixPerMm);
        return 0;
    }
    int lengths[12] = {};
    const auto* pattern = reinterpret_cast<const uint8_t*>(gOptnGraf.LineTypes[index]);
    const int count = LineTypePattern(pattern, lengths, index + 1);
    NativeDashes(dc, x1, y1, x2, y2, lengths, count);
    return 0;
}
