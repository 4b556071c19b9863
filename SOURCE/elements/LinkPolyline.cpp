// The polyline of a link, distances to its parts and positions along it.
#include "SOURCE/elements/LinkPolyline.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementClasses.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the foot F, found on the infinite line, lies on the part: not
// farther than the length from the start and, along each axis in which
// the part really runs, on the same side of the start as the end.
bool FootOnPart(const CStrPart& part, double fx, double fy, double len)
{
    const double dx = part.b.x - part.a.x;
    const double dy = part.b.y - part.a.y;
    if (std::hypot(fx - part.a.x, fy - part.a.y) > len)
        return false;
    if (std::fabs(dx) / len >= 0.01 && (fx - part.a.x) * dx < 0)
        return false;
    if (std::fabs(dy) / len >= 0.01 && (fy - part.a.y) * dy < 0)
        return false;
    return true;
}

} // namespace

double StrPartDistToPoint(const CStrPart& part, const CWorldPoint& p, CWorldPoint* foot)
{
    const double dx = part.b.x - part.a.x;
    const double dy = part.b.y - part.a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0) {
        if (foot)
            foot->SetDev(part.a.x, part.a.y);
        return std::hypot(p.x - part.a.x, p.y - part.a.y);
    }
    const double ux = dx / len;
    const double uy = dy / len;
    // Signed distance from the line; the foot lies that far back along the
    // normal (uy, -ux).
    const double h = (p.x - part.a.x) * uy - (p.y - part.a.y) * ux;
    const double fx = p.x - h * uy;
    const double fy = p.y + h * ux;
    if (FootOnPart(part, fx, fy, len)) {
        if (foot)
            foot->SetDev(fx, fy);
        return std::fabs(h);
    }
    const bool nearStart = std::fabs(fx - part.b.x) > std::fabs(fx - part.a.x)
        || std::fabs(fy - part.b.y) > std::fabs(fy - part.a.y);
    const CWorldPoint& end = nearStart ? part.a : part.b;
    if (foot)
        foot->SetDev(end.x, end.y);
    return std::hypot(p.x - end.x, p.y - end.y);
}

int StrPolyline(CStrObj* link, std::vector<CWorldPoint>& points)
{
    points.clear();
    if (!link)
        return -1;
    if (auto* pipe = dynamic_cast<CLeiObj*>(link); pipe && pipe->mFirstKni != 0) {
        TraceMsg(1, "StrPolyline: the bends of a pipe are not walked yet; pipe %d left out\n", int(link->ArrNo()));
        return -1;
    }
    const CWorldPoint* start = link->StartPos();
    const CWorldPoint* end = link->EndPos();
    if (!start || !end)
        return -1;
    points.push_back(*start);
    points.push_back(*end);
    return 0;
}

double StrDistToPoint(CStrObj* link, const CWorldPoint& p, int* seg)
{
    std::vector<CWorldPoint> points;
    if (StrPolyline(link, points) != 0)
        return -1;
    double best = 1e20;
    double bestPos = 0;
    double total = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const CStrPart part{points[i], points[i + 1]};
        CWorldPoint foot;
        const double d = StrPartDistToPoint(part, p, &foot);
        if (d < best) {
            best = d;
            bestPos = total + std::hypot(foot.x - part.a.x, foot.y - part.a.y);
            if (seg)
                *seg = int(i);
        }
        total += std::hypot(part.b.x - part.a.x, part.b.y - part.a.y);
    }
    return total > 0 ? std::clamp(bestPos / total * 100, 0.0, 100.0) : 0.0;
}
