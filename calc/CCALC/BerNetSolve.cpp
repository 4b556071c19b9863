// Solution of a sub-network's system in one iteration: the kernel's sparse
// factorisation where every special node has a prescribed pressure and
// inflow, otherwise the symmetric elimination with forward and back
// substitution and the dense system of the nodes with prescribed pressure
// or inflow, or, in a time step of a
// time-dependent gas run, the sparse system with the storage of the pipes.
#include "calc/CCALC/BerMatrix.h"

#include "calc/CCALC/BerFactor.h"
#include "calc/CCALC/BerLinSolve.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr int16_t kFixedPressure = 0x1;
constexpr int16_t kPrescribedInflow = 0x2;
constexpr int16_t kNotCalculated = 0x4;
constexpr int16_t kVisited = 0x10;
constexpr int16_t kSupplyPart = 0x80;
constexpr int16_t kRebuildMask = 0x80d;

void Heading(const char* text)
{
    f_wrtseq(gBerCom.nulog, "(a)", "%s \n", " ");
    f_wrtseq(gBerCom.nulog, "(a)", "%s \n", text);
}

void FailFlags()
{
    gBerCom.abortFlag = 1;
    gBerCom.dataFileErrorFlag = 1;
    gBerCom.errorFlag = 1;
}

double Relax(double value)
{
    return value == 0.0 ? 1.0 : value;
}

int32_t SlotOf(int32_t ref, int32_t slots)
{
    return ref > slots ? ref - slots : ref;
}

int32_t OtherNode(int32_t ref, const NetMatrixArrays& m)
{
    return beranderesende(ref, m.slots, m.knoa, m.knob);
}

bool Takes(const NetMatrixArrays& m, int32_t v)
{
    return !gBerCom.supplyOnly || (m.kni[v] & kSupplyPart);
}

// Step 2 of the normal way: the residuals move down the order.
int ForwardSubstitution(const NetOrdering& o, NetMatrixArrays& m, NetSystemValues& s)
{
    const SolverCommon& c = gBerCom;
    if (c.iprint > 2)
        Heading(" ********** Residual Transfer:");
    for (int32_t p = 1; p <= o.nElim; ++p) {
        const int32_t v = m.atPos[p];
        if (v <= 0 || m.head[v] == 0 || !Takes(m, v))
            continue;
        if (m.pivot[v] == 0.0) {
            BerBoth(15241, "%ld \n", v);
            return 3;
        }
        if (c.iprint > 6)
            BerLog(15242, "%ld \n", v);
        for (int32_t e = std::abs(m.head[v]); e != 0; e = m.next[e]) {
            const int32_t w = OtherNode(e, m);
            s.x[w] += (m.g[SlotOf(e, m.slots)] / m.pivot[v]) * s.x[v];
            if (c.iprint > 6)
                BerLog(15249, "%ld %ld %g %g \n", v, w, s.x[v], s.x[w]);
        }
    }
    return 0;
}

// The work blocks of the dense system; released on every way out.
struct DenseBlocks {
    double* y = nullptr;
    double* rhs = nullptr;
    int32_t* pivotRows = nullptr;
    double* scale = nullptr;
    int32_t* unknown = nullptr;

    ~DenseBlocks()
    {
        berfree(y);
        berfree(rhs);
        berfree(pivotRows);
        berfree(scale);
        berfree(unknown);
    }

    bool Allocate(int32_t k, int32_t nodes)
    {
        void* cells[5] = {};
        // A matrix whose element count does not fit 32 bits is refused by
        // the allocator (with its note) instead of being miscounted.
        const int64_t elements = int64_t(k) * k;
        const int32_t matrix = elements <= INT32_MAX ? static_cast<int32_t>(elements) : -1;
        const bool ok = bermalloc(&cells[0], matrix, 8, 440) == 0 && bermalloc(&cells[1], k, 8, 441) == 0 &&
                        bermalloc(&cells[2], k, 4, 442) == 0 && bermalloc(&cells[3], k, 8, 445) == 0 &&
                        bermalloc(&cells[4], nodes, 4, 447) == 0;
        y = static_cast<double*>(cells[0]);
        rhs = static_cast<double*>(cells[1]);
        pivotRows = static_cast<int32_t*>(cells[2]);
        scale = static_cast<double*>(cells[3]);
        unknown = static_cast<int32_t*>(cells[4]);
        return ok;
    }
};

// Step 3b: the dense system of the K special nodes: their pressure
// corrections (nodes without prescribed pressure) and the inflow
// corrections of the nodes with prescribed inflow.
int SolveSpecialNodes(const NetOrdering& o, NetMatrixArrays& m, NetSystemValues& s)
{
    const SolverCommon& c = gBerCom;
    const int32_t k = o.special;
    DenseBlocks blocks;
    if (!blocks.Allocate(k, m.nodes))
        return 5;
    int32_t pressureUnknowns = 0;
    for (int32_t i = 1; i <= k; ++i) {
        const int32_t v = m.atPos[o.nPrime + i];
        if (!(m.kni[v] & kFixedPressure))
            blocks.unknown[v] = ++pressureUnknowns;
    }
    int32_t inflowUnknown = pressureUnknowns;
    const auto y = [&](int32_t row, int32_t col) -> double& { return blocks.y[(col - 1) * k + (row - 1)]; };
    for (int32_t i = 1; i <= k; ++i) {
        const int32_t v = m.atPos[o.nPrime + i];
        if (m.kni[v] & kNotCalculated)
            continue;
        blocks.rhs[i] = s.x[v];
        if (m.kni[v] & kPrescribedInflow)
            y(i, ++inflowUnknown) = -1.0;
        if (!(m.kni[v] & kFixedPressure))
            y(i, blocks.unknown[v]) += m.pivot[v];
        // Parallel links between two special nodes add up in one element.
        for (int32_t e = std::abs(m.head[v]); e != 0; e = m.next[e]) {
            const int32_t w = OtherNode(e, m);
            if (!(m.kni[w] & kFixedPressure) && blocks.unknown[w] > 0)
                y(i, blocks.unknown[w]) -= m.g[SlotOf(e, m.slots)];
        }
        if (c.iprint > 2) {
            BerLog(15244, "%ld %ld %ld %g \n", i, v, blocks.unknown[v], blocks.rhs[i]);
            BerLog(15245, "\n");
            for (int32_t j = 1; j <= k; ++j)
                f_wrtseq(c.nulog, "(g14.6)", "%g \n", y(i, j));
        }
    }
    float sign = 1.0f;
    int32_t st = 0;
    berlu(blocks.scale, blocks.y, k, k, blocks.pivotRows, sign, st);
    if (st != 0) {
        BerBoth(15246, "%ld \n", k);
        return 5;
    }
    berlusolve(blocks.y, k, k, blocks.pivotRows, blocks.rhs);
    if (c.iprint > 6)
        for (int32_t i = 1; i <= k; ++i)
            BerLog(15247, "%ld %g \n", i, blocks.rhs[i]);
    const double rp = Relax(c.relaxNewP);
    const double rq = Relax(c.relaxNewQ);
    inflowUnknown = pressureUnknowns;
    for (int32_t i = 1; i <= k; ++i) {
        const int32_t v = m.atPos[o.nPrime + i];
        if (m.kni[v] & kPrescribedInflow)
            s.nodeFlow[v] += blocks.rhs[++inflowUnknown] * rq;
        if (m.kni[v] & kFixedPressure) {
            s.x[v] = 0.0;
        } else {
            s.x[v] = blocks.rhs[blocks.unknown[v]];
            s.press[v] += s.x[v] * rp;
        }
    }
    return 0;
}

// Step 4 of the normal way.
int BackSubstitution(const NetOrdering& o, NetMatrixArrays& m, NetSystemValues& s)
{
    const SolverCommon& c = gBerCom;
    const double rp = Relax(c.relaxNewP);
    for (int32_t p = o.nElim; p >= 1; --p) {
        const int32_t v = m.atPos[p];
        if (v <= 0 || !Takes(m, v) || m.head[v] == 0)
            continue;
        double sum = s.x[v];
        for (int32_t e = std::abs(m.head[v]); e != 0; e = m.next[e])
            sum += m.g[SlotOf(e, m.slots)] * s.x[OtherNode(e, m)];
        if (m.pivot[v] == 0.0) {
            BerBoth(15241, "%ld \n", v);
            return 10;
        }
        const double old = s.press[v];
        s.x[v] = sum / m.pivot[v];
        s.press[v] += s.x[v] * rp;
        if (c.iprint > 6)
            BerLog(15252, "%ld %g %g %g %g %g \n", v, sum, m.pivot[v], old, s.press[v], s.x[v]);
    }
    return 0;
}

int NormalWay(int32_t subnet, NetOrdering& o, NetMatrixArrays& m, NetSystemValues& s)
{
    SolverCommon& c = gBerCom;
    c.freeHead = m.links + 1;
    if (c.iprint > 2)
        BerLog(15238, "%ld %ld \n", o.nPrime, 0);
    int32_t st = 0;
    EliminateNetworkMatrix(o, st, m);
    if (st != 0)
        return st;
    if ((st = ForwardSubstitution(o, m, s)) != 0)
        return st;
    if (c.iprint > 2)
        Heading(" ********** System Solution:");
    if (o.special == o.fixed) {
        const double rq = Relax(c.relaxNewQ);
        for (int32_t p = o.nPrime + 1; p <= o.n; ++p) {
            const int32_t v = m.atPos[p];
            if (v <= 0 || (m.kni[v] & kNotCalculated) || !(m.kni[v] & kPrescribedInflow))
                continue;
            s.nodeFlow[v] -= s.x[v] * rq;
            s.x[v] = 0.0;
        }
    } else if ((st = SolveSpecialNodes(o, m, s)) != 0) {
        return st;
    }
    if ((st = BackSubstitution(o, m, s)) != 0)
        return st;
    if (c.iprint > 6)
        for (int32_t p = 1; p <= o.n; ++p)
            if (m.atPos[p] > 0)
                BerLog(15254, "%ld %g \n", m.atPos[p], s.x[m.atPos[p]]);
    if (c.iprint > 2)
        BerLog(15250, "%ld \n", subnet);
    return 0;
}

// The ordinary nodes' system solved by the run's factorisation; every
// special node has a prescribed pressure and inflow. The special nodes
// take the residual of their balance as their inflow correction, the
// ordinary nodes their pressure corrections.
int FactorWay(int32_t subnet, const NetOrdering& o, NetMatrixArrays& m, NetSystemValues& s)
{
    const SolverCommon& c = gBerCom;
    if (c.iprint > 2)
        BerLog(15238, "%ld %ld \n", o.nPrime, 0);
    const int32_t st = m.factor->Solve(o, m, s.x);
    if (st != 0)
        return st;
    const double rq = Relax(c.relaxNewQ);
    for (int32_t p = o.nPrime + 1; p <= o.n; ++p) {
        const int32_t w = m.atPos[p];
        if (w <= 0 || (m.kni[w] & kNotCalculated))
            continue;
        for (int32_t e = std::abs(m.head[w]); e != 0; e = m.next[e]) {
            const int32_t v = OtherNode(e, m);
            if (m.pos[v] >= 1 && m.pos[v] <= o.nPrime && m.atPos[m.pos[v]] == v)
                s.x[w] += m.g[SlotOf(e, m.slots)] * s.x[v];
        }
        if (m.kni[w] & kPrescribedInflow)
            s.nodeFlow[w] -= s.x[w] * rq;
        s.x[w] = 0.0;
    }
    const double rp = Relax(c.relaxNewP);
    for (int32_t p = 1; p <= o.nPrime; ++p) {
        const int32_t v = m.atPos[p];
        s.press[v] += s.x[v] * rp;
        if (c.iprint > 6)
            BerLog(15254, "%ld %g \n", v, s.x[v]);
    }
    if (c.iprint > 2)
        BerLog(15250, "%ld \n", subnet);
    return 0;
}

// Appends one matrix element of the gas way; false when the arrays are full.
bool AddElement(int32_t& count, int32_t row, int32_t col, double value)
{
    CCalcArrTable& t = gCalcArrTable;
    if (count >= std::min({t.val.mCount, t.ihash.mCount, t.jhash.mCount}))
        return false;
    *t.ihash.At(count) = row;
    *t.jhash.At(count) = col;
    *t.val.At(count) = value;
    ++count;
    return true;
}

int GasWay(int32_t subnet, const NetOrdering& o, NetMatrixArrays& m, NetSystemValues& s)
{
    SolverCommon& c = gBerCom;
    CCalcArrTable& t = gCalcArrTable;
    static const float storageConst = 273.15f * 1800.0f / 1.01325f;
    if (c.iprint > 2)
        BerLog(15256, "\n");
    int32_t count = 0;
    bool full = false;
    for (int32_t v = m.first[subnet]; v != 0 && !full; v = m.nodeNext[v]) {
        const bool fixed = m.kni[v] & kFixedPressure;
        if (fixed != static_cast<bool>(m.kni[v] & kPrescribedInflow)) {
            BerBoth(15257, "%ld \n", v);
            return 7;
        }
        const int32_t row = m.pos[v];
        const double weight = s.kfak[v] * s.temp[v] * c.timeStep;
        double diag = 0.0;
        s.storage[v] = 0.0;
        for (int32_t e = std::abs(m.head[v]); e != 0; e = m.next[e]) {
            const int32_t k = SlotOf(e, m.slots);
            const int32_t w = OtherNode(e, m);
            if (weight > 0.0)
                s.storage[v] += s.area[k] * std::max(c.lmin, static_cast<double>(s.length[k])) * storageConst / weight;
            diag += m.g[k];
            if (m.kni[w] & kFixedPressure)
                continue;
            if (count > 0 && *t.ihash.At(count - 1) == row && *t.jhash.At(count - 1) == m.pos[w])
                *t.val.At(count - 1) -= m.g[k];
            else
                full = full || !AddElement(count, row, m.pos[w], -m.g[k]);
        }
        full = full || !AddElement(count, row, row, fixed ? -1.0 : diag + s.storage[v]);
    }
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v])
        *t.b.At(m.pos[v] - 1) = s.x[v];
    if (c.iprint > 2)
        f_wrtseq(c.nulog, "(a)", "%s \n", " ********** Triangularization: ");
    int32_t n = o.n;
    const int32_t fill = full ? 0 : bersparselu(n, count, c.nfill, 1, 1, t);
    if (fill == 0 || fill > c.nfill) {
        BerBoth(15237, "%ld \n", fill);
        return 8;
    }
    if (c.iprint > 2)
        f_wrtseq(c.nulog, "(a)", "%s \n", " ********** Backward Substitution: ");
    int32_t st = 0;
    bersparsesolve(o.n, st, t);
    if (st > 0) {
        BerBoth(15261, "%ld \n", st);
        return 9;
    }
    const double rp = Relax(c.relaxNewP);
    const double rq = Relax(c.relaxNewQ);
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v]) {
        if (m.kni[v] & kNotCalculated)
            continue;
        const double sol = *t.b.At(m.pos[v] - 1);
        if (m.kni[v] & kFixedPressure) {
            s.nodeFlow[v] += sol * rq;
            s.x[v] = 0.0;
        } else {
            s.x[v] = sol;
            s.press[v] += sol * rp;
        }
        if (c.iprint > 2)
            BerLog(15259, "%ld %ld %g %g %g \n", v, m.pos[v], s.x[v], s.nodeFlow[v], s.press[v]);
    }
    return 0;
}

// The common end: new entry lists and free list, then the link flows.
void CommonEnd(int32_t subnet, NetMatrixArrays& m, NetSystemValues& s)
{
    const SolverCommon& c = gBerCom;
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v])
        if (!(m.kni[v] & kNotCalculated))
            m.kni[v] = static_cast<int16_t>(m.kni[v] & ~kVisited);
    RebuildNetMatrixLists(m);
    const double rq = Relax(c.relaxNewQ);
    for (int32_t v = m.first[subnet]; v != 0; v = m.nodeNext[v]) {
        if (!Takes(m, v))
            continue;
        for (int32_t k = std::abs(m.head[v]); k != 0; k = m.next[k]) {
            if (k > m.slots)
                continue;
            const double dx = s.x[m.knoa[k]] - s.x[m.knob[k]];
            const double dq = s.deriv[k] == 0.0 ? 0.0 : (dx - s.res[k]) / s.deriv[k];
            s.linkFlow[k] += dq * rq;
            if (c.iprint > 6)
                BerLog(15255, "%ld %g %g %g %g %g \n", k, s.res[k], s.deriv[k], dx, dq, s.linkFlow[k]);
        }
    }
}

} // namespace

void RebuildNetMatrixLists(NetMatrixArrays& m)
{
    for (int32_t v = 1; v <= m.nodes; ++v) {
        m.head[v] = 0;
        m.degree[v] = 0;
    }
    IncidenceArrays inc{m.slots, m.sni, nullptr, m.knoa, m.knob, m.head, m.degree, m.next};
    berinzid(1, m.links, inc, kRebuildMask, 0);
    for (int32_t slot = m.links + 1; slot <= m.slots; ++slot)
        m.next[slot] = slot < m.slots ? slot + 1 : 0;
}

void SolveNetworkSystem(int32_t subnet, NetOrdering& o, int32_t& status, NetMatrixArrays& m, NetSystemValues& v)
{
    const SolverCommon& c = gBerCom;
    const bool gasWay = c.timeDepGas && c.medium == 'G';
    status = gasWay ? GasWay(subnet, o, m, v) : o.factored ? FactorWay(subnet, o, m, v) : NormalWay(subnet, o, m, v);
    if (status != 0) {
        FailFlags();
        return;
    }
    CommonEnd(subnet, m, v);
}
