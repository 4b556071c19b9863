// Line types walked along one segment: dashes, parallel thin lines of wide
// lines, and the markers of marker lines.
#include "SOURCE/draw/LineSegments.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PointMarkers.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPatternBytes = 12;
// A piece never sets more markers than this.
constexpr int kMaxMarkersPerPiece = 999;
constexpr uint8_t kNoPattern[kPatternBytes] = {};

// How wide lines are drawn on the current output.
struct WideLines {
    bool own = false; // as parallel thin lines
    int step = 1;     // their spacing
};

WideLines CurrentWideLines(float scale)
{
    const bool screen = gModes.OutDev != HcDev && !gModes.OptnPreview;
    WideLines wl;
    wl.own = screen ? gOptnGraf.SigOwnStrWidth != 0 : gOptnPrn.OwnStrWidth != 0;
    wl.step = screen ? gSize.UnitX : DevInt(double(scale * gOptnPrn.PenWidth));
    wl.step = std::max(1, wl.step);
    return wl;
}

const uint8_t* TableEntry(int n)
{
    if (n >= 1 && n <= LINETYPECOUNT)
        return reinterpret_cast<const uint8_t*>(gOptnGraf.LineTypes[n - 1]);
    return kNoPattern;
}

// The dash from a to b along (c, s), and its parallel copies of a wide line
// drawn as thin lines: +k across while w >= 2k, -k while w >= 2k + 1.
int DrawDash(WINDOW win, double ax, double ay, double bx, double by, int w, int step, float c, float s)
{
    int result = 0;
    const auto one = [&](double k) {
        const PNT p[2] = {PNT{DevInt(ay + k * c), DevInt(ax - k * s)}, PNT{DevInt(by + k * c), DevInt(bx - k * s)}};
        if (HcDevDrawPolyline(win, 2, p) != 0)
            result = -1;
    };
    one(0);
    for (int k = step; w >= 2 * k; k += step) {
        one(k);
        if (w >= 2 * k + 1)
            one(-k);
    }
    return result;
}

// The walk of one segment and what it needs to draw.
struct Walk {
    WINDOW win;
    int n, width;
    float c, s, scale;
    WideLines wide;
    double x0, y0;

    double X(double at) const { return x0 + at * c; }
    double Y(double at) const { return y0 + at * s; }

    // A marker of the line's kind at (x, y), raised for wide lines, with a
    // pen of width 1; the wide pen again afterwards.
    void Marker(double x, double y) const
    {
        HcDevSetPenWidth(win, 1);
        const int raise = width >= 2 ? width / 2 - 1 : 0;
        DrawPointMarker(win, DevInt(x), DevInt(y + raise), n - 1, scale);
        if (width >= 2 && !wide.own)
            HcDevSetPenWidth(win, width);
    }

    // The markers along the axis on the piece [from, to] that starts a
    // period: every d of the projected length after the carried run.
    void AxisMarkers(int axis, double from, double to, double d, float& run) const
    {
        const double dir = axis == kMarkerAxisX ? c : s;
        const double proj = std::fabs((to - from) * dir);
        if (!(d < proj + run) || d <= 0) {
            run += float(proj);
            return;
        }
        const double sign = dir < 0 ? -1.0 : 1.0;
        double k = d - run;
        double last = 0;
        for (int count = 0; k <= proj && count < kMaxMarkersPerPiece; ++count, k += d) {
            const double along = sign * k;
            const double dx = axis == kMarkerAxisX ? along : along * c / s;
            const double dy = axis == kMarkerAxisX ? along * s / c : along;
            Marker(X(from) + dx, Y(from) + dy);
            last = k;
        }
        run = float(proj - last);
    }
};

} // namespace

int LineTypePattern(const uint8_t* pattern, int* out, int n)
{
    if (n > 8) {
        out[0] = 50;
        out[1] = 0;
        return 2;
    }
    if (n < 0) {
        out[0] = out[1] = 3;
        return 2;
    }
    const bool scaled = gExport && !gModes.OptnPreview;
    for (int k = 0; k < kPatternBytes; ++k)
        out[k] = scaled ? pattern[k] * gExportFactor : pattern[k];
    if (out[0] == 0 || out[1] == 0) {
        out[0] = 32767;
        out[1] = 0;
        return 2;
    }
    for (int i = 1; i <= 5; ++i)
        if (out[2 * i] == 0 && out[2 * i + 1] == 0)
            return 2 * i;
    return kPatternBytes;
}

int DrawSegmentLineType(WINDOW win, const PNT* points, const uint8_t* pattern, int n, int width, float c, float s,
                        LineTypeCarry* carry, int markerPass, int markerAxis, float scale)
{
    int lengths[kPatternBytes] = {};
    int count = 0;
    double pieces[kPatternBytes] = {};
    double period = 0;
    if (n != 0) {
        count = LineTypePattern(pattern ? pattern : TableEntry(n), lengths, n);
        for (int k = 0; k < count; ++k)
            period += pieces[k] = std::max(0.0, double(PointsToMm(float(lengths[k]), scale)));
    }
    const Walk walk{win, n, width, c, s, scale, CurrentWideLines(scale), double(points[0].h), double(points[0].v)};
    const double len = std::hypot(double(points[1].h) - walk.x0, double(points[1].v) - walk.y0);
    // Without a pattern, or with lengths that would never advance, the
    // segment is one dash.
    const bool patterned = n != 0 && period > 0;
    if (!patterned) {
        count = 2;
        pieces[0] = len;
        pieces[1] = 0;
    }
    LineTypeCarry none;
    LineTypeCarry& cr = carry ? *carry : none;
    int idx = patterned && cr.phase >= 0 && cr.phase < count ? cr.phase : 0;
    const double carried = patterned ? double(cr.dash) : 0.0;
    const bool wideByPen = width >= 2 && !walk.wide.own;
    if (wideByPen)
        HcDevSetPenWidth(win, width);
    int result = 0;
    double at = 0;
    bool first = true;
    cr.dash = 0;
    while (at < len) {
        const double piece = pieces[idx] - (first ? carried : 0.0);
        const bool startsPeriod = idx == 0 && !(first && carried > 0);
        const bool cut = at + piece > len;
        const double end = cut ? len : at + std::max(0.0, piece);
        if (!markerPass) {
            if (idx % 2 == 0 && end > at &&
                DrawDash(win, walk.X(at), walk.Y(at), walk.X(end), walk.Y(end), walk.wide.own ? width : 0,
                         walk.wide.step, c, s) != 0)
                result = -1;
        } else if (n >= 9) {
            if (markerAxis != kMarkerAxisNone) {
                if (startsPeriod)
                    walk.AxisMarkers(markerAxis, at, end, pieces[0], cr.markerRun);
                else
                    cr.markerRun += float(std::fabs((end - at) * (markerAxis == kMarkerAxisX ? c : s)));
            } else if (startsPeriod && !first) {
                walk.Marker(walk.X(at), walk.Y(at));
            }
        }
        if (cut) {
            cr.dash = float((first ? carried : 0.0) + (end - at));
            break;
        }
        idx = (idx + 1) % count;
        at = end;
        first = false;
    }
    cr.phase = patterned ? idx : 0;
    if (wideByPen)
        HcDevSetPenWidth(win, 1);
    return result;
}

int DrawSegmentWithLineType(WINDOW win, const PNT* points, int n, int width, float c, float s)
{
    int result = DrawSegmentLineType(win, points, nullptr, n, width, c, s, nullptr, 0, kMarkerAxisNone, gSize.PixPerMm);
    if (n >= 9 &&
        DrawSegmentLineType(win, points, nullptr, n, width, c, s, nullptr, 1, kMarkerAxisNone, gSize.PixPerMm) != 0)
        result = -1;
    return result;
}

int DrawSegmentPattern(WINDOW win, const PNT* points, const uint8_t* pattern, int n, int width, float c, float s)
{
    return DrawSegmentLineType(win, points, pattern, n, width, c, s, nullptr, 0, kMarkerAxisNone, gSize.PixPerMm);
}
