// Sparse Cholesky factorisation of the ordinary nodes' matrix with CHOLMOD:
// analysis once per structure, numeric factorisation and solve per call.
//
// CHOLMOD's default ordering is taken: AMD's approximate minimum degree,
// and METIS's nested dissection as well where AMD's factor is very dense,
// keeping the better one. On meshed grids up to a million nodes AMD is
// kept: nested dissection saves a third of the operations there but its
// analysis costs more than that saves in a run's few iterations. The factor is CHOLMOD's simplicial LDL' (up-looking, row by
// row along the elimination tree). Its supernodal code runs short parallel
// regions with the fixed four OpenMP threads of Debian's build, whose
// wake-ups cost more than the blocks gain on a shared machine (three times
// the whole calculation of a 10,000-node grid), and LDL' needs nonzero
// pivots only, so a link with a negative derivative does not stop it.
#include "calc/CCALC/BerFactor.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/SolverCommon.h"

#include <cholmod.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

int32_t SlotOf(int32_t ref, int32_t slots)
{
    return ref > slots ? ref - slots : ref;
}

int32_t OtherNode(int32_t ref, const NetMatrixArrays& m)
{
    return beranderesende(ref, m.slots, m.knoa, m.knob);
}

// The entry lists of the ordinary nodes in order: what the analysis
// depends on.
void StructureKey(const NetOrdering& o, const NetMatrixArrays& m, std::vector<int64_t>& key)
{
    key.clear();
    key.push_back(o.nPrime);
    for (int32_t p = 1; p <= o.nPrime; ++p) {
        key.push_back(-int64_t(m.atPos[p]));
        for (int32_t e = std::abs(m.head[m.atPos[p]]); e != 0; e = m.next[e])
            key.push_back(e);
    }
}

} // namespace

struct NetFactor::State {
    cholmod_common cc{};
    cholmod_sparse* a = nullptr;
    cholmod_factor* l = nullptr;
    int32_t analyses = 0;
    std::vector<int64_t> key;
    std::vector<int64_t> probe;
    std::vector<int32_t> diagPos;                      // per column
    std::vector<std::pair<int32_t, int32_t>> offDiag; // link slot, value position
    int32_t values = 0;                                // entries of the matrix

    State()
    {
        cholmod_start(&cc);
        cc.print = 0;
        cc.supernodal = CHOLMOD_SIMPLICIAL;
    }

    ~State()
    {
        Drop();
        cholmod_finish(&cc);
    }

    int32_t Entries() const { return values; }

    void Drop()
    {
        cholmod_free_factor(&l, &cc);
        cholmod_free_sparse(&a, &cc);
    }

    bool Analyse(const NetOrdering& o, const NetMatrixArrays& m);
    void Assemble(const NetOrdering& o, const NetMatrixArrays& m);
    bool Factorise();
};

// The upper triangle of the matrix by columns (position p is column p - 1),
// rows sorted, the diagonal last; parallel links share one entry.
bool NetFactor::State::Analyse(const NetOrdering& o, const NetMatrixArrays& m)
{
    Drop();
    values = 0;
    ++analyses;
    const int32_t n = o.nPrime;
    std::vector<int32_t> col(static_cast<size_t>(m.nodes) + 1, -1);
    for (int32_t p = 1; p <= n; ++p)
        col[m.atPos[p]] = p - 1;
    std::vector<std::array<int32_t, 3>> entries; // column, row, link slot
    for (int32_t j = 0; j < n; ++j) {
        const int32_t v = m.atPos[j + 1];
        for (int32_t e = std::abs(m.head[v]); e != 0; e = m.next[e]) {
            const int32_t w = OtherNode(e, m);
            if (w != v && col[w] >= 0 && col[w] < j)
                entries.push_back({j, col[w], SlotOf(e, m.slots)});
        }
    }
    std::sort(entries.begin(), entries.end());
    size_t distinct = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i == 0 || entries[i][0] != entries[i - 1][0] || entries[i][1] != entries[i - 1][1])
            ++distinct;
    a = cholmod_allocate_sparse(n, n, distinct + n, 1, 1, 1, CHOLMOD_REAL, &cc);
    if (!a)
        return false;
    auto* ap = static_cast<int*>(a->p);
    auto* ai = static_cast<int*>(a->i);
    diagPos.assign(n, 0);
    offDiag.clear();
    int32_t at = 0;
    size_t i = 0;
    for (int32_t j = 0; j < n; ++j) {
        ap[j] = at;
        for (; i < entries.size() && entries[i][0] == j; ++i) {
            if (at == ap[j] || ai[at - 1] != entries[i][1])
                ai[at++] = entries[i][1];
            offDiag.emplace_back(entries[i][2], at - 1);
        }
        diagPos[j] = at;
        ai[at++] = j;
    }
    ap[n] = at;
    values = at;
    l = cholmod_analyze(a, &cc);
    return l != nullptr;
}

// The diagonal is the sum of the node's conductances, the off-diagonal
// entries their negatives; the links between one pair of nodes add into
// that pair's one entry.
void NetFactor::State::Assemble(const NetOrdering& o, const NetMatrixArrays& m)
{
    auto* ax = static_cast<double*>(a->x);
    std::fill(ax, ax + values, 0.0);
    for (int32_t j = 0; j < o.nPrime; ++j)
        ax[diagPos[j]] = berknotsumme(m.atPos[j + 1], m.g, nullptr, m.head, m.next, m.slots);
    for (const auto& [slot, pos] : offDiag)
        ax[pos] -= m.g[slot];
}

bool NetFactor::State::Factorise()
{
    cholmod_factorize(a, l, &cc);
    return cc.status == CHOLMOD_OK || cc.status == CHOLMOD_NOT_POSDEF;
}

NetFactor::NetFactor() : mState(std::make_unique<State>()) {}

NetFactor::~NetFactor() = default;

int32_t NetFactor::Analyses() const
{
    return mState->analyses;
}

int32_t NetFactor::Solve(const NetOrdering& o, const NetMatrixArrays& m, double* x)
{
    State& s = *mState;
    const int32_t n = o.nPrime;
    if (n == 0)
        return 0;
    StructureKey(o, m, s.probe);
    const bool analysed = s.a && s.l && s.probe == s.key;
    if (!analysed) {
        s.key.swap(s.probe);
        if (!s.Analyse(o, m)) {
            s.key.clear();
            BerBoth(15281, "%ld %ld %ld \n", n, 0, s.Entries());
            return 5;
        }
    }
    s.Assemble(o, m);
    if (!s.Factorise()) {
        BerBoth(15281, "%ld %ld %ld \n", n, 0, s.Entries());
        return 5;
    }
    if (s.cc.status == CHOLMOD_NOT_POSDEF) {
        const int32_t minor = static_cast<int32_t>(s.l->minor);
        const int32_t column = minor < n ? static_cast<const int*>(s.l->Perm)[minor] : n - 1;
        BerBoth(15275, "%ld \n", m.atPos[column + 1]);
        return 3;
    }
    cholmod_dense* b = cholmod_allocate_dense(n, 1, n, CHOLMOD_REAL, &s.cc);
    if (!b) {
        BerBoth(15281, "%ld %ld %ld \n", n, 0, 0);
        return 5;
    }
    auto* bx = static_cast<double*>(b->x);
    for (int32_t p = 1; p <= n; ++p)
        bx[p - 1] = x[m.atPos[p]];
    cholmod_dense* sol = cholmod_solve(CHOLMOD_A, s.l, b, &s.cc);
    cholmod_free_dense(&b, &s.cc);
    if (!sol) {
        BerBoth(15281, "%ld %ld %ld \n", n, 0, 0);
        return 5;
    }
    const auto* sx = static_cast<const double*>(sol->x);
    for (int32_t p = 1; p <= n; ++p)
        x[m.atPos[p]] = sx[p - 1];
    cholmod_free_dense(&sol, &s.cc);
    return 0;
}
