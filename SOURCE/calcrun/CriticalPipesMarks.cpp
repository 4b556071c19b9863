// Which pipes the critical-pipe analysis calculates: the marks of dead
// ends and small flows, the reasons a pipe is left out and the walk along
// a chain of pipes in series to the pipe that stands for the chain.
#include "SOURCE/calcrun/CriticalPipes.h"
#include "SOURCE/calcrun/PipeToolsPriv.h"

#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/ExtraTools.h"
#include "SOURCE/views/StatusBar.h"

#include <cmath>
#include <cstdio>

using namespace pipetools;

namespace {

constexpr int kTxtMarkStatus = 20458;

CFldRef sDM("DM");
CFldRef sFluss("FLUSS");
CFldRef sZufluss("ZUFLUSS");

// A pipe the walk may not pass: closed or below the minimum diameter.
bool StopsChain(CLeiObj* h)
{
    return h->IsClosed() || h->dGetFld(sDM) < gOptnTool.CritMinDiameter;
}

// A node through which two pipes form one chain.
bool JoinsChain(CKnoObj* n)
{
    if (n->HasState(KNOSTATE_FLOWUNKNOWN) || n->HasState(KNOSTATE_PRESSFIXED))
        return false;
    if (n->CountConnectedObjs(0, 1, 0, 0, 1, 1, 1, 0, 0, 0) != 2 || gKnoConList.ConCount(n->ArrNo()) != 2)
        return false;
    const double q = n->dGetFld(sZufluss);
    return q <= 0 && q >= -double(gOptnTool.CritMaxJuncOutflow);
}

CLeiObj* OtherPipeAt(CKnoObj* n, CLeiObj* a)
{
    for (int32_t i = 0; i < 2; ++i)
        if (auto* p = dynamic_cast<CLeiObj*>(gKnoConList.ConListGetObj(n->ArrNo(), i)); p && p != a)
            return p;
    return nullptr;
}

// The walk from pipe a over node n: the lowest-numbered pipe below the
// start pipe's number met on the way, or best when none is lower.
CLeiObj* Walk(CLeiObj* a, CCoreGraficObj* node, CLeiObj* start, CLeiObj* best)
{
    // A chain never holds more pipes than the network; the bound keeps a
    // damaged connection list from turning the walk into a loop.
    for (int32_t steps = Pipes()->Count(); steps > 0; --steps) {
        auto* n = dynamic_cast<CKnoObj*>(node);
        if (!n || !JoinsChain(n))
            return best;
        CLeiObj* h = OtherPipeAt(n, a);
        if (!h || h == start || StopsChain(h) || (a->mState & CRITMARK_LOWFLOW))
            return best;
        if (SelectionOnly() && !h->Selected())
            return best;
        CCoreGraficObj* far = h->StartKno() == n ? h->EndKno() : h->StartKno();
        if (!dynamic_cast<CKnoObj*>(far))
            return best;
        if (h->ArrNo() < start->ArrNo() && (!best || h->ArrNo() < best->ArrNo()))
            best = h;
        a = h;
        node = far;
    }
    return best;
}

} // namespace

void PrepareCriticalMarks()
{
    CKyxObjArr* pipes = Pipes();
    if (!pipes || BuildGlobalConList(KNOMNGR, LEIMNGR) != 0)
        return;
    constexpr uint32_t kAll = CRITMARK_WALK | CRITMARK_SPARE | CRITMARK_DEADEND | CRITMARK_LOWFLOW;
    for (int32_t n = 1; n <= pipes->Count(); ++n)
        if (CLeiObj* p = PipeAt(n))
            p->mState &= ~kAll;
    if (gOptnTool.CritNoDeadEnds) {
        StatusBarPrintf("%s", ToolTitle(kTxtMarkStatus).c_str());
        for (int32_t n = 1; n <= pipes->Count(); ++n)
            if (CLeiObj* p = PipeAt(n))
                (void)MarkDeadEndBranch(p, nullptr, 0, 1);
        for (int32_t n = 1; n <= pipes->Count(); ++n)
            if (CLeiObj* p = PipeAt(n); p && (p->mState & CRITMARK_WALK))
                p->mState |= CRITMARK_DEADEND;
    }
    if (gOptnTool.CritMinPipeFlow > 0)
        for (int32_t n = 1; n <= pipes->Count(); ++n)
            if (CLeiObj* p = PipeAt(n); p && std::fabs(p->dGetFld(sFluss)) < gOptnTool.CritMinPipeFlow)
                p->mState |= CRITMARK_LOWFLOW;
}

CStrObj* FindChainPipe(CStrObj* pipe)
{
    auto* s = dynamic_cast<CLeiObj*>(pipe);
    if (!s)
        return nullptr;
    CLeiObj* fromStart = Walk(s, s->StartKno(), s, nullptr);
    CLeiObj* fromEnd = Walk(s, s->EndKno(), s, nullptr);
    if (fromStart && fromEnd)
        return fromStart->ArrNo() < fromEnd->ArrNo() ? fromStart : fromEnd;
    return fromStart ? fromStart : fromEnd;
}

int IsPipeExcluded(CStrObj* pipe)
{
    auto* p = dynamic_cast<CLeiObj*>(pipe);
    if (!p)
        return 0;
    const double dm = p->dGetFld(sDM);
    const bool small = dm < gOptnTool.CritMinDiameter;
    const bool lowFlow = (p->mState & CRITMARK_LOWFLOW) != 0;
    bool deadEnd = false;
    CStrObj* chain = nullptr;
    if (!small) {
        deadEnd = gOptnTool.CritNoDeadEnds && (p->mState & CRITMARK_DEADEND);
        if (!deadEnd)
            chain = FindChainPipe(p);
    }
    const bool closed = p->IsClosed() != 0;
    if (!closed && !small && !deadEnd && !lowFlow && !chain)
        return 0;
    char status[64];
    if (deadEnd)
        std::snprintf(status, sizeof status, "[DEAD END]");
    else if (closed)
        std::snprintf(status, sizeof status, "[CLOSED]");
    else if (small)
        std::snprintf(status, sizeof status, "[DN (%d) < %d]", int(dm), int(gOptnTool.CritMinDiameter));
    else if (lowFlow)
        std::snprintf(status, sizeof status, "[q < %.1f]", double(gOptnTool.CritMinPipeFlow));
    else
        std::snprintf(status, sizeof status, "=#%d", int(chain->ArrNo()));
    return WriteNotCalculated(p, status) == 0 ? 1 : -1;
}
