// The estimation of one sub-network: the passes that factorise and solve
// the weighted system with the active consumption bounds, release or add
// one bound per pass, and write the accepted state back.
#include "calc/CCALC/BerSEDetail.h"

#include "calc/CCALC/BerLinSolve.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace se_detail;

namespace {

constexpr int16_t kNodeEstimated = 0x2;
constexpr int32_t kMaxPasses = 20;

void Put(int unit, const char* text)
{
    if (std::FILE* f = f_unitfile(unit))
        std::fputs(text, f);
}

// A text to BER.LOG, and to BER.TXT when iprint > 1.
void LogAndText(const char* text)
{
    Put(gBerCom.nulog, text);
    if (gBerCom.iprint > 1)
        Put(gBerCom.nutxt, text);
}

template <class... A>
void FormatLogAndText(const char* format, const char* items, const A&... args)
{
    f_wrtseq(gBerCom.nulog, format, items, args...);
    if (gBerCom.iprint > 1)
        f_wrtseq(gBerCom.nutxt, format, items, args...);
}

// One call: its system, the table and the state of the passes.
class Estimation {
public:
    Estimation(const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd, GenFileParams& g)
        : s(s), st(st), t(t), cd(cd), g(g), stations(SEStations::Bind(cd))
    {
    }

    int32_t Run();

private:
    double& B(int32_t p) { return *t.b.At(p - 1); }
    double& Y(int32_t j) { return *t.y.At(j - 1); }
    int32_t& JC(int32_t j) { return *t.jc.At(j - 1); }
    int32_t& IC(int32_t a) { return *t.ic.At(a - 1); }

    bool Fits() const;
    int32_t Factorise(int32_t& N);
    void DenseDump(int32_t N, int32_t count, const std::array<int32_t, 8>& counts);
    void Residuals(double& ssp, double& ssq);
    bool Drop();
    bool RatioStep();
    void Accept(double ssp, double ssq, int32_t pass);

    const SESubnet& s;
    SEState& st;
    CCalcArrTable& t;
    CCalcData& cd;
    GenFileParams& g;
    const SEStations stations;
    System sys;
    int32_t bound = 0;
    int32_t failedRow = 0;
};

// The bound rows never outnumber the pressure references (a pass with as
// many is accepted), so D0 + m positions are the most a pass uses.
bool Estimation::Fits() const
{
    const Layout& L = sys.lay;
    const int32_t maxN = L.d0 + L.m;
    return t.b.mCount >= maxN && t.y.mCount >= L.d1 && t.jc.mCount >= L.d1 && t.ic.mCount >= maxN;
}

// The room of the factorisation: the kernel's capacity, bounded by every
// entry array.
int32_t Capacity(const CCalcArrTable& t)
{
    const int32_t given = gBerCom.nfill > 0 ? gBerCom.nfill : t.val.mCount;
    return std::min({given, t.val.mCount, t.ihash.mCount, t.jhash.mCount, t.ipt.mCount, t.jpt.mCount});
}

// The system as a dense table on BER.LOG: the counts, a header of column
// numbers, then each row's number, its values (0 without a triplet) and
// its right-hand side.
void Estimation::DenseDump(int32_t N, int32_t count, const std::array<int32_t, 8>& counts)
{
    std::FILE* f = f_unitfile(gBerCom.nulog);
    if (!f)
        return;
    for (const int32_t c : counts)
        std::fprintf(f, "%ld ", long(c));
    std::fputs("\n", f);
    for (int32_t c = 1; c <= N; ++c)
        std::fprintf(f, "%ld;", long(c));
    std::fputs("\n", f);
    std::vector<std::vector<std::pair<int32_t, double>>> rows(static_cast<size_t>(N) + 1);
    for (int32_t e = 1; e <= count; ++e) {
        const int32_t r = *t.ihash.At(e - 1);
        if (r >= 1 && r <= N)
            rows[r].emplace_back(*t.jhash.At(e - 1), *t.val.At(e - 1));
    }
    std::vector<double> line(static_cast<size_t>(N) + 1);
    for (int32_t r = 1; r <= N; ++r) {
        std::fill(line.begin(), line.end(), 0.0);
        for (const auto& [c, v] : rows[r])
            if (c >= 1 && c <= N)
                line[c] += v;
        std::fprintf(f, "%ld;", long(r));
        for (int32_t c = 1; c <= N; ++c)
            std::fprintf(f, "%g;", line[c]);
        std::fprintf(f, "%g;\n", B(r));
    }
}

// Copies the triplets with the bound rows into the factorisation arrays
// and factorises: the status of the factorisation (0 failed, above the
// capacity: too small).
int32_t Estimation::Factorise(int32_t& N)
{
    const Layout& L = sys.lay;
    const int32_t capacity = Capacity(t);
    int32_t count = 0;
    const auto put = [&](int32_t r, int32_t c, double v) {
        if (++count <= capacity) {
            *t.val.At(count - 1) = v;
            *t.ihash.At(count - 1) = r;
            *t.jhash.At(count - 1) = c;
        }
    };
    for (size_t e = 0; e < sys.val.size(); ++e)
        put(sys.row[e], sys.col[e], sys.val[e]);
    bound = 0;
    int32_t boundP = 0;
    for (int32_t j = 1; j <= L.d1; ++j) {
        if (JC(j) == 0)
            continue;
        const int32_t a = L.d0 + ++bound;
        JC(j) = a;
        IC(a) = j;
        put(j, a, Y(j));
        put(a, j, Y(j));
        boundP += j <= L.m;
        B(a) = 0.0;
    }
    N = L.d0 + bound;
    gSECells.triplets = count;
    gSECells.boundRows = bound;
    const int32_t iprint = gBerCom.iprint;
    if (iprint > 5)
        f_wrtseq(gBerCom.nulog, "(' NP,NFP,NFQ,KMAX,LMAX,N,MM,NNI:',7(1x,i5))", "%ld %ld %ld %ld %ld %ld %ld %ld \n",
                 L.m, boundP, bound - boundP, L.n, L.L, N, static_cast<int32_t>(sys.val.size()), count);
    if (iprint > 9)
        for (int32_t p = 1; p <= N; ++p)
            f_wrtseq(gBerCom.nulog, "(' I,BX(I):',4(1x,i6,1x,e10.4))", "%ld %g \n", p, B(p));
    if (iprint > 10)
        for (int32_t e = 1; e <= std::min(count, capacity); ++e)
            f_wrtseq(gBerCom.nulog, "(2x,i5,1x,i5,1x,i5,1x,e10.3)", "%ld %ld %ld %g \n", e, *t.ihash.At(e - 1),
                     *t.jhash.At(e - 1), *t.val.At(e - 1));
    if (iprint > 2) {
        DenseDump(N, std::min(count, capacity),
                  {L.m, boundP, bound - boundP, L.n, L.L, N, static_cast<int32_t>(sys.val.size()), count});
        Put(gBerCom.nulog, " ****** Triangularization: \n");
    }
    if (count >= capacity)
        return std::max(count + 1, capacity + 1);
    int32_t dim = N;
    failedRow = 0;
    const int32_t status = bersparselu(dim, count, capacity, 1, 1, t, &failedRow);
    gSECells.fill = status;
    return status;
}

// The normalised pressure residuals (SSP, resmax, resmean) and the flow
// residual SSQ of the solution.
void Estimation::Residuals(double& ssp, double& ssq)
{
    const Layout& L = sys.lay;
    const double reg = sys.w.seregul;
    ssp = 0;
    double largest = 0;
    for (int32_t r = 1; r < static_cast<int32_t>(sys.refNode.size()); ++r) {
        const int32_t v = sys.refNode[r];
        const int32_t station = *t.ktomes.At(v - 1);
        if (station < 1)
            continue;
        const double lambda = B(r);
        const double e = std::fabs(lambda) * reg / sys.refWeight[r];
        if (gBerCom.iprint > 5)
            f_wrtseq(gBerCom.nulog,
                     "(' k,ind,perr,abs(perr), perr*skf, perr*skf/gpk, gpk:',1x,2i5,5(1x,e11.4))",
                     "%ld %ld %g %g %g %g %g \n", v, station, lambda, std::fabs(lambda), std::fabs(lambda) * reg, e,
                     sys.refWeight[r]);
        ssp += e;
        largest = std::max(largest, e);
    }
    gSECells.resmax = largest;
    gSECells.resmean = L.m > 0 ? ssp / L.m : 0.0;
    ssq = 0;
    if (gSECells.seCalcFlow)
        return;
    for (int32_t j = 1; j <= L.n; ++j) {
        const int32_t v = sys.estNodeOf[j];
        if (v == 0 || !(s.kni[v] & kNodeEstimated))
            continue;
        const double term = std::fabs(B(L.m + j)) * reg;
        if (gBerCom.iprint > 5 && JC(L.m + j) != 0)
            f_wrtseq(gBerCom.nulog, "(' I,J,IQ,DQL:',1x,i5,1x,i5,1x,i5,1x,e12.4)", "%ld %ld %ld %g \n", v, j,
                     L.m + j, term);
        ssq += term;
    }
}

// Releases the bound whose multiplier is most negative: true when one was
// released.
bool Estimation::Drop()
{
    const Layout& L = sys.lay;
    int32_t worst = 0;
    double low = 0.0;
    for (int32_t i = 1; i <= bound; ++i)
        if (B(L.d0 + i) < low) {
            low = B(L.d0 + i);
            worst = i;
        }
    if (worst == 0)
        return false;
    const int32_t a = L.d0 + worst;
    const int32_t j = IC(a);
    if (gBerCom.iprint > 4)
        f_wrtseq(gBerCom.nulog, "(' DROPPING; JMIN,JA,IA:',3(1x,i5))", "%ld %ld %ld \n", worst, a, j);
    JC(j) = 0;
    IC(a) = 0;
    return true;
}

// The ratio test: moves the point to the first bound it meets and
// activates that bound; false when no variable blocks.
bool Estimation::RatioStep()
{
    const Layout& L = sys.lay;
    const int32_t iprint = gBerCom.iprint;
    if (iprint > 2)
        for (int32_t j = 1; j <= L.d1; ++j)
            f_wrtseq(gBerCom.nulog, "(' I,Y:',1x,i5,1x,e12.4)", "%ld %g \n", j, Y(j));
    double best = 1e30;
    int32_t block = 0;
    double sign = 0;
    for (int32_t j = 1; j <= L.n; ++j) {
        const int32_t v = sys.estNodeOf[j];
        const int32_t k = L.m + j;
        if (v == 0 || !(s.kni[v] & kNodeEstimated) || JC(k) != 0 || B(k) == 0.0)
            continue;
        const double t1 = (1.0 - Y(k)) / B(k);
        const double t2 = (-1.0 - Y(k)) / B(k);
        if (iprint > 11) {
            f_wrtseq(gBerCom.nulog, "(' I,Y:',1x,i5,1x,e12.4)", "%ld %g \n", k, Y(k));
            f_wrtseq(gBerCom.nulog, "(' I,Y,B:',1x,i5,2(1x,e12.4))", "%ld %g %g \n", k, Y(k), B(k));
        }
        if (iprint > 19)
            f_wrtseq(gBerCom.nulog, "(' JMAX,A1,A2,RMAX:',1x,i5,3(1x,e17.9))", "%ld %g %g %g \n", k, t1, t2, best);
        if (t1 > 0) {
            if (t1 <= best)
                best = t1, block = k, sign = 1.0;
        } else if (t2 > 0 && t2 <= best) {
            best = t2, block = k, sign = -1.0;
        }
    }
    if (block == 0) {
        if (iprint > 5)
            f_wrtseq(gBerCom.nulog, "(' NO STEP LENGTH; I,Y,B:',1x,i5,1x,e10.3,1x,e10.3)", "%ld %g %g \n", 0, 0.0,
                     0.0);
        return false;
    }
    if (iprint > 5)
        f_wrtseq(gBerCom.nulog, "(' ADDING; JMAX,A1,A2,RMAX:',1x,i5,3(1x,e12.4))", "%ld %g %g %g \n", block, sign,
                 B(block), best);
    Y(block) = sign;
    JC(block) = -1;
    for (int32_t j = 1; j <= L.d1; ++j)
        if (JC(j) == 0)
            Y(j) += best * 0.99999999 * B(j);
    return true;
}

void Estimation::Accept(double ssp, double ssq, int32_t pass)
{
    const Layout& L = sys.lay;
    const int32_t iprint = gBerCom.iprint;
    g.SP = ssp;
    g.SQ = ssq;
    for (int32_t j = 1; j <= L.n; ++j) {
        const int32_t v = sys.estNodeOf[j];
        if (v == 0)
            continue;
        const double p = B(L.xP + j);
        if (iprint > 5)
            f_wrtseq(gBerCom.nulog, "(' K,P,DP:',1x,i5,2(1x,e11.4))", "%ld %g %g \n", v, st.press[v], p - st.press[v]);
        st.press[v] = p;
        const int32_t k = *t.ktomes.At(v - 1);
        if (gSECells.ponline == 1 && k > 0) {
            const float est = static_cast<float>(p - AtmPressAtHeight(st.gh ? st.gh[v] : 0.0f));
            stations.Set(stations.estimate, k, est);
            stations.Set(stations.residual, k, est - stations.Get(stations.usedvalue, k));
        }
    }
    const double* zone = static_cast<const double*>(SEAutoColumn(cd, "RAUZONE"));
    double delta[3] = {};
    for (int32_t l = 1; l <= L.L; ++l) {
        const int32_t i = sys.linkOf[l];
        if (i == 0)
            continue;
        const double q = B(L.xQ + l);
        if (iprint > 5)
            f_wrtseq(gBerCom.nulog, "(' L,Q,DQ:',i4,2(1x,e11.4))", "%ld %g %g \n", i, q, q - st.flow[i]);
        st.flow[i] = q;
        const int32_t k = gSECells.nmess > 0 ? *t.ltomes.At(i - 1) : 0;
        if (k > 0) {
            stations.Set(stations.estimate, k, static_cast<float>(q));
            stations.Set(stations.residual, k, static_cast<float>(q - stations.Get(stations.usedvalue, k)));
        }
        if (L.G > 0 && zone && st.rh && t.roughord.mData) {
            const int32_t group = static_cast<int32_t>(zone[i - 1]);
            const int32_t u = group > 0 ? *t.roughord.At(group - 1) : 0;
            if (u >= 1 && u <= L.G) {
                const double reg = gBerCom.rauReg != 0 ? gBerCom.rauReg : 1.0;
                const double r = st.rh[i] + reg * B(L.xG + u);
                if (r >= 0)
                    st.rh[i] = static_cast<float>(r);
            }
        }
    }
    for (int32_t u = 1; u <= std::min<int32_t>(L.G, 2); ++u)
        delta[u] = B(L.xG + u);
    if (st.nrgroup >= 1 && iprint > 1 && L.G > 0)
        if (std::FILE* f = f_unitfile(gBerCom.nulog))
            std::fprintf(f, "Delta1,Delta2: %g,%g \n", delta[1], delta[2]);
    int32_t c = 0;
    for (int32_t j = 1; j <= L.n; ++j) {
        const int32_t v = sys.estNodeOf[j];
        if (v == 0 || !(s.kni[v] & kNodeEstimated))
            continue;
        ++c;
        double qe = 0;
        if (gSECells.seCalcFlow && c <= L.C)
            qe = B(L.xC + c);
        else if (!gSECells.seCalcFlow && JC(L.m + j) > 0)
            qe = std::copysign(std::fabs(B(JC(L.m + j))), Y(L.m + j));
        if (iprint > 4)
            f_wrtseq(gBerCom.nulog, "(' I,J,IQ,QL(IQ):',1x,i5,1x,i5,1x,i5,1x,e12.4)", "%ld %ld %ld %g \n", v, j, c,
                     qe);
        st.qe[v] = qe;
    }
    if (gSECells.nmess > 0 && !gSECells.serough && gBerCom.temp && gSECells.seiter == gSECells.seitset)
        ResidualAlarms(s, t, cd, stations, sys.w.sigmaP);
    if (iprint > 2)
        f_wrtseq(gBerCom.nulog, "(' ITER,NG,KM:'3(1x,i5))", "%ld %ld %ld \n", gSECells.seiter, pass, 1);
}

int32_t Estimation::Run()
{
    SECells& e = gSECells;
    e.sescale = 1.0;
    if (st.timeStep && st.gasLine && st.stepSecs == 0) {
        for (int unit : {gBerCom.nutxt, gBerCom.nulog})
            Put(unit, " FEHLER: Differenzzeit des Zeitschritts ist Null\n");
        return 12;
    }
    if (e.seCalcFlow) {
        e.nqest = 0;
        for (int32_t v = s.first; v != 0; v = s.nodeNext[v])
            e.nqest += st.estNode[v] != 0 && (s.kni[v] & kNodeEstimated);
    }
    sys.lay = CurrentLayout(st);
    sys.w = MakeWeights(g, st.n);
    e.seregul = sys.w.seregul;
    e.dim0 = sys.lay.d0;
    const Layout& L = sys.lay;
    if (!Fits()) {
        FormatLogAndText("(' Access Violation in LU decomposition , NNO=',i6)", "%ld \n", L.d0 + L.d1);
        return 8;
    }
    for (int32_t j = 1; j <= L.d1; ++j)
        Y(j) = 0.0, JC(j) = 0;
    if (gBerCom.iprint > 10)
        f_wrtseq(gBerCom.nulog, "(' PHI,GMIN,FQ,SKF,GP:',5(1x,e10.4))", "%g %g %g %g %g \n", sys.w.phi, 0.0, sys.w.fq,
                 sys.w.seregul, sys.w.gp);
    if (const int32_t rc = Assemble(sys, s, st, t, cd, stations))
        return rc;
    const int32_t iprint = gBerCom.iprint;
    for (int32_t pass = 1; pass <= kMaxPasses; ++pass) {
        if (iprint > 4)
            f_wrtseq(gBerCom.nulog, "(' PROJECTION NO.:',1x,i4)", "%ld \n", pass);
        RightHandSide(sys, s, st, t, cd, stations, g);
        int32_t N = 0;
        const int32_t status = Factorise(N);
        if (status > Capacity(t)) {
            f_wrtseq(gBerCom.nulog, "(' Access Violation in LU decomposition , NNO=',i6)", "%ld \n", status);
            if (iprint > 1)
                f_wrtseq(gBerCom.nutxt, "(' Access Violation in LU decomposition , NNO=',i6)", "%ld \n", status);
            return 8;
        }
        if (status == 0) {
            if (!e.serough) {
                Put(gBerCom.nutxt, " Fehler Messwerte/Topologie \n");
                Put(gBerCom.nulog, " Fehler Messwerte/Topologie  \n");
                BerLogMsg(1, "Teilnetz: %d: Fehler Messwerte/Topologie", int(s.subnet));
            } else {
                char line[160];
                std::snprintf(line, sizeof line,
                              " Fehler: Zuwenig Messwerte (%d)/ zuviel Rauhigkeiten (%d), in Teilnetz %d\n", int(L.m),
                              int(st.nrgroup), int(s.subnet));
                Put(gBerCom.nutxt, line);
                Put(gBerCom.nulog, line);
                BerLogMsg(1, "Teilnetz: %d: Fehler: Zuwenig Messwerte (%d), zuviel Rauhigkeiten (%d)", int(s.subnet),
                          int(L.m), int(st.nrgroup));
            }
            // The factorisation names the row it failed at, for an empty
            // row and for a zero pivot alike.
            const int32_t k = failedRow > 0 ? failedRow : N;
            FormatLogAndText("(' Error LU decomposition, NNO =',i5)", "%ld \n", status);
            return ClassifyFailure(sys, st, k);
        }
        if (iprint > 2)
            Put(gBerCom.nulog, " ****** Backward Substitution: \n");
        int32_t solveStatus = 0;
        bersparsesolve(N, solveStatus, t);
        if (solveStatus > 0) {
            for (int unit : {gBerCom.nulog, gBerCom.nutxt})
                f_wrtseq(unit, GetStr1(15261), "%ld \n", solveStatus);
            return 9;
        }
        if (iprint > 5)
            for (int32_t p = 1; p <= N; ++p)
                f_wrtseq(gBerCom.nulog, "(' J,X(J):',1x,i5,1x,e12.4)", "%ld %g \n", p, B(p));
        double ssp = 0, ssq = 0;
        Residuals(ssp, ssq);
        if (bound > 0 && Drop())
            continue;
        if (iprint > 3)
            f_wrtseq(gBerCom.nulog, "(' SSP,TOLP,SSQ,TOLQ,SSDP:',5(1x,e12.4))", "%g %g %g %g %g \n", ssp,
                     gBerCom.tolp, ssq, gBerCom.qbaltol, 0.0);
        if (bound == L.m || ssq <= gBerCom.qbaltol || !RatioStep()) {
            Accept(ssp, ssq, pass);
            return 0;
        }
        if (iprint > 7)
            for (int32_t j = 1; j <= L.d1; ++j)
                f_wrtseq(gBerCom.nulog, "(' I,JC,Y :',1x,i5,1x,i5,1x,e12.4)", "%ld %ld %g \n", j, JC(j), Y(j));
    }
    f_wrtseq(gBerCom.nulog, "(' Too many projections NG =',1x,i5)", "%ld \n", kMaxPasses + 1);
    return 14;
}

} // namespace

namespace se_detail {

int32_t ClassifyFailure(const System& sys, const SEState& st, int32_t k)
{
    const Layout& L = sys.lay;
    if (k <= L.m) {
        FormatLogAndText("(' Offending P measurement No.:',i4)", "%ld \n", k);
        const int32_t station = k < static_cast<int32_t>(sys.refStation.size()) ? sys.refStation[k] : k;
        BerLogObjMsg(1, 69, station, "Fehler bei Druckmesspunkt");
        if (k < static_cast<int32_t>(sys.refNode.size())) {
            const int32_t node = st.estNode[sys.refNode[k]];
            FormatLogAndText("(' Offending node no.:',i5)", "%ld \n", node);
            BerLogObjMsg(1, 1, node, "Fehler bei Knotenpunkt");
            return 16;
        }
        char line[128];
        std::snprintf(line, sizeof line, " ANZAHL DRUCKMESSUNGEN=%ld  KLEINER ALS ANZAHL MESSGLEICHUNGEN=%ld \n",
                      long(sys.refNode.size() - 1), long(L.m));
        LogAndText(line);
        return 19;
    }
    int32_t x = k - L.m;
    for (int block = 0; block < 2; ++block) {
        if (x <= L.n) {
            FormatLogAndText("(' Offending node no.:',i5)", "%ld \n", x);
            BerLogObjMsg(1, 1, x, "Fehler bei Knotenpunkt");
            return 16;
        }
        x -= L.n;
        if (x <= L.L) {
            FormatLogAndText("(' Offending link no.:',i5)", "%ld \n", x);
            BerLogMsg(1, "Fehler bei Strecke %ld", long(x));
            return 17;
        }
        x -= L.L;
    }
    if (x <= L.G) {
        FormatLogAndText("(' Offending subnetwork No:',i5)", "%ld \n", x);
        BerLogMsg(1, "Fehler in Teilnetz %ld", long(x));
        return 15;
    }
    x -= L.G;
    FormatLogAndText("(' Offending Error Variable No.:',i5)", "%ld \n", x);
    BerLogMsg(1, "Betroffene Fehlervariable %ld", long(x));
    return 18;
}

void ResidualAlarms(const SESubnet& s, CCalcArrTable& t, CCalcData& cd, const SEStations& st, double sigmaP)
{
    const SEStations& m = st;
    for (int32_t k = 1; k <= m.count; ++k) {
        const int32_t node = m.Get(m.clientno, k);
        const float res = m.Get(m.residual, k);
        if (m.Get(m.clienttyp, k) == 0 || node == 0 || node > s.nodes || m.Letter(m.valuetyp, k) != 'P' ||
            res == 0.0f)
            continue;
        const float sigma = m.Get(m.sigmamess, k);
        const double limit = sigma != 0.0f ? 5.0 * sigma : 5.0 * 20.0 * sigmaP;
        const int32_t bits = m.Get(m.zlxstatus, k);
        if (std::fabs(res) > limit) {
            if (!(bits & kSEResidual))
                BerLogObjMsg(3, 69, k, "Druck-Residuum = %.2f > %.2f Bar, kommend", double(res), limit);
            m.Set(m.zlxstatus, k, bits | kSEResidual);
            *t.ktomes.At(node - 1) = 0;
        } else if (bits & kSEResidual) {
            BerLogObjMsg(3, 69, k, "Druck-Residuum = %.2f < %.2f Bar, gehend", double(res), limit);
            m.Set(m.zlxstatus, k, bits & ~kSEResidual);
            *t.ktomes.At(node - 1) = k;
        }
    }
    int32_t code = 0;
    SelectPressureReferences(code, s, t, cd);
}

} // namespace se_detail

void EstimateSubnetState(int32_t& code, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                         GenFileParams& g)
{
    Estimation run(s, st, t, cd, g);
    code = run.Run();
    if (code != 0)
        gSECells.secfail = 1;
}
