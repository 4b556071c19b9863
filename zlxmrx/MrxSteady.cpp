// Transient gas simulation: the steady initial state. A pseudo-transient
// iteration of long, fully implicit steps of the network solution step,
// with every listing on, whose pseudo-step doubles from pass to pass, until
// no node pressure changes by more than a relative 1E-5 between two
// solutions and the node and pipe flows balance to the same share of the
// throughput. A node pressure not above 0 or above its maximum ends the
// phase as failed.
#include "zlxmrx/MrxRun.h"

#include "zlxmrx/MrxCompress.h"
#include "zlxmrx/MrxOutput.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kIterationLine = "(/,1X,10('*'),I6,'. ITERATION')";
constexpr const char* kNotConvergedLine =
    "(/,/,/,1X,4A4,4X,'STATIONAERE BERECHNUNG KONVERGIERT NICHT **EINGABEDATEN PRUEFEN ,GGF. "
    "ITERATIONSZAHL ERHOEHEN',5X,2A4,2X,A4)";

// The values the iteration replaces by its own and puts back at its end.
struct CardValues {
    float MYKO, MYBE, DELX;
    int32_t IPVL, IQVL, IRKV;
};

CardValues SaveCardValues(MrxData& d)
{
    const CardValues v{d.MYKO, d.MYBE, d.DELX, d.IPVL, d.IQVL, d.IRKV};
    d.MYKO = d.MYBE = 0.0f;
    d.DELX = 1.0e10f;
    d.IPVL = d.IQVL = d.IRKV = 1;
    return v;
}

void RestoreCardValues(MrxData& d, const CardValues& v)
{
    d.MYKO = v.MYKO;
    d.MYBE = v.MYBE;
    d.DELX = v.DELX;
    d.IPVL = v.IPVL;
    d.IQVL = v.IQVL;
    d.IRKV = v.IRKV;
}

// Start flow of every pipe from its end pressures by the steady equation
// of the fully rough pipe, p1^2 - p2^2 = lambda L Z RT q^2 / (D A^2); all 0
// when KANF is -1.
void StartFlows(MrxData& d, MrxRun& r)
{
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        double q = 0.0;
        const double p1 = r.PKN[d.ROKN[2 * L - 1]], p2 = r.PKN[d.ROKN[2 * L]];
        const float* rod = &d.ROHDAT[5 * static_cast<size_t>(L) - 4];
        if (d.KANF != -1 && p1 != p2) {
            const double z = AKOMP(d, p1 + p2);
            const double resistance = double(rod[4]) * rod[1] * z * d.RTGAS;
            const double square = std::fabs(p1 * p1 - p2 * p2) * rod[0] / resistance;
            if (resistance > 0.0 && std::isfinite(square))
                q = std::copysign(std::sqrt(square) * rod[3], p1 - p2);
        }
        r.QRO1[L] = r.QRO2[L] = static_cast<float>(q);
    }
}

void Begin(MrxData& d, MrxRun& r)
{
    MrxStep& s = r.step;
    s.DT = 20.0f * d.DELT;
    s.DTALT = s.DT;
    s.IWDH = -2;
    s.IVORB = 0;
    d.ZEIT = d.TANF;
    r.SZUA = r.SZU;
    r.EZUA = r.EZU;
    std::fill(r.KNSCHA.begin(), r.KNSCHA.end(), 1);
    std::copy(r.PK.begin(), r.PK.end(), r.PKN.begin());
    std::fill(r.QKN.begin(), r.QKN.end(), 0.0f);
    std::fill(r.QEL.begin(), r.QEL.end(), 0.0f);
    AcceptState(r);
    PrepareSolution(d, r);
    StartFlows(d, r);
}

bool PressuresSettled(const MrxData& d, const MrxRun& r)
{
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        if (!(std::fabs((r.PKN[k] - r.PKNALT[k]) / r.PKN[k]) < MRX_EPSANF))
            return false;
    }
    return true;
}

// The node flows balance: feed and off-take agree, and so do the two end
// flows of every pipe, each within EPSANF of the throughput. Pressures that
// change little between two passes prove no steady state on their own: a
// short pseudo-step on a long pipe changes them slowly while the line pack
// still fills or empties.
bool FlowsBalance(const MrxData& d, const MrxRun& r)
{
    double in = 0.0, net = 0.0;
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        net += r.QKN[k];
        in += std::max(0.0f, r.QKN[k]);
    }
    const double limit = MRX_EPSANF * in;
    if (!(std::fabs(net) <= limit))
        return false;
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        if (!(std::fabs(double(r.QRO1[L]) - r.QRO2[L]) <= limit))
            return false;
    }
    return true;
}

bool Converged(const MrxData& d, const MrxRun& r)
{
    return PressuresSettled(d, r) && FlowsBalance(d, r);
}

void WriteNotConverged(MrxData& d, const MrxMarks& m, bool listing)
{
    for (int32_t unit : {d.KANBIL, d.KANLOG, d.KANPRN}) {
        if (unit != d.KANPRN || listing)
            MrxWrite(d, unit, kNotConvergedLine, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2,
                     A4(d.BATAB[d.KBLOCK]));
    }
}

} // namespace

MrxSteadyEnd SteadyState(MrxData& d, MrxRun& r)
{
    const CardValues card = SaveCardValues(d);
    Begin(d, r);
    MrxStep& s = r.step;
    int32_t count = 0;
    bool converged = false;
    while (!converged && count < d.KANF) {
        if (count > 0) {
            s.DTALT = s.DT;
            s.DT = std::min(2.0f * s.DT, std::max(s.DT, MRX_STEADY_STEP_MAX));
        }
        const int32_t status = INSTAB(d, s, StepArrays(r));
        ++count;
        if (s.IVORB == 0)
            d.VANF = s.VANF;
        if (status > 0)
            return MrxSteadyEnd::StepFailed;
        if (status < 0)
            WriteZepsWarning(d, r);
        s.IVORB = 1;
        converged = count >= 2 && Converged(d, r);
        AcceptState(r);
        for (int32_t unit : {d.KANLOG, d.KANPRN, d.KANBIL})
            MrxWrite(d, unit, kIterationLine, count);
        WriteStateLists(d, r);
        if (!PressuresInLimits(d, r, false)) {
            WriteNotConverged(d, ErrorMarks(d), true);
            return MrxSteadyEnd::PressureLimit;
        }
    }
    RestoreCardValues(d, card);
    // The time loop starts from twenty time steps, whatever the passes
    // grew the pseudo-step to; its set-up call forms the coefficients anew.
    s.DT = s.DTALT = 20.0f * d.DELT;
    // The listing keeps the warning beside the state it warns of, and the
    // program end counts it, so that the initial state of a result is not
    // taken for a steady one.
    if (!converged && d.KANF >= 2) {
        WriteNotConverged(d, WarningMarks(d), true);
        ++d.NSTATF;
    }
    SAUNET(d, NetListArgs(d, r));
    return converged || d.KANF < 2 ? MrxSteadyEnd::Converged : MrxSteadyEnd::NotConverged;
}
