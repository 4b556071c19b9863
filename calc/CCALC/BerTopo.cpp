// Incidence lists, sub-network numbering and calculation order.
#include "calc/CCALC/BerTopo.h"

#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int16_t kVisited = 0x10;
constexpr int16_t kIsolated = 0x8;
constexpr int16_t kNotCalculated = 0x4;
constexpr int16_t kEstimationIsolated = 0x400;
constexpr int16_t kLinkClosed = 0x1;
constexpr int16_t kLinkSeparating = 0x8;
constexpr int16_t kLinkPass = 0x10;
constexpr int16_t kLinkOnCycle = 0x20;

void BlankLine()
{
    f_wrtseq(gBerCom.nulog, "(a)", "%s \n", " ");
}

// The listing rule of the sub-network reports: print levels above 1
// without optimisation, or above 2.
bool Reports()
{
    const SolverCommon& c = gBerCom;
    return (c.iprint > 1 && !c.optimize) || c.iprint > 2;
}

// The count rule of the summary: print level 1 or more without
// optimisation, or 2 or more.
bool Summaries()
{
    const SolverCommon& c = gBerCom;
    return (c.iprint >= 1 && !c.optimize) || c.iprint >= 2;
}

bool ThermalMedium(char m)
{
    return m == 'F' || m == 'D' || m == 'C';
}

int32_t LinkOf(int32_t entry, int32_t slots)
{
    return entry > slots ? entry - slots : entry;
}

// Inserts `entry` into the list of `node`: right after the first entry
// with the same far node, else at the end.
void InsertEntry(IncidenceArrays& a, int32_t node, int32_t entry)
{
    int32_t& head = a.head[node];
    if (head == 0) {
        head = entry;
        return;
    }
    const int32_t far = beranderesende(entry, a.slots, a.knoa, a.knob);
    int32_t at = std::abs(head);
    while (true) {
        if (beranderesende(at, a.slots, a.knoa, a.knob) == far || a.next[at] == 0)
            break;
        at = a.next[at];
    }
    a.next[entry] = a.next[at];
    a.next[at] = entry;
}

void Unlink(int32_t& head, int32_t& tail, int32_t elem, int32_t* next, int32_t* prev)
{
    const int32_t before = prev[elem];
    const int32_t after = next[elem];
    if (before != 0)
        next[before] = after;
    else
        head = after;
    if (after != 0)
        prev[after] = before;
    else
        tail = before;
    next[elem] = 0;
    prev[elem] = 0;
}

void Append(int32_t& head, int32_t& tail, int32_t elem, int32_t* next, int32_t* prev)
{
    next[elem] = 0;
    prev[elem] = tail;
    if (tail != 0)
        next[tail] = elem;
    else
        head = elem;
    tail = elem;
}

// Step 6: the inlet and outlet sub-network of every open regulator.
void RegulatorSides(SubnetArrays& a)
{
    const SolverCommon& c = gBerCom;
    const int32_t s = a.inc.slots;
    for (int32_t link = c.lpumEnd + 1; link <= c.regEnd; ++link) {
        const int32_t r = link - c.lpumEnd;
        if (a.sni[link] & kLinkClosed)
            continue;
        a.regIn[r] = 0;
        a.regOut[r] = 0;
        for (int32_t e = std::abs(a.inc.head[a.inc.knoa[link]]); e != 0; e = a.inc.next[e]) {
            if (LinkOf(e, s) != link) {
                a.regIn[r] = a.linkNet[LinkOf(e, s)];
                break;
            }
        }
        for (int32_t e = std::abs(a.inc.head[a.inc.knob[link]]); e != 0; e = a.inc.next[e]) {
            if (LinkOf(e, s) != link) {
                a.regOut[r] = a.linkNet[LinkOf(e, s)];
                break;
            }
        }
        a.linkNet[link] = a.regOut[r];
        if (c.iprint > 2)
            BerLog(15121, "%ld %hd %hd \n", r, a.regIn[r], a.regOut[r]);
    }
}

// Step 7: a sub-network comes after every sub-network that it feeds
// through a pending regulator. 0, 4 or 5.
int OrderSubnets(SubnetArrays& a)
{
    const SolverCommon& c = gBerCom;
    const int32_t n = a.netCount;
    const int32_t regs = c.regEnd - c.lpumEnd;
    std::vector<char> pending(static_cast<size_t>(regs > 0 ? regs + 1 : 1), 0);
    for (int32_t r = 1; r <= regs; ++r) {
        const int32_t link = c.lpumEnd + r;
        const bool open = !(a.sni[link] & kLinkClosed);
        if (!open)
            continue;
        if (a.regIn[r] < 0 || a.regIn[r] > n)
            return 4;
        pending[r] = (a.sni[link] & kLinkSeparating) && a.regIn[r] != a.regOut[r] &&
                     !(a.kni[a.inc.knob[link]] & kIsolated);
    }
    std::vector<char> ordered(static_cast<size_t>(n + 1), 0);
    int32_t count = 0;
    for (bool progress = true; progress;) {
        progress = false;
        std::vector<int32_t> round;
        for (int32_t k = 1; k <= n; ++k) {
            if (ordered[k])
                continue;
            bool feeds = false;
            for (int32_t r = 1; r <= regs && !feeds; ++r)
                feeds = pending[r] && a.regIn[r] == k;
            if (!feeds)
                round.push_back(k);
        }
        for (int32_t k : round) {
            ordered[k] = 1;
            a.netOrder[++count] = k;
            for (int32_t r = 1; r <= regs; ++r)
                if (pending[r] && a.regOut[r] == k)
                    pending[r] = 0;
            progress = true;
        }
    }
    if (c.iprint > 2)
        for (int32_t p = 1; p <= count; ++p)
            BerLog(15125, "%ld %hd \n", p, static_cast<int16_t>(a.netOrder[p]));
    if (count == n)
        return 0;
    BerBoth(15126, "%ld %ld \n", n, count);
    for (int32_t k = 1; k <= n; ++k) {
        if (ordered[k])
            continue;
        BerBoth(15127, "%ld \n", k);
        for (int32_t r = 1; r <= regs; ++r) {
            if (!pending[r] || a.regIn[r] != k)
                continue;
            a.sni2[c.lpumEnd + r] |= kLinkOnCycle;
            BerBoth(15128, "%ld %ld %ld \n", r, static_cast<int32_t>(a.regIn[r]), static_cast<int32_t>(a.regOut[r]));
        }
    }
    if (c.timeDepGas && c.medium == 'G')
        return 5;
    for (int32_t k = 1; k <= n; ++k)
        if (!ordered[k])
            a.netOrder[++count] = k;
    return 0;
}

void ReportCounts(const SubnetArrays& a)
{
    if (!Summaries())
        return;
    if (a.netCount == 1) {
        BerBoth(15118, "\n");
    } else {
        BerBoth(15110, "\n");
        BerBoth(15119, "%ld \n", a.netCount);
        if (a.netCount >= 2)
            BerLogMsg(1, "Netz hat %ld Teilnetz(e)", static_cast<long>(a.netCount));
    }
    BerBoth(15120, "%ld \n", a.isolatedCount);
}

} // namespace

void berinzid(int32_t first, int32_t last, IncidenceArrays& a, int16_t mask, int16_t mask2)
{
    if (gBerCom.iprint > 2) {
        BlankLine();
        BerLog(15411, "\n");
    }
    for (int32_t j = first; j <= last; ++j) {
        a.next[j] = 0;
        a.next[j + a.slots] = 0;
    }
    for (int32_t j = first; j <= last; ++j) {
        if ((a.sni[j] & mask) || (a.sni2 && (a.sni2[j] & mask2)))
            continue;
        const int32_t from = a.knoa[j];
        const int32_t to = a.knob[j];
        ++a.degree[from];
        ++a.degree[to];
        InsertEntry(a, from, j);
        InsertEntry(a, to, j + a.slots);
    }
}

int32_t beranderesende(int32_t entry, int32_t slots, const int32_t* knoa, const int32_t* knob)
{
    return entry > slots ? knoa[entry - slots] : knob[entry];
}

void berlistmove(int32_t& targetHead, int32_t& targetTail, int32_t& sourceHead, int32_t& sourceTail,
                 int32_t elem, int32_t* next, int32_t* prev)
{
    Unlink(sourceHead, sourceTail, elem, next, prev);
    Append(targetHead, targetTail, elem, next, prev);
}

double berknotsumme(int32_t node, const double* linkValues, const double* nodeValues,
                    const int32_t* head, const int32_t* next, int32_t slots)
{
    double sum = 0.0;
    for (int32_t e = std::abs(head[node]); e != 0; e = next[e])
        sum += linkValues[LinkOf(e, slots)];
    if (gBerCom.timeDepGas && nodeValues)
        sum += nodeValues[node];
    return sum;
}

void berteilnetz(int32_t& status, SubnetArrays& a, int16_t mask)
{
    SolverCommon& c = gBerCom;
    IncidenceArrays& inc = a.inc;
    const int32_t s = inc.slots;
    status = 0;
    for (int32_t k = 1; k <= a.nodes; ++k) {
        inc.head[k] = 0;
        inc.degree[k] = 0;
    }
    berinzid(1, a.links, inc, mask, 0);
    if (c.iprint > 6) {
        f_wrtseq(c.nulog, "(' LFMAX:',i9)", "%ld \n", s);
        berlistlinks(1, a.links, inc);
        berlistnodes(1, a.nodes, inc);
    }
    for (int32_t j = 1; j <= a.links; ++j) {
        a.sni[j] = static_cast<int16_t>(a.sni[j] & ~kLinkPass);
        const bool excluded = a.sni[j] & mask;
        a.linkNet[j] = excluded ? -1 : 0;
        a.linkValue[j] = excluded ? 0.0 : -1.0;
    }
    if (c.iprint > 2) {
        BlankLine();
        BerLog(15412, "\n");
    }

    int32_t freeHead = 0, freeTail = 0, queueHead = 0, queueTail = 0;
    a.isolatedHead = a.isolatedTail = 0;
    a.isolatedCount = 0;
    for (int32_t k = 1; k <= a.nodes; ++k) {
        a.kni[k] = static_cast<int16_t>(a.kni[k] & ~kVisited);
        a.nodeNet[k] = -1;
        a.nodeNext[k] = a.nodePrev[k] = 0;
        Append(freeHead, freeTail, k, a.nodeNext, a.nodePrev);
    }
    const bool seThermal = c.stateEstimation && ThermalMedium(c.medium);
    const int32_t reportNodes = a.reportNodes > 0 ? a.reportNodes : a.nodes;
    int32_t n = 1;
    a.netNodes[n] = a.netLinks[n] = a.netHead[n] = a.netTail[n] = 0;
    while (freeHead != 0) {
        const int32_t start = freeHead;
        berlistmove(queueHead, queueTail, freeHead, freeTail, start, a.nodeNext, a.nodePrev);
        a.kni[start] |= kVisited;
        while (queueHead != 0) {
            const int32_t v = queueHead;
            if (c.iprint > 9)
                BerLog(15131, "%ld %ld \n", v, n);
            if (inc.head[v] == 0 || (seThermal && (a.kni[v] & kEstimationIsolated))) {
                berlistmove(a.isolatedHead, a.isolatedTail, queueHead, queueTail, v, a.nodeNext, a.nodePrev);
                if (c.iprint > 9)
                    BerLog(15116, "%ld \n", v);
                if (!(a.kni[v] & kNotCalculated)) {
                    a.kni[v] |= kIsolated;
                    ++a.isolatedCount;
                    if (Reports() && v <= reportNodes) {
                        if (c.iprint > 3)
                            BerLog(15115, "%ld %ld %ld \n", v, a.isolatedCount, n);
                        if (c.iprint > 4)
                            BerTxt(15115, "%ld %ld %ld \n", v, a.isolatedCount, n);
                    }
                }
                if (inc.head[v] == 0)
                    a.nodeNet[v] = 0;
                continue;
            }
            if (n > c.netm) {
                BerBoth(15113, "%ld \n", c.netm);
                c.dataFileErrorFlag = 1;
                status = 3;
                return;
            }
            a.nodeNet[v] = static_cast<int16_t>(n);
            berlistmove(a.netHead[n], a.netTail[n], queueHead, queueTail, v, a.nodeNext, a.nodePrev);
            ++a.netNodes[n];
            if (c.iprint > 9)
                BerLog(15117, "%ld %ld \n", v, n);
            for (int32_t e = std::abs(inc.head[v]); e != 0; e = inc.next[e]) {
                a.linkNet[LinkOf(e, s)] = static_cast<int16_t>(n);
                if (e > s)
                    ++a.netLinks[n];
                const int32_t w = beranderesende(e, s, inc.knoa, inc.knob);
                if (a.kni[w] & kVisited)
                    continue;
                berlistmove(queueHead, queueTail, freeHead, freeTail, w, a.nodeNext, a.nodePrev);
                a.kni[w] |= kVisited;
                if (c.iprint > 9)
                    BerLog(15114, "%ld %ld \n", w, v);
            }
        }
        if (a.netNodes[n] == 0)
            continue;
        if (c.iprint > 2) {
            BerLog(15111, "%ld %ld \n", n, a.netNodes[n]);
            for (int32_t k = a.netHead[n]; k != 0; k = a.nodeNext[k])
                BerLog(15112, "%ld \n", k);
        }
        ++n;
        if (n <= c.netm)
            a.netNodes[n] = a.netLinks[n] = a.netHead[n] = a.netTail[n] = 0;
    }
    a.netCount = n - 1;
    ReportCounts(a);
    RegulatorSides(a);
    status = OrderSubnets(a);
}

void berrauhgruppen(int32_t subnet, const SubnetArrays& a, const float* groupOfLink,
                    const double* linkValue, int32_t maxGroup, int32_t* groupCount, int32_t* groupNumber)
{
    const int32_t s = a.inc.slots;
    for (int32_t g = 1; g <= maxGroup; ++g) {
        groupCount[g] = 0;
        groupNumber[g] = 0;
    }
    for (int32_t v = a.netHead[subnet]; v != 0; v = a.nodeNext[v]) {
        for (int32_t e = std::abs(a.inc.head[v]); e != 0; e = a.inc.next[e]) {
            if (e > s)
                continue;
            const auto g = static_cast<int32_t>(groupOfLink[e]);
            if (g > 0 && g <= maxGroup && linkValue[e] != 0.0)
                ++groupCount[g];
        }
    }
    int32_t used = 0;
    for (int32_t g = 1; g <= maxGroup; ++g)
        if (groupCount[g] > 0)
            groupNumber[g] = ++used;
    gBerCom.nrgroup = used;
}

void berlistlinks(int32_t first, int32_t last, const IncidenceArrays& a)
{
    BerLog(15132, "\n");
    for (int32_t j = first; j <= last; ++j)
        f_wrtseq(gBerCom.nulog, "(1x,5i9)", "%ld %ld %ld %ld %ld \n", j, a.next[j], a.next[j + a.slots],
                 a.knoa[j], a.knob[j]);
}

void berlistnodes(int32_t first, int32_t last, const IncidenceArrays& a)
{
    BerLog(15129, "\n");
    for (int32_t k = first; k <= last; ++k)
        f_wrtseq(gBerCom.nulog, "(1x,3i9)", "%ld %ld %ld \n", k, a.head[k], a.degree[k]);
}

void berlistlinks2(int32_t first, int32_t last, const int32_t* atPos, const int32_t* degree)
{
    f_wrtseq(gBerCom.nulog, "(' Position  Knoten    Grad')", "\n");
    for (int32_t p = first; p <= last; ++p)
        f_wrtseq(gBerCom.nulog, "(1x,3i9)", "%ld %ld %ld \n", p, atPos[p], atPos[p] > 0 ? degree[atPos[p]] : 0);
}
