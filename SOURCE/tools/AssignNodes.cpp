// The first step of the assignment to pipes: a node that touches no pipe
// is joined to the nearest pipe. When the pipe's nearer end lies closer
// than MinNodeCreateOff, the node at that end is merged into the node;
// otherwise the pipe is split at the node and its second half entered in
// the index, so that a further node on it is found in the same run.
#include "SOURCE/tools/AssignRun.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/elements/LeiCreate.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/tools/AssignLog.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTxtProgress = 3265;
constexpr int kTxtJoined = 3765;
constexpr int kTxtSplit = 3766;
constexpr int kTxtSummary = 3276;

struct NodeStep {
    CQuadMap& index;
    CKyxObjArr* nodes = nullptr;
    CKyxObjArr* pipes = nullptr;
    double maxOff = 0;    // view units
    double minCreate = 0; // view units
    int32_t inserted = 0;
    int32_t joined = 0;
    int32_t notAssigned = 0;
};

// The world distance from point to the nearest point of pipe.
double DistToPipe(CStrObj* pipe, const CWorldPoint& point)
{
    CWorldPoint foot = point;
    (void)pipe->NearestPosPercent(point, nullptr, &foot);
    return foot.Dist(point) / gWorldView.Scalx;
}

// Another pipe at node that reaches closer to endNode than dist: the node
// is joined to endNode's neighbourhood already.
bool NearerPipeAtNode(CKnoObj* node, CStrObj* pipe, CKnoObj* endNode, double dist)
{
    const CWorldPoint* at = endNode->Pos();
    if (!at)
        return false;
    for (CKnoConIter it(node); it.Str(); it.Next()) {
        auto* other = dynamic_cast<CStrObj*>(it.Str());
        if (!other || other == pipe || other->IsDeleted())
            continue;
        if ((other->Selected() || !gOptnTool.UseSelection) && DistToPipe(other, *at) < dist)
            return true;
    }
    return false;
}

std::string Described(CCoreGraficObj* obj)
{
    char text[512] = {};
    return obj ? obj->Describe(text) : "";
}

// Takes the links out of the connection list while their ends change and
// puts them back with their new ends when it goes.
class ConListUpdate {
public:
    explicit ConListUpdate(std::vector<CStrObj*> links) : mLinks(std::move(links))
    {
        for (CStrObj* link : mLinks)
            (void)RemoveStrFromGlobalConList(link, link->ArrNo());
    }
    ~ConListUpdate()
    {
        for (CStrObj* link : mLinks)
            if (!link->IsDeleted())
                (void)AddObjToGlobalConList(link, link->ArrNo());
    }
    ConListUpdate(const ConListUpdate&) = delete;
    ConListUpdate& operator=(const ConListUpdate&) = delete;

private:
    std::vector<CStrObj*> mLinks;
};

std::vector<CStrObj*> LinksAt(CKnoObj* node)
{
    std::vector<CStrObj*> links;
    for (CKnoConIter it(node); it.Str(); it.Next())
        if (auto* link = dynamic_cast<CStrObj*>(it.Str()); link && !link->IsDeleted())
            links.push_back(link);
    return links;
}

// The pipe is split at the node on segment seg: 1 when split.
int Split(NodeStep& s, CStrObj* pipe, CKnoObj* node, int seg)
{
    const int32_t before = s.pipes->Count();
    {
        ConListUpdate update({pipe});
        if (SplitLeiAtKno(pipe, s.pipes, node, seg, s.maxOff, 1) != 0)
            return 0;
    }
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtSplit), Described(pipe).c_str(), Described(node).c_str());
    CurLogPrintf(LOG_MAIN, "\n");
    (void)s.index.AddPipe(pipe, 0);
    if (s.pipes->Count() > before)
        (void)s.index.AddPipe(s.pipes->GetObj(s.pipes->Count()), 0);
    return 1;
}

// endNode is merged into the node: 1 when merged.
int Join(NodeStep& s, CStrObj* pipe, CKnoObj* node, CKnoObj* endNode)
{
    const std::string endText = Described(endNode);
    {
        ConListUpdate update(LinksAt(endNode));
        if (node->Merge(endNode, 1) != 0)
            return 0;
    }
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtJoined), Described(node).c_str(), endText.c_str());
    CurLogPrintf(LOG_MAIN, "\n");
    (void)s.index.AddPipe(pipe, 0);
    return 1;
}

// One node; false when it was passed over without a progress step (the
// pipe's nearer end is linked to no node).
bool AssignNode(NodeStep& s, CKnoObj* node)
{
    const CWorldPoint* pos = node->Pos();
    auto* pipe = pos ? dynamic_cast<CStrObj*>(s.index.FindNearestStr(pos, nullptr, node, nullptr)) : nullptr;
    if (!pipe) {
        ++s.notAssigned;
        return true;
    }
    const double dist = s.index.mBestDist;
    const int seg = s.index.mHitSeg;
    const CWorldPoint* a = pipe->StartPos();
    const CWorldPoint* b = pipe->EndPos();
    const double d1 = a ? pos->Dist(*a) : 1e20;
    const double d2 = b ? pos->Dist(*b) : 1e20;
    CKnoLink& end = d1 <= d2 ? pipe->mStart : pipe->mEnd;
    auto* endNode = end.IsLinked() ? dynamic_cast<CKnoObj*>(end.KnoObj()) : nullptr;
    if (!endNode || endNode == node)
        return false;
    if ((gOptn.DenyConnectLayers || gOptn.DenyConnectPressClass) &&
        !CheckConnectZones(s.pipes, pipe, node, endNode))
        return true;
    if (NearerPipeAtNode(node, pipe, endNode, dist))
        return true;
    const bool split = std::min(d1, d2) >= s.minCreate || end.mKnoNo == 0;
    const int done = split ? Split(s, pipe, node, seg) : Join(s, pipe, node, endNode);
    if (!done)
        ++s.notAssigned;
    else if (split)
        ++s.inserted;
    else
        ++s.joined;
    return true;
}

} // namespace

int AssignNodesToPipes(CQuadMap& pipes, int nodeMngr, int pipeMngr)
{
    NodeStep s{pipes};
    s.nodes = tools::Arr(nodeMngr);
    s.pipes = tools::Arr(pipeMngr);
    if (!s.nodes || !s.pipes)
        return -1;
    const double unit = QuadUnitFactor() * gWorldView.Scalx;
    s.maxOff = double(gOptnAssign.MaxHysPipesOffset) * unit;
    s.minCreate = double(gOptnAssign.MinNodeCreateOff) * unit;
    (void)BuildGlobalConList(int16_t(nodeMngr), int16_t(pipeMngr));
    const bool selectedOnly = gOptnTool.UseSelection && s.nodes->SelectCount() > 0;
    const int32_t count = s.nodes->Count();
    int result = 0;
    for (int32_t n = 1; n <= count; ++n) {
        auto* node = dynamic_cast<CKnoObj*>(s.nodes->GetObj(n));
        if (!node || node->IsDeleted() || (selectedOnly && !node->Selected()))
            continue;
        if (!AssignNode(s, node))
            continue;
        if (StatusProgress(10, 1, n, count, GetStr1(kTxtProgress), s.nodes->Caption(), int(s.inserted)) != 0) {
            result = -1;
            break;
        }
    }
    ClearGlobalConList();
    StatusAddPos(count);
    AssignMessage(GetStr1(kTxtSummary), int(s.inserted), int(s.joined), s.nodes->Caption(), s.pipes->Caption());
    return result;
}
