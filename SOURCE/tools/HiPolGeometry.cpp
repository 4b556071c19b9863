// The plane geometry of the height interpolation. Every test works in the
// target's own coordinates with one tolerance for distances from lines and
// for edge lengths.
#include "SOURCE/tools/HiPolGeometry.h"

#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cmath>

namespace {

bool Same(const HiPolPoint& a, const HiPolPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

double Det3(double a1, double b1, double c1, double a2, double b2, double c2, double a3, double b3, double c3)
{
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

// P on the edge's line: on the edge itself (-1) or beyond it (-2).
int OnLineSide(const HiPolPoint& p, const HiPolPoint& pi, double dx, double dy, double t)
{
    if (std::fabs(dx) <= t && std::fabs(dy) <= t)
        return -1;
    const double s = std::fabs(dx) > t ? (p.x - pi.x) / dx : (p.y - pi.y) / dy;
    return s > -0.01 && s < 1.01 ? -1 : -2;
}

} // namespace

int EdgeSideTest(const HiPolPoint& p, const HiPolPoints& pts, HiPolEdge edge, float tol)
{
    const HiPolPoint& pi = pts[size_t(edge.i)];
    const HiPolPoint& pj = pts[size_t(edge.j)];
    const HiPolPoint& o = pts[size_t(edge.opposite)];
    if (Same(pi, pj))
        return 1;
    const double t = tol;
    const double dx = pj.x - pi.x;
    const double dy = pj.y - pi.y;
    const double l = (p.y - pi.y) * dx - (p.x - pi.x) * dy;
    const double r = (o.y - pi.y) * dx - (o.x - pi.x) * dy;
    const double g = l / std::sqrt(dx * dx + dy * dy);
    if (g > -t && g < t)
        return OnLineSide(p, pi, dx, dy, t);
    if (std::fabs(dx) < t && std::fabs(dy) < t)
        return 1;
    if (r > -t && r < t)
        return 1; // the opposite corner lies on the edge's line
    return (l > 0) != (r > 0) ? 1 : 0;
}

int LocateInTriangle(const HiPolPoint& p, HiPolPoints pts, int pointCount, float t, int* i, int* j)
{
    if (pointCount == 2) {
        pts[2] = pts[0];
        if (EdgeSideTest(p, pts, {2, 0, 1}, t) != -1)
            return 0;
        *i = 0;
        *j = 1;
        return 2;
    }
    constexpr HiPolEdge kEdges[3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
    int answers[3] = {};
    for (int k = 0; k < 3; ++k)
        answers[k] = EdgeSideTest(p, pts, kEdges[k], t);
    for (int k = 2; k >= 0; --k)
        if (answers[k] == -1) {
            *i = kEdges[k].i;
            *j = kEdges[k].j;
            return 2;
        }
    return answers[0] == 0 && answers[1] == 0 && answers[2] == 0 ? 3 : 0;
}

int LinearHeight(const HiPolPoint& p, const HiPolPoints& pts, const HiPolHeights& hs, int i, int j, float tol,
                 double* height)
{
    const double t = tol;
    const HiPolPoint& a = pts[size_t(i)];
    const HiPolPoint& b = pts[size_t(j)];
    const double hi = hs[size_t(i)];
    const double hj = hs[size_t(j)];
    if (const double dx = b.x - a.x; std::fabs(dx) > t) {
        *height = hi + (hj - hi) * (p.x - a.x) / dx;
        return 0;
    }
    if (const double dy = b.y - a.y; std::fabs(dy) > t) {
        *height = hi + (hj - hi) * (p.y - a.y) / dy;
        return 0;
    }
    return -10;
}

int TriangleHeight(const HiPolPoint& p, const HiPolPoints& pts, const HiPolHeights& hs, double minDet,
                   double* height)
{
    if (Same(pts[0], pts[1]) || Same(pts[0], pts[2]) || Same(pts[1], pts[2]))
        return -1;
    if (hs[0] == hs[1] && hs[1] == hs[2]) {
        *height = hs[0];
        return 0;
    }
    double dx[3];
    double dy[3];
    for (size_t k = 0; k < 3; ++k) {
        dx[k] = p.x - pts[k].x;
        dy[k] = p.y - pts[k].y;
    }
    const double n = Det3(dx[0], dy[0], 1, dx[1], dy[1], 1, dx[2], dy[2], 1);
    if (std::fabs(n) < minDet) {
        TraceMsg(1, "H\xF6he nicht berechenbar: Kein stabiles Dreieck (Nenner = %f)\n", n);
        return -1;
    }
    const double h = Det3(dx[0], dy[0], hs[0], dx[1], dy[1], hs[1], dx[2], dy[2], hs[2]) / n;
    const double lo = std::min({hs[0], hs[1], hs[2]});
    const double hi = std::max({hs[0], hs[1], hs[2]});
    if (lo - h > 0.0001 || h - hi > 0.0001) {
        TraceMsg(1, "Errechnete Hoehe ausserhalb der vorgegebenen Dreieckshoehen\n");
        return -2;
    }
    *height = h;
    return 0;
}
