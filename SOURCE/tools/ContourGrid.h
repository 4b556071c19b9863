// The gridding of the contour lines: scattered data points spread onto a
// regular grid by inverse-distance weighting (power 4) of the nearest
// points. Grid nodes are numbered from 1 in both directions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The largest number of neighbours a grid node may use, exclusive.
inline constexpr int MAXNN = 20;

struct CContourDataPoint {
    float x = 0;
    float y = 0;
    float z = 0;
};

// A grid node carried into a cell vertex.
struct CContourPoint3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

class CContourGrid {
public:
    // Room for capacity points and (n + 1)^2 grid values: 0, or -1 (an
    // internal error) for Nnear of MAXNN or more or storage that cannot
    // be had.
    int Init(int32_t capacity, int32_t n, int32_t nnear);
    // The value of node (i, j); a node outside the grid is an internal
    // error and gives the first value.
    float& Z(int i, int j);
    // Stores a point: 1, or 0 when the capacity is used up.
    int AddPoint(float x, float y, float z);
    // The points' extent with a margin of a quarter of its width on every
    // side; points and cell sizes scaled into the unit square.
    void Normalize();
    // The Nnear points nearest to (x, y) (normalised), ascending.
    void FindNearest(float x, float y);
    // Every grid value: 0, -1 on a cancel or without a point to grid.
    int Interpolate();
    // Node (i, j) in the coordinates of the data points.
    void GridPos(int i, int j, double* x, double* y) const;
    // Frees the storage.
    void Free();

    int32_t gridx = 0;
    int32_t gridy = 0;
    std::vector<CContourDataPoint> points;
    float dx = 0;
    float dy = 0;
    int32_t nx = 0;
    int32_t ny = 0;
    int32_t pointCount = 0;
    float xmax = 0;
    float ymax = 0;
    float xmin = 0;
    float ymin = 0;
    int32_t Nnear = 0;
    std::array<int32_t, MAXNN> nearIndex{};
    std::array<float, MAXNN> nearDist{};
    std::vector<float> zgriddata;

private:
    float WeightedValue() const;
    // What Z gives for a node of a grid without storage.
    float mNone = 0;
};

CContourPoint3 ContourGridVertex(CContourGrid& grid, int i, int j);
