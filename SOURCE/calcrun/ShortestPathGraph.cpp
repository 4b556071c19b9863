// The shortest-path graph: its nodes and edges, and Dijkstra's search over
// it with the one-way rule of regulators and check valves and a progress
// display the user can cancel.
#include "SOURCE/calcrun/ShortestPathGraph.h"

#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/StatusProgress.h"

#include <set>
#include <utility>

namespace {

// Settled nodes between two progress lines.
constexpr long kProgressEvery = 10000;

// Queue entries ordered by path cost, equal costs by node number, so that
// the order of settling never depends on addresses.
struct QueueOrder {
    bool operator()(const std::pair<double, ShortestPathNode*>& a,
                    const std::pair<double, ShortestPathNode*>& b) const
    {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second->Id < b.second->Id;
    }
};
using Queue = std::set<std::pair<double, ShortestPathNode*>, QueueOrder>;

// Lowers the cost of the edge's target through u when that is strictly
// cheaper. The target's old entry is found by its cost, which the queue
// holds exactly as the node does.
void Relax(Queue& queue, ShortestPathNode& u, const ShortestPathEdge& e)
{
    ShortestPathNode* v = e.Target;
    const double cost = u.Dist + e.Cost;
    if (!v || !(v->Dist > cost))
        return;
    queue.erase({v->Dist, v});
    v->Dist = cost;
    queue.insert({cost, v});
    v->PrevNode = &u;
    v->PrevElem = e.Elem;
}

} // namespace

ShortestPathNode* ShortestPathGraph::GetVertex(int32_t Id)
{
    auto [It, Inserted] = mNodes.try_emplace(Id);
    if (Inserted)
        It->second.Id = Id;
    return &It->second;
}

int ShortestPathGraph::AddEdge(int A, int B, double Length, CStrObj* Link)
{
    ShortestPathNode* Va = GetVertex(A);
    ShortestPathNode* Vb = GetVertex(B);
    Vb->Edges.push_front(ShortestPathEdge{Length, Va, Link});
    Va->Edges.push_front(ShortestPathEdge{Length, Vb, Link});
    return 1;
}

ShortestPathNode* ShortestPathGraph::Find(int32_t Id)
{
    auto It = mNodes.find(Id);
    return It == mNodes.end() ? nullptr : &It->second;
}

void ShortestPathGraph::ResetSearch()
{
    for (auto& [Id, node] : mNodes) {
        node.Dist = SHORTESTPATH_FAR;
        node.PrevNode = nullptr;
        node.PrevElem = nullptr;
    }
}

int ShortestPathGraph::Search(int32_t startId, int32_t targetId)
{
    ShortestPathNode* s = Find(startId);
    if (!s)
        return 0;
    const ShortestPathNode* t = Find(targetId);
    s->Dist = 0;
    s->PrevNode = nullptr;
    Queue queue;
    queue.insert({0.0, s});
    long counter = 0;
    while (!queue.empty()) {
        ShortestPathNode* u = queue.begin()->second;
        if (u == t)
            break;
        ++counter;
        if (StatusProgress(kProgressEvery, 1, counter, NodeCount(), "processing") != 0)
            return -1;
        // Settled: its entry leaves the queue before its edges are looked
        // at, so that nothing found along them can take its place.
        queue.erase(queue.begin());
        for (const ShortestPathEdge& e : u->Edges)
            if (!IsEdgeBlocked(e.Elem, u->Id))
                Relax(queue, *u, e);
    }
    return 0;
}

bool IsEdgeBlocked(CStrObj* elem, int fromId)
{
    if (!elem)
        return false;
    const int16_t code = elem->Typ();
    return (code == SHORTESTPATH_REGULATOR || code == SHORTESTPATH_CHECKVALVE) && elem->mStart.mKnoNo == fromId;
}
