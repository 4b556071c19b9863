// The plane geometry of the height interpolation: on which side of a
// triangle's edges a target lies, the linear height along an edge and the
// height of the plane through three supporting points.
#pragma once

#include <array>

struct HiPolPoint {
    double x = 0;
    double y = 0;
};

// The corners and heights of up to three supporting points.
using HiPolPoints = std::array<HiPolPoint, 3>;
using HiPolHeights = std::array<double, 3>;

// An edge from corner i to corner j with the corner opposite to it.
struct HiPolEdge {
    int opposite = 0;
    int i = 0;
    int j = 0;
};

// Where P lies to an edge of the triangle, with tolerance t (coordinate
// units): -1 on the edge (within t of its line and with the edge parameter
// between -0.01 and 1.01, or on an edge of length within t), -2 on the
// line beyond the edge, 1 on the other side than the opposite corner or a
// degenerate edge or triangle, 0 on the side of the opposite corner.
int EdgeSideTest(const HiPolPoint& p, const HiPolPoints& pts, HiPolEdge edge, float t);

// Where P lies in the triangle of pointCount (2 or 3) points: 3 inside,
// 2 on the edge i-j, 0 outside or degenerate. Two points stand for the
// segment between them (the third corner is then the first).
int LocateInTriangle(const HiPolPoint& p, HiPolPoints pts, int pointCount, float t, int* i, int* j);

// The height at P along the edge i-j: 0, or -10 when the edge's ends lie
// within t of each other in both directions.
int LinearHeight(const HiPolPoint& p, const HiPolPoints& pts, const HiPolHeights& hs, int i, int j, float t,
                 double* height);

// The height at P on the plane through the three corners: 0; -1 for two
// coinciding corners or a determinant below minDet in size; -2 when the
// plane's height lies outside the corners' heights.
int TriangleHeight(const HiPolPoint& p, const HiPolPoints& pts, const HiPolHeights& hs, double minDet,
                   double* height);
