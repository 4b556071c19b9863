// Inverse-distance gridding for the contour lines: every grid node takes
// the values of its Nnear nearest data points, weighted by the inverse of
// the fourth power of their distance; a node on a data point takes that
// point's value.
#include "SOURCE/tools/ContourGrid.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/StatusProgress.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kSrc = "FContour";
constexpr int kTxtGridding = 2912;
constexpr float kNone = 1e20f;

} // namespace

int CContourGrid::Init(int32_t capacity, int32_t n, int32_t nnear)
{
    nx = ny = n;
    if (nnear >= MAXNN) {
        AssertFailed("Nnear < MAXNN", kSrc, __LINE__);
        return -1;
    }
    Nnear = nnear;
    gridx = gridy = n + 1;
    try {
        zgriddata.assign(size_t(gridx) * size_t(gridy), 0.0f);
        points.assign(size_t(std::max(capacity, 0)), {});
    } catch (const std::bad_alloc&) {
        AssertFailed("zgriddata", kSrc, __LINE__);
        Free();
        return -1;
    }
    pointCount = 0;
    return 0;
}

float& CContourGrid::Z(int i, int j)
{
    const char* failed = i < 0 ? "x >= 0" : j < 0 ? "y >= 0" : i >= gridx ? "x < gridx" : j >= gridy ? "y < gridy" : nullptr;
    if (failed || zgriddata.empty()) {
        AssertFailed(failed ? failed : "zgriddata", kSrc, __LINE__);
        mNone = 0;
        return zgriddata.empty() ? mNone : zgriddata[0];
    }
    return zgriddata[size_t(i) * size_t(gridx) + size_t(j)];
}

int CContourGrid::AddPoint(float x, float y, float z)
{
    if (size_t(pointCount) >= points.size())
        return 0;
    points[size_t(pointCount++)] = {x, y, z};
    return 1;
}

void CContourGrid::Normalize()
{
    xmax = ymax = -kNone;
    xmin = ymin = kNone;
    for (int32_t k = 0; k < pointCount; ++k) {
        const CContourDataPoint& p = points[size_t(k)];
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
    }
    const float margin = (xmax - xmin) / 4;
    xmax += margin;
    ymax += margin;
    xmin -= margin;
    ymin -= margin;
    dx = (xmax - xmin) / float(nx - 1);
    dy = (ymax - ymin) / float(ny - 1);
    const float e = 1 / std::max(xmax - xmin, ymax - ymin);
    for (int32_t k = 0; k < pointCount; ++k) {
        CContourDataPoint& p = points[size_t(k)];
        p.x = (p.x - xmin) * e;
        p.y = (p.y - ymin) * e;
    }
    dx *= e;
    dy *= e;
}

void CContourGrid::FindNearest(float x, float y)
{
    std::fill(nearDist.begin(), nearDist.end(), kNone);
    std::fill(nearIndex.begin(), nearIndex.end(), -1);
    float worst = kNone;
    for (int32_t k = 0; k < pointCount; ++k) {
        const CContourDataPoint& p = points[size_t(k)];
        const float d = (x - p.x) * (x - p.x);
        if (!(d < worst))
            continue;
        const float e = d + (y - p.y) * (y - p.y);
        if (!(e < worst))
            continue;
        // An equal distance keeps the earlier point in front.
        int j = 1;
        while (j <= Nnear && nearDist[size_t(j)] <= e)
            ++j;
        for (int m = Nnear; m > j; --m) {
            nearDist[size_t(m)] = nearDist[size_t(m - 1)];
            nearIndex[size_t(m)] = nearIndex[size_t(m - 1)];
        }
        nearDist[size_t(j)] = e;
        nearIndex[size_t(j)] = k;
        worst = nearDist[size_t(Nnear)];
    }
}

float CContourGrid::WeightedValue() const
{
    double sum = 0;
    double weights = 0;
    for (int j = 1; j <= Nnear && nearIndex[size_t(j)] >= 0; ++j) {
        const double w = 1.0 / (double(nearDist[size_t(j)]) * double(nearDist[size_t(j)]));
        sum += w * double(points[size_t(nearIndex[size_t(j)])].z);
        weights += w;
    }
    return float(sum / weights);
}

int CContourGrid::Interpolate()
{
    // Without points, or with all of them on one place, there is no grid
    // to spread them over.
    if (pointCount == 0 || nx < 2 || ny < 2)
        return -1;
    Normalize();
    if (!(dx > 0) && !(dy > 0))
        return -1;
    const long total = long(nx) * long(ny);
    for (int i = 1; i <= ny; ++i) {
        const float y = float(i - 1) * dy;
        if (StatusProgress(0, 0, long(i) * nx, total, "%s", GetStr1(kTxtGridding)))
            return -1;
        for (int j = 1; j <= nx; ++j) {
            FindNearest(float(j - 1) * dx, y);
            float& z = Z(j, i);
            z = points[size_t(nearIndex[1])].z;
            if (nearDist[1] > 0)
                z = WeightedValue();
        }
    }
    StatusResetPos();
    return 0;
}

void CContourGrid::GridPos(int i, int j, double* x, double* y) const
{
    const double e = 1 / double(std::max(xmax - xmin, ymax - ymin));
    if (e == 0) {
        AssertFailed("d != 0.", "Fcontour", __LINE__);
        *x = *y = 0;
        return;
    }
    *x = double(xmin) + double(dx) / e * (i - 1);
    *y = double(ymin) + double(dy) / e * (j - 1);
}

void CContourGrid::Free()
{
    zgriddata = {};
    points = {};
    pointCount = 0;
}

CContourPoint3 ContourGridVertex(CContourGrid& grid, int i, int j)
{
    CContourPoint3 p;
    grid.GridPos(i, j, &p.x, &p.y);
    p.z = grid.Z(i, j);
    return p;
}
