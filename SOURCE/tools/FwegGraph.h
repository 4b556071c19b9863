// The graph of the shortest-path search: vertices by node number, each
// with its search distance and a list of edges to its neighbours. The
// vertices keep their addresses while the graph exists; the graph only
// grows.
#pragma once

#include <cstdint>
#include <list>
#include <map>

class CStrObj;

// Distance of a vertex the search has not reached.
inline constexpr double FWEG_UNREACHED = 1e20;

struct CFwegVertex;

struct CFwegEdge {
    double mLength = 0;
    CFwegVertex* mOther = nullptr; // vertex at the far end
    CStrObj* mLink = nullptr;      // the pipe or other link of the edge
};

struct CFwegVertex {
    double mDist = FWEG_UNREACHED;
    int32_t mNo = 0; // node number
    uint32_t mWord1 = 0;
    uint32_t mWord2 = 0;
    std::list<CFwegEdge> mEdges;
};

class CFwegGraph {
public:
    // The vertex of node number No, inserted unreached and without edges
    // when the graph has none.
    CFwegVertex* GetVertex(int32_t No);
    // Adds Link between nodes A and B as an edge in both directions, each
    // in front of its vertex's list; missing vertices are created. 1.
    int AddEdge(int A, int B, double Length, CStrObj* Link);

    const std::map<int32_t, CFwegVertex>& Vertices() const { return mVertices; }

private:
    std::map<int32_t, CFwegVertex> mVertices;
};
