// The Voronoi diagram generator: Fortune's sweep line over a set of sites
// gives the edges between neighbouring sites, each clipped to a bounding
// box and labelled with the numbers of the two sites it separates.
#pragma once

#include <cstddef>
#include <vector>

struct VoronoiEdge {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // The numbers of the two sites the edge separates (-1: none).
    int site1 = -1;
    int site2 = -1;
};

class VoronoiDiagramGenerator {
public:
    // Computes the diagram of count sites (x, y, site number), clipped to
    // the box minX..maxX, minY..maxY. An edge between two sites closer
    // together than minDist is dropped, and so is a site that repeats an
    // earlier one exactly. Replaces the edges of an earlier run.
    void GenerateVoronoi(const double* x, const double* y, const int* siteNos, int count, double minX,
                         double maxX, double minY, double maxY, double minDist);

    // Walking the edges: back to the first one, then one edge per call
    // (false after the last).
    void ResetEdgeIterator() { mCursor = 0; }
    bool GetNextEdge(double& x1, double& y1, double& x2, double& y2, int& site1, int& site2);

    const std::vector<VoronoiEdge>& Edges() const { return mEdges; }

private:
    std::vector<VoronoiEdge> mEdges;
    size_t mCursor = 0;
};
