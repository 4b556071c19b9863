// Ordering and symmetric elimination of the node matrix of a sub-network.
#include "calc/CCALC/BerMatrix.h"

#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <cstdlib>

namespace {

constexpr int16_t kFixedPressure = 0x1;
constexpr int16_t kPrescribedInflow = 0x2;
constexpr int16_t kNotCalculated = 0x4;
constexpr int16_t kSupplyPart = 0x80;
constexpr int32_t kMaxDegree = 1000;

void FailFlags()
{
    gBerCom.abortFlag = 1;
    gBerCom.dataFileErrorFlag = 1;
}

void Stage(int32_t stage)
{
    if (gBerCom.iprint > 20)
        BerLog(15266, "%ld \n", stage);
}

int32_t OtherNode(int32_t ref, const NetMatrixArrays& m)
{
    return beranderesende(ref, m.slots, m.knoa, m.knob);
}

int32_t SlotOf(int32_t ref, int32_t slots)
{
    return ref > slots ? ref - slots : ref;
}

void DumpBuckets(int32_t maxDegree)
{
    BerLog(15272, "\n");
    for (int32_t d = 1; d <= maxDegree; ++d)
        f_wrtseq(gBerCom.nulog, "(1x,i9,2i7)", "%ld %hd %hd \n", d, static_cast<int16_t>(gBerCom.degCnt[d]),
                 static_cast<int16_t>(gBerCom.degOff[d]));
}

void DumpLists(const NetMatrixArrays& m, int32_t n)
{
    IncidenceArrays inc{m.slots, m.sni, nullptr, m.knoa, m.knob, m.head, m.degree, m.next};
    berlistlinks(1, m.links, inc);
    berlistnodes(1, m.nodes, inc);
    berlistlinks2(1, n, m.atPos, m.degree);
}

// Steps 5 and 6 of the ordering after the walks.
void LayOutBuckets(int32_t subnet, NetOrdering& o, int32_t& status, NetMatrixArrays& m, int32_t prescribed)
{
    SolverCommon& c = gBerCom;
    int32_t* cnt = c.degCnt;
    int32_t* off = c.degOff;
    if (o.fixed != prescribed && !c.stateEstimation) {
        BerBoth(15271, "%ld %ld %ld \n", subnet, o.fixed, prescribed);
        FailFlags();
        c.errorFlag = 1;
        status = 5;
        return;
    }
    if (c.iprint > 8)
        DumpBuckets(o.maxDegree);
    off[0] = o.nPrime;
    if (o.maxDegree >= 1)
        off[1] = o.nPrime - cnt[1];
    for (int32_t d = 2; d <= o.maxDegree; ++d)
        off[d] = off[d - 1] - cnt[d];
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v]) {
        const int32_t d = m.degree[v];
        if ((m.kni[v] & (kNotCalculated | kFixedPressure | kPrescribedInflow)) || d <= 0)
            continue;
        --cnt[d];
        const int32_t p = o.nPrime - off[d] - cnt[d];
        m.pos[v] = p;
        m.atPos[p] = v;
    }
    if (c.iprint > 8) {
        DumpLists(m, o.n);
        DumpBuckets(o.maxDegree);
    }
    status = 0;
}

// The list elimination keeps its degree buckets for at most kMaxDegree
// connections a node.
bool DegreesFit(int32_t subnet, const NetMatrixArrays& m)
{
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v]) {
        if (m.degree[v] > kMaxDegree) {
            BerBoth(15265, "%ld %hd %ld \n", m.degree[v], static_cast<int16_t>(kMaxDegree), v);
            return false;
        }
    }
    return true;
}

// The ordinary nodes at positions 1 .. nPrime in the sub-network's node
// order, for the factorisation that orders them itself. False when a node
// that is not calculated still has links and so leaves a position empty;
// the list elimination keeps such a sub-network.
bool LayOutInNodeOrder(int32_t subnet, const NetOrdering& o, NetMatrixArrays& m)
{
    int32_t p = 0;
    for (int32_t v = m.first[subnet]; v != 0 && p < o.nPrime; v = m.nodeNext[v]) {
        if ((m.kni[v] & (kNotCalculated | kFixedPressure | kPrescribedInflow)) || m.degree[v] <= 0)
            continue;
        m.pos[v] = ++p;
        m.atPos[p] = v;
    }
    return p == o.nPrime;
}

// Steps c of the elimination for one entry e1 of node v at position o.
int EliminateEntry(int32_t v, int32_t e1, int32_t pos, NetOrdering& o, NetMatrixArrays& m, bool firstIter)
{
    SolverCommon& c = gBerCom;
    const int32_t s = m.slots;
    const int32_t j = OtherNode(e1, m);
    const double g1 = m.g[SlotOf(e1, s)];
    int32_t st = 0;
    UnlinkMatrixEntry(SlotOf(e1, s), j, m, st);
    if (st != 0) {
        BerBoth(15276, "%ld %ld \n", e1, j);
        FailFlags();
        return 3;
    }
    const bool waits = m.pos[j] <= o.nPrime;
    if (waits && firstIter) {
        if (m.degree[j] <= 1) {
            BerBoth(15277, "%ld %ld %ld %ld %ld \n", v, j, e1, pos, o.nPrime);
            FailFlags();
            return 3;
        }
        MoveDegreeBucket(o.nPrime, j, -1, st, m, o.n);
        if (st != 0) {
            FailFlags();
            return 11;
        }
    }
    for (int32_t e2 = m.next[e1]; e2 != 0; e2 = m.next[e2]) {
        const int32_t k = OtherNode(e2, m);
        if (k == j)
            continue;
        const double f = g1 * m.g[SlotOf(e2, s)] / m.pivot[v];
        if (c.iprint > 9)
            BerLog(15278, "%ld %g \n", v, m.pivot[v]);
        int32_t found = 0;
        for (int32_t r = std::abs(m.head[j]); r != 0 && found == 0; r = m.next[r])
            if (OtherNode(r, m) == k)
                found = r;
        if (found != 0) {
            m.g[SlotOf(found, s)] += f;
            continue;
        }
        if (++c.usedSlots >= s) {
            BerBoth(15281, "%ld %ld %ld \n", pos, c.freeHead, c.usedSlots);
            FailFlags();
            return 5;
        }
        const int32_t slot = c.freeHead;
        if (slot <= 0 || slot > s || m.next[slot] == 0) {
            BerBoth(15280, "%ld %ld %ld \n", slot, j, k);
            FailFlags();
            return 4;
        }
        c.freeHead = m.next[slot];
        m.g[slot] = f;
        m.knoa[slot] = j;
        m.knob[slot] = k;
        m.next[slot] = m.head[j];
        m.head[j] = slot;
        m.next[slot + s] = m.head[k];
        m.head[k] = slot + s;
        if (firstIter) {
            for (const int32_t x : {j, k}) {
                if (m.pos[x] > o.nPrime)
                    continue;
                MoveDegreeBucket(o.nPrime, x, +1, st, m, o.n);
                if (st != 0) {
                    FailFlags();
                    return 11;
                }
            }
        }
        if (c.iprint > 8) {
            DumpLists(m, o.n);
            BerLog(15284, "\n");
            DumpBuckets(o.maxDegree + 1);
        }
    }
    return 0;
}

} // namespace

void OrderNetworkEquations(int32_t subnet, int32_t n, NetOrdering& o, int32_t& status, NetMatrixArrays& m,
                           double* press, double* linkFlow, double* nodeFlow)
{
    SolverCommon& c = gBerCom;
    o = NetOrdering{};
    o.n = n;
    o.nPrime = o.nActive = n;
    for (int32_t d = 0; d <= kMaxDegree; ++d)
        c.degCnt[d] = c.degOff[d] = 0;
    Stage(1);
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v]) {
        if (m.degree[v] != 0)
            continue;
        if (!(m.kni[v] & kNotCalculated)) {
            nodeFlow[v] = 0.0;
            if (c.iprint > 4)
                BerLog(15267, "%ld \n", v);
            if (c.iprint > 5)
                f_wrtseq(c.nutxt, GetStr1(15267), "%ld \n", v);
        }
        m.pos[v] = o.nPrime;
        m.atPos[o.nPrime] = v;
        --o.nPrime;
        --o.nActive;
    }
    Stage(2);
    int32_t prescribed = 0;
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v]) {
        const int32_t d = m.degree[v];
        if ((m.kni[v] & kNotCalculated) || d <= 0)
            continue;
        const bool fixed = m.kni[v] & kFixedPressure;
        const bool inflow = m.kni[v] & kPrescribedInflow;
        o.fixed += fixed ? 1 : 0;
        prescribed += inflow ? 1 : 0;
        if (fixed || inflow) {
            ++o.special;
            m.pos[v] = o.nPrime;
            m.atPos[o.nPrime] = v;
            --o.nPrime;
        } else {
            if (d <= kMaxDegree)
                ++c.degCnt[d];
            if (d > o.maxDegree)
                o.maxDegree = d;
        }
    }
    Stage(3);
    o.nElim = o.nPrime;
    if (o.special > 0 || c.timeDepGas) {
        o.factored = m.factor && !c.supplyOnly && !c.timeDepGas && !c.stateEstimation && o.special == o.fixed &&
                     o.fixed == prescribed && LayOutInNodeOrder(subnet, o, m);
        if (o.factored) {
            status = 0;
        } else if (!DegreesFit(subnet, m)) {
            FailFlags();
            status = 3;
        } else {
            LayOutBuckets(subnet, o, status, m, prescribed);
        }
        Stage(4);
        return;
    }
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v]) {
        if (m.kni[v] & kNotCalculated)
            continue;
        press[v] = 0.0;
        for (int32_t r = std::abs(m.head[v]); r != 0; r = m.next[r])
            if (r <= m.slots)
                linkFlow[r] = 0.0;
    }
    status = 4;
}

void EliminateNetworkMatrix(NetOrdering& o, int32_t& status, NetMatrixArrays& m)
{
    SolverCommon& c = gBerCom;
    const bool firstIter = c.kernelIter == 0;
    if (firstIter)
        o.nElim = o.nPrime;
    status = 0;
    for (int32_t p = 1; p <= o.nPrime && p <= o.nElim; ++p) {
        const int32_t v = m.atPos[p];
        if (v <= 0 || (c.supplyOnly && !(m.kni[v] & kSupplyPart)))
            continue;
        m.pivot[v] = berknotsumme(v, m.g, nullptr, m.head, m.next, m.slots);
        if (m.pivot[v] == 0.0) {
            BerBoth(15275, "%ld \n", v);
            FailFlags();
            status = 3;
            return;
        }
        if (c.iprint > 3)
            BerLog(15274, "%ld %ld \n", p, v);
        if (firstIter)
            for (int32_t d = 1; d <= m.degree[v] - 1 && d <= kMaxDegree; ++d)
                --c.degOff[d];
        for (int32_t e1 = std::abs(m.head[v]); e1 != 0; e1 = m.next[e1]) {
            status = EliminateEntry(v, e1, p, o, m, firstIter);
            if (status != 0)
                return;
        }
    }
    for (int32_t p = o.nElim + 1; p <= o.n; ++p) {
        const int32_t v = m.atPos[p];
        if (v > 0 && !(m.kni[v] & kNotCalculated))
            m.pivot[v] = berknotsumme(v, m.g, nullptr, m.head, m.next, m.slots);
    }
    if (c.iprint > 7)
        DumpLists(m, o.n);
}

void UnlinkMatrixEntry(int32_t entry, int32_t j, NetMatrixArrays& m, int32_t& status)
{
    const int32_t s = m.slots;
    int32_t prev = 0;
    int32_t r = std::abs(m.head[j]);
    while (r != 0 && SlotOf(r, s) != entry) {
        prev = r;
        r = m.next[r];
    }
    if (r == 0) {
        gBerCom.abortFlag = 1;
        status = 10;
        return;
    }
    if (prev == 0)
        m.head[j] = m.next[r];
    else
        m.next[prev] = m.next[r];
    m.next[r] = 0;
    status = 0;
}

void MoveDegreeBucket(int32_t nPrime, int32_t x, int32_t step, int32_t& status, NetMatrixArrays& m, int32_t n)
{
    SolverCommon& c = gBerCom;
    const int32_t d = step < 0 ? m.degree[x] - 1 : m.degree[x];
    const bool degreeOk = d >= 0 && d <= kMaxDegree;
    const int32_t t = degreeOk ? nPrime - c.degOff[d] + (step < 0 ? 1 : 0) : 0;
    const int32_t px = m.pos[x];
    const int32_t y = t >= 1 && t <= nPrime ? m.atPos[t] : 0;
    const int32_t atX = px >= 1 && px <= nPrime ? m.atPos[px] : 0;
    const auto valid = [&](int32_t node) { return node >= 1 && node <= m.nodes; };
    if (!degreeOk || (t != px && (!valid(y) || !valid(atX)))) {
        BerBoth(15263, "%ld %ld %ld %ld %ld %ld %ld %ld \n", x, d, nPrime, t, px, y, atX, n);
        c.abortFlag = 1;
        status = 99;
        return;
    }
    if (t != px) {
        m.pos[x] = t;
        m.atPos[t] = x;
        m.pos[y] = px;
        m.atPos[px] = y;
    }
    c.degOff[d] += step;
    m.degree[x] += step;
    status = 0;
}

void WidenSlotStore(NetMatrixArrays& m, int32_t slots, double* g, int32_t* knoa, int32_t* knob, int32_t* next)
{
    const int32_t old = m.slots;
    const auto moved = [old, slots](int32_t ref) { return ref > old ? ref - old + slots : ref; };
    for (int32_t j = 1; j <= old; ++j) {
        g[j] = m.g[j];
        knoa[j] = m.knoa[j];
        knob[j] = m.knob[j];
        next[j] = moved(m.next[j]);
        next[j + slots] = moved(m.next[j + old]);
    }
    for (int32_t v = 1; v <= m.nodes; ++v)
        m.head[v] = m.head[v] < 0 ? -moved(-m.head[v]) : moved(m.head[v]);
    for (int32_t s = old + 1; s <= slots; ++s)
        next[s] = s < slots ? s + 1 : 0;
    m.slots = slots;
    m.g = g;
    m.knoa = knoa;
    m.knob = knob;
    m.next = next;
}
