// Vertices and edges of the shortest-path graph.
#include "SOURCE/tools/FwegGraph.h"

CFwegVertex* CFwegGraph::GetVertex(int32_t No)
{
    auto [It, Inserted] = mVertices.try_emplace(No);
    if (Inserted)
        It->second.mNo = No;
    return &It->second;
}

int CFwegGraph::AddEdge(int A, int B, double Length, CStrObj* Link)
{
    CFwegVertex* Va = GetVertex(A);
    CFwegVertex* Vb = GetVertex(B);
    Vb->mEdges.push_front(CFwegEdge{Length, Va, Link});
    Va->mEdges.push_front(CFwegEdge{Length, Vb, Link});
    return 1;
}
