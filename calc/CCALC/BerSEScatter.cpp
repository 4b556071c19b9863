// The scatter of the estimated state: one partial solve per estimated
// pressure and flow with the factors the last pass left, whose value at
// the unknown's row is the variance of that unknown. The solve runs from
// the row of the unknown down to the position of its column: with the
// largest-pivot choice of the factorisation a row's pivot column need not
// be its own, and the variance is the unknown's own entry.
#include "calc/CCALC/BerSEDetail.h"

#include "calc/CCALC/BerLinSolve.h"
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <cmath>
#include <cstdio>

using namespace se_detail;

namespace {

constexpr int16_t kNodePreset = 0x1;
constexpr int16_t kNodeEstimated = 0x2;

// Progress of unknown `count` of `total`: true when the user cancelled.
bool Cancelled(int32_t count, int32_t total)
{
    CalcStatusParams p;
    p.SeActive = 1;
    p.SePos = count;
    p.SeMax = total;
    KernelShowStatus(p);
    return p.Cancel != 0;
}

// The variance of the unknown at position r, or false when the solve
// failed.
bool Variance(CCalcArrTable& t, int32_t N, int32_t r, double seregul, double& out)
{
    for (int32_t p = 1; p <= N; ++p)
        *t.b.At(p - 1) = 0.0;
    *t.b.At(r - 1) = -1.0 / seregul;
    int32_t status = 0;
    bersparsesolveunknown(N, r, status, t);
    if (status > 0)
        return false;
    out = *t.b.At(r - 1);
    return true;
}

int32_t Failed(int32_t code)
{
    for (int unit : {gBerCom.nulog, gBerCom.nutxt})
        f_wrtseq(unit, GetStr1(15261), "%ld \n", code);
    gSECells.secfail = 1;
    for (int unit : {gBerCom.nulog, gBerCom.nutxt})
        if (std::FILE* f = f_unitfile(unit))
            std::fputs(" FEHLER Berechnung Ergebnisstreuung\n", f);
    return code;
}

} // namespace

double se_detail::ScatterDeviation(double variance, const char* kind, int32_t obj)
{
    if (variance >= 0)
        return std::sqrt(variance);
    BerLogMsg(2, "Streuung %s %ld: negative Varianz %g, 0 gesetzt", kind, long(obj), variance);
    return 0.0;
}

void EstimateResultScatter(int32_t& code, const SESubnet& s, SEState& st, CCalcArrTable& t, CCalcData& cd,
                           GenFileParams& g)
{
    code = 0;
    const Layout L = CurrentLayout(st);
    const int32_t N = gSECells.dim0 + gSECells.boundRows;
    const double reg = gSECells.seregul;
    if (reg == 0.0 || t.b.mCount < N)
        return;
    const int32_t iprint = gBerCom.iprint;
    double* sigmaP = static_cast<double*>(SEAutoColumn(cd, "SIGMAP"));
    // The pipes' SIGMAFLOW binding follows the nodes' one of that name.
    double* sigmaF = static_cast<double*>(SEAutoColumn(cd, "SIGMAFLOW", 1));
    if (iprint > 2)
        f_wrtseq(gBerCom.nulog, "('    K        PK            SP           QE')", "\n");
    const int32_t total = L.n + L.L;
    int32_t count = 0;
    for (int32_t v = s.first; v != 0; v = s.nodeNext[v]) {
        const int32_t j = st.estNode[v];
        if (j == 0)
            continue;
        if (Cancelled(++count, total))
            return;
        double var = 0;
        if (!Variance(t, N, L.xP + j, reg, var)) {
            code = Failed(10);
            return;
        }
        const double sd = ScatterDeviation(var, "Knoten", v);
        if (sigmaP)
            sigmaP[v - 1] = sd;
        if (iprint > 2)
            f_wrtseq(gBerCom.nulog, "(1x,i4,1x,e12.4,1x,a1,1x,e12.4,1x,e12.4,a1)", "%ld %g %s %g %g %s \n", v,
                     st.press[v], (s.kni[v] & kNodePreset) ? "!" : " ", sd, st.qe[v],
                     (s.kni[v] & kNodeEstimated) ? "?" : " ");
    }
    if (!g.PQESTIMATE)
        return;
    if (iprint > 2)
        f_wrtseq(gBerCom.nulog, "('    L         Q          SQ')", "\n");
    int32_t links = 0;
    for (int32_t v = s.first; v != 0; v = s.nodeNext[v])
        for (int32_t e = s.FirstEnd(v); e != 0; e = s.nextEnd[e]) {
            if (e > s.lmax)
                continue;
            const int32_t l = *t.linelink.At(e - 1);
            if (l < 1 || l > L.L)
                continue;
            if (Cancelled(L.n + ++links, total))
                return;
            double var = 0;
            if (!Variance(t, N, L.xQ + l, reg, var)) {
                code = Failed(11);
                return;
            }
            const double sd = ScatterDeviation(var, "Strecke", e) * gSECells.sescale;
            if (sigmaF)
                sigmaF[e - 1] = sd;
            if (iprint > 2)
                f_wrtseq(gBerCom.nulog, "(1x,i4,1x,e12.4,1x,e12.4)", "%ld %g %g \n", e, st.flow[e], sd);
        }
}
