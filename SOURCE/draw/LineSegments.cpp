// Dash patterns walked along one segment.
#include "SOURCE/draw/LineSegments.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPatternBytes = 12;

// The dash from a to b along (c, s), and its parallel copies of a wide line
// drawn as thin lines: +k across while w >= 2k, -k while w >= 2k + 1.
int DrawDash(WINDOW win, double ax, double ay, double bx, double by, int w, int step, float c, float s)
{
    int result = 0;
    const auto one = [&](double k) {
        const PNT p[2] = {PNT{short(DevInt(ay + k * c)), short(DevInt(ax - k * s))},
                          PNT{short(DevInt(by + k * c)), short(DevInt(bx - k * s))}};
        if (HcDevDrawPolyline(win, 2, p) != 0)
            result = -1;
    };
    one(0);
    for (int k = step; step > 0 && w >= 2 * k; k += step) {
        one(k);
        if (w >= 2 * k + 1)
            one(-k);
    }
    return result;
}

} // namespace

int LineTypePattern(const uint8_t* pattern, int* out)
{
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

int DrawSegmentPattern(WINDOW win, const PNT* points, const uint8_t* pattern, int /*lineType*/, int width,
                       float cosine, float sine)
{
    int lengths[kPatternBytes] = {32767, 0};
    int n = pattern ? LineTypePattern(pattern, lengths) : 2;
    double pieces[kPatternBytes] = {};
    double period = 0;
    for (int k = 0; k < n; ++k)
        period += pieces[k] = std::max(0.0, double(PointsToMm(float(lengths[k]), gSize.PixPerMm)));
    const double x0 = points[0].h;
    const double y0 = points[0].v;
    const double len = std::hypot(double(points[1].h) - x0, double(points[1].v) - y0);
    if (!pattern || period <= 0) {
        // Solid, also for lengths that would never advance along the line.
        n = 2;
        pieces[0] = len;
        pieces[1] = 0;
    }
    const bool screen = gModes.OutDev != HcDev && !gModes.OptnPreview;
    const bool ownWide = screen ? gOptnGraf.SigOwnStrWidth != 0 : gOptnPrn.OwnStrWidth != 0;
    const int step = screen ? gSize.UnitX : std::max(1, DevInt(double(gSize.PixPerMm * gOptnPrn.PenWidth)));
    if (width >= 2 && !ownWide)
        HcDevSetPenWidth(win, width);
    int result = 0;
    double at = 0;
    for (int k = 0; at < len; k = (k + 1) % n) {
        const double end = std::min(len, at + pieces[k]);
        if (k % 2 == 0 && end > at &&
            DrawDash(win, x0 + at * cosine, y0 + at * sine, x0 + end * cosine, y0 + end * sine, ownWide ? width : 0,
                     step, cosine, sine) != 0)
            result = -1;
        at = end;
    }
    if (width >= 2 && !ownWide)
        HcDevSetPenWidth(win, 1);
    return result;
}
