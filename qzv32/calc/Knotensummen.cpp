// The load model and the neighbour sums of the iterative load-flow methods.
#include "qzv32/calc/Knotensummen.h"

#include <cmath>
#include <stdexcept>

TKomplex SpannungsabhaengigeLast(const TKnotenPower& kp, const TKomplex& u)
{
    const long double a = KomplexBetrag(u) / kp.Un;
    if (!(a > 0) || !std::isfinite(a))
        throw std::domain_error("voltage 0 at a load node");
    return {kp.Wert1 * std::exp(kp.Wert3 * std::log(a)), kp.Wert2 * std::exp(kp.Wert4 * std::log(a))};
}

TKnotenEintraege::TKnotenEintraege(const TGS_Power& s) : s(s), mVon(size_t(s.NPower) + 1)
{
    for (int32_t i = 1; i <= s.MPower; ++i) {
        const TZweigY& e = s.Yik1Power.at(size_t(i));
        mVon.at(size_t(e.Zeile)).push_back(i);
        mVon.at(size_t(e.Spalte)).push_back(i);
    }
}

int32_t TKnotenEintraege::Anderer(int32_t i, int32_t k) const
{
    const TZweigY& e = s.Yik1Power[size_t(i)];
    return e.Zeile == k ? e.Spalte : e.Zeile;
}

TKomplex TKnotenEintraege::Summe(int32_t k, const std::vector<TKomplex>& v) const
{
    TKomplex summe;
    for (int32_t i : Von(k))
        summe = summe + s.Yik1Power[size_t(i)].Y * v.at(size_t(Anderer(i, k)));
    return summe;
}
