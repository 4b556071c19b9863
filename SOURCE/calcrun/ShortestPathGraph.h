// The weighted graph of the network that the flow-path and shortest-path
// tools search: one graph node per network node, ordered by node number,
// each with its search state and its outgoing edges (one per link
// direction). The nodes keep their addresses while the graph exists; the
// graph only grows. The search is Dijkstra's algorithm over an ordered set;
// regulators and check valves are passed only from their end node.
#pragma once

#include <cstdint>
#include <list>
#include <map>

class CStrObj;

// Cost of a graph node the search has not reached: the builder's value.
inline constexpr double SHORTESTPATH_FAR = 1e20;
// Type codes of the links the search follows only from their end node.
inline constexpr int16_t SHORTESTPATH_REGULATOR = 1007;
inline constexpr int16_t SHORTESTPATH_CHECKVALVE = 1034;

struct ShortestPathNode;

struct ShortestPathEdge {
    double Cost = 0;
    ShortestPathNode* Target = nullptr; // graph node at the far end
    CStrObj* Elem = nullptr;            // the pipe or other link of the edge
};

struct ShortestPathNode {
    double Dist = SHORTESTPATH_FAR;      // cost of the best path found so far
    int32_t Id = 0;                      // network node number
    ShortestPathNode* PrevNode = nullptr; // predecessor on the best path
    CStrObj* PrevElem = nullptr;          // link of the edge that led here
    std::list<ShortestPathEdge> Edges;
};

class ShortestPathGraph {
public:
    // The graph node of node number Id, inserted unreached and without
    // edges when the graph has none.
    ShortestPathNode* GetVertex(int32_t Id);
    // Adds Link between nodes A and B as an edge in both directions, each
    // in front of its node's list; missing nodes are created. 1.
    int AddEdge(int A, int B, double Length, CStrObj* Link);
    // The graph node of node number Id, or null.
    ShortestPathNode* Find(int32_t Id);
    // Cheapest paths from startId until targetId is settled (a target not
    // in the graph: until every reachable node is). 0 when done, also
    // without a start node (nothing changes then); -1 when the user
    // cancelled in the status window.
    int Search(int32_t startId, int32_t targetId);
    // Every graph node unreached again (distance, predecessor and link of
    // the last step), so that the graph serves a further search.
    void ResetSearch();

    int32_t NodeCount() const { return int32_t(mNodes.size()); }
    const std::map<int32_t, ShortestPathNode>& Vertices() const { return mNodes; }

private:
    std::map<int32_t, ShortestPathNode> mNodes;
};

// True when the edge of elem may not be followed away from node fromId:
// elem is a regulator or check valve whose start node is fromId.
bool IsEdgeBlocked(CStrObj* elem, int fromId);
