// Transient gas simulation: the frame of the network solution step and its
// last phases: factorisation and solve of every Newton iteration, the
// convergence test with its retries under a stronger matrix policy, the
// results by node code and the gas content of the pipes.
#include "zlxmrx/MrxStepImpl.h"

#include "zlxmrx/MrxCompress.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"
#include "zlxmrx/MrxSparse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kAboveLine =
    "(/,1X,' INSTAB: Loesungs-Komponente X(I) > 1E20, I=',I6,/,' X(I) = ',E12.3,/,"
    "' B(I) = ',E12.3,/,' NR-Iterationsschritt ITER =',I3)";
constexpr const char* kBelowLine =
    "(/,1X,' INSTAB: Loesungs-Komponente X(I) < 1E20, I=',I6,/,' X(I) = ',E12.3,/,"
    "' B(I) = ',E12.3,/,' NR-Iterationsschritt ITER =',I3)";
constexpr const char* kIncrementLine =
    "(/,' INSTAB: Max.Loesungs-Inkrement B(I) > 1E20, I =',I6,/,'B(I) = ',E12.3,/,"
    "' NR-Iterationsschritt ITER =',I3)";
constexpr const char* kNodeLine = "(' Knoten-Nummer:',I6)";
constexpr const char* kPipeLine = "(' Rohr-Nummer:',I6,';  NXR = ',I6,'  I = ',I6)";
constexpr const char* kZeroMean = "(' Achtung: In INSTAB PM gleich Null')";
constexpr const char* kClosingPm = "(' 5. Fehler INSTAB: PM > 1E20, PM = ',E12.3)";
constexpr float kLimit = 1.0e20f;
constexpr float kDivergence = 1.0e7f;

enum Test { kConverged, kNotConverged, kDiverged };

} // namespace

Instab::Instab(MrxData& d, MrxStep& s, const MrxStepArrays& a)
    : d(d), s(s), a(a), heights(d.IREFH != 0)
{
}

int32_t INSTAB(MrxData& d, MrxStep& s, const MrxStepArrays& a)
{
    return Instab(d, s, a).Run();
}

int32_t Instab::Run()
{
    if (s.IVORB == 0) {
        SetUp();
        Closing();
        s.VANF = s.VOLNET;
        return IFEHL;
    }
    Prepare();
    if (NodesCanBeSolved())
        Newton();
    Closing();
    return IFEHL;
}

void Instab::Newton()
{
    RestartNodes();
    s.NRITER = 0;
    s.JACNEU = s.JACMOD == 1 ? 1 : 0;
    for (;;) {
        if (s.JACMOD == 2)
            s.JACNEU = 1;
        s.NNI = 0;
        full = false;
        if (!PipeSweep())
            return;
        NodeLoop();
        if (s.JACNEU == 1 && !Factorise())
            return;
        if (!Update())
            return;
        const int test = Converged();
        if (test == kConverged)
            break;
        if (test == kNotConverged && s.NRITER < d.ITER)
            continue;
        if (s.JACMOD == 2) {
            IFEHL = -1;
            break;
        }
        ++s.JACMOD;
        for (int32_t k = 1; k <= s.NMAT; ++k)
            s.X[k] = s.XSICH[k];
        RestartNodes();
        s.NRITER = 0;
        s.JACNEU = s.JACMOD == 1 ? 1 : 0;
    }
    Transfer();
}

// The step's arrays as the factorisation takes them: the slot chains in
// INZW3 and INZW4, the row heads, row ends and pivot rows and columns in
// IMAT1 to IMAT4, and the five slices of IMAT5 for counts, positions,
// column heads, count buckets and work.
SparseArrays Instab::Arrays()
{
    const size_t rows = s.IMAT1.size();
    const std::span<int32_t> work(s.IMAT5);
    return {s.IZEIL, s.ISPAL, s.INZW3, s.INZW4, s.AWERT, s.IMAT1, s.IMAT2,
            work.subspan(0, rows), work.subspan(rows, rows), work.subspan(2 * rows, rows),
            s.IMAT3, s.IMAT4, work.subspan(3 * rows, rows), work.subspan(4 * rows, rows)};
}

void Instab::Append(int32_t row, int32_t column, double value)
{
    if (s.NNI >= s.capacity) {
        full = true;
        return;
    }
    ++s.NNI;
    s.IZEIL[s.NNI] = row;
    s.ISPAL[s.NNI] = column;
    s.AWERT[s.NNI] = value;
}

// Grows the slots of the matrix list to hold `needed` entries; the
// entries assembled so far stay.
void Instab::FitSlots(int64_t needed)
{
    needed = std::min<int64_t>(needed, s.slotLimit);
    if (needed <= s.capacity)
        return;
    s.capacity = static_cast<int32_t>(needed);
    const auto slots = static_cast<size_t>(s.capacity) + 2;
    for (auto* v : {&s.IZEIL, &s.ISPAL, &s.INZW3, &s.INZW4})
        v->resize(slots);
    s.AWERT.resize(slots);
}

// One factorisation of the assembled matrix in the minimum-degree row
// order; the last slot in use as FWDSUB gives it.
int32_t Instab::FactoriseOnce(int32_t pivoting)
{
    std::copy_n(s.AKEEP.begin(), s.NNI + 1, s.AWERT.begin());
    FWDSUB(d, s.NMAT, s.NNI, s.capacity, 0, pivoting, s.NZ, s.NNI1, Arrays(), s.ordering.Order());
    return s.NZ;
}

// The rows are eliminated in a minimum-degree order, and the slots are
// sized from the factors it predicts, so that a large network is not
// refused for a fill its node order made. Factors that still do not fit
// with the pivots of PIVO are made again with diagonal pivots, whose fill
// the order predicts; only then is the matrix refused with the limit line.
// A zero pivot or an empty row is refused with the factorisation's line.
bool Instab::Factorise()
{
    int32_t needed = s.NNI + 1;
    if (!full) {
        if (s.ordering.Update(s.NMAT, s.NNI, s.IZEIL, s.ISPAL)) {
            const int64_t factors = s.NNI + s.ordering.FactorEntries() + s.NMAT + 2;
            FitSlots(factors + factors / 2);
        }
        s.AKEEP.assign(s.AWERT.begin(), s.AWERT.begin() + s.NNI + 1);
        for (const int32_t pivoting : {d.PIVO, 0}) {
            if (FactoriseOnce(pivoting) == 0) {
                IFEHL = 3;
                return false;
            }
            if (s.NZ <= s.capacity)
                return true;
            if (pivoting == 0)
                break;
        }
        needed = s.NZ;
    }
    int32_t flag = 0;
    GRENZE(d, needed, s.capacity, flag, "NZERX1");
    IFEHL = 2;
    s.NZ = 0;
    return false;
}

bool Instab::Update()
{
    for (int32_t k = 1; k <= s.NMAT; ++k)
        s.B[k] = s.BALT[k] - s.B[k];
    if (d.MYNE != 1.0f) {
        for (int32_t k = 1; k <= s.NMAT; ++k)
            s.B[k] *= d.MYNE;
    }
    BWDSUB(s.NMAT, s.NNI1, Arrays(), s.B, s.ICR, s.DVEK);
    float largest = 0.0f;
    int32_t at = 0;
    for (int32_t k = 1; k <= s.NMAT; ++k) {
        s.X[k] += s.B[k];
        const float size = static_cast<float>(std::fabs(s.B[k]));
        if (size > largest) {
            largest = size;
            at = k;
        }
        const float x = static_cast<float>(s.X[k]);
        if (x > kLimit || x < -kLimit || std::isnan(x)) {
            for (int32_t unit : {d.KANLOG, d.KANBIL, d.KANPRN})
                MrxWrite(d, unit, x < -kLimit ? kBelowLine : kAboveLine, k, double(x), s.B[k],
                         s.NRITER);
            IFEHL = 5;
            Locate(k);
            return false;
        }
    }
    if (largest > kLimit) {
        for (int32_t unit : {d.KANLOG, d.KANBIL, d.KANPRN})
            MrxWrite(d, unit, kIncrementLine, at, s.B[at], s.NRITER);
        IFEHL = 5;
        Locate(at);
        return false;
    }
    return true;
}

void Instab::Locate(int32_t k)
{
    if (k > s.NPRO) {
        for (int32_t unit : {d.KANLOG, d.KANBIL, d.KANPRN})
            MrxWrite(d, unit, kNodeLine, k - s.NPRO);
        return;
    }
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        if (s.NXR[2 * L - 1] >= k) {
            for (int32_t unit : {d.KANLOG, d.KANBIL, d.KANPRN})
                MrxWrite(d, unit, kPipeLine, L, s.NXR[2 * L - 1], k);
            return;
        }
    }
}

// Counts the iteration and tests the pressure corrections of the nodes of
// codes up to 6 in node order; the first one above the divergence bound
// or the accuracy decides.
int Instab::Converged()
{
    ++s.NRITER;
    s.JACNEU = 0;
    s.ERSTIT = 0;
    for (int32_t K = 1; K <= d.NKNOT; ++K) {
        if (a.KNKODE[K] > 6)
            continue;
        const float change = static_cast<float>(std::fabs(s.B[s.NPRO + K]));
        if (change > kDivergence || std::isnan(change))
            return kDiverged;
        if (change > d.ZEPS)
            return kNotConverged;
    }
    return kConverged;
}

// The results by node code. The flow of an element with a given flow is
// its set value, reported at its outlet node (code 3); an element whose
// flow is an unknown reports the unknown at the node that holds it.
void Instab::Transfer()
{
    for (int32_t K = 1; K <= d.NKNOT; ++K) {
        const float u = static_cast<float>(s.X[s.NPRO + K]);
        switch (a.KNKODE[K]) {
        case 8:
        case 9:
            break;
        case 10:
            a.PKN[K] = a.KNSOLL[K];
            a.QKN[K] = u;
            break;
        case 11:
        case 12:
            a.PKN[K] = a.KNSOLL[K];
            a.QKN[K] = a.QKNZF[K];
            a.QEL[Element(K)] = u;
            break;
        case 13:
        case 14:
            a.PKN[K] = static_cast<float>(s.X[s.NPRO + d.ELKN[2 * Element(K) - 1]] - a.KNSOLL[K]);
            a.QKN[K] = a.QKNZF[K];
            a.QEL[Element(K)] = u;
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            a.PKN[K] = u;
            a.QKN[K] = a.QKNZF[K];
            if (a.KNKODE[K] == 3)
                a.QEL[Element(K)] = a.KNSOLL[K];
            break;
        default:
            a.PKN[K] = u;
            a.QKN[K] = a.KNSOLL[K];
            break;
        }
    }
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        a.QRO1[L] = static_cast<float>(s.X[s.NXR[2 * L - 1]]);
        a.QRO2[L] = static_cast<float>(s.X[s.NXR[2 * L - 1] + s.NXR[2 * L] - 2]);
    }
}

// The gas content of the pipes at normal conditions from the node
// pressures; every call ends here.
void Instab::Closing()
{
    double sum = 0.0;
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        const double p1 = a.PKN[d.ROKN[2 * L - 1]], p2 = a.PKN[d.ROKN[2 * L]];
        double S = p1 + p2;
        if (S == 0.0) {
            Fail(5, kZeroMean);
            S = 0.001;
        } else {
            S = (S - p1 * p2 / S) * double(4.0f / 3.0f);
        }
        if (S > double(kLimit)) {
            Fail(5, kClosingPm, S);
            break;
        }
        const double D = AKOMP(d, S) * 1.01325 * d.TEMP * 100000.0;
        if (D != 0.0)
            sum += S / 2.0 * 273.15 * d.ROHDAT[5 * L - 1] * d.ROHDAT[5 * L - 3] / D;
    }
    s.VOLNET = static_cast<float>(sum);
}

int32_t Instab::Element(int32_t K) const
{
    return std::abs(d.KNELEM[K]);
}

void Instab::Fail(int32_t status, const char* format, double value)
{
    IFEHL = status;
    for (int32_t unit : {d.KANLOG, d.KANBIL})
        MrxWrite(d, unit, format, value);
}

void Instab::Fail(int32_t status, const char* format)
{
    IFEHL = status;
    for (int32_t unit : {d.KANLOG, d.KANBIL})
        MrxWrite(d, unit, format);
}
