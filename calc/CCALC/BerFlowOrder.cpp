// The flow order of a node chain: a node comes after every node from which
// a significant flow reaches it. Four lists share the chain arrays: U (not
// reached), I (reached, waiting for its inflows), T (finished in flow
// order) and F (finished without significant flow).
#include "calc/CCALC/BerTemp.h"
#include "calc/CCALC/BerTempDetail.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"

#include <cmath>

namespace {

// Sub-networks above this many nodes show the ordering's progress.
constexpr int32_t kProgressNodes = 40000;
constexpr int64_t kProgressEvery = 1000000;
// The step counter of the progress display; never reset by a run.
int64_t gOrderSteps = 0;

struct NodeList {
    int32_t head = 0;
    int32_t tail = 0;
    int32_t count = 0;
};

class FlowOrder {
public:
    FlowOrder(TempKernelArrays& a, int mode) : a(a), mode(mode), c(gBerCom) {}
    int Run(int32_t& first, int32_t& last);

private:
    TempKernelArrays& a;
    int mode;
    SolverCommon& c;
    NodeList U, I, T, F;
    int32_t active = 0;
    int32_t excluded = 0;
    bool progress = false;
    IncidenceArrays inc;

    int32_t LinkOf(int32_t e) const { return e > a.links ? e - a.links : e; }
    bool Small(double q) const { return std::fabs(q) < c.qbaltol; }
    bool Inflow(int32_t e, double q) const { return (e > a.links && q > 0.0) || (e <= a.links && q < 0.0); }
    void Move(NodeList& to, NodeList& from, int32_t n)
    {
        berlistmove(to.head, to.tail, from.head, from.tail, n, a.nextNode, a.prevNode);
        --from.count;
        ++to.count;
    }
    void SetUp(int32_t first);
    void BuildEntries();
    void Seed();
    int MainLoop();
    int Step(int32_t& n, int32_t& blocked, bool& newRound);
    void Finish(int32_t n);
    int FinalCheck(int32_t& first, int32_t& last);
    void Append(NodeList& list);
    void Dump(int text);
};

// Step 1: the starting list U, the marks cleared and the entry chains of
// the mode's links.
void FlowOrder::SetUp(int32_t first)
{
    if (c.medium == 'Z') {
        U = {};
        for (int32_t n = 1; n <= a.nodes; ++n) {
            a.prevNode[n] = U.tail;
            a.nextNode[n] = 0;
            if (U.tail != 0)
                a.nextNode[U.tail] = n;
            else
                U.head = n;
            U.tail = n;
            if (a.kni[n] & kTempNodeOff)
                ++excluded;
        }
        U.count = a.nodes;
    } else {
        U.head = first;
        for (int32_t n = first; n != 0; n = a.nextNode[n]) {
            U.tail = n;
            ++U.count;
        }
        if (U.head != 0)
            a.prevNode[U.head] = 0;
    }
    for (int32_t n = U.head; n != 0; n = a.nextNode[n])
        a.kni[n] = static_cast<int16_t>(a.kni[n] & ~(kTempNodeInI | kTempNodeInT | kTempNodeForced));
    for (int32_t j = 1; j <= a.links; ++j)
        a.sni[j] = static_cast<int16_t>(a.sni[j] & ~kTempLinkDone);
    BuildEntries();
}

void FlowOrder::BuildEntries()
{
    for (int32_t n = 0; n <= a.nodes; ++n) {
        a.firstEntry[n] = 0;
        a.linksPerNode[n] = 0;
    }
    for (int32_t e = 0; e <= 2 * a.links; ++e)
        a.nextEntry[e] = 0;
    int16_t mask = kTempLinkRegB | kTempLinkOff;
    int16_t mask2 = 0;
    if (mode == 1) {
        mask = kTempLinkHeatGen | kTempLinkRegA | kTempLinkClosing | kTempLinkOff;
    } else if (mode == 2) {
        mask = kTempLinkNoLoss | kTempLinkRegB | kTempLinkClosing | kTempLinkOff;
        mask2 = a.sni2 ? 0x40 : 0;
    }
    inc.slots = a.links;
    inc.sni = a.sni;
    inc.sni2 = a.sni2;
    inc.knoa = a.knoa;
    inc.knob = a.knob;
    inc.head = a.firstEntry;
    inc.degree = a.linksPerNode;
    inc.next = a.nextEntry;
    if (a.links > 0)
        berinzid(1, a.links, inc, mask, mask2);
}

// Step 2: every node with link entries but without an inflow (a zero flow
// is none) starts the order.
void FlowOrder::Seed()
{
    int32_t n = U.head;
    while (n != 0) {
        const int32_t next = a.nextNode[n];
        if (!(a.kni[n] & kTempNodeOff)) {
            ++active;
            bool inflow = false;
            for (int32_t e = a.firstEntry[n]; e != 0 && !inflow; e = a.nextEntry[e]) {
                const int32_t j = LinkOf(e);
                if (c.iprint > 7)
                    BerLog(15333, "%ld %ld %g \n", j, e, a.linkFlow[j]);
                inflow = Inflow(e, a.linkFlow[j]);
            }
            if (a.firstEntry[n] != 0 && !inflow) {
                a.kni[n] |= kTempNodeInI;
                Move(I, U, n);
            }
        }
        n = next;
    }
}

// A node that is not blocked: into T (or F when all its flows are small),
// and its neighbours that were not reached yet wait in I.
void FlowOrder::Finish(int32_t n)
{
    bool allSmall = true;
    for (int32_t e = a.firstEntry[n]; e != 0; e = a.nextEntry[e])
        allSmall = allSmall && Small(a.linkFlow[LinkOf(e)]);
    if (!allSmall) {
        if (!(a.kni[n] & kTempNodeInI))
            BerBoth(15342, "%ld \n", n);
        else if (!(a.kni[n] & kTempNodeInT))
            Move(T, I, n);
        else
            BerBoth(15341, "%ld \n", n);
        a.kni[n] = static_cast<int16_t>((a.kni[n] | kTempNodeInT) & ~kTempNodeInI);
    } else {
        Move(F, I, n);
        a.kni[n] |= kTempNodeForced;
    }
    for (int32_t e = a.firstEntry[n]; e != 0; e = a.nextEntry[e]) {
        a.sni[LinkOf(e)] |= kTempLinkDone;
        const int32_t m = beranderesende(e, a.links, a.knoa, a.knob);
        if (a.kni[m] & (kTempNodeInI | kTempNodeInT | kTempNodeForced))
            continue;
        a.kni[m] |= kTempNodeInI;
        Move(I, U, m);
        if (c.iprint > 12)
            BerLog(15345, "%ld %ld \n", m, n);
    }
}

// One step at node n: 0 go on (n, blocked and newRound updated), else the
// status that ends the ordering.
int FlowOrder::Step(int32_t& n, int32_t& blocked, bool& newRound)
{
    if (a.firstEntry[n] == 0) {
        if (!(a.kni[n] & kTempNodeInI)) {
            BerBoth(15339, "\n");
        } else {
            a.kni[n] = static_cast<int16_t>((a.kni[n] & ~kTempNodeInI) | kTempNodeForced);
            Move(F, I, n);
        }
        newRound = true;
        return 0;
    }
    for (int32_t e = a.firstEntry[n]; e != 0; e = a.nextEntry[e]) {
        const int32_t j = LinkOf(e);
        if (a.sni[j] & kTempLinkDone)
            continue;
        const double q = a.linkFlow[j];
        if (q == 0.0)
            continue;
        if (Small(q)) {
            a.sni[j] |= kTempLinkDone;
            continue;
        }
        if (Inflow(e, q)) {
            n = a.nextNode[n];
            ++blocked;
            if (blocked > I.count) {
                BerBoth(15340, "%ld %ld \n", I.count, blocked + 1);
                return 4;
            }
            return 0;
        }
    }
    Finish(n);
    newRound = true;
    return 0;
}

// Step 4: rounds over I until U and I are used up.
int FlowOrder::MainLoop()
{
    bool secondRound = false;
    for (;;) {
        int32_t n = I.head;
        int32_t blocked = 0;
        bool newRound = false;
        while (!newRound) {
            ++gOrderSteps;
            if (progress && gOrderSteps % kProgressEvery == 0
                && BaseStatusProgress(1, 1, T.count, a.nodes, "NU:%d ,NT:%d ,NI:%d ,NF:%d ", U.count, T.count,
                                      I.count, F.count) != 0)
                return 8;
            if (c.iprint > 11)
                BerLog(15336, "%ld %ld %ld %ld \n", U.count, I.count, F.count, T.count);
            if (n == 0) {
                if (U.head == 0) {
                    if (!secondRound && I.head != 0) {
                        secondRound = true;
                        break;
                    }
                    return 0;
                }
                const int32_t u = U.head;
                if (a.kni[u] & (kTempNodeInI | kTempNodeInT)) {
                    // A marked node cannot wait in U; it is dropped from U
                    // so that the rounds end.
                    BerBoth(15337, "\n");
                    U.head = a.nextNode[u];
                    if (U.head != 0)
                        a.prevNode[U.head] = 0;
                    else
                        U.tail = 0;
                    a.nextNode[u] = a.prevNode[u] = 0;
                    --U.count;
                    break;
                }
                a.kni[u] |= kTempNodeInI;
                Move(I, U, u);
                n = u;
            }
            const int status = Step(n, blocked, newRound);
            if (status != 0)
                return status;
        }
    }
}

void FlowOrder::Append(NodeList& list)
{
    if (list.head == 0)
        return;
    if (T.tail != 0) {
        a.nextNode[T.tail] = list.head;
        a.prevNode[list.head] = T.tail;
    } else {
        T.head = list.head;
    }
    T.tail = list.tail;
    T.count += list.count;
    list = {};
}

void FlowOrder::Dump(int text)
{
    berlistnodes(1, a.nodes, inc);
    berlistlinks(1, a.links, inc);
    if (text == 15334)
        BerLog(15334, "%ld %ld %ld %ld %ld %ld \n", U.head, U.tail, T.head, T.tail, I.head, I.tail);
    else
        BerLog(15344, "%ld %ld %ld %ld %ld %ld \n", I.head, I.tail, T.head, T.tail, U.head, U.tail);
}

// Step 6: the finished lists joined behind T, or the failure.
int FlowOrder::FinalCheck(int32_t& first, int32_t& last)
{
    int32_t k = 0;
    for (int32_t n = T.head; n != 0; n = a.nextNode[n]) {
        if (++k > active + 1) {
            BerBoth(15351, "\n");
            c.errorFlag = 1;
            return 7;
        }
    }
    const int32_t diff = active + excluded - T.count - F.count;
    if (diff != 0 && T.head == 0) {
        BerBoth(15348, "\n");
        return 5;
    }
    if (diff == 0) {
        if (F.count == active)
            BerBoth(15350, "\n");
    } else {
        BerBoth(15349, "%ld \n", diff);
        if (c.iprint > 0)
            for (int32_t n = I.head; n != 0; n = a.nextNode[n])
                BerLog(15352, "%ld %hd \n", n, a.kni[n]);
        Append(I);
    }
    Append(F);
    if (T.head != 0) {
        a.prevNode[T.head] = 0;
        a.nextNode[T.tail] = 0;
    }
    first = T.head;
    last = T.tail;
    return 0;
}

int FlowOrder::Run(int32_t& first, int32_t& last)
{
    SetUp(first);
    progress = U.count > kProgressNodes;
    if (progress) {
        BaseStatusResetPos();
        BaseStatusSetMax(a.nodes);
        BaseStatusProgress(0, 0, 0, a.nodes, "%s", GetStr1(3669));
    }
    Seed();
    if (c.iprint > 9)
        Dump(15334);
    int status = 2;
    if (I.head == 0)
        BerBoth(15335, "\n");
    else
        status = MainLoop();
    if (status == 0) {
        if (c.iprint > 7)
            Dump(15344);
        status = FinalCheck(first, last);
    }
    if (progress)
        BaseStatusResetPos();
    return status;
}

} // namespace

int OrderNodesByFlow(TempKernelArrays& a, int mode, int32_t& first, int32_t& last)
{
    FlowOrder order(a, mode);
    return order.Run(first, last);
}

void bertem_detail::ResetFlowOrderSteps()
{
    gOrderSteps = 0;
}
