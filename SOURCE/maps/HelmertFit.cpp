// The Helmert fit: centroids, parameters and residuals with the adjustment
// report. The report's special characters are bytes of the DOS code page
// (F1 plus-minus, F8 degree, FD squared, E0 alpha, E1 beta), written as
// they stand.
#include "SOURCE/maps/HelmertFit.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/HelmPointList.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kHelmStars = "     **********************************************************************\n";
constexpr const char* kHelmDashes = "     ----------------------------------------------------------------------\n";

void HelmReportQuad(const char* format, int i, double a, double b, double c, double d)
{
    TraceMsg(1, format, i, a, b, c, d);
}

// A mean error: its value, or "n/a" where it has no defined value (no
// degree of freedom, a vanishing denominator).
void HelmReportMeanError(const char* prefix, bool defined, double value)
{
    if (defined)
        TraceMsg(1, "%s %7.4lf\n", prefix, value);
    else
        TraceMsg(1, "%s %7s\n", prefix, "n/a");
}

} // namespace

int HelmertCentroids(CHelmPointList& list)
{
    const int n = list.mPntCount;
    TraceMsg(1, " Nr.:                  old:                          new:\n");
    double sxs = 0, sys = 0, sxt = 0, syt = 0;
    for (int i = 1; i <= n; ++i) {
        const CHelmPoint& s = list.mSrc[i];
        const CHelmPoint& t = list.mDst[i];
        HelmReportQuad("%3d %13.3lf  %13.3lf  %13.3lf  %13.3lf\n", i, s.x, s.y, t.x, t.y);
        sxs += s.x;
        sys += s.y;
        sxt += t.x;
        syt += t.y;
    }
    TraceMsg(1, "%s", kHelmDashes);
    TraceMsg(1, "    %13.3lf  %13.3lf  %13.3lf  %13.3lf\n", sxs, sys, sxt, syt);
    list.mSrc[0] = {sxs / n, sys / n};
    list.mDst[0] = {sxt / n, syt / n};
    TraceMsg(1, "   - Schwerpunkt:\n");
    TraceMsg(1, "    %13.3lf  %13.3lf  %13.3lf  %13.3lf\n", list.mSrc[0].x, list.mSrc[0].y, list.mDst[0].x,
             list.mDst[0].y);
    for (int i = 1; i <= n; ++i) {
        list.mSrcRed[i] = {list.mSrc[i].x - list.mSrc[0].x, list.mSrc[i].y - list.mSrc[0].y};
        list.mDstRed[i] = {list.mDst[i].x - list.mDst[0].x, list.mDst[i].y - list.mDst[0].y};
    }
    return 0;
}

int HelmertParameters(CHelmPointList& list)
{
    double sumI = 0, sumII = 0, sumIII = 0;
    for (int i = 1; i <= list.mPntCount; ++i) {
        const CHelmPoint& s = list.mSrcRed[i];
        const CHelmPoint& t = list.mDstRed[i];
        sumI += s.x * s.x + s.y * s.y;
        sumII += s.x * t.x + s.y * t.y;
        sumIII += s.y * t.x - s.x * t.y;
    }
    // Source points that all coincide give no scale: a and b stay 0, which
    // the caller refuses as a degenerate fit.
    CPointTransform& t = list.mTrans;
    t.mMode = 1;
    t.mA = sumI > 0 ? float(sumII / sumI) : 0.0f;
    t.mB = sumI > 0 ? float(sumIII / sumI) : 0.0f;
    const double a = t.mA;
    const double b = t.mB;
    const CHelmPoint& cs = list.mSrc[0];
    const CHelmPoint& ct = list.mDst[0];
    t.mOx = ct.x - a * cs.x - b * cs.y;
    t.mOy = ct.y - a * cs.y + b * cs.x;
    TraceMsg(1, "%s", kHelmStars);
    TraceMsg(1, "   - transfmData.yOff  : %20.8lf  transfmData.xOff  : %20.8lf\n", t.mOy, t.mOx);
    TraceMsg(1, "     transfmData.xScale: %20.8lf  transfmData.yScale: %20.8lf\n", a, b);
    TraceMsg(1, "   - Probe:\n");
    TraceMsg(1, "     (Al1+Be1)*I           ?=!=?  II+III\n");
    TraceMsg(1, "                  %20.8lf  ?=!=?  %20.8lf\n", (a + b) * sumI, sumII + sumIII);
    return 0;
}

namespace {

// The sums of squares of the source entries 0..n, as they are.
struct HelmSourceSquares {
    double sx = 0;
    double sy = 0;
};

HelmSourceSquares HelmSquares(const CHelmPointList& list)
{
    HelmSourceSquares q;
    for (int i = 0; i <= list.mPntCount; ++i) {
        q.sx += list.mSrc[i].x * list.mSrc[i].x;
        q.sy += list.mSrc[i].y * list.mSrc[i].y;
    }
    return q;
}

void HelmReportMeanErrors(const CHelmPointList& list, double vvuu)
{
    const int n = list.mPntCount;
    const int freedom = 2 * n - 4;
    const bool defined = freedom > 0;
    const double m0 = defined ? std::sqrt(vvuu / freedom) : 0.0;
    TraceMsg(1, "%s", kHelmStars);
    TraceMsg(1, "   - mittlere Fehler:\n");
    HelmReportMeanError("     mittl. Lageunsicherh. d. PP: m(0) = \xF1", defined, m0);
    HelmReportMeanError("     mittl. Punktfehler         : m(p) = \xF1", defined, std::sqrt(2.0) * m0);
    TraceMsg(1, "     Unsicherheit der Transformationskonstanten:\n");
    const HelmSourceSquares q = HelmSquares(list);
    const double s = q.sx + q.sy;
    const double d1 = n * s - q.sx - q.sy;
    const double d2 = q.sx + q.sy - q.sx / n - q.sy / n;
    HelmReportMeanError("     m(\xE0)0 = m(\xE1)0 =", defined && d1 > 0, d1 > 0 ? m0 * std::sqrt(s / d1) : 0.0);
    HelmReportMeanError("     m(\xE0)1 = m(\xE1)1 =", defined && d2 > 0, d2 > 0 ? m0 / std::sqrt(d2) : 0.0);
}

} // namespace

int HelmertResiduals(CHelmPointList& list)
{
    const int n = list.mPntCount;
    const CPointTransform& t = list.mTrans;
    const double a = t.mA;
    const double b = t.mB;
    TraceMsg(1, "%s", kHelmStars);
    TraceMsg(1, "   - transformierte identische Punkte:\n");
    TraceMsg(1, " Nr.:        SOLL geg.:                     IST jetzt:\n");
    std::array<CHelmPoint, MAX_HELM_POINTS> res{};
    for (int i = 1; i <= n; ++i) {
        const CHelmPoint& s = list.mSrc[i];
        CHelmPoint& target = list.mDst[i];
        const double x = a * s.x + b * s.y + t.mOx;
        const double y = a * s.y - b * s.x + t.mOy;
        HelmReportQuad("%3d %13.3lf  %13.3lf  %13.3lf  %13.3lf\n", i, target.x, target.y, x, y);
        res[i] = {x - target.x, y - target.y};
        target = {x, y};
    }
    TraceMsg(1, "   - Verbesserungen:\n");
    TraceMsg(1, " Nr.:            -v             -u\n");
    double sv = 0, su = 0, vvuu = 0;
    for (int i = 1; i <= n; ++i) {
        TraceMsg(1, " %3d    %13.5lf  %13.5lf\n", i, res[i].x, res[i].y);
        sv += res[i].x;
        su += res[i].y;
        vvuu += res[i].x * res[i].x + res[i].y * res[i].y;
    }
    TraceMsg(1, "%s", kHelmDashes);
    TraceMsg(1, "        %13.5lf  %13.5lf\n", sv, su);
    TraceMsg(1, "     [v\xF8\xFD+u\xF8\xFD] = %13.5lf\n", vvuu);
    HelmReportMeanErrors(list, vvuu);
    return 0;
}
