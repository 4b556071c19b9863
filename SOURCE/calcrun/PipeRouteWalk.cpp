// The pipe walk: from every pipe not yet on a route, the walk runs across
// both of its nodes and on from pipe to pipe while the next pipe is
// unambiguous, and a route longer than the maximum length is cut into
// segments.
#include "SOURCE/calcrun/PipeRoutePriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ExtraTools.h"

#include <algorithm>
#include <cstdio>

using namespace pipetools;

namespace {

bool IsPipe(CCoreGraficObj* obj)
{
    return obj && obj->MngrIndex() == LEIMNGR;
}

bool Inactive(CCoreGraficObj* obj)
{
    return obj->IsDeleted() || obj->IsStateHidden();
}

CKnoObj* OtherNode(CCoreGraficObj* link, CCoreGraficObj* fromNode)
{
    auto* s = dynamic_cast<CStrObj*>(link);
    if (!s)
        return nullptr;
    CCoreGraficObj* other = s->StartKno() == fromNode ? s->EndKno() : s->StartKno();
    return dynamic_cast<CKnoObj*>(other);
}

// The next link of the walk at node n reached over link (of diameter d0,
// 0 for a valve), or null when the walk ends there.
CCoreGraficObj* NextLink(CCoreGraficObj* link, CKnoObj* n, double d0, CKnoConList& valves)
{
    const double f = 1.0 - double(gOptnTool.TraMaxDMDiff) / 100.0;
    CCoreGraficObj* c = nullptr;
    CCoreGraficObj* d = nullptr;
    bool e = false;
    int ignored = 0;
    const int32_t node = n->ArrNo();
    const int32_t count = gKnoConList.ConCount(node);
    for (int32_t i = 0; i < count; ++i) {
        auto* p = dynamic_cast<CLeiObj*>(gKnoConList.ConListGetObj(node, i));
        if (!p || p == link)
            continue;
        if ((p->mState & (OBJSTATE_AUXBIT1 | ROUTEMARK)) || Inactive(p)) {
            if (!Inactive(p) && d) {
                d = nullptr;
                e = true;
            }
            ++ignored;
            continue;
        }
        const double dm = PipeDiameter(p);
        if (gOptnTool.TraDontStopAtJunctions && d0 != 0 && (dm < d0 * f || dm * f > d0)) {
            if (d || e) {
                d = nullptr;
                e = true;
            } else {
                d = p;
            }
            ++ignored;
            continue;
        }
        if (c && c != p)
            return nullptr; // a junction of similar pipes
        c = p;
    }
    if (!c && d) {
        c = d;
        --ignored;
    }
    if (!c && gOptnTool.TraUseVens && valves.IsBuilt() && valves.ConCount(node) == 1) {
        CCoreGraficObj* valve = valves.ConListGetObj(node, 0);
        if (valve && !Inactive(valve))
            c = valve;
    }
    if (!c)
        return nullptr;
    // Another link (a pump, a regulator, a second valve, a house pipe)
    // at the node ends the route; consumers do not count.
    if (n->CountConnectedObjs(0, 1, 0, 0, 0, 0, 0, 0, 0, 0) != ignored + 2)
        return nullptr;
    return c;
}

// Cuts the chain (A reversed, then B) into segments of at most TraMaxLen;
// gives the last segment's length. Segments before it go into the table.
double CutRoute(RouteNumbers& run, const std::vector<int32_t>& a, const std::vector<int32_t>& b, int& r,
                RouteTable& table)
{
    std::vector<int32_t> chain(a.rbegin(), a.rend());
    chain.insert(chain.end(), b.begin(), b.end());
    double s = 0;
    size_t inSegment = 0;
    for (int32_t n : chain) {
        CLeiObj* p = PipeAt(n);
        const double len = p ? PipeLength(p) : 0;
        if (double(gOptnTool.TraMaxLen) < s + len && inSegment > 0) {
            table.emplace(s, r);
            s = 0;
            inSegment = 0;
            ++r;
        }
        run.route[size_t(n)] = r;
        s += len;
        ++inSegment;
    }
    return s;
}

void PassOverDeadEnds()
{
    CKyxObjArr* pipes = Pipes();
    for (int32_t n = 1; n <= pipes->Count(); ++n)
        if (CLeiObj* p = PipeAt(n))
            (void)MarkDeadEndBranch(p, nullptr, 0, 0);
}

// The routes of every pipe not yet on one; false after a cancel.
bool WalkAll(RouteNumbers& run, CKnoConList& valves, CStatusWindow& progress, RouteTable& table)
{
    CKyxObjArr* pipes = Pipes();
    const int32_t count = pipes->Count();
    int r = 1;
    for (int32_t n = 1; n <= count; ++n) {
        CLeiObj* p = PipeAt(n);
        if (!p)
            continue;
        char text[256];
        std::snprintf(text, sizeof text, GetStr1(kTxtWalkProgress), r);
        if (progress.ShowProgress(100, 0, n, 2L * count, text))
            return false;
        if (p->mState & (OBJSTATE_AUXBIT1 | ROUTEMARK))
            continue;
        double len = 0;
        std::vector<int32_t> a;
        std::vector<int32_t> b;
        (void)WalkRoute(run, p, p->StartKno(), r, len, valves, a);
        (void)WalkRoute(run, p, p->EndKno(), r, len, valves, b);
        if (gOptnTool.TraMaxLen != 0 && len > double(gOptnTool.TraMaxLen))
            len = CutRoute(run, a, b, r, table);
        table.emplace(len, r);
        ++r;
    }
    return true;
}

} // namespace

int WalkRoute(RouteNumbers& run, CCoreGraficObj* link, CCoreGraficObj* fromNode, int& r, double& L,
              CKnoConList& valves, std::vector<int32_t>& list)
{
    // Each step hands the walk on to the next link; a loop keeps the stack
    // flat on routes of any length.
    while (link) {
        CKnoObj* n = OtherNode(link, fromNode);
        double d0 = 0;
        if (IsPipe(link)) {
            auto* pipe = static_cast<CLeiObj*>(link);
            if (!(pipe->mState & ROUTEMARK)) {
                L += PipeLength(pipe);
                list.push_back(pipe->ArrNo());
            }
            pipe->mState |= ROUTEMARK;
            run.route[size_t(pipe->ArrNo())] = r;
            d0 = PipeDiameter(pipe);
        }
        CCoreGraficObj* next = n ? NextLink(link, n, d0, valves) : nullptr;
        if (!next)
            return 0;
        if (IsPipe(next) && (next->mState & OBJSTATE_AUXBIT1)) {
            InternalError("! nextStr->mAuxBit1", int32_t(next->ArrNo()), kRouteSrc, __LINE__);
            return -1;
        }
        if (IsPipe(next) && (next->mState & ROUTEMARK))
            return 0; // the route closed a ring
        link = next;
        fromNode = n;
    }
    return 0;
}

int PipeWalk()
{
    CKyxObjArr* pipes = Pipes();
    if (!pipes)
        return -1;
    const CUndoLock lock(true);
    if (BuildGlobalConList(KNOMNGR, LEIMNGR) != 0)
        return -1;
    CKnoConList valves(KNOMNGR, VENMNGR);
    // Valves are walked through when the network has a valve table.
    CKyxObjArr* valveMngr = gNetzMngr->Obj(VENMNGR);
    if (valveMngr && valveMngr->HasDB() && valveMngr->mDB->HasFile() &&
        PrepareMngrEx(VENMNGR, 0, 0, 1, 0, nullptr) == 0) {
        if (valves.BuildConList(KNOMNGR, VENMNGR) != 0)
            valves.ClearConList();
    }
    ClearPipeMarks(ROUTEMARK | OBJSTATE_AUXBIT1);
    if (!gOptnTool.TraUseDeadEnds)
        PassOverDeadEnds();
    CStatusWindow progress;
    (void)progress.Open(1, int(2 * pipes->Count()), 50, "%s", ToolTitle(kTxtRouteTitle).c_str());
    RouteTable table;
    ClearPipeMarks(ROUTEMARK);
    RouteNumbers run = NewRouteNumbers();
    (void)WalkAll(run, valves, progress, table);
    (void)progress.ShowProgress(0, 0, 2L * pipes->Count(), 2L * pipes->Count(), "");
    const int result = RenumberRoutes(run, table);
    ReportRoutes(table);
    ClearGlobalConList();
    (void)WriteToolLog(kTxtRouteTitle, "Pipewalk");
    (void)progress.Close();
    CloseStatusWinIfTemp();
    valves.ClearConList();
    return result;
}
