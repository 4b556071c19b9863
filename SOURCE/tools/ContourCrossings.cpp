// Cutting the grid cells at one level: the crossing of the level on every
// cell edge it passes, and the segments that join the crossings of a cell.
#include "SOURCE/tools/ContourLines.h"

namespace {

// The crossing on the edge from q to its successor r; false when the
// level does not lie between their values.
bool EdgeCrossing(double level, CContourVertex& q, const CContourVertex& r)
{
    if (q.z <= level && level <= r.z) {
        const double t = r.z == q.z ? 0.5 : (level - q.z) / (r.z - q.z);
        q.crossx = q.x + t * (r.x - q.x);
        q.crossy = q.y + t * (r.y - q.y);
        return true;
    }
    if (r.z <= level && level <= q.z) {
        const double t = q.z == r.z ? 0.5 : (level - r.z) / (q.z - r.z);
        q.crossx = r.x + t * (q.x - r.x);
        q.crossy = r.y + t * (q.y - r.y);
        return true;
    }
    return false;
}

} // namespace

void FindLevelCrossings(double level, const std::vector<CContourPolygon>& cells,
                        std::vector<CContourPolygon>& crossings)
{
    for (const CContourPolygon& cell : cells) {
        CContourPolygon out = cell;
        out.crossCount = 0;
        const size_t n = out.vertices.size();
        for (size_t k = 0; k < n; ++k) {
            CContourVertex& q = out.vertices[k];
            q.crossing = 0;
            if (EdgeCrossing(level, q, out.vertices[(k + 1) % n])) {
                q.crossing = 1;
                ++out.crossCount;
            }
        }
        if (out.crossCount > 0)
            crossings.push_back(std::move(out));
    }
}

void JoinLevelCrossings(double level, const std::vector<CContourPolygon>& crossings,
                        std::vector<CContourPolygon>& segments)
{
    for (const CContourPolygon& cell : crossings) {
        const size_t n = cell.vertices.size();
        for (size_t v = 0; v < n; ++v) {
            const CContourVertex& start = cell.vertices[v];
            if (!start.crossing || start.z == level)
                continue;
            // Uphill of the level the walk goes forward, else backward,
            // decided anew at every vertex, up to the next crossing.
            size_t w = v;
            do
                w = level < cell.vertices[w].z ? (w + 1) % n : (w + n - 1) % n;
            while (!cell.vertices[w].crossing);
            segments.push_back({{start, cell.vertices[w]}, 0});
        }
    }
}
